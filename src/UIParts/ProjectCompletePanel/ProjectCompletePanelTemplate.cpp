/*
 * Builds the completion panel in code and registers it in two variants, plain and with a bonus
 * banner. Register ties each address to a Build call, which lays out the card, adds the view and
 * hands it the parts it fills in later. Reward lines are not made here: the view receives
 * BuildLine and calls it once per reward. Register also supplies the factory that makes a handler
 * for a completed commission.
 */
#include "UIParts/ProjectCompletePanel/ProjectCompletePanelTemplate.h"

#include "GameFlow/SubPanelRegistry.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "GameFlow/SubPanelHandlers/ProjectCompletePanelHandler.h"
#include "UIParts/ProjectCompletePanel/ProjectCompletePanelView.h"
#include "UIParts/ProjectCompletePanel/ProjectCompleteRewardItemView.h"
#include "UIParts/Common/LiveChildren.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;

namespace {

// Both the height of a line and the step from one line to the next.
constexpr float LineHeight = 52.0f;
constexpr float ListWidth = 560.0f;


// Appends one line below those already in the container and returns its view with the icon, name
// and value still to be filled. The position depends on the children present at the call, so lines
// appear in the order they are added.
ProjectCompleteRewardItemView* BuildLine(platform::GameObject& container) {
    const platform::UIStyle& ui = PanelStyle::Metrics();
    platform::GameObject* line = UIFactory::CreateRect(&container, "RewardItem");
    // The new line is already a child and counts itself, hence the minus one. The third line gets
    // index 2 and sits at -2 * 52 = -104 from the top.
    const float index = static_cast<float>(LiveChildCount(container) - 1);
    UIFactory::Rect(*line).Place({0.5f, 1.0f}, {0.0f, -index * LineHeight}, {ListWidth, LineHeight});
    // Six units lower than the line, which leaves a gap between neighbouring rows: 52 - 6 = 46.
    PanelStyle::MakeRect(line, "Row", {1, 1, 1, 0.06f}, {0.5f, 0.5f}, {0, 0}, {ListWidth, LineHeight - 6});
    platform::Image* icon = UIFactory::CreateImage(line, "Icon");
    UIFactory::Rect(icon->GetGameObject()).Place({0.0f, 0.5f}, {36.0f, 0.0f}, {40.0f, 40.0f});
    platform::Text* name = HudStyle::Label(line, "Name", ui.bodyFontSize, PanelStyle::BodyText, {0.0f, 0.5f},
                                           {84.0f, 0.0f}, {320.0f, 44.0f}, TextAnchor::MiddleLeft);
    platform::Text* value = HudStyle::Label(line, "Value", ui.bodyFontSize + 2, HudStyle::Cyan, {1.0f, 0.5f},
                                            {-20.0f, 0.0f}, {160.0f, 44.0f}, TextAnchor::MiddleRight);
    value->SetBold(true);
    auto* view = line->AddComponent<ProjectCompleteRewardItemView>();
    view->SetParts(icon, name, value);
    return view;
}

// Both variants share this layout; withBonus changes the accent colour, adds the banner and moves
// everything between title and button down.
void Build(platform::GameObject& root, bool withBonus) {
    const platform::UIStyle& ui = PanelStyle::Metrics();
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    platform::GameObject* card = HudStyle::DialogCard(root, {760.0f, 600.0f});
    // Looked up by name within the finished card; if there is no such child or it has no image,
    // the card keeps its own colour.
    if (auto* accent = card->FindChild("Accent"))
        if (auto* image = accent->GetComponent<platform::Image>()) image->SetColor(withBonus ? HudStyle::Gold : PanelStyle::Accent);
    platform::Text* title = HudStyle::Label(card, "Title", ui.titleFontSize, PanelStyle::TitleText, {0.5f, 1.0f},
                                            {0.0f, -44.0f}, {680.0f, 56.0f}, TextAnchor::MiddleCenter);
    title->SetText(LocalizationHelper::MainScreenText("ProjectComplete_Title"));
    title->SetBold(true);
    if (withBonus) {
        PanelStyle::MakeRect(card, "BonusBanner", HudStyle::Gold, {0.5f, 1.0f}, {0.0f, -100.0f}, {300.0f, 40.0f});
        // Shares the banner's anchor and offset so the two stay aligned, and is 10 units narrower
        // to keep the text off the edges. Move both together.
        platform::Text* bonus = HudStyle::Label(card, "BonusText", ui.bodyFontSize, PanelStyle::Screen, {0.5f, 1.0f},
                                                {0.0f, -100.0f}, {290.0f, 40.0f}, TextAnchor::MiddleCenter);
        bonus->SetText(LocalizationHelper::MainScreenText("ProjectComplete_Bonus"));
        bonus->SetBold(true);
    }
    // The rows below are all measured from this value, so the banner's room is made in one place.
    // With the bonus they start at -150, -196, -234 and -250; without it at -118, -164, -202 and
    // -218, which is 32 higher.
    const float top = withBonus ? -150.0f : -118.0f;
    platform::Text* fromLabel = HudStyle::Label(card, "FromLabel", ui.bodyFontSize - 2, PanelStyle::MutedText,
                                                {0.5f, 1.0f}, {-200.0f, top}, {220.0f, 40.0f}, TextAnchor::MiddleLeft);
    fromLabel->SetText(LocalizationHelper::MainScreenText("ProjectComplete_From"));
    // Left without text here, like the subject's value; the view's setters fill them for the
    // commission shown.
    platform::Text* from = HudStyle::Label(card, "FromValue", ui.bodyFontSize, PanelStyle::TitleText, {0.5f, 1.0f},
                                           {90.0f, top}, {380.0f, 40.0f}, TextAnchor::MiddleLeft);
    platform::Text* subjectLabel = HudStyle::Label(card, "SubjectLabel", ui.bodyFontSize - 2, PanelStyle::MutedText,
                                                   {0.5f, 1.0f}, {-200.0f, top - 46.0f}, {220.0f, 40.0f},
                                                   TextAnchor::MiddleLeft);
    subjectLabel->SetText(LocalizationHelper::MainScreenText("ProjectComplete_Subject"));
    platform::Text* subject = HudStyle::Label(card, "SubjectValue", ui.bodyFontSize, PanelStyle::TitleText,
                                              {0.5f, 1.0f}, {90.0f, top - 46.0f}, {380.0f, 40.0f}, TextAnchor::MiddleLeft);
    platform::Image* divider = UIFactory::CreateImage(card, "Divider", {}, PanelStyle::Divider);
    UIFactory::Rect(divider->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, top - 84.0f}, {680.0f, 2.0f});

    platform::GameObject* list = UIFactory::CreateRect(card, "RewardList");
    // Room for four lines, 4 * 52 = 208. BuildLine places lines by index and does not read this
    // height.
    UIFactory::Rect(*list).Place({0.5f, 1.0f}, {0.0f, top - 100.0f}, {ListWidth, 4.0f * LineHeight});

    CustomButtonView* ok = PanelStyle::MakeButton(card, "ConfirmButton", PanelStyle::ButtonRole::Primary, {0, 0}, ui.buttonSize);
    // Anchors the button to the card's bottom edge, so it stays put in both variants whatever the
    // value of top.
    UIFactory::Rect(ok->GetGameObject()).Place({0.5f, 0.0f}, {0.0f, 36.0f}, ui.buttonSize);
    ok->SetText(LocalizationHelper::UiText("決定"));

    // Added once the parts exist, since SetParts takes them all in one call. Passing BuildLine
    // keeps the line layout here while the view decides when lines are made.
    auto* view = root.AddComponent<ProjectCompletePanelView>();
    view->SetCanvasGroup(group);
    view->SetParts(from, subject, list, ok, BuildLine);
}

}  // namespace

// Both templates carry the same panel name and differ in their address, so whoever opens the panel
// picks the variant through TemplateAddress.
void ProjectCompletePanelTemplate::Register() {
    const std::string name(PanelNames::ProjectComplete);
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name), name,
                            [](platform::GameObject& root) { Build(root, false); });
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name, true), name,
                            [](platform::GameObject& root) { Build(root, true); });
    // A new handler is made for each call and given its data before it is returned, so no result
    // carries over from an earlier completion.
    SubPanelRegistry::Instance().RegisterCommissionComplete([](const CommissionCompletedData& data) {
        auto handler = std::make_shared<ProjectCompletePanelHandler>();
        handler->SetCompletedData(data);
        return handler;
    });
}

}  // namespace game
