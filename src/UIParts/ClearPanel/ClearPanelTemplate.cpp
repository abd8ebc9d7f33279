/*
 * Registers a builder that assembles the clear screen's widgets and wires them into a
 * ClearPanelView. The builder lays out backdrop, title, two casts, figures, bonus line and button,
 * and adds the view at the end, once there are widgets to hand over. It sets only the looks and
 * the fixed texts; title, figures and the timing of the reveal are left to the view.
 */
#include "UIParts/ClearPanel/ClearPanelTemplate.h"

#include <vector>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/ClearPanel/ClearPanelView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;

namespace {


// Builds one row of the card, a right-aligned caption beside a left-aligned value, and returns
// only the value, because the caption is final here while the view fills the value later.
platform::Text* Figure(platform::GameObject* card, const std::string& name, const std::string& label, float y) {
    HudStyle::Label(card, name + "Label", 26.0f, PanelStyle::MutedText, {0.5f, 1.0f}, {-190.0f, y}, {300.0f, 60.0f},
                    TextAnchor::MiddleRight)
        ->SetText(label);
    platform::Text* value = HudStyle::Label(card, name, 40.0f, PanelStyle::TitleText, {0.5f, 1.0f}, {170.0f, y},
                                            {400.0f, 60.0f}, TextAnchor::MiddleLeft);
    value->SetBold(true);
    // The view types its text in with tags included, so without rich text the tags would appear as
    // plain characters.
    value->SetRichText(true);
    return value;
}

}  // namespace

void ClearPanelTemplate::Register() {
    // The builder captures nothing, so it depends on no object that could be gone when it runs.
    // The localized texts are looked up inside it, which means at building and not at
    // registration.
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Clear), std::string(PanelNames::Clear), [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            PanelStyle::MakeSkyBands(&root, "Sky", 24, {0.05f, 0.05f, 0.16f, 1}, {0.35f, 0.16f, 0.38f, 1}, true);
            // A scatter of fixed stars.
            for (int i = 0; i < 28; ++i) {
                // Multiplying and taking the remainder scatters the stars without a random source,
                // so the sky is the same each time. Star 3 gets x = 1731 % 1600 - 800 = -669 and y
                // = 993 % 420 + 20 = 173; y stays within 20..439, which keeps the stars in the
                // upper half.
                const float x = static_cast<float>((i * 577) % 1600) - 800.0f;
                const float y = static_cast<float>((i * 331) % 420) + 20.0f;
                const float size = 3.0f + static_cast<float>(i % 3);
                platform::Image* star = UIFactory::CreateImage(&root, "Star" + std::to_string(i), {}, {1, 0.95f, 0.8f, 0.8f});
                UIFactory::Rect(star->GetGameObject()).Place({0.5f, 0.5f}, {x, y}, {size, size});
                // Decoration must not catch the pointer in place of the controls.
                star->SetRaycastTarget(false);
            }
            platform::Text* title = HudStyle::Label(&root, "Title", 88.0f, HudStyle::Gold, {0.5f, 1.0f}, {0.0f, -24.0f},
                                                    {1200.0f, 116.0f}, TextAnchor::MiddleCenter);
            title->SetBold(true);
            // The cast of each clear in a row under the title, faded in one after another.
            const auto pictures = [&](const char* kind, int count) {
                std::vector<platform::CanvasGroup*> groups;
                const float width = 196.0f, height = 248.0f, gap = 18.0f;
                // The width of the whole row, used to centre it. Three pictures give 3 * 196 + 2 *
                // 18 = 624 and centres at -214, 0 and 214; four give 838 and centres at -321,
                // -107, 107 and 321.
                const float row = static_cast<float>(count) * width + static_cast<float>(count - 1) * gap;
                for (int i = 0; i < count; ++i) {
                    // Numbers start at 1 and are padded to two digits, as in StoryClear_Chara01.
                    // The same string names the slot and the image file below, so changing it also
                    // changes which picture is loaded.
                    const std::string name = std::string(kind) + "_Chara" + (i < 9 ? "0" : "") + std::to_string(i + 1);
                    platform::GameObject* slot = UIFactory::CreateRect(&root, name);
                    UIFactory::Rect(*slot).Place({0.5f, 1.0f},
                                                 {-row / 2 + width / 2 + static_cast<float>(i) * (width + gap), -146.0f},
                                                 {width, height});
                    // Hides the outer group of the same name within this lambda; that one belongs
                    // to the panel root and goes to SetCanvasGroup. Alpha 0 keeps the slot out of
                    // sight until the view fades it in.
                    auto* group = slot->AddComponent<platform::CanvasGroup>();
                    group->SetAlpha(0.0f);
                    platform::Image* picture = UIFactory::CreateImage(
                        slot, "Picture", "Assets/Project/UIParts/ClearPanel/Image/" + name + ".png", {1, 1, 1, 1});
                    platform::UILayout::Fill(picture->GetGameObject());
                    picture->SetPreserveAspect(true);
                    picture->SetRaycastTarget(false);
                    groups.push_back(group);
                }
                return groups;
            };
            // Both casts share the same strip of the screen, which works because they start
            // invisible and the view reveals just one of them.
            const std::vector<platform::CanvasGroup*> storyCast = pictures("StoryClear", 3);
            const std::vector<platform::CanvasGroup*> gameCast = pictures("GameClear", 4);
            // The pictures end 146 + 248 = 394 units below the top, 12 short of this card. Its
            // rows stand 74 apart and the last ends at 162 + 60 = 222, leaving 14 at the bottom as
            // at the top.
            platform::GameObject* card = HudStyle::Card(&root, "Figures", {0.5f, 1.0f}, {0.0f, -406.0f}, {900.0f, 236.0f});
            platform::Text* date = Figure(card, "PlayTime", LocalizationHelper::MainScreenText("Clear_Date"), -14.0f);
            platform::Text* fans = Figure(card, "FanCount", LocalizationHelper::MainScreenText("Clear_Fans"), -88.0f);
            platform::Text* money = Figure(card, "Money", LocalizationHelper::MainScreenText("Clear_Money"), -162.0f);

            platform::GameObject* bonus = UIFactory::CreateRect(&root, "ClearBonus");
            UIFactory::Rect(*bonus).Place({0.5f, 0.0f}, {0.0f, 150.0f}, {900.0f, 50.0f});
            // Its alpha is not set here; the view's InitializeAsync hides it before the reveal.
            auto* bonusGroup = bonus->AddComponent<platform::CanvasGroup>();
            HudStyle::Label(bonus, "Thanks", 30.0f, PanelStyle::Accent, {0.5f, 0.5f}, {0, 0}, {900.0f, 50.0f},
                            TextAnchor::MiddleCenter)
                ->SetText(LocalizationHelper::MainScreenText("Clear_Thanks"));

            const platform::UIStyle& ui = PanelStyle::Metrics();
            CustomButtonView* next =
                PanelStyle::MakeButton(&root, "ContinueButton", PanelStyle::ButtonRole::Primary, {0, 0}, ui.buttonSize);
            // Replaces the position given at creation, anchoring the button to the bottom centre
            // beneath the bonus line.
            UIFactory::Rect(next->GetGameObject()).Place({0.5f, 0.0f}, {0.0f, 50.0f}, ui.buttonSize);
            next->SetText(LocalizationHelper::MainScreenText("Clear_Continue"));

            auto* view = root.AddComponent<ClearPanelView>();
            view->SetCanvasGroup(group);
            // Four pointers of one type: the order has to match title, play time, fans, money, or
            // figures land beside the wrong captions.
            view->SetTexts(title, date, fans, money);
            view->SetCharacterImages(storyCast, gameCast);
            view->SetBonusGroup(bonusGroup);
            view->SetContinueButton(next);
        });
}

}  // namespace game
