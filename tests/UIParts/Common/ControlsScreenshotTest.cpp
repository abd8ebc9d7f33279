/*
 * Builds a settings card from the shared style helpers, opens a drop-down over it by keyboard,
 * draws the scene in software and saves it as a PNG. The file is then loaded back and sampled at
 * points worked out from the controls' own screen rectangles, so the checks cover draw order,
 * colours and label placement in the picture itself. Layout and input must be finished before the
 * draw, because the checks compare the live rectangles with that one picture.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/ControlsTestSupport.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownStyle.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/RadioButton.h"
#include "UIParts/Common/RadioButtonStyle.h"
#include "UIParts/Common/ToggleButtonView.h"
#include "UIParts/Common/ToggleButtonViewStyle.h"

namespace game::testing {
namespace {

using namespace game::platform;

// A settings-like card with tabs, radio choices and a language drop-down opened over them, kept
// as a PNG to look at.
TEST_F(ControlsFixture, ADropdownOpenOverAPanel) {
    // A software renderer needs no window, and its size is the one the loaded picture is checked
    // against.
    auto renderer = SdlRenderer::CreateSoftware(1600, 900);
    ASSERT_NE(renderer, nullptr);
    GameObject* root = layer;
    UIFactory::Rect(UIFactory::CreateImage(root, "Screen", {}, PanelStyle::Screen)->GetGameObject()).Stretch();
    Image* card = PanelStyle::MakeRect(root, "Card", PanelStyle::Surface, {0.5f, 0.5f}, {0, 0}, {900, 640});
    GameObject* body = &card->GetGameObject();
    Image* accent = PanelStyle::MakeFill(body, "Accent", PanelStyle::Accent);
    // Anchored to both top corners and offset by 6 downwards, the fill becomes a strip 6 high
    // across the top of the card.
    UIFactory::Rect(accent->GetGameObject()).SetAnchors({0, 1}, {1, 1});
    UIFactory::Rect(accent->GetGameObject()).SetOffsets({0, -6}, {0, 0});
    Text* title = PanelStyle::MakeText(body, "Title", 36, PanelStyle::TitleText, TextAnchor::MiddleLeft);
    title->SetBold(true);
    title->SetText("Settings");
    UIFactory::Rect(title->GetGameObject()).SetAnchors({0, 1}, {1, 1});
    // Inset by 48 at both sides and running from 24 to 84 below the top edge, which on a card of
    // 900 leaves a box of 804 by 60.
    UIFactory::Rect(title->GetGameObject()).SetOffsets({48, -84}, {-48, -24});

    // Centres 210 apart with a width of 200 leave a gap of 10 between neighbours, which the last
    // check relies on.
    ToggleButtonView* tabs[] = {
        ToggleButtonViewStyle::Make(body, "General", "General", {-280, 190}, {200, 56}),
        ToggleButtonViewStyle::Make(body, "Sound", "Sound", {-70, 190}, {200, 56}),
        ToggleButtonViewStyle::Make(body, "Controls", "Controls", {140, 190}, {200, 56}),
    };
    tabs[0]->SetToggled(true);

    // Each label takes the same height on the card as the controls of its row: 90, -10 and -110.
    auto rowLabel = [&](const char* name, const char* text, float y) {
        Text* label = PanelStyle::MakeText(body, name, 26, PanelStyle::BodyText, TextAnchor::MiddleLeft);
        label->SetText(text);
        UIFactory::Rect(label->GetGameObject()).Place({0.5f, 0.5f}, {-260, y}, {300, 56});
    };
    rowLabel("LanguageLabel", "Language", 90);
    rowLabel("SpeedLabel", "Game speed", -10);
    rowLabel("WindowLabel", "Window", -110);
    // Kept in an array because the second choice is the one the open list must cover later.
    RadioButton* speed[] = {
        RadioButtonStyle::Make(body, "Normal", "Normal", {80, -10}, {200, 52}),
        RadioButtonStyle::Make(body, "High", "High", {290, -10}, {200, 52}),
    };
    speed[0]->SetSelected(true);
    RadioButtonStyle::Make(body, "Windowed", "Windowed", {80, -110}, {200, 52})->SetSelected(true);
    RadioButtonStyle::Make(body, "Fullscreen", "Full screen", {290, -110}, {200, 52});
    CustomButtonView* close = PanelStyle::MakeButton(body, "Close", PanelStyle::ButtonRole::Primary, {0, -250}, {280, 68});
    close->SetText("Close");

    // Placed in the row above the speed choices, so that its list opens down over them.
    CustomDropdown* language = CustomDropdownStyle::Make(body, "Language", {185, 90}, {420, 60});
    language->SetOptions({CustomDropdownOption("English"), CustomDropdownOption("日本語"), CustomDropdownOption("한국어"),
                          CustomDropdownOption("简体中文"), CustomDropdownOption("繁體中文"), CustomDropdownOption("Deutsch")});
    // Options count from zero, so this picks the second one, without raising a change event.
    language->SetValueWithoutNotify(1);
    // Takes the pointer off the controls, so that no hover look gets into the picture.
    PointAway();
    Frame();
    // The drop-down is opened as a keyboard or pad user would: select its button, then submit.
    language->OpenButtonView()->Select();
    Submit();
    Frames(10);
    ASSERT_TRUE(language->IsOpen());
    Key("downArrow");
    Key("downArrow");
    Frames(20);  // the list scroll settles

    Text::SetFontMetrics(nullptr);  // the renderer's own faces
    UIRenderer::Draw(*renderer);
    // Does nothing when the directory is already there.
    std::filesystem::create_directories(RUVI_TEST_OUTPUT_DIR);
    const std::string path = (std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "dropdown_open_over_panel.png").string();
    ASSERT_TRUE(renderer->SaveScreenshot(path)) << path;
    // Reads the saved file back, so the encoded picture is tested as well as the drawing. A failed
    // load gives an empty image, which the width check stops before a pixel is sampled.
    const ImagePixels shot = ImageFile::Load(path).value_or(ImagePixels{});
    ASSERT_EQ(shot.width, 1600);

    // The list lies over the radio row beneath the drop-down: there the card's surface shows
    // the list's colours, not the radio highlight or the card.
    const RectF list = UIFactory::Rect(*language->GetGameObject().FindChild("List")).ScreenRect();
    // With six options the list must be taller than four rows; a shorter one might not reach far
    // enough over the row beneath.
    EXPECT_GT(list.height, CustomDropdownStyle::RowHeight * 4);
    const RectF radio = UIFactory::Rect(speed[1]->GetGameObject()).ScreenRect();
    // The samples below take their height from the radio button, so they mean something only if
    // the list really crosses it.
    EXPECT_TRUE(Overlaps(list, radio));
    // Where the list covers the radio row, its surface shows (between its frame and its rows).
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, list.x + 4, radio.y + radio.height / 2), PanelStyle::Surface));
    // One pixel in from the left lies on the list's frame, while four pixels in is already past
    // it.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, list.x + 1, radio.y + radio.height / 2), PanelStyle::SurfaceEdge));

    // The card, its left-aligned title, the toggled tab and the labels inside their controls.
    const RectF cardRect = UIFactory::Rect(card->GetGameObject()).ScreenRect();
    // Twelve pixels in is bare card: the row labels begin 40 from its left edge and the title 48.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, cardRect.x + 12, cardRect.y + cardRect.height / 2), PanelStyle::Surface));
    const RectF titleRect = UIFactory::Rect(title->GetGameObject()).ScreenRect();
    // The drawn letters must begin within 4 pixels of the box's left edge, which centred text in
    // so wide a box would not do.
    const RectF titleInk = Pixels::LightBounds(shot, titleRect);
    EXPECT_GT(titleInk.width, 80.0f);
    EXPECT_NEAR(titleInk.x, titleRect.x, 4.0f);
    const RectF general = UIFactory::Rect(tabs[0]->GetGameObject()).ScreenRect();
    // A point near the corner shows the tab's fill, away from the centred label.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, general.x + 4, general.y + 4), PanelStyle::Accent, 0.08f));
    EXPECT_FALSE(Pixels::Near(Pixels::At(shot, UIFactory::Rect(tabs[1]->GetGameObject()).ScreenRect().x + 4, general.y + 4),
                              PanelStyle::Accent, 0.08f));
    // Looks for each label in its own text colour, since toggled and plain tabs may differ, and
    // wants the middle of its ink within 6 pixels of the tab's middle.
    for (ToggleButtonView* tab : tabs) {
        const RectF r = UIFactory::Rect(tab->GetGameObject()).ScreenRect();
        const Color ink_colour = tab->GetGameObject().FindChild("Label")->GetComponent<Text>()->GetColor();
        const RectF ink = Pixels::Bounds(shot, r, Pixels::Ink(ink_colour));
        EXPECT_GT(ink.width, 30.0f);
        EXPECT_NEAR(ink.x + ink.width / 2, r.x + r.width / 2, 6.0f);
    }
    const RectF closeRect = UIFactory::Rect(close->GetGameObject()).ScreenRect();
    const RectF closeInk = Pixels::LightBounds(shot, closeRect);
    EXPECT_GT(closeInk.width, 40.0f);
    EXPECT_NEAR(closeInk.x + closeInk.width / 2, closeRect.x + closeRect.width / 2, 6.0f);
    // Only the card between the tabs: each label keeps to its own tab.
    const RectF tab0 = general, tab1 = UIFactory::Rect(tabs[1]->GetGameObject()).ScreenRect();
    // Runs from the right edge of the first tab to the left edge of the second.
    const RectF between{tab0.x + tab0.width, tab0.y, tab1.x - tab0.x - tab0.width, tab0.height};
    EXPECT_GT(between.width, 5.0f);
    // The outermost pixels are left out, as edges there may blend with the tabs; inside them a
    // single pixel of another colour fails the check.
    EXPECT_EQ(Pixels::Count(shot, Pixels::Inset(between, 1), Pixels::Not(PanelStyle::Surface)), 0);
}

}  // namespace
}  // namespace game::testing
