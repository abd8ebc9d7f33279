/*
 * Registers a builder for the streaming panel that creates its widgets in code, so positions,
 * colours and draw order are all decided here. The builder adds children to the root it is given
 * and notes in a StreamingPanelView::Parts the ones that must change later. It then attaches the
 * view and moves the parts into it, after which the view's setters drive the screen. Chat lines
 * and skill cards are not built up front: the parts carry the two maker functions, and the view
 * calls them when a comment or skill appears. Score rows rely on one fixed category order that the
 * view repeats.
 */
#include "UIParts/StreamingPanel/StreamingPanelTemplate.h"

#include <algorithm>
#include <string>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StreamingPanel/FanCommentItemView.h"
#include "UIParts/StreamingPanel/SkillItemView.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"

namespace game {

using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// The alpha below 1 lets the stage show through the read-outs.
constexpr platform::Color kHud{0.07f, 0.08f, 0.17f, 0.86f};
constexpr platform::Color kHudEdge{1.0f, 0.435f, 0.639f, 0.9f};
constexpr platform::Color kGaugeBack{0.16f, 0.17f, 0.30f, 1.0f};
// Index i means the same category in this table, the two below it, Parts::scoreTexts and
// Parts::statusSprites, and the view's kSlotOrder. Reordering one of them alone would put a score
// or icon beside the wrong caption.
constexpr platform::Color kStatusColors[4] = {
    {0.99f, 0.62f, 0.25f, 1.0f},  // planning
    {0.36f, 0.78f, 0.98f, 1.0f},  // talk
    {0.96f, 0.48f, 0.80f, 1.0f},  // voice
    {0.52f, 0.90f, 0.45f, 1.0f},  // gameplay
};
constexpr const char* kStatusKeys[4] = {"企画", "トーク", "ボイス", "ゲーム"};
constexpr const char* kStatusSprites[4] = {
    "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Planning_icon.png",
    "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Talk_icon.png",
    "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Voice_icon.png",
    "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Gameplay_icon.png",
};
// Sets both the size of one chat line and the height of the column that holds them, so a change
// here resizes both.
constexpr platform::Vector2 kCommentSize{430.0f, 64.0f};


// A dark box with a pink top edge, the look of every read-out.
platform::GameObject* HudBox(platform::GameObject* parent, const std::string& name, Corner corner,
                             platform::Vector2 size, platform::Vector2 margin) {
    // The returned object is the box itself, and callers parent their labels to it. Box and edge
    // both refuse raycasts, so the read-out does not swallow pointer input meant for what lies
    // behind it.
    platform::Image* box = UIFactory::CreateImage(parent, name, {}, kHud);
    UILayout::AtCorner(box->GetGameObject(), corner, size, margin);
    box->SetRaycastTarget(false);
    platform::Image* edge = UIFactory::CreateImage(&box->GetGameObject(), "Edge", {}, kHudEdge);
    UILayout::TopStrip(edge->GetGameObject(), 3);
    edge->SetRaycastTarget(false);
    return &box->GetGameObject();
}

platform::Text* Label(platform::GameObject* parent, const std::string& name, const std::string& text, float size,
                      platform::Color color, TextAnchor anchor, platform::Padding insets) {
    platform::Text* label = PanelStyle::MakeText(parent, name, size, color, anchor);
    label->SetText(text);
    label->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::Fill(label->GetGameObject(), insets);
    return label;
}

// One chat line: avatar, text, and a price tag that only hyper chats show.
FanCommentItemView* MakeComment(platform::GameObject& container) {
    // Builds an empty line; FanCommentItemView::Show fills it in later. The view keeps used lines
    // and shows them again, so nothing that belongs to one particular comment may be fixed here.
    platform::Image* background = UIFactory::CreateImage(&container, "FanComment", {}, kHud);
    background->SetRaycastTarget(false);
    UILayout::FixedSize(background->GetGameObject(), kCommentSize);
    platform::GameObject* root = &background->GetGameObject();
    platform::Image* icon = UIFactory::CreateImage(root, "Icon", {}, platform::Color::White());
    UILayout::AtCorner(icon->GetGameObject(), Corner::TopLeft, {44, 44}, {10, 10});
    icon->SetPreserveAspect(true);
    platform::Text* text = PanelStyle::MakeText(root, "Text", 22, PanelStyle::TitleText, TextAnchor::MiddleLeft);
    text->SetBestFit(true, 14);
    text->SetEllipsis(true);
    // The left inset of 64 clears the avatar: 10 of margin, 44 of icon and 10 of gap.
    UILayout::Fill(text->GetGameObject(), {64, 12, 6, 6});
    // The price tag of a hyper chat, on its tier's colour.
    platform::Image* amountBg = UIFactory::CreateImage(root, "HyperChatSection", {}, platform::Color::White());
    amountBg->SetRaycastTarget(false);
    UILayout::AtCorner(amountBg->GetGameObject(), Corner::TopRight, {110, 24}, {10, 4});
    platform::Text* amount = PanelStyle::MakeText(&amountBg->GetGameObject(), "Amount", 20, PanelStyle::TitleText,
                                                  TextAnchor::MiddleCenter);
    amount->SetBold(true);
    UILayout::Fill(amount->GetGameObject(), {4, 4, 0, 0});
    auto* view = root->AddComponent<FanCommentItemView>();
    // White on the yellow tag would not read.
    view->_yellowHyperChatAmountTextColor = {0.15f, 0.12f, 0.02f, 1.0f};
    // The parts are matched by position. Three of them are images and two are texts, so swapping
    // two of the same kind would still compile and would draw into the wrong widget.
    view->SetParts({text, icon, background, &amountBg->GetGameObject(), amount, amountBg});
    return view;
}

// The card of a skill that fired: the equipment's thumbnail, its name and what it does. The slot in
// the row stays still; the card inside it slides.
SkillItemView* MakeSkillCard(platform::GameObject& parent, const StreamingEquipmentSlot& slot) {
    // Unlike a chat line, a card is built for one activation and takes its remaining uses straight
    // from the slot. The count shown is one lower than the slot's, as this activation uses one up:
    // 3 left shows 2, while 0 stays at 0 and not -1.
    platform::GameObject* holder = UIFactory::CreateRect(&parent, "SkillItem");
    UILayout::FixedSize(*holder, {340, 92});
    platform::Image* card = UIFactory::CreateImage(holder, "SkillCard", {}, PanelStyle::Surface);
    card->SetRaycastTarget(false);
    // Anchors stretched from corner to corner with zero offsets make the card cover its holder
    // exactly, which is its resting place. The row positions only the holder, so moving this rect
    // does not disturb the neighbouring cards.
    platform::RectTransform& cardRect = UIFactory::Rect(card->GetGameObject());
    cardRect.SetAnchors({0, 0}, {1, 1});
    cardRect.SetOffsets({0, 0}, {0, 0});
    auto* group = card->GetGameObject().AddComponent<platform::CanvasGroup>();
    platform::Image* edge = UIFactory::CreateImage(&card->GetGameObject(), "Edge", {}, PanelStyle::Focus);
    UILayout::TopStrip(edge->GetGameObject(), 3);
    platform::Image* thumbnail = UIFactory::CreateImage(&card->GetGameObject(), "Thumbnail");
    thumbnail->SetRaycastTarget(false);
    thumbnail->SetPreserveAspect(true);
    // The thumbnail ends at 8 + 76 = 84, and the texts beside it start at 92. Those texts all fill
    // the card, so their top insets of 8, 26 and 52 are what stack them.
    UILayout::AtCorner(thumbnail->GetGameObject(), Corner::TopLeft, {76, 76}, {8, 10});
    Label(&card->GetGameObject(), "Caption", LocalizationHelper::UiText("機材スキル"), 14, PanelStyle::Focus,
          TextAnchor::UpperLeft, {92, 12, 8, 0});
    platform::Text* name = Label(&card->GetGameObject(), "Name", {}, 20, PanelStyle::TitleText, TextAnchor::UpperLeft,
                                 {92, 12, 26, 0});
    name->SetBestFit(true, 12);
    name->SetEllipsis(true);
    platform::Text* description = Label(&card->GetGameObject(), "Description", {}, 14, PanelStyle::MutedText,
                                        TextAnchor::UpperLeft, {92, 12, 52, 6});
    description->SetBestFit(true, 10);
    description->SetEllipsis(true);
    // The uses the placed equipment keeps after this one; nothing for unlimited equipment.
    if (slot.SkillUsesLeft)
        Label(&card->GetGameObject(), "SkillUses",
              LocalizationHelper::UiText("スキル回数") + " " + std::to_string(std::max(0, *slot.SkillUsesLeft - 1)), 14,
              PanelStyle::MutedText, TextAnchor::UpperRight, {12, 12, 12, 0});
    // The view sits on the holder and not on the sliding card, so destroying the view's object
    // also frees the place in the row.
    auto* view = holder->AddComponent<SkillItemView>();
    view->SetParts({group, &cardRect, thumbnail, name, description});
    return view;
}

}  // namespace

// Only stores the builder under the panel's address and name. The lambda captures nothing, so it
// can run at any time after this function has returned, and each run makes its own set of parts.
void StreamingPanelTemplate::Register() {
    const std::string name(PanelNames::Streaming);
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name), name, [](platform::GameObject& root) {
        platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
        StreamingPanelView::Parts parts;
        // First child, so the popups rising from the crowd pass under every card drawn after it.
        parts.scorePopupParent = UIFactory::CreateRect(&root, "ScorePopups");
        UILayout::Fill(*parts.scorePopupParent);

        // Top left: the clock and its bar.
        platform::GameObject* timerBox = HudBox(&root, "TimerBox", Corner::TopLeft, {300, 96}, {24, 20});
        Label(timerBox, "TimerCaption", LocalizationHelper::UiText("配信"), 18, PanelStyle::MutedText, TextAnchor::UpperLeft, {16, 16, 10, 0});
        // The placeholder has the same five-character shape that SetTimer writes.
        parts.timerText = Label(timerBox, "TimerText", "00:00", 40, PanelStyle::TitleText, TextAnchor::MiddleRight,
                                {16, 16, 6, 26});
        parts.timerText->SetBold(true);
        platform::Slider* bar = UIFactory::CreateSlider(timerBox, "TimerProgressBar");
        UILayout::BottomStrip(bar->GetGameObject(), 10, {16, 16, 0, 12});
        // SetTimer passes elapsed time as a fraction of the total, so the range has to stay 0 to
        // 1.
        bar->SetRange(0, 1);
        // The slider serves as a progress bar: the player cannot drag it, and its handle is hidden
        // below.
        bar->SetInteractable(false);
        // The slider's inner parts are looked up by name. A name that is not found is skipped,
        // which leaves the bar working with its default look.
        if (platform::GameObject* handle = bar->GetGameObject().FindChild("Handle Slide Area")) handle->SetActive(false);
        if (auto* background = bar->GetGameObject().FindChild("Background")) background->GetComponent<platform::Image>()->SetColor(kGaugeBack);
        if (auto* area = bar->GetGameObject().FindChild("Fill Area"))
            if (auto* fill = area->FindChild("Fill")) fill->GetComponent<platform::Image>()->SetColor(PanelStyle::Accent);
        parts.timerProgressBar = bar;

        // Top centre: viewers, the rank and what the next rank needs.
        platform::GameObject* viewerBox = HudBox(&root, "ViewerBox", Corner::TopLeft, {560, 96}, {344, 20});
        Label(viewerBox, "ViewerCaption", LocalizationHelper::UiText("視聴者数"), 18, PanelStyle::MutedText, TextAnchor::UpperLeft,
              {110, 16, 10, 0});
        // The right inset of 250 ends the viewer count at x 310, exactly where the next-rank texts
        // begin, so a long number cannot run into them.
        parts.viewerCountText = Label(viewerBox, "ViewerCountText", "0", 36, PanelStyle::TitleText,
                                      TextAnchor::LowerLeft, {110, 250, 30, 12});
        parts.viewerCountText->SetBold(true);
        Label(viewerBox, "NextRankCaption", LocalizationHelper::UiText("次のランクまで"), 16, PanelStyle::MutedText, TextAnchor::UpperRight,
              {310, 16, 14, 0});
        parts.viewersToNextRankText = Label(viewerBox, "ViewersToNextRankText", "0", 26, PanelStyle::Focus,
                                            TextAnchor::LowerRight, {310, 16, 30, 14});
        platform::Image* rank = UIFactory::CreateImage(viewerBox, "RankImage", {}, platform::Color::White());
        rank->SetPreserveAspect(true);
        UILayout::AtCorner(rank->GetGameObject(), Corner::TopLeft, {80, 80}, {16, 10});
        parts.rankImage = rank;
        // Surrounds the 80 wide icon by 8 on the left and right: the icon starts at 16, the glow
        // at 8. It is created after the icon and so drawn over it, which is why its alpha is low.
        platform::Image* effect = UIFactory::CreateImage(viewerBox, "RankUpEffect", {}, {1.0f, 0.85f, 0.35f, 0.35f});
        UILayout::AtCorner(effect->GetGameObject(), Corner::TopLeft, {96, 96}, {8, 0});
        effect->SetRaycastTarget(false);
        // Wider than the glow, so the longer translations stay whole; it never reaches past the box.
        Label(&effect->GetGameObject(), "RankUpText", LocalizationHelper::UiText("RANK UP!"), 18, PanelStyle::Focus, TextAnchor::LowerCenter,
              {-8, -24, 0, 2})
            ->SetBold(true);
        // Stays hidden until ShowRankUpEffect turns it on; a timer in the view turns it off again.
        effect->GetGameObject().SetActive(false);
        parts.rankUpEffect = &effect->GetGameObject();

        // Top right: the fans this stream is heading for.
        platform::GameObject* fanBox = HudBox(&root, "FanBox", Corner::TopRight, {300, 96}, {24, 20});
        Label(fanBox, "FanCaption", LocalizationHelper::UiText("獲得ファン"), 18, PanelStyle::MutedText, TextAnchor::UpperLeft,
              {16, 16, 10, 0});
        parts.estimatedFanGainText = Label(fanBox, "EstimatedFanGainText", "+0", 36, PanelStyle::Accent,
                                           TextAnchor::LowerRight, {16, 16, 30, 12});
        parts.estimatedFanGainText->SetBold(true);

        // Left: mental and the four scores.
        platform::GameObject* statusBox = HudBox(&root, "StatusBox", Corner::TopLeft, {300, 330}, {24, 136});
        Label(statusBox, "MentalCaption", LocalizationHelper::UiText("メンタル"), 18, PanelStyle::MutedText, TextAnchor::UpperLeft,
              {16, 16, 12, 0});
        parts.mentalGaugeText = Label(statusBox, "MentalValueText", "100 / 100", 18, PanelStyle::TitleText,
                                      TextAnchor::UpperRight, {16, 16, 12, 0});
        platform::Image* gaugeBack = UIFactory::CreateImage(statusBox, "MentalGauge", {}, kGaugeBack);
        UILayout::TopStrip(gaugeBack->GetGameObject(), 18, {16, 16, 40, 0});
        platform::Image* gauge = UIFactory::CreateImage(&gaugeBack->GetGameObject(), "Fill", {}, StreamingPanelView::MentalHighColor);
        // The view changes the gauge through its fill amount, which takes effect only on an image
        // of the Filled type.
        gauge->SetType(platform::Image::Type::Filled);
        UILayout::Fill(gauge->GetGameObject());
        parts.mentalGaugeFill = gauge;
        // Rows are 56 high and start every 62, giving tops of 76, 138, 200 and 262 with a gap of 6
        // between them.
        for (int i = 0; i < 4; ++i) {
            platform::GameObject* row = UIFactory::CreateRect(statusBox, std::string("ScoreRow") + std::to_string(i));
            UILayout::TopStrip(*row, 56, {16, 16, 76.0f + 62.0f * static_cast<float>(i), 0});
            platform::Image* stripe = UIFactory::CreateImage(row, "Stripe", {}, kStatusColors[i]);
            UILayout::AtCorner(stripe->GetGameObject(), Corner::TopLeft, {6, 56});
            platform::Image* icon = UIFactory::CreateImage(row, "Icon", kStatusSprites[i], platform::Color::White());
            icon->SetPreserveAspect(true);
            UILayout::AtCorner(icon->GetGameObject(), Corner::TopLeft, {40, 40}, {16, 8});
            // The caption stops 120 short of the right edge, at 148 of the row's 268, and the
            // score starts at 150, so the two do not overlap.
            Label(row, "Caption", LocalizationHelper::UiText(kStatusKeys[i]), 20, kStatusColors[i], TextAnchor::MiddleLeft, {66, 120, 0, 0});
            platform::Text* score = Label(row, "Score", "0", 30, PanelStyle::TitleText, TextAnchor::MiddleRight,
                                          {150, 4, 0, 0});
            score->SetBold(true);
            parts.scoreTexts[static_cast<std::size_t>(i)] = score;
            // The path is handed over as well, because the view gives out the category icons by
            // status in GetCategoryIconDictionary.
            parts.statusSprites[static_cast<std::size_t>(i)] = kStatusSprites[i];
        }

        // Right: the chat column, newest on top.
        platform::GameObject* chat = UIFactory::CreateRect(&root, "FanCommentContainer");
        // Room for five lines with a spacing of 8 each: 5 * (64 + 8) = 360. A larger
        // maxVisibleComments in the parts would need a taller column.
        UILayout::AtCorner(*chat, Corner::TopRight, {kCommentSize.x, 5 * (kCommentSize.y + 8)}, {24, 136});
        UILayout::Column(*chat, 8, TextAnchor::UpperRight);
        parts.fanCommentContainer = chat;
        // Stored as a function, not called here. ShowFanComment calls it only when it has no idle
        // line left to reuse.
        parts.fanCommentTemplate = &MakeComment;

        // Bottom right: the protagonist's own line.
        platform::Image* ruvi = UIFactory::CreateImage(&root, "RuviComment", {}, {1.0f, 0.96f, 0.98f, 0.95f});
        ruvi->SetRaycastTarget(false);
        UILayout::AtCorner(ruvi->GetGameObject(), Corner::BottomRight, {430, 84}, {24, 150});
        platform::Text* ruviText = PanelStyle::MakeText(&ruvi->GetGameObject(), "Text", 24,
                                                        {0.20f, 0.12f, 0.25f, 1.0f}, TextAnchor::MiddleCenter);
        ruviText->SetBestFit(true, 14);
        ruviText->SetEllipsis(true);
        UILayout::Fill(ruviText->GetGameObject(), {16, 16, 8, 8});
        auto* ruviView = ruvi->GetGameObject().AddComponent<RuviCommentItemView>();
        ruviView->SetText(ruviText);
        ruvi->GetGameObject().SetActive(false);
        parts.ruviCommentView = ruviView;

        // Bottom left: the skill cards, oldest first.
        platform::GameObject* skills = UIFactory::CreateRect(&root, "SkillSpawnParent");
        UILayout::AtCorner(*skills, Corner::BottomLeft, {800, 64}, {24, 24});
        // Cards are appended as children when skills fire, and the row lays them out from the left
        // in that order.
        UILayout::Row(*skills, 10, TextAnchor::MiddleLeft);
        parts.skillSpawnParent = skills;
        // Called by PlaySkillActivationAsync with the slot whose skill fired.
        parts.skillItemTemplate = &MakeSkillCard;

        // Under the viewers: the advice's effect while it lasts.
        platform::Image* buff = UIFactory::CreateImage(&root, "AdviceBuffBar", {}, {0.10f, 0.08f, 0.16f, 0.88f});
        buff->SetRaycastTarget(false);
        UILayout::AtCorner(buff->GetGameObject(), Corner::TopLeft, {560, 44}, {344, 124});
        platform::Image* buffEdge = UIFactory::CreateImage(&buff->GetGameObject(), "Edge", {}, PanelStyle::Focus);
        UILayout::AtCorner(buffEdge->GetGameObject(), Corner::TopLeft, {4, 44});
        parts.adviceBuffText = Label(&buff->GetGameObject(), "AdviceBuffText", "", 22, PanelStyle::TitleText,
                                     TextAnchor::MiddleCenter, {16, 16, 4, 4});
        parts.adviceBuffText->SetBold(true);
        parts.adviceBuffText->SetBestFit(true, 12);
        // Hidden until SetAdviceBuff is called with an active effect.
        buff->GetGameObject().SetActive(false);
        parts.adviceBuffBar = &buff->GetGameObject();

        // Above the skill cards: what their skills broke, handled once the stream is over.
        platform::GameObject* broken = UIFactory::CreateRect(&root, "BrokenEquipmentList");
        UILayout::AtCorner(*broken, Corner::BottomLeft, {360, 100}, {24, 100});
        UILayout::Column(*broken, 4, TextAnchor::LowerLeft);
        broken->SetActive(false);
        parts.brokenEquipmentList = broken;

        // The view is attached last, once the widgets it refers to exist. The parts are moved into
        // it, so the local copy must not be used after this.
        auto* view = root.AddComponent<StreamingPanelView>();
        view->SetCanvasGroup(group);
        view->SetParts(std::move(parts));
    });
}

}  // namespace game
