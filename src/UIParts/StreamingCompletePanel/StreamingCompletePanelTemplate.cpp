/*
 * Builds the stream result panel's object tree in code and hands its pieces to the view. Register
 * passes Build to the template system under the panel's catalog address; Build then takes a root
 * object, lays out the card from the title down and fills a Parts struct with pointers as it goes.
 * The view component is added at the end, once those pointers are set, and SetParts copies them.
 * Fixed captions get their strings here, while the figures, scores, rank and comments are left for
 * the view to fill.
 */
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelTemplate.h"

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
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StreamingCompletePanel/CommentItemView.h"
#include "UIParts/StreamingCompletePanel/StreamingCompletePanelView.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::UIFactory;
using platform::Vector2;

namespace {

constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Color Field = PanelStyle::Field;
constexpr Color Gold = PanelStyle::Gold;

// Fixes the string table for the panel's own captions. Status names and the close label live in
// other tables, so those calls go to LocalizationHelper directly.
std::string T(std::string_view key) { return LocalizationHelper::GetString("StringStreamSetupTable", key); }

// Returns the GameObject instead of the rect, so the result can serve straight away as the parent
// of further elements.
GameObject* Box(GameObject* parent, const std::string& name, Color color, Vector2 anchor, Vector2 pos, Vector2 size) {
    return &PanelStyle::MakeRect(parent, name, color, anchor, pos, size)->GetGameObject();
}

// A fan's icon and one line of what the fan says; the group fades it in.
CommentItemView* Comment(GameObject* parent, const std::string& name, Vector2 pos, platform::CanvasGroup** group) {
    GameObject* item = Box(parent, name, Field, TopLeft, pos, {1180.0f, 64.0f});
    *group = item->AddComponent<platform::CanvasGroup>();
    // This icon is a starting image; the view can replace it through SetCommentIcons.
    platform::Image* icon = UIFactory::CreateImage(item, "Icon", "Assets/Project/UIParts/Common/Image/FanIcon/FanIcon01.png");
    UIFactory::Rect(icon->GetGameObject()).Place({0.0f, 0.5f}, {10.0f, 0.0f}, {52.0f, 52.0f});
    icon->SetPreserveAspect(true);
    // The label starts at x 76, which clears the icon's 10 + 52 and leaves a gap of 14. Its 1090
    // width ends at 1166, inside the 1180 row, and a longer comment is cut with an ellipsis.
    platform::Text* text = PanelStyle::MakeLabel(item, "Text", 22.0f, PanelStyle::TitleText, {0.0f, 0.5f}, {76.0f, 0.0f}, {1090.0f, 48.0f});
    text->SetEllipsis(true);
    auto* view = item->AddComponent<CommentItemView>();
    view->SetParts(icon, text);
    return view;
}

void Build(GameObject& root) {
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);
    platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
    // The edge is 4 units larger than the card both ways and shares its centre, so 2 units of it
    // show on every side as a border.
    platform::UILayout::CentreBox(edge->GetGameObject(), {1304.0f, 824.0f});
    platform::Image* cardImage = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
    platform::UILayout::CentreBox(cardImage->GetGameObject(), {1300.0f, 820.0f});
    GameObject* card = &cardImage->GetGameObject();
    platform::Image* accent = UIFactory::CreateImage(card, "Accent", {}, PanelStyle::Accent);
    platform::UILayout::TopStrip(accent->GetGameObject(), 6.0f);

    platform::Text* title = PanelStyle::MakeLabel(card, "Title", 36.0f, PanelStyle::TitleText, {0.5f, 1.0f}, {0.0f, -24.0f}, {800.0f, 56.0f},
                                  TextAnchor::MiddleCenter);
    title->SetBold(true);
    title->SetText(T("Result_Title"));

    StreamingCompletePanelView::Parts parts;
    // Viewers, fans and money.
    GameObject* figures = Box(card, "Figures", Field, TopLeft, {40.0f, -100.0f}, {400.0f, 420.0f});
    const char* captions[] = {"Result_Viewers", "Result_Fans", "Result_Money"};
    // Pointers to the Parts fields let the loop store each new label where the view will look for
    // it. Captions and values pair up by index, so a reordering has to be made in both arrays.
    platform::Text** values[] = {&parts.viewerCount, &parts.fanGain, &parts.moneyGain};
    for (int i = 0; i < 3; ++i) {
        // Rows are 134 apart: captions at -20, -154 and -288, each value 40 lower. The last value
        // starts at -328 and is 64 high, so it ends at -392 within the 420 box.
        const float y = -20.0f - 134.0f * static_cast<float>(i);
        PanelStyle::MakeLabel(figures, std::string(captions[i]), 22.0f, PanelStyle::MutedText, TopLeft, {24.0f, y}, {352.0f, 36.0f})
            ->SetText(T(captions[i]));
        *values[i] = PanelStyle::MakeLabel(figures, std::string(captions[i]) + "Value", 44.0f, i == 0 ? PanelStyle::TitleText : Gold, TopLeft,
                           {24.0f, y - 40.0f}, {352.0f, 64.0f}, TextAnchor::MiddleRight);
        (*values[i])->SetBold(true);
    }

    // The four scores and what each status gained.
    GameObject* scores = Box(card, "Scores", Field, TopLeft, {460.0f, -100.0f}, {440.0f, 420.0f});
    PanelStyle::MakeLabel(scores, "ScoresCaption", 22.0f, PanelStyle::MutedText, TopLeft, {24.0f, -20.0f}, {200.0f, 36.0f})->SetText(T("Result_Scores"));
    PanelStyle::MakeLabel(scores, "GainsCaption", 22.0f, PanelStyle::MutedText, TopLeft, {300.0f, -20.0f}, {120.0f, 36.0f},
          TextAnchor::MiddleRight)
        ->SetText(T("Result_StatusGains"));
    // The three arrays run in the same order, Planning, Voice, Game, Talk, and one index picks a
    // row's name, score and gain. Changing the order in one of them would put a number beside the
    // wrong status name.
    const char* statusKeys[] = {"Status_Planning_name", "Status_Voice_name", "Status_Gameplay_name", "Status_Talk_name"};
    platform::Text** scoreTexts[] = {&parts.scorePlanning, &parts.scoreVoice, &parts.scoreGame, &parts.scoreTalk};
    platform::Text** gainTexts[] = {&parts.statusGainPlanning, &parts.statusGainVoice, &parts.statusGainGame,
                                    &parts.statusGainTalk};
    for (int i = 0; i < 4; ++i) {
        // Rows start at -76, -160, -244 and -328. With a height of 60 the last one ends at -388,
        // again inside the 420 box.
        const float y = -76.0f - 84.0f * static_cast<float>(i);
        PanelStyle::MakeLabel(scores, std::string("StatusName") + std::to_string(i), 24.0f, PanelStyle::BodyText, TopLeft, {24.0f, y},
              {130.0f, 60.0f})
            ->SetText(LocalizationHelper::GetString("StringStreamingStatusNameTable", statusKeys[i]));
        *scoreTexts[i] = PanelStyle::MakeLabel(scores, std::string("Score") + std::to_string(i), 40.0f, PanelStyle::TitleText, TopLeft,
                               {160.0f, y}, {130.0f, 60.0f}, TextAnchor::MiddleRight);
        *gainTexts[i] = PanelStyle::MakeLabel(scores, std::string("Gain") + std::to_string(i), 26.0f, {0.55f, 0.95f, 0.65f, 1.0f}, TopLeft,
                              {300.0f, y}, {120.0f, 60.0f}, TextAnchor::MiddleRight);
    }

    // The rank.
    GameObject* rank = Box(card, "Rank", Field, TopLeft, {920.0f, -100.0f}, {340.0f, 420.0f});
    PanelStyle::MakeLabel(rank, "RankCaption", 22.0f, PanelStyle::MutedText, TopLeft, {24.0f, -20.0f}, {292.0f, 36.0f})->SetText(T("Result_Rank"));
    // The effect shares the rank image's centre and is 270 wide against 230, so it shows 20 units
    // beyond the image on each side.
    GameObject* effect = Box(rank, "RankRevealEffect", {1.0f, 0.80f, 0.30f, 0.08f}, {0.5f, 0.5f}, {0.0f, 10.0f}, {270.0f, 270.0f});
    parts.rankRevealEffect = effect;
    parts.rankImage = UIFactory::CreateImage(rank, "RankImage");
    UIFactory::Rect(parts.rankImage->GetGameObject()).Place({0.5f, 0.5f}, {0.0f, 10.0f}, {230.0f, 230.0f});
    parts.rankImage->SetPreserveAspect(true);
    parts.rankBonus = PanelStyle::MakeLabel(rank, "RankBonus", 28.0f, Gold, {0.5f, 0.0f}, {0.0f, 20.0f}, {300.0f, 48.0f}, TextAnchor::MiddleCenter);
    parts.rankBonus->SetBold(true);

    // The comments and the notice.
    parts.rankComment = Comment(card, "RankComment", {60.0f, -540.0f}, &parts.rankCommentGroup);
    // 74 below the rank comment: the row height of 64 plus a gap of 10.
    parts.scoreComment = Comment(card, "ScoreComment", {60.0f, -614.0f}, &parts.scoreCommentGroup);
    // The notice has two levels. The group that fades sits on this outer box, while the view
    // switches and moves the text inside it, so both must be handed over.
    GameObject* noticeBox = UIFactory::CreateRect(card, "Notice");
    UIFactory::Rect(*noticeBox).Place(TopLeft, {60.0f, -690.0f}, {800.0f, 48.0f});
    parts.noticeGroup = noticeBox->AddComponent<platform::CanvasGroup>();
    parts.notice = PanelStyle::MakeLabel(noticeBox, "NoticeText", 26.0f, PanelStyle::Accent, TopLeft, {0.0f, 0.0f}, {800.0f, 48.0f});
    parts.notice->SetBold(true);

    CustomButtonView* close = PanelStyle::MakeButton(card, "CloseButton", PanelStyle::ButtonRole::Primary, {0, 0}, {280.0f, 68.0f});
    // MakeButton was given a zero position; this call sets the real one, anchored to the card's
    // bottom right corner.
    UIFactory::Rect(close->GetGameObject()).Place({1.0f, 0.0f}, {-40.0f, 28.0f}, {280.0f, 68.0f});
    close->SetText(LocalizationHelper::GetString("StringUITable", "閉じる"));

    // Parts is a local variable, which is fine because SetParts copies the struct. It has to be
    // called after the sections above, as a pointer filled in later would not reach the view.
    auto* view = root.AddComponent<StreamingCompletePanelView>();
    view->SetCanvasGroup(group);
    view->SetCloseButton(close);
    view->SetParts(parts);
}

}  // namespace

// Builds nothing itself. The address and the name both derive from PanelNames::StreamingComplete,
// so the panel is registered under the same name the catalog uses.
void StreamingCompletePanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::StreamingComplete),
                            std::string(PanelNames::StreamingComplete), &Build);
}

}  // namespace game
