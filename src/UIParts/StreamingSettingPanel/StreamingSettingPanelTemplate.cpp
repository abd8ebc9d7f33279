/*
 * Builds the object trees of two panels in code, the stream set-up panel with its three pages and
 * the equipment popup, and registers one builder for each. A builder creates the objects, adds the
 * view component and hands it the parts through setters; the views do the rest at run time. The
 * lists start without rows: each list view receives a row function, which adds one row to the
 * scroll content it is given. Positions are offsets from an anchor with y growing upwards, so
 * whatever hangs from a top edge has a negative y. Many distances are written out by hand in
 * several places and have to be changed together.
 */
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/ButtonVisualElement.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownStyle.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/Common/ToggleButtonViewStyle.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/StreamerRankingItemView.h"
#include "Platform/UI/CanvasGroup.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingScrollbar.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectItemView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSlotView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/TitleInputField.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "Utilities/CommissionTexts.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::UIFactory;
using platform::Vector2;

namespace {

// Anchors are fractions of the parent, with 0,0 at the bottom left and 1,1 at the top right. The
// position given with an anchor is counted from that point.
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 TopRight{1.0f, 1.0f};
constexpr Vector2 BottomRight{1.0f, 0.0f};
constexpr Vector2 Centre{0.5f, 0.5f};
constexpr Color Field = PanelStyle::Field;
constexpr Color Gold = PanelStyle::Gold;
// Used for the text of the panel's alert strip; a short resource in the cost box is marked by an
// icon instead.
constexpr Color Alert{1.0f, 0.37f, 0.37f, 1.0f};

// Looks the key up in this panel's own table and returns a plain string, so a label keeps the
// language that was active when it was built. Texts shared with other panels are read from their
// tables directly.
std::string T(std::string_view key) { return LocalizationHelper::GetString(StreamingSettingPanelTemplate::TextTable, key); }

// Returns the object rather than its image, because callers mostly add children or components to
// it. Those that need the image fetch it again with GetComponent.
GameObject* Box(GameObject* parent, const std::string& name, Color color, Vector2 anchor, Vector2 pos, Vector2 size) {
    return &PanelStyle::MakeRect(parent, name, color, anchor, pos, size)->GetGameObject();
}

// A card with an edge, centred on the panel.
GameObject* Card(GameObject& root, Vector2 size) {
    // The edge is a plain box 4 units larger than the card both ways, so with both centred 2 units
    // show on each side: a card of 1440 by 820 gets an edge of 1444 by 824. The card is the edge's
    // child, so the two move together. The inner card is returned, which keeps the border out of
    // the callers' offsets.
    platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
    platform::UILayout::CentreBox(edge->GetGameObject(), {size.x + 4, size.y + 4});
    platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
    platform::UILayout::CentreBox(card->GetGameObject(), size);
    platform::Image* accent = UIFactory::CreateImage(&card->GetGameObject(), "Accent", {}, PanelStyle::Accent);
    platform::UILayout::TopStrip(accent->GetGameObject(), 6.0f);
    return &card->GetGameObject();
}

CustomButtonView* Button(GameObject* parent, const std::string& name, PanelStyle::ButtonRole role, Vector2 anchor,
                         Vector2 pos, Vector2 size, const std::string& text) {
    // MakeButton takes no anchor, so the button is made at the origin and Place then gives it its
    // real anchor and position.
    CustomButtonView* button = PanelStyle::MakeButton(parent, name, role, {0, 0}, size);
    UIFactory::Rect(button->GetGameObject()).Place(anchor, pos, size);
    button->SetText(text);
    return button;
}

CustomDropdown* Dropdown(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    // CustomDropdownStyle::Make takes an offset and a size but no anchor. The empty slot carries
    // the placement, and the dropdown sits at its origin with the same size.
    GameObject* slot = UIFactory::CreateRect(parent, name + "Slot");
    UIFactory::Rect(*slot).Place(TopLeft, pos, size);
    return CustomDropdownStyle::Make(slot, name, {0, 0}, size);
}

// Rows one under another from the top of a scroll list; the content grows with them.
void PlaceRow(GameObject& parent, GameObject& row, float height, float gap) {
    // The row is already a child of the parent, so the count includes it: the first row sees 1 and
    // gets index 0. Call this once, right after creating the row, and keep other objects out of
    // the list content, since each would push the next row down by one place.
    const int index = static_cast<int>(parent.ChildCount()) - 1;
    platform::RectTransform& rect = UIFactory::Rect(row);
    // Anchored to both ends of the top edge, so the row follows the content's width, less 8 units
    // on either side.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // The first pair is the left and bottom offset, the second the right and top. With height 76
    // and gap 6, the third row (index 2) has its top at -164 and its bottom at -240.
    rect.SetOffsets({8.0f, -static_cast<float>(index) * (height + gap) - height}, {-8.0f, -static_cast<float>(index) * (height + gap)});
    platform::RectTransform& content = UIFactory::Rect(parent);
    // The height is set from the newest row, while the width is kept. Three rows of 76 with a gap
    // of 6 give 246, which includes the gap under the last one. Without this the list could not
    // scroll to the rows further down.
    content.SetSizeDelta({content.SizeDelta().x, static_cast<float>(index + 1) * (height + gap)});
}

platform::ScrollRect* List(GameObject* parent, const std::string& name, Vector2 pos, Vector2 size) {
    platform::ScrollRect* scroll = UIFactory::CreateScrollView(parent, name);
    UIFactory::Rect(scroll->GetGameObject()).Place(TopLeft, pos, size);
    scroll->SetHorizontal(false);
    return scroll;
}

// ---- settings page ----

SettingsPageView* BuildSettingsPage(GameObject* page) {
    // The view goes on first because the slot loop below already registers with it; the other
    // parts are handed over at the end.
    auto* view = page->AddComponent<SettingsPageView>();
    const float labelX = 24.0f, fieldX = 230.0f;
    const Vector2 fieldSize{420.0f, 56.0f};
    // Each entry is both the object's name and its text key, so renaming an object here also
    // changes the text it looks up.
    const char* labels[] = {"Label_Title", "Label_Style", "Label_Category", "Label_Policy", "Label_Equipment"};
    // The rows are 76 apart and 56 high, which puts them at -16, -92, -168, -244 and -320. The
    // controls beside them repeat these numbers by hand, so a new row distance has to be entered
    // there too.
    for (int i = 0; i < 5; ++i)
        PanelStyle::MakeLabel(page, std::string(labels[i]), 24.0f, PanelStyle::BodyText, TopLeft, {labelX, -16.0f - 76.0f * i}, {196.0f, 56.0f})
            ->SetText(T(labels[i]));

    // The title: a field that holds what is typed, with a hint while it is empty.
    GameObject* field = Box(page, "TitleInput", Field, TopLeft, {fieldX, -16.0f}, {fieldSize.x, fieldSize.y});
    // The field sits on the box itself, so the whole box takes the click that starts typing.
    auto* input = field->AddComponent<TitleInputField>();
    platform::Text* titleText = PanelStyle::MakeLabel(field, "Text", 24.0f, PanelStyle::TitleText, {0.0f, 0.5f}, {16.0f, 0.0f},
                                      {fieldSize.x - 32.0f, 44.0f});
    // Same place and size as the typed text, so the hint stands exactly where the first character
    // will appear.
    platform::Text* hint = PanelStyle::MakeLabel(field, "Placeholder", 22.0f, PanelStyle::MutedText, {0.0f, 0.5f}, {16.0f, 0.0f},
                                 {fieldSize.x - 32.0f, 44.0f});
    hint->SetText(T("Title_Placeholder"));
    // The box's own image becomes the graphic on which the field, a Selectable, shows its focus
    // and press states.
    if (auto* frame = field->GetComponent<platform::Image>()) input->SetTargetGraphic(frame);
    input->SetTextComponent(titleText);
    input->SetPlaceholder(hint);

    CustomDropdown* style = Dropdown(page, "StyleDropdown", {fieldX, -92.0f}, fieldSize);
    CustomDropdown* category = Dropdown(page, "CategoryDropdown", {fieldX, -168.0f}, fieldSize);
    CustomDropdown* policy = Dropdown(page, "PolicyDropdown", {fieldX, -244.0f}, fieldSize);

    CustomButtonView* equipment = Button(page, "EquipmentSelectButton", PanelStyle::ButtonRole::Secondary, TopLeft,
                                         {fieldX, -320.0f}, {200.0f, 56.0f}, T("Button_Equipment"));
    // Three slots to match StreamingSettingModel::MaxEquipmentSkills. The number is not shared, so
    // raising that limit needs another slot here and room for it.
    for (int i = 0; i < 3; ++i) {
        // The slots begin 16 units past the 200-wide button and are 72 apart, at x 446, 518 and
        // 590, which leaves 8 between them. They are 8 taller than the button and start 4 higher,
        // so both share one centre line.
        GameObject* slot = Box(page, "EquipmentSlot" + std::to_string(i), Field, TopLeft, {fieldX + 216.0f + 72.0f * i, -316.0f},
                               {64.0f, 64.0f});
        auto* slotView = slot->AddComponent<EquipmentSlotView>();
        platform::Image* picture = UIFactory::CreateImage(slot, "Thumbnail");
        platform::UILayout::Fill(picture->GetGameObject(), {4, 4, 4, 4});
        picture->SetPreserveAspect(true);
        // An image without a picture is drawn as a plain box, as the card and the divider are, so
        // it stays off until there is a picture to show.
        picture->SetEnabled(false);
        slotView->SetThumbnailImage(picture);
        view->AddEquipmentSlot(slotView);
    }

    // The cost of the chosen policy.
    GameObject* cost = Box(page, "Cost", Field, TopLeft, {labelX, -410.0f}, {626.0f, 96.0f});
    PanelStyle::MakeLabel(cost, "CostLabel", 22.0f, PanelStyle::MutedText, TopLeft, {16.0f, -4.0f}, {300.0f, 32.0f})->SetText(T("Label_Cost"));
    // Index 0 is money, 1 power and 2 mental in all the arrays here. The calls to SetCostTexts and
    // SetCostAlertIcons below rely on that order.
    platform::Text* values[3];
    platform::Image* alerts[3];
    const char* names[] = {"Money", "Power", "Mental"};
    // A short resource is marked by its own icon, so the mark reads without the colour.
    const std::string icons[] = {CommissionTexts::IconAddress(CommissionIcon::Money),
                                 CommissionTexts::IconAddress(CommissionIcon::Power),
                                 CommissionTexts::IconAddress(CommissionIcon::Mental)};
    // Each figure follows its caption and its shortfall mark follows the figure, each group sized to
    // what it holds and set well apart from the next, so a mark always reads as its own figure's.
    GameObject* figures = UIFactory::CreateRect(cost, "Figures");
    UIFactory::Rect(*figures).Place(TopLeft, {16.0f, -40.0f}, {594.0f, 44.0f});
    // The spacing between groups is 28 and inside a group 6; the difference ties a mark to the
    // figure on its left. The row layout arranges the children, so the labels are created with a
    // zero position.
    platform::UILayout::Row(*figures, 28.0f, TextAnchor::MiddleLeft);
    for (int i = 0; i < 3; ++i) {
        GameObject* group = UIFactory::CreateRect(figures, std::string(names[i]) + "Group");
        platform::UILayout::Row(*group, 6.0f, TextAnchor::MiddleLeft);
        // The name also completes the text key, so Money reads Label_Money; the archive rows use
        // that same key for their own caption.
        PanelStyle::MakeLabel(group, std::string(names[i]) + "Caption", 20.0f, PanelStyle::MutedText, TopLeft, {0.0f, 0.0f},
                              {64.0f, 44.0f})
            ->SetText(T(std::string("Label_") + names[i]));
        values[i] = PanelStyle::MakeLabel(group, std::string(names[i]) + "Value", 24.0f, PanelStyle::TitleText, TopLeft,
                                          {0.0f, 0.0f}, {64.0f, 44.0f});
        values[i]->SetBold(true);
        alerts[i] = UIFactory::CreateImage(group, std::string(names[i]) + "Alert", icons[i]);
        alerts[i]->SetPreserveAspect(true);
        // Gives the icon a size of its own in the row layout, whatever the dimensions of its
        // picture.
        platform::UILayout::FixedSize(alerts[i]->GetGameObject(), {28.0f, 28.0f});
        // Off until the view reports a shortfall, so a new page does not open with three warnings.
        alerts[i]->SetEnabled(false);
    }

    // The style's picture beside the form.
    GameObject* frame = Box(page, "ThumbnailArea", Field, TopRight, {-12.0f, -16.0f}, {270.0f, 490.0f});
    platform::Image* thumbnail = UIFactory::CreateImage(frame, "Thumbnail");
    platform::UILayout::Fill(thumbnail->GetGameObject(), {10, 10, 10, 10});
    thumbnail->SetPreserveAspect(true);
    // Hidden for the same reason as the slot pictures: with no style chosen there is nothing to
    // draw but a blank box.
    thumbnail->SetEnabled(false);

    view->SetTitleInput(input);
    view->SetDropdowns(style, category, policy);
    view->SetEquipmentSelectButton(equipment);
    view->SetThumbnailImage(thumbnail);
    // The setters take money, power and mental in that order, which is the index order of the loop
    // above.
    view->SetCostTexts(values[0], values[1], values[2]);
    view->SetCostAlertIcons(alerts[0], alerts[1], alerts[2]);
    return view;
}

// ---- ranking page ----

StreamerRankingItemView* RankingRow(GameObject& content) {
    constexpr float Height = 76.0f;
    // This image is both the row's root object and its background, so one object carries the view,
    // the parts and the colour.
    platform::Image* body = UIFactory::CreateImage(&content, "RankingRow", {}, StreamerRankingItemView::NormalBackgroundColor);
    GameObject& row = body->GetGameObject();
    // Has to follow the creation of the row under the content, because PlaceRow works out the
    // position from the number of children.
    PlaceRow(content, row, Height, 6.0f);
    auto* view = row.AddComponent<StreamerRankingItemView>();
    // The rank's marker stands before its number, with room around both.
    platform::GameObject* marks[2];
    // Both markers are made at the same spot and handed over as a pair, so the view has to show
    // one at a time. They end at x 40, just before the number's box at 44.
    const char* markAddresses[] = {StreamerRankingItemView::Top3IconAddress, StreamerRankingItemView::Under4IconAddress};
    for (int i = 0; i < 2; ++i) {
        platform::Image* mark = UIFactory::CreateImage(&row, i == 0 ? "Top3Icon" : "Under4Icon", markAddresses[i]);
        UIFactory::Rect(mark->GetGameObject()).Place({0.0f, 0.5f}, {10.0f, 0.0f}, {30.0f, 30.0f});
        mark->SetPreserveAspect(true);
        // The marker is decoration; with raycasts off the pointer reaches the row beneath it.
        mark->SetRaycastTarget(false);
        marks[i] = &mark->GetGameObject();
    }
    view->SetRankMarks(marks[0], marks[1]);
    platform::Text* rank = PanelStyle::MakeLabel(&row, "Rank", 30.0f, PanelStyle::TitleText, {0.0f, 0.5f}, {44.0f, 0.0f}, {50.0f, 56.0f},
                                 TextAnchor::MiddleCenter);
    rank->SetBold(true);
    platform::Image* thumbnail = UIFactory::CreateImage(&row, "Thumbnail");
    UIFactory::Rect(thumbnail->GetGameObject()).Place({0.0f, 0.5f}, {102.0f, 0.0f}, {60.0f, 60.0f});
    thumbnail->SetPreserveAspect(true);
    platform::Text* name = PanelStyle::MakeLabel(&row, "Name", 24.0f, PanelStyle::TitleText, {0.0f, 0.5f}, {176.0f, 14.0f}, {290.0f, 34.0f});
    name->SetBold(true);
    platform::Text* description = PanelStyle::MakeLabel(&row, "Description", 18.0f, PanelStyle::BodyText, {0.0f, 0.5f}, {176.0f, -18.0f},
                                        {494.0f, 28.0f});
    // The description comes from data and has a single line of 494 units, so a longer one is cut
    // with dots instead of running into the fan count.
    description->SetEllipsis(true);
    PanelStyle::MakeLabel(&row, "FanCaption", 18.0f, PanelStyle::MutedText, {1.0f, 0.5f}, {-170.0f, 0.0f}, {90.0f, 30.0f},
          TextAnchor::MiddleRight)
        ->SetText(T("Label_Fans"));
    platform::Text* fans = PanelStyle::MakeLabel(&row, "Fans", 24.0f, Gold, {1.0f, 0.5f}, {-16.0f, 0.0f}, {150.0f, 34.0f}, TextAnchor::MiddleRight);
    // The background goes in with the parts so that the view can recolour the whole row.
    view->SetParts(rank, name, description, fans, thumbnail, body);
    return view;
}

RankingPageView* BuildRankingPage(GameObject* page) {
    auto* view = page->AddComponent<RankingPageView>();
    GameObject* trend = Box(page, "Trend", Field, TopLeft, {12.0f, -12.0f}, {936.0f, 64.0f});
    PanelStyle::MakeLabel(trend, "TrendCaption", 22.0f, PanelStyle::MutedText, {0.0f, 0.5f}, {16.0f, 0.0f}, {170.0f, 40.0f})->SetText(T("Trend_Caption"));
    platform::Text* category = PanelStyle::MakeLabel(trend, "TrendCategory", 26.0f, Gold, {0.0f, 0.5f}, {190.0f, 0.0f}, {360.0f, 40.0f});
    category->SetBold(true);
    platform::Image* genreIcon = UIFactory::CreateImage(trend, "GenreIcon");
    UIFactory::Rect(genreIcon->GetGameObject()).Place({0.0f, 0.5f}, {570.0f, 0.0f}, {40.0f, 40.0f});
    genreIcon->SetPreserveAspect(true);
    platform::Text* genre = PanelStyle::MakeLabel(trend, "TrendGenre", 24.0f, PanelStyle::TitleText, {0.0f, 0.5f}, {620.0f, 0.0f}, {300.0f, 40.0f});
    // The list ends at x 922 and the bar starts at 930, with the same top and height. The bar's
    // right edge at 948 lines up with the trend box above, which runs from 12 over 936 units.
    // Change these numbers as a set.
    platform::ScrollRect* list = List(page, "RankingList", {12.0f, -88.0f}, {910.0f, 440.0f});
    // The bar that takes the focus on this page, so up and down walk the list.
    GameObject* bar = Box(page, "RankingScrollbar", Field, TopLeft, {930.0f, -88.0f}, {18.0f, 440.0f});
    auto* scrollbar = bar->AddComponent<RankingScrollbar>();
    // The track is what lights up under the focus, since the bar and not the rows is the page's
    // control for the arrows.
    if (auto* track = bar->GetComponent<platform::Image>()) scrollbar->SetTargetGraphic(track);
    platform::Image* handle = UIFactory::CreateImage(bar, "Handle", {}, PanelStyle::Accent);
    // The pointer is meant for the track; a handle that caught raycasts would cover part of it.
    handle->SetRaycastTarget(false);
    // The bar needs the list to scroll it and the handle's rectangle to show where the list
    // stands.
    scrollbar->SetParts(list, &UIFactory::Rect(handle->GetGameObject()));
    view->SetTrendTexts(category, genre, genreIcon);
    // RankingRow is passed as a function, not called: no row exists yet. The object given first is
    // the scroll content, whose children PlaceRow counts, so rows must be created under that
    // object.
    view->SetRankingList(&list->Content()->GetGameObject(), list, &RankingRow);
    view->SetScrollbar(scrollbar);
    return view;
}

// ---- archive page ----

StreamingArchiveItemView* ArchiveRow(GameObject& content) {
    constexpr float Height = 136.0f;
    platform::Image* body = UIFactory::CreateImage(&content, "ArchiveRow", {}, Field);
    GameObject& row = body->GetGameObject();
    // Places the row as if it were open, 136 high with a gap of 8; the view learns the closed
    // height through SetHeights below.
    PlaceRow(content, row, Height, 8.0f);
    auto* view = row.AddComponent<StreamingArchiveItemView>();
    StreamingArchiveItemView::Parts parts;
    // 920 is the list's 936 less the 8 units PlaceRow leaves on each side, so the header spans the
    // row. Its text stays empty here because the title differs from row to row.
    parts.header = Button(&row, "Header", PanelStyle::ButtonRole::Secondary, TopLeft, {0.0f, 0.0f}, {920.0f, 48.0f}, {});
    // The header button's own label serves as the title, so no second text lies over the button.
    parts.title = PanelStyle::LabelOf(*parts.header);
    parts.title->SetAlignment(TextAnchor::MiddleLeft);
    // The marker on the header: right while closed, down while open.
    parts.marker = PanelStyle::MakeLabel(&parts.header->GetGameObject(), "Marker", 20.0f, PanelStyle::TitleText, {1.0f, 0.5f}, {-28.0f, 0.0f},
                         {32.0f, 32.0f}, TextAnchor::MiddleCenter);
    // A click on the marker, or on the rank picture beside it, has to count as a click on the
    // header.
    parts.marker->SetRaycastTarget(false);
    parts.headerRankImage = UIFactory::CreateImage(&parts.header->GetGameObject(), "HeaderRankImage");
    UIFactory::Rect(parts.headerRankImage->GetGameObject()).Place({1.0f, 0.5f}, {-76.0f, 0.0f}, {40.0f, 40.0f});
    parts.headerRankImage->SetPreserveAspect(true);
    parts.headerRankImage->SetRaycastTarget(false);
    // Everything below the header fades in and out as the row opens and closes.
    GameObject* detail = UIFactory::CreateRect(&row, "Detail");
    // The detail covers the whole row, header included, so the offsets of its children are counted
    // from the row's top and begin below the 48 units of the header.
    UIFactory::Rect(*detail).Stretch();
    // One group holds everything below the header, so a single alpha fades it all together.
    parts.detail = detail->AddComponent<platform::CanvasGroup>();
    // The detail was created after the header and lies over it. If it caught raycasts, it would
    // take the clicks that open and close the row.
    parts.detail->SetBlocksRaycasts(false);
    parts.rankIcon = UIFactory::CreateImage(detail, "RankIcon");
    UIFactory::Rect(parts.rankIcon->GetGameObject()).Place(TopLeft, {14.0f, -56.0f}, {72.0f, 72.0f});
    parts.rankIcon->SetPreserveAspect(true);
    parts.style = PanelStyle::MakeLabel(detail, "Style", 20.0f, PanelStyle::BodyText, TopLeft, {100.0f, -56.0f}, {180.0f, 26.0f});
    parts.category = PanelStyle::MakeLabel(detail, "Category", 20.0f, PanelStyle::BodyText, TopLeft, {100.0f, -82.0f}, {180.0f, 26.0f});
    parts.policy = PanelStyle::MakeLabel(detail, "Policy", 20.0f, PanelStyle::BodyText, TopLeft, {100.0f, -108.0f}, {180.0f, 26.0f});
    const char* captions[] = {"Label_Viewers", "Label_Fans", "Label_Money"};
    // Addresses of fields in parts, in the order of the captions, so the loop below can fill each
    // field while it builds the caption next to it.
    platform::Text** figures[] = {&parts.viewers, &parts.fans, &parts.money};
    for (int i = 0; i < 3; ++i) {
        PanelStyle::MakeLabel(detail, std::string(captions[i]), 18.0f, PanelStyle::MutedText, TopLeft, {300.0f, -56.0f - 26.0f * i}, {110.0f, 26.0f})
            ->SetText(T(captions[i]));
        *figures[i] = PanelStyle::MakeLabel(detail, std::string(captions[i]) + "Value", 20.0f, PanelStyle::TitleText, TopLeft,
                            {412.0f, -56.0f - 26.0f * i}, {150.0f, 26.0f}, TextAnchor::MiddleRight);
    }
    // Planning, voice, gameplay, talk: parts.scores is filled in this order, the same as the score
    // fields of StreamingArchiveData. Reordering the keys alone would put captions beside the
    // wrong figures.
    const char* scoreKeys[] = {"Status_Planning_name", "Status_Voice_name", "Status_Gameplay_name", "Status_Talk_name"};
    for (int i = 0; i < 4; ++i) {
        // The remainder picks the column and the whole division the row of a two by two grid.
        // Index 3 gives column 1 and row 1, so x is 750 and y is -96.
        const float x = 590.0f + 160.0f * static_cast<float>(i % 2);
        const float y = -60.0f - 36.0f * static_cast<float>(i / 2);
        PanelStyle::MakeLabel(detail, std::string("ScoreCaption") + std::to_string(i), 18.0f, PanelStyle::MutedText, TopLeft, {x, y}, {80.0f, 28.0f})
            ->SetText(LocalizationHelper::GetString("StringStreamingStatusNameTable", scoreKeys[i]));
        // The figure starts where its 80-wide caption ends and is 70 wide, so 10 of the 160 units
        // of a column stay free.
        parts.scores[i] = PanelStyle::MakeLabel(detail, "Score" + std::to_string(i), 20.0f, PanelStyle::TitleText, TopLeft, {x + 80.0f, y},
                                {70.0f, 28.0f}, TextAnchor::MiddleRight);
    }
    view->SetParts(parts);
    // The closed height equals the header's 48, so a closed row shows just its header; the open
    // height is the one PlaceRow used. Change the header's size and this number together.
    view->SetHeights(48.0f, Height);
    return view;
}

ArchivePageView* BuildArchivePage(GameObject* page) {
    auto* view = page->AddComponent<ArchivePageView>();
    platform::ScrollRect* list = List(page, "ArchiveList", {12.0f, -12.0f}, {936.0f, 516.0f});
    platform::Text* empty = PanelStyle::MakeLabel(page, "Empty", 26.0f, PanelStyle::MutedText, Centre, {0.0f, 0.0f}, {700.0f, 60.0f},
                                  TextAnchor::MiddleCenter);
    empty->SetText(T("Archive_Empty"));
    // The message is passed as an object so that the view can switch it on and off as a whole; it
    // shares its area with the list.
    view->SetList(&list->Content()->GetGameObject(), list, &empty->GetGameObject(), &ArchiveRow);
    return view;
}

// ---- the panel ----

void BuildPanel(GameObject& root) {
    // The group sits on the root, above backdrop and card, so whatever the view does to it applies
    // to the whole panel.
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    // Created before the card, so it is drawn behind it.
    PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);
    GameObject* card = Card(root, {1440.0f, 820.0f});

    platform::Text* title = PanelStyle::MakeLabel(card, "Title", 34.0f, PanelStyle::TitleText, TopLeft, {40.0f, -22.0f}, {600.0f, 56.0f});
    title->SetBold(true);
    title->SetText(T("Panel_Title"));
    // The text comes from the shared UI table, whose key is itself a Japanese word. It has to
    // match the table's entry exactly, so do not translate it here.
    CustomButtonView* close = Button(card, "CloseButton", PanelStyle::ButtonRole::Secondary, TopRight, {-28.0f, -22.0f},
                                     {180.0f, 56.0f}, LocalizationHelper::GetString("StringUITable", "閉じる"));

    // Settings, ranking, archive is the order of the tabs and of the pages in SetPages; keep them
    // alike so that each tab stays paired with its page.
    ToggleButtonView* tabs[3];
    const char* tabKeys[] = {"Tab_Settings", "Tab_Ranking", "Tab_Archive"};
    const char* tabNames[] = {"SettingsTab", "RankingTab", "ArchiveTab"};
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = UIFactory::CreateRect(card, std::string(tabNames[i]) + "Slot");
        // The tabs are 220 wide and 232 apart, which puts them at x 40, 272 and 504 with 12
        // between them.
        UIFactory::Rect(*slot).Place(TopLeft, {40.0f + 232.0f * i, -96.0f}, {220.0f, 56.0f});
        tabs[i] = ToggleButtonViewStyle::Make(slot, tabNames[i], T(tabKeys[i]), {0, 0}, {220.0f, 56.0f});
    }
    platform::Image* divider = UIFactory::CreateImage(card, "Divider", {}, PanelStyle::Divider);
    UIFactory::Rect(divider->GetGameObject()).Place(TopLeft, {40.0f, -156.0f}, {1360.0f, 2.0f});

    // The three pages share one area; the check list and the start button stand to their right.
    GameObject* pages = UIFactory::CreateRect(card, "Pages");
    // The area ends at x 1000. The right column is 360 wide and 40 from the card's edge, so it
    // starts at 1040 on the 1440-wide card and leaves a gap of 40.
    UIFactory::Rect(*pages).Place(TopLeft, {40.0f, -172.0f}, {960.0f, 540.0f});
    // All three pages fill the same area and none is switched off here, so showing one at a time
    // is left to the panel view, which receives them through SetPages.
    GameObject* settingsPage = UIFactory::CreateRect(pages, "SettingsPage");
    platform::UILayout::Fill(*settingsPage);
    GameObject* rankingPage = UIFactory::CreateRect(pages, "RankingPage");
    platform::UILayout::Fill(*rankingPage);
    GameObject* archivePage = UIFactory::CreateRect(pages, "ArchivePage");
    platform::UILayout::Fill(*archivePage);
    SettingsPageView* settings = BuildSettingsPage(settingsPage);
    RankingPageView* ranking = BuildRankingPage(rankingPage);
    ArchivePageView* archive = BuildArchivePage(archivePage);

    GameObject* subModal = Box(card, "CheckList", Field, TopRight, {-40.0f, -172.0f}, {360.0f, 360.0f});
    PanelStyle::MakeLabel(subModal, "CheckCaption", 24.0f, PanelStyle::MutedText, TopLeft, {24.0f, -16.0f}, {310.0f, 40.0f})->SetText(T("Check_Caption"));
    // Holds the inner marks, not the boxes around them, so switching a check off leaves its empty
    // box in place.
    GameObject* checks[4];
    // The four entries follow the argument order of SetCheckIcons. Equipment is not among them:
    // StreamingSettingData::IsValid does not ask for it.
    const char* checkKeys[] = {"Label_Title", "Label_Style", "Label_Category", "Label_Policy"};
    for (int i = 0; i < 4; ++i) {
        const float y = -72.0f - 68.0f * i;
        GameObject* item = UIFactory::CreateRect(subModal, std::string("CheckItem") + std::to_string(i));
        UIFactory::Rect(*item).Place(TopLeft, {24.0f, y}, {312.0f, 56.0f});
        Box(item, "Box", PanelStyle::Secondary, {0.0f, 0.5f}, {0.0f, 0.0f}, {36.0f, 36.0f});
        // A sibling of the box and created after it, so it is drawn on top. At 20 wide and 8 in,
        // it leaves 8 units on either side of the 36-wide box.
        checks[i] = Box(item, "Check", PanelStyle::Accent, {0.0f, 0.5f}, {8.0f, 0.0f}, {20.0f, 20.0f});
        PanelStyle::MakeLabel(item, "Label", 24.0f, PanelStyle::TitleText, {0.0f, 0.5f}, {52.0f, 0.0f}, {256.0f, 44.0f})->SetText(T(checkKeys[i]));
    }

    // The start button reaches from 52 to 128 above the card's bottom, so the strip at 140 stands
    // 12 units above it. A taller button needs the strip moved up.
    GameObject* alertArea = Box(card, "AlertArea", {0.35f, 0.08f, 0.12f, 0.95f}, BottomRight, {-40.0f, 140.0f}, {360.0f, 56.0f});
    platform::Text* alertText = PanelStyle::MakeLabel(alertArea, "AlertText", 22.0f, Alert, Centre, {0.0f, 0.0f}, {336.0f, 44.0f},
                                      TextAnchor::MiddleCenter);
    // Starts hidden because there is no message yet; the view gets both the strip and its text.
    alertArea->SetActive(false);
    CustomButtonView* start = Button(card, "StartButton", PanelStyle::ButtonRole::Primary, BottomRight, {-40.0f, 52.0f},
                                     {360.0f, 76.0f}, T("Button_Start"));

    // Added last, when the pages, tabs and buttons it is about to receive all exist.
    auto* view = root.AddComponent<StreamingSettingPanelView>();
    view->SetCanvasGroup(group);
    view->SetCloseButton(close);
    view->SetTabButtons(tabs[0], tabs[1], tabs[2]);
    view->SetPages(settings, ranking, archive);
    view->SetSubModal(subModal);
    view->SetCheckIcons(checks[0], checks[1], checks[2], checks[3]);
    view->SetStartButton(start);
    view->SetAlert(alertArea, alertText);
}

// ---- the equipment popup ----

EquipmentSelectItemView* EquipmentRow(GameObject& content) {
    constexpr float Height = 100.0f;
    platform::Image* body = UIFactory::CreateImage(&content, "EquipmentRow", {}, PanelStyle::Secondary);
    GameObject& row = body->GetGameObject();
    PlaceRow(content, row, Height, 8.0f);
    // The button component is on the row itself, so the whole row can be clicked and focused. The
    // pictures on it have raycasts turned off and do not get in the way.
    auto* button = row.AddComponent<CustomButton>();
    button->SetTargetGraphic(body);
    platform::Image* thumbnail = UIFactory::CreateImage(&row, "Thumbnail");
    UIFactory::Rect(thumbnail->GetGameObject()).Place({0.0f, 0.5f}, {14.0f, 0.0f}, {80.0f, 80.0f});
    thumbnail->SetPreserveAspect(true);
    thumbnail->SetRaycastTarget(false);
    platform::Text* name = PanelStyle::MakeLabel(&row, "Name", 24.0f, PanelStyle::TitleText, {0.0f, 0.5f}, {110.0f, 20.0f}, {500.0f, 36.0f});
    name->SetBold(true);
    platform::Text* description = PanelStyle::MakeLabel(&row, "Description", 18.0f, PanelStyle::BodyText, {0.0f, 0.5f}, {110.0f, -20.0f},
                                        {520.0f, 30.0f});
    description->SetEllipsis(true);
    // The uses left, between the text and the selection mark.
    GameObject* usage = Box(&row, "Usage", Field, {1.0f, 0.5f}, {-136.0f, 0.0f}, {128.0f, 40.0f});
    platform::Text* usageText = PanelStyle::MakeLabel(usage, "UsageText", 20.0f, PanelStyle::TitleText, Centre, {0.0f, 0.0f},
                                      {116.0f, 36.0f}, TextAnchor::MiddleCenter);
    // Hidden until the view has a number of uses to show, as an empty box would read as a missing
    // value.
    usage->SetActive(false);
    // A chosen piece carries a tick at the row's end.
    platform::Image* tick = UIFactory::CreateImage(&row, "SelectedIcon", "Assets/Project/UIParts/Common/Image/Mark/Mark_Tick.png");
    UIFactory::Rect(tick->GetGameObject()).Place({1.0f, 0.5f}, {-18.0f, 0.0f}, {44.0f, 44.0f});
    tick->SetPreserveAspect(true);
    tick->SetRaycastTarget(false);
    GameObject* mark = &tick->GetGameObject();
    // The view works on the button and background of this same row, so its colours below repaint
    // the image created as body.
    auto* view = row.AddComponent<EquipmentSelectItemView>(button, body, nullptr);
    // The same colour the background was created with, so the row looks alike before and after the
    // view first applies its style.
    view->GetStyle().normalColor = PanelStyle::Secondary;
    view->GetStyle().hoverColor = PanelStyle::SecondaryHover;
    // The row under a pad's or the keyboard's focus stands out: lighter, and framed in the focus colour.
    view->GetStyle().selectedColor = {0.40f, 0.44f, 0.70f, 1.0f};
    view->GetStyle().pressedColor = PanelStyle::SecondaryPressed;
    // Each strip is pinned to one side by its anchors, and the offsets make it 4 units thick
    // towards the inside. FocusRight, for example, has both x anchors at 1 and runs from -4 to 0,
    // so it stays on the edge at any row width.
    const struct {
        const char* name;
        Vector2 min, max, offsetMin, offsetMax;
    } edges[] = {{"FocusTop", {0, 1}, {1, 1}, {0, -4}, {0, 0}},
                 {"FocusBottom", {0, 0}, {1, 0}, {0, 0}, {0, 4}},
                 {"FocusLeft", {0, 0}, {0, 1}, {0, 0}, {4, 0}},
                 {"FocusRight", {1, 0}, {1, 1}, {-4, 0}, {0, 0}}};
    for (const auto& e : edges) {
        // Created clear, so no frame flashes up before the view applies its first state.
        platform::Image* edge = UIFactory::CreateImage(&row, e.name, {}, Color::Clear());
        edge->SetRaycastTarget(false);
        platform::RectTransform& rect = UIFactory::Rect(edge->GetGameObject());
        rect.SetAnchors(e.min, e.max);
        rect.SetOffsets(e.offsetMin, e.offsetMax);
        ButtonVisualElement ring;
        ring.ElementType = VisualElementType::Image;
        ring.TargetImage = edge->Ref<platform::Image>();
        // The frame is invisible in these states and takes the focus colour when selected or
        // pressed. The four strips get the same colours and so appear as one ring. Under the mouse
        // alone the row changes its background but shows no frame.
        ring.NormalColor = ring.HoverColor = ring.DisabledColor = Color::Clear();
        ring.SelectedColor = ring.PressedColor = PanelStyle::Focus;
        // The element is built anew on each pass, so moving it away leaves nothing behind for the
        // next strip.
        view->AddAdditionalElement(std::move(ring));
    }
    view->SetParts(thumbnail, mark, name, description);
    view->SetUsageParts(usage, usageText);
    // A new row starts without a tick; the view already holds the mark and turns it on for a
    // chosen piece.
    mark->SetActive(false);
    return view;
}

// Follows the same steps as BuildPanel: group, backdrop, card, parts, and the view at the end. The
// popup has a root, group and backdrop of its own and shares no objects with the set-up panel.
void BuildPopup(GameObject& root) {
    platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
    PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);
    GameObject* card = Card(root, {900.0f, 680.0f});
    platform::Text* title = PanelStyle::MakeLabel(card, "Title", 32.0f, PanelStyle::TitleText, TopLeft, {40.0f, -24.0f}, {560.0f, 52.0f});
    title->SetBold(true);
    title->SetText(T("Equipment_Title"));
    platform::Text* count = PanelStyle::MakeLabel(card, "SelectedCount", 28.0f, Gold, TopRight, {-40.0f, -24.0f}, {160.0f, 52.0f},
                                  TextAnchor::MiddleRight);
    // The list is 836 wide and starts at 32, which leaves 32 on the right of the 900-wide card. It
    // ends 562 down, while the close button's top is 588 down, so 26 units separate them.
    platform::ScrollRect* list = List(card, "EquipmentList", {32.0f, -92.0f}, {836.0f, 470.0f});
    platform::Text* empty = PanelStyle::MakeLabel(card, "Empty", 26.0f, PanelStyle::MutedText, Centre, {0.0f, 20.0f}, {760.0f, 60.0f},
                                  TextAnchor::MiddleCenter);
    empty->SetText(T("Equipment_Empty"));
    CustomButtonView* close = Button(card, "CloseButton", PanelStyle::ButtonRole::Primary, {0.5f, 0.0f}, {0.0f, 28.0f},
                                     {280.0f, 64.0f}, LocalizationHelper::GetString("StringUITable", "閉じる"));
    auto* view = root.AddComponent<EquipmentSelectPanelView>();
    view->SetCanvasGroup(group);
    view->SetCloseButton(close);
    // The count text goes in together with the list because it shows how many rows are chosen. As
    // on the other pages, EquipmentRow is handed over to be called later with the scroll content.
    view->SetList(&list->Content()->GetGameObject(), list, &empty->GetGameObject(), count, &EquipmentRow);
}

}  // namespace

// Hands the two builders over by address and builds nothing itself. It has to run before either
// panel is created from its template. Address and name both come from the same PanelNames
// constant, so a renamed panel keeps the two in step.
void StreamingSettingPanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::StreamingSetting), std::string(PanelNames::StreamingSetting),
                            &BuildPanel);
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::EquipmentSelect), std::string(PanelNames::EquipmentSelect),
                            &BuildPopup);
}

}  // namespace game
