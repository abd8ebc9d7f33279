/*
 * Builds one save slot's button by hand: a styled button whose own label is blanked, a numbered
 * strip on the left, and two overlapping areas to its right, one for a saved game and one for an
 * empty slot. All horizontal positions derive from the width constants and the requested width, so
 * changing one constant shifts its neighbours. The finished texts and areas are handed to a
 * SaveDataButtonView on the same object, which from then on decides what they show.
 */
#include "UIParts/SaveDataButton/SaveDataButtonTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

constexpr float kNumberWidth = 150.0f;
// The in-game date at its widest ("01 년 11 월 1 주") and room to spare; the save date takes the rest.
constexpr float kGameTimeWidth = 290.0f;
// CaptionedValue's insets of 190 and 100 are chosen against this width: the caption gets the left
// 110 units, the value the right 200.
constexpr float kValuesWidth = 300.0f;
constexpr float kInset = 24.0f;

// A one-line text placed by its left and right distances from the parent's edges.
platform::Text* Line(platform::GameObject* parent, const std::string& name, float size, platform::Color color,
                     TextAnchor anchor, platform::Insets insets) {
    platform::Text* text = PanelStyle::MakeText(parent, name, size, color, anchor);
    text->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::Fill(text->GetGameObject(), insets);
    return text;
}

// A small caption and its value on one line inside the values column: the caption left, the value right.
platform::Text* CaptionedValue(platform::GameObject* column, const std::string& name, const char* captionKey, bool top) {
    // The two rows split the column in half by anchors, the top one from 0.5 to 1 and the bottom
    // one from 0 to 0.5. With zero offsets they follow the column's height.
    platform::GameObject* row = UIFactory::CreateRect(column, name + "Row");
    auto& rect = UIFactory::Rect(*row);
    rect.SetAnchors({0, top ? 0.5f : 0.0f}, {1, top ? 1.0f : 0.5f});
    rect.SetOffsets({0, 0}, {0, 0});
    platform::Text* caption = Line(row, name + "Caption", 22.0f, PanelStyle::MutedText, TextAnchor::MiddleLeft, {0, 190, 0, 0});
    caption->SetText(LocalizationHelper::GetString("StringUITable", captionKey));
    platform::Text* value = Line(row, name, 28.0f, PanelStyle::TitleText, TextAnchor::MiddleRight, {100, 0, 0, 0});
    value->SetBold(true);
    return value;
}

}  // namespace

// The width must exceed 836, or the save date has no room: 198 go to the number strip and insets,
// 314 lie left of the date and 324 right of it.
CustomButtonView* SaveDataButtonTemplate::Make(platform::GameObject* parent, const std::string& name, platform::Vector2 size) {
    CustomButtonView* button = PanelStyle::MakeButton(parent, name, PanelStyle::ButtonRole::Secondary, {0, 0}, size);
    platform::GameObject* body = &button->GetGameObject();
    // The slot button draws its own texts; the common label stays empty.
    if (platform::Text* label = PanelStyle::LabelOf(*button)) label->SetText("");

    // A pink edge on the left marks the slot, and the number sits beside it.
    platform::Image* edge = UIFactory::CreateImage(body, "SlotEdge", {}, PanelStyle::Accent);
    // The edge and the divider are decoration, so they are kept from taking pointer hits meant for
    // the button.
    edge->SetRaycastTarget(false);
    auto& edgeRect = UIFactory::Rect(edge->GetGameObject());
    edgeRect.SetAnchors({0, 0}, {0, 1});
    edgeRect.SetOffsets({0, 0}, {8, 0});
    platform::Text* number = Line(body, "SlotNumber", 38.0f, PanelStyle::TitleText, TextAnchor::MiddleCenter,
                                  {12, size.x - kNumberWidth, 0, 0});
    number->SetBold(true);

    platform::Image* divider = UIFactory::CreateImage(body, "NumberDivider", {}, PanelStyle::Divider);
    divider->SetRaycastTarget(false);
    auto& dividerRect = UIFactory::Rect(divider->GetGameObject());
    dividerRect.SetAnchors({0, 0}, {0, 1});
    // Anchored to the left side at full height, the divider is 2 units wide and stops 16 short of
    // the top and bottom.
    dividerRect.SetOffsets({kNumberWidth, 16}, {kNumberWidth + 2, -16});

    platform::GameObject* data = UIFactory::CreateRect(body, "DataState");
    UILayout::Fill(*data, {kNumberWidth + kInset, kInset, 0, 0});
    // Equals the width of the data area filled above. For a button 1000 wide it is 802: the game
    // time covers 0 to 290, the save date 314 to 478 and the values 502 to 802.
    const float dataWidth = size.x - kNumberWidth - 2 * kInset;
    platform::Text* gameTime = Line(data, "GameTime", 28.0f, PanelStyle::TitleText, TextAnchor::MiddleLeft,
                                    {0, dataWidth - kGameTimeWidth, 0, 0});
    // FormatGameTime asks for separate sizes for digits and unit words, which need rich text to
    // take effect.
    gameTime->SetRichText(true);
    platform::Text* saveDate = Line(data, "SaveDate", 22.0f, PanelStyle::BodyText, TextAnchor::MiddleLeft,
                                    {kGameTimeWidth + kInset, kValuesWidth + kInset, 0, 0});
    platform::GameObject* values = UIFactory::CreateRect(data, "Values");
    UILayout::Fill(*values, {dataWidth - kValuesWidth, 0, 10, 10});
    platform::Text* money = CaptionedValue(values, "Money", "お金", true);
    platform::Text* fans = CaptionedValue(values, "Fans", "ファン", false);

    // Has the same insets as the data area, since only one of the two is active at a time.
    platform::GameObject* empty = UIFactory::CreateRect(body, "EmptyState");
    UILayout::Fill(*empty, {kNumberWidth + kInset, kInset, 0, 0});
    platform::Text* noData = Line(empty, "NoData", 28.0f, PanelStyle::MutedText, TextAnchor::MiddleCenter, {});
    noData->SetText(LocalizationHelper::GetString("StringUITable", "データなし"));

    auto* face = body->AddComponent<SaveDataButtonView>();
    face->SetSlotNumberText(number);
    face->SetSaveDateText(saveDate);
    face->SetGameTimeText(gameTime);
    face->SetMoneyText(money);
    face->SetFanCountText(fans);
    face->SetEmptyStateObject(empty);
    face->SetDataStateObject(data);
    // Must follow the setters, because the view writes through the references they store. The
    // button thus starts as empty slot "00" until a screen fills it.
    face->SetEmpty(0);
    return button;
}

}  // namespace game
