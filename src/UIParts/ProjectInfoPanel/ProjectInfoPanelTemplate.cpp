/*
 * Builds the commission info panel in code and registers that builder under the panel's catalog
 * address. Build creates the whole object tree, then adds the view and hands it the parts it will
 * fill, show or hide. The cost and reward lists start empty: the view receives CostLine and
 * RewardLine as functions that each append one row to a list. Row placement depends on LineHeight
 * and on how many children the list already has.
 */
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelTemplate.h"

#include "UIParts/InputGlyph/InputGlyphView.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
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
#include "GameFlow/SubPanelHandlers/ProjectInfoPanelHandler.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanelView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_CostItemView.h"
#include "UIParts/ProjectInfoPanel/ProjectInfoPanel_RewardItemView.h"
#include "UIParts/Common/LiveChildren.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;

namespace {

constexpr float Width = 500.0f;
constexpr float Height = 640.0f;
// 500 - 48 = 452, which leaves 24 units on either side of the panel.
constexpr float Inner = Width - 48.0f;
constexpr float LineHeight = 36.0f;


// The line count only sets the height, 3 * 36 = 108 units for three rows. It does not stop more
// rows from being added below that.
platform::GameObject* List(platform::GameObject* card, const std::string& name, float top, int lines) {
    platform::GameObject* list = UIFactory::CreateRect(card, name);
    const float height = LineHeight * static_cast<float>(lines);
    UIFactory::Rect(*list).Place({0.5f, 1.0f}, {0.0f, top}, {Inner, height});
    return list;
}

ProjectInfoPanel_CostItemView* CostLine(platform::GameObject& container) {
    const platform::UIStyle& ui = PanelStyle::Metrics();
    platform::GameObject* line = UIFactory::CreateRect(&container, "CostItem");
    // The new row is already a child when the count is taken, hence the - 1. With two rows present
    // the count is 3 and the index 2, so the row goes to -72. Other children in the container
    // would be counted as well and push rows down.
    const float index = static_cast<float>(LiveChildCount(container) - 1);
    UIFactory::Rect(*line).Place({0.5f, 1.0f}, {0.0f, -index * LineHeight}, {Inner, LineHeight});
    platform::Image* icon = UIFactory::CreateImage(line, "Icon");
    UIFactory::Rect(icon->GetGameObject()).Place({0.0f, 0.5f}, {18.0f, 0.0f}, {30.0f, 30.0f});
    // Shares the icon's anchor point at a slightly smaller size. Both objects go to the view,
    // which has to choose between them.
    platform::GameObject* empty =
        &PanelStyle::MakeRect(line, "EmptyIcon", {1, 1, 1, 0.15f}, {0.0f, 0.5f}, {18.0f, 0.0f}, {24.0f, 24.0f})->GetGameObject();
    platform::Text* value = HudStyle::Label(line, "Value", ui.bodyFontSize - 2, PanelStyle::TitleText, {0.0f, 0.5f},
                                            {50.0f, 0.0f}, {Inner - 60.0f, LineHeight}, TextAnchor::MiddleLeft);
    auto* view = line->AddComponent<ProjectInfoPanel_CostItemView>();
    view->SetParts(icon, value, empty);
    return view;
}

ProjectInfoPanel_RewardItemView* RewardLine(platform::GameObject& container) {
    const platform::UIStyle& ui = PanelStyle::Metrics();
    platform::GameObject* line = UIFactory::CreateRect(&container, "RewardItem");
    // Same counting as in CostLine: the row must be created before the children are counted, or
    // the first one would land at +36.
    const float index = static_cast<float>(LiveChildCount(container) - 1);
    UIFactory::Rect(*line).Place({0.5f, 1.0f}, {0.0f, -index * LineHeight}, {Inner, LineHeight});
    platform::Image* icon = UIFactory::CreateImage(line, "Icon");
    UIFactory::Rect(icon->GetGameObject()).Place({0.0f, 0.5f}, {18.0f, 0.0f}, {30.0f, 30.0f});
    platform::Text* name = HudStyle::Label(line, "Name", ui.bodyFontSize - 2, PanelStyle::BodyText, {0.0f, 0.5f},
                                           {50.0f, 0.0f}, {240.0f, LineHeight}, TextAnchor::MiddleLeft);
    platform::Text* value = HudStyle::Label(line, "Value", ui.bodyFontSize - 2, HudStyle::Cyan, {1.0f, 0.5f},
                                            {-10.0f, 0.0f}, {160.0f, LineHeight}, TextAnchor::MiddleRight);
    auto* view = line->AddComponent<ProjectInfoPanel_RewardItemView>();
    view->SetParts(icon, name, value);
    return view;
}

// Creates the parts from top to bottom and the view last. Texts that depend on the commission are
// left unset here and reach the view through Parts; only fixed labels get their text.
void Build(platform::GameObject& root) {
    const platform::UIStyle& ui = PanelStyle::Metrics();
    // Shown and hidden by its object alone, so it is drawn whole whenever it is active.
    platform::RectTransform& rect = UIFactory::Rect(root);
    rect.Place({0.0f, 0.0f}, {573.0f, 445.0f}, {Width, Height});
    rect.SetPivot({0.5f, 0.5f});
    auto* group = root.AddComponent<platform::CanvasGroup>();
    group->SetAlpha(1.0f);
    // The root's own image is the lock background that the view receives. The card in front is 8
    // units smaller each way, so this image shows as a 4 unit border.
    platform::Image* lock = root.AddComponent<platform::Image>();
    lock->SetColor(ProjectInfoPanelView::DefaultUnlockedColor);
    platform::Image* cardImage = PanelStyle::MakeRect(&root, "Card", PanelStyle::Surface, {0.5f, 0.5f}, {0, 0},
                                                      {Width - 8.0f, Height - 8.0f});
    // Lets pointer hits pass through the card to what lies behind it.
    cardImage->SetRaycastTarget(false);
    platform::GameObject* card = &cardImage->GetGameObject();

    platform::Text* title = HudStyle::Label(card, "Title", ui.bodyFontSize + 4, PanelStyle::TitleText, {0.5f, 1.0f},
                                            {0.0f, -30.0f}, {Inner, 40.0f}, TextAnchor::MiddleCenter);
    title->SetBold(true);
    platform::Text* from = HudStyle::Label(card, "From", ui.bodyFontSize - 4, PanelStyle::MutedText, {0.5f, 1.0f},
                                           {0.0f, -68.0f}, {Inner, 30.0f}, TextAnchor::MiddleLeft);
    // Subject and duration share one row without overlapping: the subject is 352 wide around -50
    // and ends at 126, where the duration, 100 wide around 176, begins. Changing one width means
    // changing the other.
    platform::Text* subject = HudStyle::Label(card, "Subject", ui.bodyFontSize + 2, PanelStyle::TitleText, {0.5f, 1.0f},
                                              {-50.0f, -102.0f}, {Inner - 100.0f, 38.0f}, TextAnchor::MiddleLeft);
    platform::Text* duration = HudStyle::Label(card, "Duration", ui.bodyFontSize - 2, HudStyle::Gold, {0.5f, 1.0f},
                                               {Inner / 2 - 50.0f, -102.0f}, {100.0f, 38.0f}, TextAnchor::MiddleRight);

    platform::Text* costLabel = HudStyle::Label(card, "CostLabel", ui.bodyFontSize - 4, PanelStyle::MutedText,
                                                {0.5f, 1.0f}, {0.0f, -134.0f}, {Inner, 26.0f}, TextAnchor::MiddleLeft);
    costLabel->SetText(LocalizationHelper::MainScreenText("ProjectInfo_Cost"));
    // The two lists start 142 units apart, enough for three rows of 36 and the reward heading
    // between them. Allowing for more rows means moving everything below as well.
    platform::GameObject* costs = List(card, "CostList", -160.0f, 3);
    // Occupies the place of the first cost row, so it must not be visible together with cost
    // lines. The view gets its object and can switch it off whole.
    platform::Text* noCost = HudStyle::Label(card, "NoCost", ui.bodyFontSize - 2, PanelStyle::BodyText, {0.5f, 1.0f},
                                             {0.0f, -176.0f}, {Inner - 40.0f, LineHeight}, TextAnchor::MiddleLeft);
    noCost->SetText(LocalizationHelper::MainScreenText("ProjectInfo_NoCost"));

    platform::Text* rewardLabel = HudStyle::Label(card, "RewardLabel", ui.bodyFontSize - 4, PanelStyle::MutedText,
                                                  {0.5f, 1.0f}, {0.0f, -276.0f}, {Inner, 26.0f}, TextAnchor::MiddleLeft);
    rewardLabel->SetText(LocalizationHelper::MainScreenText("ProjectInfo_Reward"));
    platform::GameObject* rewards = List(card, "RewardList", -302.0f, 3);

    platform::Text* bonus = HudStyle::Label(card, "BonusCondition", ui.bodyFontSize - 4, ProjectInfoPanelView::BonusInactiveColor,
                                            {0.5f, 1.0f}, {0.0f, -432.0f}, {Inner, 34.0f}, TextAnchor::MiddleLeft);
    // Markup in the bonus text is interpreted instead of being shown as plain characters.
    bonus->SetRichText(true);
    platform::Text* reason = HudStyle::Label(card, "InsufficientText", ui.bodyFontSize - 4, {1.0f, 0.45f, 0.45f, 1.0f},
                                             {0.5f, 1.0f}, {0.0f, -472.0f}, {Inner, 34.0f}, TextAnchor::MiddleCenter);

    const platform::Vector2 buttonSize{200.0f, ui.buttonSize.y};
    CustomButtonView* start = PanelStyle::MakeButton(card, "StartButton", PanelStyle::ButtonRole::Primary, {0, 0}, buttonSize);
    // Replaces the zero position passed to MakeButton with the real anchor, the bottom centre of
    // the card.
    UIFactory::Rect(start->GetGameObject()).Place({0.5f, 0.0f}, {0.0f, 56.0f}, buttonSize);
    start->SetText(LocalizationHelper::MainScreenText("ProjectInfo_Start"));
    // The key that starts the commission (the Convenience input), on the button's left end.
    platform::Image* startKey = UIFactory::CreateImage(&start->GetGameObject(), "StartKeyGlyph");
    startKey->SetPreserveAspect(true);
    // A click on the glyph has to reach the button underneath.
    startKey->SetRaycastTarget(false);
    UIFactory::Rect(startKey->GetGameObject()).Place({0.0f, 0.5f}, {8.0f, 0.0f}, {36.0f, 36.0f});
    // With the pivot on the left edge, the glyph covers 8 to 44 units from the button's left end.
    UIFactory::Rect(startKey->GetGameObject()).SetPivot({0.0f, 0.5f});
    startKey->GetGameObject().SetActive(false);
    // Sits on the button and not on the glyph image, because the image starts inactive and a
    // component on an inactive object would get no updates.
    auto* startGlyph = start->GetGameObject().AddComponent<InputGlyphView>();
    startGlyph->SetActionTypes({"Convenience"});
    startGlyph->SetIconImages({startKey->Ref<platform::Image>()});
    CustomButtonView* cancel =
        PanelStyle::MakeButton(card, "CancelButton", PanelStyle::ButtonRole::Secondary, {0, 0}, buttonSize);
    UIFactory::Rect(cancel->GetGameObject()).Place({1.0f, 0.0f}, {-120.0f, 56.0f}, buttonSize);
    // The Japanese text is the key looked up in the string table, so it has to match the table's
    // entry exactly.
    cancel->SetText(LocalizationHelper::GetString("StringUITable", "キャンセル"));
    // Starts hidden. The two buttons are 200 wide each and their places overlap on the 492 wide
    // card, so this one can only stand in for the start button.
    cancel->GetGameObject().SetActive(false);

    auto* view = root.AddComponent<ProjectInfoPanelView>();
    ProjectInfoPanelView::Parts parts;
    parts.title = title;
    parts.from = from;
    parts.subject = subject;
    parts.duration = duration;
    parts.lockBackground = lock;
    parts.costList = costs;
    // Passed as a function, not called: the view makes rows when it has a commission to show, with
    // the list as the container.
    parts.costLine = CostLine;
    parts.noCost = &noCost->GetGameObject();
    parts.rewardList = rewards;
    parts.rewardLine = RewardLine;
    parts.bonusCondition = bonus;
    parts.startButton = start;
    parts.cancelButton = cancel;
    parts.insufficient = reason;
    // The view takes the parts over by move, so parts must not be read after this.
    view->SetParts(std::move(parts));
}

}  // namespace

// Only hands Build over; no panel object is created by this call itself. The address comes from
// the same catalog name as the panel, which keeps the two in step.
void ProjectInfoPanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::ProjectInfo), std::string(PanelNames::ProjectInfo),
                            Build);
}

}  // namespace game
