/*
 * Builds a complete drop-down in code: an open button with label, divider and chevron, a list
 * hanging under it, and rows made on demand. Make assembles the object tree first and adds the
 * CustomDropdown component last, handing it each part it works with. MakeItem is given to that
 * component as its row template, and follows the same pattern of inactive object, parts,
 * component, then activation. Both depend on that order, because activation is what wakes a
 * component and its links must be set by then. Row height, row count, gaps and insets are shared
 * between the list frame and the rows, so a change to one moves the others.
 */
#include "UIParts/Common/CustomDropdownStyle.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownItem.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/StyleShapes.h"

namespace game {

using platform::Color;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;
using platform::Vector2;
using Shapes = StyleShapes;

namespace {

// Distance between the lower edge of the button and the top of the list.
constexpr float kListGap = 6.0f;
// Margin between the list's outer edge and its scroll view, the same on all four sides.
constexpr float kListInset = 6.0f;
constexpr float kRowSpacing = 2.0f;
constexpr float kMarkSize = 18.0f;
// Opaque, so the list reads the same over any panel colour.
constexpr Color kShadow{0.035f, 0.04f, 0.085f, 1.0f};


// A chevron pointing down, stepped from bars; flipping the icon's vertical scale points it up.
platform::Image* Chevron(platform::GameObject* parent) {
    // The holder itself is clear; the visible shape is its bars, so moving or scaling the holder
    // carries the whole arrow.
    platform::Image* icon = Shapes::Decoration(parent, "Arrow", Color::Clear());
    auto& rect = UIFactory::Rect(icon->GetGameObject());
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    // A centred pivot keeps the arrow in place when its vertical scale is flipped.
    rect.SetPivot({0.5f, 0.5f});
    // 30 in from the right edge is the middle of the 60-wide strip that the label leaves free and
    // the divider marks off.
    rect.SetAnchoredPosition({-30, 0});
    rect.SetSizeDelta({20, 12});
    // Each bar is 4 narrower than the one above, and five bars of 2.4 fill the holder's height of
    // 12. The last one, for example, is 4 wide and starts 9.6 below the top.
    const float widths[] = {20, 16, 12, 8, 4};
    for (int i = 0; i < 5; ++i) {
        platform::Image* bar = Shapes::Decoration(&icon->GetGameObject(), "Step", PanelStyle::BodyText);
        UIFactory::Rect(bar->GetGameObject()).Place({0.5f, 1}, {0, -2.4f * static_cast<float>(i)}, {widths[i], 2.4f});
    }
    return icon;
}

}  // namespace

CustomDropdown* CustomDropdownStyle::Make(platform::GameObject* parent, const std::string& name, Vector2 position,
                                          Vector2 size) {
    platform::GameObject* root = UIFactory::CreateRect(parent, name);
    // Built asleep, so every part is in place when the drop-down wakes.
    root->SetActive(false);
    UIFactory::Rect(*root).Place({0.5f, 0.5f}, position, size);

    CustomButtonView* open = PanelStyle::MakeButton(root, "OpenButton", PanelStyle::ButtonRole::Secondary, {0, 0}, size);
    // Stretches the button over the root, so it follows the root's size from here on.
    UILayout::Fill(open->GetGameObject());
    platform::Text* label = PanelStyle::LabelOf(*open);
    label->SetBold(false);
    label->SetFontSize(26.0f);
    label->SetAlignment(TextAnchor::MiddleLeft);
    // The 60 kept free on the right is the arrow's strip; 24 is the left margin of the text.
    UILayout::Fill(label->GetGameObject(), {24, 60, 0, 0});
    platform::Image* divider = Shapes::Decoration(&open->GetGameObject(), "ArrowDivider", PanelStyle::SurfaceEdge);
    auto& dividerRect = UIFactory::Rect(divider->GetGameObject());
    // Anchored to the full height of the right edge, so the line stretches with the button: 2
    // wide, and 12 short of the top and the bottom.
    dividerRect.SetAnchors({1, 0}, {1, 1});
    dividerRect.SetOffsets({-60, 12}, {-58, -12});
    platform::Image* arrow = Chevron(&open->GetGameObject());

    // The list: its own canvas above the layer, a soft shadow, a framed surface, and the rows in
    // a clipped scroll view.
    platform::GameObject* list = UIFactory::CreateRect(root, "List");
    auto* listCanvas = list->AddComponent<platform::Canvas>();
    listCanvas->SetOverrideSorting(true);
    auto& listRect = UIFactory::Rect(*list);
    // Tied to the root's bottom edge with the pivot on the list's top, so the list is as wide as
    // the button and grows downwards when its height changes.
    listRect.SetAnchors({0, 0}, {1, 0});
    listRect.SetPivot({0.5f, 1});
    listRect.SetAnchoredPosition({0, -kListGap});
    listRect.SetSizeDelta({0, RowHeight * VisibleRows + kListInset * 2});

    // The shadow reaches out to the lower right.
    UILayout::Fill(Shapes::Decoration(list, "Shadow", kShadow)->GetGameObject(), {-2, -6, 0, -8});
    // Siblings are drawn in the order they are made: shadow, edge, surface, then rows. The surface
    // is inset by 2 on each side, and the edge image showing around it forms the frame.
    UILayout::Fill(UIFactory::CreateImage(list, "Edge", {}, PanelStyle::SurfaceEdge)->GetGameObject());
    UILayout::Fill(UIFactory::CreateImage(list, "Surface", {}, PanelStyle::Surface)->GetGameObject(), {2, 2, 2, 2});

    platform::ScrollRect* scroll = UIFactory::CreateScrollView(list, "Scroll");
    UILayout::Fill(scroll->GetGameObject(), {kListInset, kListInset, kListInset, kListInset});
    // Tied to the row height, so wheel scrolling keeps its proportion to the rows if that height
    // changes.
    scroll->SetScrollSensitivity(RowHeight);
    platform::GameObject& content = scroll->Content()->GetGameObject();
    auto* layout = content.AddComponent<platform::VerticalLayoutGroup>();
    layout->SetSpacing(kRowSpacing);
    // The group sets each row's width and height. Width is stretched to fill the list, while
    // height is not, so rows keep their preferred height even when there are few of them.
    layout->SetChildControlSize(true, true);
    layout->SetChildForceExpand(true, false);
    // Makes the content as tall as its rows, which is what gives the scroll view something to
    // scroll. Ten rows need 10 * 52 + 9 * 2 = 538.
    content.AddComponent<platform::ContentSizeFitter>()->SetVerticalFit(platform::ContentSizeFitter::FitMode::PreferredSize);

    // Added once every part exists and while the root is still inactive, so the setters below run
    // before the component wakes.
    auto* dropdown = root->AddComponent<CustomDropdown>();
    dropdown->SetOpenButton(open);
    dropdown->SetOpenButtonLabel(label);
    dropdown->SetOpenIcon(arrow);
    dropdown->SetListContainer(list);
    dropdown->SetListContent(&content);
    dropdown->SetScrollRect(scroll);
    // The lambda captures nothing and MakeItem is static, so the template can be called long after
    // Make has returned.
    dropdown->SetItemTemplate([](platform::GameObject& parent) { return MakeItem(parent); });
    // Five rows, the four gaps between them and the inset at both ends: 260 + 8 + 12 = 280. The
    // second figure is the inset alone, 12, the part of the height that does not depend on rows.
    dropdown->SetListHeightFit(RowHeight * VisibleRows + kRowSpacing * (VisibleRows - 1) + kListInset * 2, kListInset * 2);
    root->SetActive(true);
    return dropdown;
}

// The background image's object is the row itself: it also carries the layout element and the item
// component, and the marks and label are its children.
CustomDropdownItem* CustomDropdownStyle::MakeItem(platform::GameObject& content) {
    platform::Image* background = UIFactory::CreateImage(&content, "Item", {}, PanelStyle::Surface);
    platform::GameObject* row = &background->GetGameObject();
    // Switched off before the item component is added, so the item wakes with its links and
    // colours already set.
    row->SetActive(false);
    // -1 leaves the preferred width unset, as the layout group stretches the row; the height is
    // what the group reads.
    row->AddComponent<platform::LayoutElement>()->SetPreferred(-1, RowHeight);

    // Off: a quiet outline. On: the accent outline around an accent dot.
    platform::Image* off = Shapes::Decoration(row, "RadioOff", Color::Clear());
    // Both marks share one place, so swapping them does not shift the row. The centre lies at 18 +
    // 9 = 27, which puts the mark's left edge 18 in from the row's.
    UIFactory::Rect(off->GetGameObject()).Place({0, 0.5f}, {18 + kMarkSize / 2, 0}, {kMarkSize, kMarkSize});
    UIFactory::Rect(off->GetGameObject()).SetPivot({0.5f, 0.5f});
    Shapes::Outline(&off->GetGameObject(), PanelStyle::MutedText, 2.0f);
    platform::Image* on = Shapes::Decoration(row, "RadioOn", Color::Clear());
    UIFactory::Rect(on->GetGameObject()).Place({0, 0.5f}, {18 + kMarkSize / 2, 0}, {kMarkSize, kMarkSize});
    UIFactory::Rect(on->GetGameObject()).SetPivot({0.5f, 0.5f});
    Shapes::Outline(&on->GetGameObject(), PanelStyle::Accent, 2.0f);
    // An inset of 5 on each side of the 18-wide mark leaves a dot of 8 by 8.
    UILayout::Fill(Shapes::Decoration(&on->GetGameObject(), "Dot", PanelStyle::Accent)->GetGameObject(), {5, 5, 5, 5});

    platform::Text* label = PanelStyle::MakeText(row, "Label", 24.0f, PanelStyle::BodyText, TextAnchor::MiddleLeft);
    label->FitOneLine(PanelStyle::Metrics().minFontSize);
    // The text starts at 18 + 18 + 16 = 52, which is 16 to the right of the marks.
    UILayout::Fill(label->GetGameObject(), {18 + kMarkSize + 16, 16, 0, 0});

    auto* item = row->AddComponent<CustomDropdownItem>();
    item->SetBackgroundImage(background);
    item->SetNormalRadioImage(off);
    item->SetSelectedRadioImage(on);
    item->SetLabelText(label);
    DropdownItemVisualSettings& looks = item->VisualSettings();
    looks.NormalBackgroundColor = PanelStyle::Surface;
    // Same as the normal colour, and the selected label colour matches too, so the radio mark is
    // what sets the chosen row apart.
    looks.SelectedBackgroundColor = PanelStyle::Surface;
    looks.HoverBackgroundColor = PanelStyle::SecondaryHover;
    looks.PressedBackgroundColor = PanelStyle::SecondaryPressed;
    looks.DisabledBackgroundColor = PanelStyle::Surface;
    // Off by default in the settings, so the template has to ask for the label colours given
    // below. Radio colours and the press animation stay at their default, off.
    looks.EnableLabelColorChange = true;
    looks.NormalLabelColor = PanelStyle::BodyText;
    looks.SelectedLabelColor = PanelStyle::BodyText;
    looks.HoverLabelColor = PanelStyle::TitleText;
    looks.PressedLabelColor = PanelStyle::TitleText;
    looks.DisabledLabelColor = PanelStyle::MutedText;
    row->SetActive(true);
    return item;
}

}  // namespace game
