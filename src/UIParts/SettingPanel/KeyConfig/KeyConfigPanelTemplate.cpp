/*
 * Registers the builder of the key configuration page: a framed card with the device line, an
 * empty grid and the reset button, and over it a hidden dialog for the wait. The builder makes no
 * rows itself; it hands MakeRow to the view together with the grid. Each row is a button carrying
 * a KeyConfigItemView, which turns its click into a request for that binding.
 */
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/GridLayoutGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigItemView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelView.h"
#include "UIParts/SystemMenuPanel/OptionsPanelFrame.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;
using platform::Vector2;

namespace {

constexpr Vector2 kCardSize{1300.0f, 860.0f};
constexpr Vector2 kRowSize{392.0f, 56.0f};
// Three to a line: the longest list, the pad's, fits in nine lines.
constexpr int kColumns = 3;


// A row: the action's label at the left, the key on its tinted plate at the right; the whole row
// is the button that asks for a new key.
KeyConfigItemView* MakeRow(platform::GameObject& container) {
    // The zero position is only a start: the grid places the row, with a cell size equal to
    // kRowSize.
    CustomButtonView* button = PanelStyle::MakeButton(&container, "KeyConfigItem", PanelStyle::ButtonRole::Secondary, {0, 0}, kRowSize);
    // The row draws its own two texts, so the button's built-in label is hidden to keep it from
    // showing through them.
    if (platform::Text* label = PanelStyle::LabelOf(*button)) label->GetGameObject().SetActive(false);
    platform::GameObject& row = button->GetGameObject();
    platform::Text* name = PanelStyle::MakeText(&row, "ActionName", 24.0f, PanelStyle::BodyText, TextAnchor::MiddleLeft);
    name->FitOneLine(PanelStyle::Metrics().minFontSize);
    // Label and plate with their margins take 18 + 200 + 156 + 10 = 384 of the row's 392 units,
    // which leaves 8 between them; widening either needs a wider row.
    UIFactory::Rect(name->GetGameObject()).Place({0.0f, 0.5f}, {18, 0}, {200, kRowSize.y});
    platform::Image* plate = UIFactory::CreateImage(&row, "BindingBackground", {}, KeyConfigItemView::NormalBackgroundColor);
    // The plate lies on top of the button, so it is kept out of pointer hits and a press there
    // goes to the row.
    plate->SetRaycastTarget(false);
    UIFactory::Rect(plate->GetGameObject()).Place({1.0f, 0.5f}, {-10, 0}, {156, 42});
    platform::Text* key = PanelStyle::MakeText(&plate->GetGameObject(), "Binding", 24.0f, PanelStyle::TitleText, TextAnchor::MiddleCenter);
    key->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::Fill(key->GetGameObject(), {8, 8, 0, 0});
    auto* item = row.AddComponent<KeyConfigItemView>();
    // Comes last because it needs all four parts, and it subscribes to the button's click.
    item->SetParts(name, key, plate, button);
    return item;
}

}  // namespace

void KeyConfigPanelTemplate::Register() {
    PanelTemplate::Register(std::string(Address), std::string(PanelName), [](platform::GameObject& root) {
        OptionsPanelFrame frame = OptionsPanelFrame::Make(root, kCardSize, LocalizationHelper::UiText("キー設定"));
        platform::GameObject* card = frame.card;
        auto* view = root.AddComponent<KeyConfigPanelView>();

        platform::Text* device = PanelStyle::MakeText(card, "CurrentDevice", 26.0f, PanelStyle::Accent, TextAnchor::MiddleLeft);
        UIFactory::Rect(device->GetGameObject()).Place({0.0f, 1.0f}, {60, -OptionsPanelFrame::BodyTop}, {600, 44});

        platform::GameObject* list = UIFactory::CreateRect(card, "BindingList");
        // Three columns and two gaps give 392 * 3 + 20 * 2 = 1216, inside the card's 1300. Nine
        // lines of 56 + 8 give 576. The extra 56 at the top clears the device line, which is 44
        // high.
        UIFactory::Rect(*list).Place({0.5f, 1.0f}, {0, -(OptionsPanelFrame::BodyTop + 56)}, {kRowSize.x * kColumns + 20 * (kColumns - 1), 9 * (kRowSize.y + 8)});
        auto& grid = *list->AddComponent<platform::GridLayoutGroup>();
        grid.SetCellSize(kRowSize);
        grid.SetSpacing({20, 8});
        grid.SetConstraint(platform::GridLayoutGroup::Constraint::FixedColumnCount, kColumns);

        CustomButtonView* reset = PanelStyle::MakeButton(card, "ResetAllButton", PanelStyle::ButtonRole::Primary, {0, 0}, {320, 64});
        UIFactory::Rect(reset->GetGameObject()).Place({0.5f, 0.0f}, {0, 30}, {320, 64});
        reset->SetText(LocalizationHelper::UiText("すべてリセット"));

        // The wait for a key covers the page, so nothing else is pressed meanwhile.
        platform::Image* dialog = PanelStyle::MakeFill(&root, "RebindDialog", {0.02f, 0.03f, 0.07f, 0.82f});
        platform::Image* box = UIFactory::CreateImage(&dialog->GetGameObject(), "Box", {}, PanelStyle::SurfaceEdge);
        box->SetRaycastTarget(false);
        UILayout::CentreBox(box->GetGameObject(), {760, 240});
        platform::Text* prompt = PanelStyle::MakeText(&box->GetGameObject(), "Prompt", 28.0f, PanelStyle::TitleText, TextAnchor::MiddleCenter);
        UILayout::Fill(prompt->GetGameObject(), {24, 24, 16, 16});
        // Starts hidden, since the page opens with no key awaited.
        dialog->GetGameObject().SetActive(false);

        view->SetParts(device, list, &MakeRow, &dialog->GetGameObject(), prompt, reset);
        // Must be the count the grid is fixed to above, or the view would reckon with other lines
        // than the screen shows.
        view->SetColumns(kColumns);
        frame.Attach(*view);
    });
}

}  // namespace game
