/*
 * Hands PanelTemplate a builder that assembles the mental-break panel under a given root. The
 * builder makes the panel root and card, stacks the texts from the card's top, puts the button at
 * its bottom, and finally adds the view and passes it the finished parts. After that the view
 * reaches the widgets through those references, not by their names.
 */
#include "UIParts/MentalBreakPanel/MentalBreakPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;

void MentalBreakPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::MentalBreak), std::string(PanelNames::MentalBreak),
        [](platform::GameObject& root) {
            const platform::UIStyle& ui = PanelStyle::Metrics();
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            platform::GameObject* card = HudStyle::DialogCard(root, {860.0f, 470.0f});
            // The accent is found by its name inside the card that DialogCard made. If the child
            // or its image is absent, the recolouring is skipped and the panel is still built.
            if (auto* accent = card->FindChild("Accent"))
                if (auto* image = accent->GetComponent<platform::Image>()) image->SetColor({0.95f, 0.27f, 0.30f, 1});
            platform::Text* main = HudStyle::Label(card, "MainMessage", ui.titleFontSize, {1.0f, 0.55f, 0.55f, 1},
                                                   {0.5f, 1.0f}, {0.0f, -40.0f}, {780.0f, 56.0f}, TextAnchor::MiddleCenter);
            main->SetBold(true);
            platform::Text* sub = HudStyle::Label(card, "SubMessage", ui.bodyFontSize, PanelStyle::BodyText, {0.5f, 1.0f},
                                                  {0.0f, -104.0f}, {780.0f, 44.0f}, TextAnchor::MiddleCenter);
            platform::Image* divider = UIFactory::CreateImage(card, "Divider", {}, PanelStyle::Divider);
            UIFactory::Rect(divider->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, -164.0f}, {780.0f, 2.0f});
            // Rows are placed by offsets from the card's top centre. Money at -190 and fans at
            // -246 are 56 apart, which leaves a gap of 8 between rows 48 high; a taller row needs
            // the offsets below it moved too.
            platform::Text* money = HudStyle::Label(card, "MoneyPenalty", ui.bodyFontSize + 2, PanelStyle::TitleText,
                                                    {0.5f, 1.0f}, {0.0f, -190.0f}, {700.0f, 48.0f}, TextAnchor::MiddleCenter);
            // Rich text is switched on for the two penalty lines, so strings given to
            // SetPenaltyInfo may carry markup.
            money->SetRichText(true);
            platform::Text* fans = HudStyle::Label(card, "FansPenalty", ui.bodyFontSize + 2, PanelStyle::TitleText,
                                                   {0.5f, 1.0f}, {0.0f, -246.0f}, {700.0f, 48.0f}, TextAnchor::MiddleCenter);
            fans->SetRichText(true);
            CustomButtonView* ok = PanelStyle::MakeButton(card, "OkButton", PanelStyle::ButtonRole::Primary, {0, 0}, ui.buttonSize);
            // This placement overrides the zero position given to MakeButton and ties the button
            // to the card's bottom edge, so it keeps its distance there if the card's height
            // changes.
            UIFactory::Rect(ok->GetGameObject()).Place({0.5f, 0.0f}, {0.0f, 36.0f}, ui.buttonSize);
            ok->SetText(LocalizationHelper::GetString("StringMainScreenTable", "MentalBreak_Ok"));

            auto* view = root.AddComponent<MentalBreakPanelView>();
            view->SetCanvasGroup(group);
            // All four arguments are of the same type, so a swapped pair would compile and put
            // texts in the wrong rows.
            view->SetTexts(main, sub, money, fans);
            view->SetOkButton(ok);
        });
}

}  // namespace game
