/*
 * Builds the settings screen in code: a framed card with eight lines of radios and volume sliders
 * and a button for the key configuration below them. Register hands the panel system a builder
 * that makes the parts line by line and passes them to SettingPanelView, which gives them their
 * behaviour. The helpers above it share one set of measures, in which lines count down from the
 * top of the card and controls start at a fixed distance from its left edge. The builder adds the
 * links between the lower size radios and the key configuration button, since the view's own
 * navigation leaves those out.
 */
#include "UIParts/SettingPanel/SettingPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/RadioButton.h"
#include "UIParts/Common/RadioButtonStyle.h"
#include "UIParts/SettingPanel/SettingPanelView.h"
#include "UIParts/SettingPanel/SliderView.h"
#include "UIParts/SystemMenuPanel/OptionsPanelFrame.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;
using platform::Vector2;

namespace {

// The widths below have to fit in this card. Two radios end at 460 + 330 + 20 + 330 = 1140, inside
// the 1240.
constexpr Vector2 kCardSize{1240.0f, 850.0f};
constexpr float kRowHeight = 76.0f;
constexpr float kLabelLeft = 70.0f;
constexpr float kLabelWidth = 360.0f;
// The label ends at 70 + 360 = 430, which leaves 30 before the controls.
constexpr float kControlsLeft = 460.0f;
constexpr Vector2 kRadioSize{330.0f, 60.0f};
constexpr float kRadioGap = 20.0f;
constexpr float kSliderWidth = 420.0f;


float RowTop(int row) { return OptionsPanelFrame::BodyTop + static_cast<float>(row) * kRowHeight; }

// A row: its label at the left and a box for the controls at the right, both as tall as the row.
platform::GameObject* MakeRow(platform::GameObject* card, const std::string& name, int row, const std::string& label) {
    platform::GameObject* box = UIFactory::CreateRect(card, name);
    UIFactory::Rect(*box).Place({0.0f, 1.0f}, {0, -RowTop(row)}, {kCardSize.x, kRowHeight});
    // An empty label makes a line without text, used where the controls of one setting run on to a
    // second line.
    if (!label.empty()) {
        platform::Text* text = PanelStyle::MakeText(box, "Label", PanelStyle::Metrics().bodyFontSize, PanelStyle::BodyText,
                                                    TextAnchor::MiddleLeft);
        text->SetText(label);
        text->FitOneLine(PanelStyle::Metrics().minFontSize);
        UIFactory::Rect(text->GetGameObject()).Place({0.0f, 0.5f}, {kLabelLeft, 0}, {kLabelWidth, kRowHeight});
    }
    return box;
}

RadioButton* MakeRadio(platform::GameObject* row, const std::string& name, const std::string& text, int column) {
    // RadioButtonStyle places by the row's centre.
    const float left = kControlsLeft + static_cast<float>(column) * (kRadioSize.x + kRadioGap);
    // Turns a left edge into an offset from the middle of the line. Column 0 gives 460 + 165 - 620
    // = 5, and column 1 gives 810 + 165 - 620 = 355.
    const float centreX = left + kRadioSize.x / 2 - kCardSize.x / 2;
    return RadioButtonStyle::Make(row, name, text, {centreX, 0}, kRadioSize);
}

// Assembles the slider from the back to the front: two backgrounds, the track, then the fill and
// the handle in areas of their own. The Slider component comes after the images because it needs
// them, and the SliderView after the Slider it wraps.
SliderView* MakeVolumeSlider(platform::GameObject* row) {
    platform::GameObject* root = UIFactory::CreateRect(row, "Slider");
    UIFactory::Rect(*root).Place({0.0f, 0.5f}, {kControlsLeft, 0}, {kSliderWidth, 56});
    platform::Image* normal = UIFactory::CreateImage(root, "NormalBackground", {}, platform::Color::Clear());
    // The backgrounds are only for show. With raycasts on they would count as pointer targets of
    // their own beside the track.
    normal->SetRaycastTarget(false);
    UILayout::Fill(normal->GetGameObject());
    platform::Image* selected = UIFactory::CreateImage(root, "SelectBackground", {}, PanelStyle::SecondaryHover);
    selected->SetRaycastTarget(false);
    UILayout::Fill(selected->GetGameObject());
    // The track catches the pointer, so a press anywhere on it moves the value there.
    platform::Image* track = UIFactory::CreateImage(root, "Track", {}, PanelStyle::Secondary);
    UILayout::Fill(track->GetGameObject(), {18, 18, 22, 22});
    // The fill and the handle each get a parent as large as the track, so the slider can place
    // them relative to the track's full length.
    platform::GameObject* fillArea = UIFactory::CreateRect(&track->GetGameObject(), "FillArea");
    UILayout::Fill(*fillArea);
    platform::Image* fill = UIFactory::CreateImage(fillArea, "Fill", {}, PanelStyle::Accent);
    fill->SetRaycastTarget(false);
    platform::GameObject* handleArea = UIFactory::CreateRect(&track->GetGameObject(), "HandleArea");
    UILayout::Fill(*handleArea);
    platform::Image* handle = UIFactory::CreateImage(handleArea, "Handle", {}, PanelStyle::TitleText);
    UIFactory::Rect(handle->GetGameObject()).SetSizeDelta({20, 26});
    auto* slider = root->AddComponent<platform::Slider>();
    slider->SetTargetGraphic(track);
    slider->SetFillRect(&UIFactory::Rect(fill->GetGameObject()));
    slider->SetHandleRect(&UIFactory::Rect(handle->GetGameObject()));
    // The bounds are the view's own constants, the same ones its zero and max buttons set, so
    // those buttons reach the exact ends.
    slider->SetRange(SettingPanelView::k_VolumeMin, SettingPanelView::k_VolumeMax);
    // The view casts the value to int for its text, so whole steps keep the text and the slider
    // equal.
    slider->SetWholeNumbers(true);
    auto* view = root->AddComponent<SliderView>();
    view->SetSlider(slider);
    view->SetBackgroundImages(normal, selected);
    return view;
}

// Returns plain pointers to the parts of one line; SetVolumeRow turns them into weak references.
SettingPanelView::VolumeRow MakeVolumeRow(platform::GameObject* card, const char* name, int row, const char* labelKey) {
    platform::GameObject* box = MakeRow(card, name, row, LocalizationHelper::UiText(labelKey));
    SettingPanelView::VolumeRow volume;
    volume.slider = MakeVolumeSlider(box);
    // The parts follow one another from here: 460 + 420 + 20 = 900. The zero button takes 900 to
    // 976, the max button 990 to 1086 and the value 1100 to 1190, still inside the card.
    const float buttonsLeft = kControlsLeft + kSliderWidth + 20;
    volume.zeroButton = PanelStyle::MakeButton(box, "ZeroButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {76, 52});
    // The position given to MakeButton is replaced here, because this line is measured from its
    // left edge. The size is repeated and has to be changed in both calls.
    UIFactory::Rect(volume.zeroButton->GetGameObject()).Place({0.0f, 0.5f}, {buttonsLeft, 0}, {76, 52});
    volume.zeroButton->SetText("0");
    volume.maxButton = PanelStyle::MakeButton(box, "MaxButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {96, 52});
    UIFactory::Rect(volume.maxButton->GetGameObject()).Place({0.0f, 0.5f}, {buttonsLeft + 90, 0}, {96, 52});
    volume.maxButton->SetText("100");
    // The buttons answer pointer clicks; pad and keys move the slider itself.
    for (CustomButtonView* b : {volume.zeroButton, volume.maxButton})
        if (CustomButton* button = b->GetCustomButton()) button->SetNavigationMode(platform::Navigation::Mode::None);
    // Left empty here; the view writes the number when the volume is set or changes.
    volume.text = PanelStyle::MakeText(box, "Value", PanelStyle::Metrics().bodyFontSize, PanelStyle::TitleText, TextAnchor::MiddleRight);
    UIFactory::Rect(volume.text->GetGameObject()).Place({0.0f, 0.5f}, {buttonsLeft + 200, 0}, {90, kRowHeight});
    return volume;
}

}  // namespace

void SettingPanelTemplate::Register() {
    // The labels are looked up inside the builder, so they follow the language in use when it runs
    // and not the one at registration.
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Setting), std::string(PanelNames::Setting), [](platform::GameObject& root) {
            OptionsPanelFrame frame = OptionsPanelFrame::Make(root, kCardSize, LocalizationHelper::UiText("設定"));
            platform::GameObject* card = frame.card;
            auto* view = root.AddComponent<SettingPanelView>();

            platform::GameObject* speed = MakeRow(card, "GameSpeedRow", 0, LocalizationHelper::UiText("ゲームスピード"));
            // The order of the arguments gives the radios their meaning: the view ties the first
            // to normal speed and the second to high speed.
            view->SetGameSpeedRadios(MakeRadio(speed, "SpeedNormal", LocalizationHelper::UiText("通常"), 0), MakeRadio(speed, "SpeedHigh", LocalizationHelper::UiText("高速"), 1));
            platform::GameObject* autoRow = MakeRow(card, "AutoSpeedRow", 1, LocalizationHelper::UiText("オートスピード"));
            view->SetAutoSpeedRadios(MakeRadio(autoRow, "AutoNormal", LocalizationHelper::UiText("通常"), 0), MakeRadio(autoRow, "AutoFast", LocalizationHelper::UiText("高速"), 1));
            // The line number must be unique on the card, as it alone decides the height at which
            // a row is placed.
            view->SetVolumeRow(SettingPanelView::Volume::Master, MakeVolumeRow(card, "MasterVolumeRow", 2, "マスター音量"));
            view->SetVolumeRow(SettingPanelView::Volume::Bgm, MakeVolumeRow(card, "BgmVolumeRow", 3, "BGM音量"));
            view->SetVolumeRow(SettingPanelView::Volume::Se, MakeVolumeRow(card, "SeVolumeRow", 4, "SE音量"));
            platform::GameObject* mode = MakeRow(card, "WindowModeRow", 5, LocalizationHelper::UiText("画面モード"));
            view->SetWindowModeRadios(MakeRadio(mode, "Window", LocalizationHelper::UiText("ウィンドウ"), 0),
                                      MakeRadio(mode, "FullScreen", LocalizationHelper::UiText("フルスクリーン"), 1));
            platform::GameObject* sizes = MakeRow(card, "WindowSizeRow", 6, LocalizationHelper::UiText("画面サイズ"));
            // The four sizes stand two by two, which is the grid the view's navigation assumes:
            // 1600 under 1280 and 1920 under 1366.
            platform::GameObject* sizes2 = MakeRow(card, "WindowSizeRow2", 7, "");
            view->SetWindowSizeRadios(MakeRadio(sizes, "Size1280", "1280 × 720", 0), MakeRadio(sizes, "Size1366", "1366 × 768", 1),
                                      MakeRadio(sizes2, "Size1600", "1600 × 900", 0),
                                      MakeRadio(sizes2, "Size1920", "1920 × 1080", 1));
            // Below the rows: the key configuration page.
            CustomButtonView* keys = PanelStyle::MakeButton(card, "KeyConfigButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {360, 60});
            UIFactory::Rect(keys->GetGameObject()).Place({0.5f, 1.0f}, {0, -(RowTop(8) + 12)}, {360, 60});
            keys->SetText(LocalizationHelper::UiText("キー設定"));
            if (CustomButton* button = keys->GetCustomButton()) {
                button->SetNavigationMode(platform::Navigation::Mode::Explicit);
                // Has to come after SetWindowSizeRadios, since SizeRadio reads the references
                // stored there. Up leads to the left radio of the last line, whichever radio the
                // player came from.
                keys->SetNavigationTarget(NavigationDirection::Up, view->SizeRadio(WindowSize::Size_1600_900));
            }
            // Both radios of the last line lead down to the button. SetNavigation in the view sets
            // no Down for these two, so the links made here are kept when it runs later.
            for (WindowSize size : {WindowSize::Size_1600_900, WindowSize::Size_1920_1080})
                if (RadioButton* radio = view->SizeRadio(size)) radio->SetNavigationTarget(NavigationDirection::Down, keys->GetCustomButton());
            // Without this call the view's OnKeyConfigClicked gives a stream that never emits.
            view->SetKeyConfigButton(keys);
            frame.Attach(*view);
        });
}

}  // namespace game
