/*
 * Builds the title screen's object tree in code and registers the builder with PanelTemplate under
 * the title panel's address. The scenery, logo, controls and version label are made first, from
 * back to front, since the order in which they join the root sets what lies over what. The
 * finished parts are then handed to the intro animation and to TitleScreenView. The small helpers
 * return the component the next step needs, a CanvasGroup for whatever the intro moves or fades
 * and a button view for whatever the view listens to.
 */
#include "UIParts/TitleScreen/TitleScreenTemplate.h"

#include <string>

#include "Constants/GameInfo.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/Animation/TitleScreenIntroAnimation.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownStyle.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/TitleScreen/LanguageSelect/LanguageSelect.h"
#include "UIParts/TitleScreen/TitleScreenView.h"
#include "UIParts/TitleScreen/Version/VersionPresenter.h"
#include "UIParts/TitleScreen/Version/VersionView.h"

namespace game {

using platform::Color;
using platform::Corner;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;
using platform::Vector2;

namespace {

constexpr Color kSkyTop{0.031f, 0.035f, 0.086f, 1.0f};
constexpr Color kSkyBottom{0.165f, 0.110f, 0.298f, 1.0f};
constexpr Color kSkyline{0.071f, 0.075f, 0.161f, 1.0f};
constexpr Color kWindow{1.0f, 0.851f, 0.353f, 0.85f};
constexpr Color kGlow{1.0f, 0.435f, 0.639f, 0.16f};
constexpr Color kStar{1.0f, 1.0f, 1.0f, 0.75f};
constexpr Vector2 kColumnButton{380.0f, 76.0f};
constexpr Vector2 kStaffButton{220.0f, 64.0f};
constexpr Vector2 kSelectorSize{300.0f, 60.0f};
constexpr float kColumnBottom = 120.0f;

// A layer of the screen that fills it and fades as one.
platform::CanvasGroup* Layer(platform::GameObject* parent, const std::string& name) {
    // The layer spans its whole parent, so anchors given to its children count from the screen's
    // own edges: {0, 1} is the top-left corner and {0.5, 0} the middle of the bottom edge.
    platform::GameObject* layer = UIFactory::CreateRect(parent, name);
    UILayout::Fill(*layer);
    return layer->AddComponent<platform::CanvasGroup>();
}

// Raycasts are turned off because these shapes are decoration: a star or the logo card must not
// take a click or hover meant for something else.
platform::Image* Shape(platform::GameObject* parent, const std::string& name, Color color, Vector2 anchor, Vector2 position,
                       Vector2 size) {
    platform::Image* image = PanelStyle::MakeRect(parent, name, color, anchor, position, size);
    image->SetRaycastTarget(false);
    return image;
}

// The night sky in fine bands, near black at the top to violet at the horizon; the lowest band catches
// the pointer, so nothing beneath the title reacts.
void MakeSky(platform::GameObject* root) {
    PanelStyle::MakeSkyBands(root, "Sky", 45, kSkyTop, kSkyBottom, /*catchPointer=*/true);
}

// Stars scattered over the upper sky, the same every time.
void MakeStars(platform::GameObject* layer) {
    // Multiplying the index by a fixed number and taking the remainder scatters the stars without
    // a random source. Star 1 gets x = 379 + 10 = 389 and y = -20 - 211 = -231; star 5 gets x =
    // 1895 % 1580 + 10 = 325 and y = -20 - 215 = -235. Every x stays within 10 to 1589 and every
    // star lies 20 to 439 below the top edge.
    for (int i = 0; i < 48; ++i) {
        const float x = static_cast<float>((i * 379) % 1580) + 10.0f;
        const float y = static_cast<float>((i * 211) % 420);
        // Every fifth star, from star 0 on, is drawn larger.
        const float size = i % 5 == 0 ? 5.0f : 3.0f;
        Shape(layer, "Star" + std::to_string(i), kStar, {0, 1}, {x, -20.0f - y}, {size, size});
    }
}

// The town at night: roofs of several heights with a few lit windows.
void MakeSkyline(platform::GameObject* layer) {
    // One height for each house: the loop below runs to 16 and indexes this array, so the two must
    // change together.
    const float heights[] = {170, 240, 150, 300, 210, 130, 260, 190, 320, 160, 230, 280, 140, 200, 250, 170};
    float x = 0.0f;
    for (int i = 0; i < 16; ++i) {
        // The widths cycle through 80, 100, 120 and 140. With the gap of 4 after each house, the
        // 16 houses cover 4 * 440 + 16 * 4 = 1824 units from the left edge.
        const float w = 80.0f + static_cast<float>((i * 53) % 4) * 20.0f;
        // The position is the centre of the house, so half the width and half the height put its
        // left side at x and its foot on the bottom edge. House 0 is centred at (40, 85), and
        // house 1 starts at 84.
        platform::Image* house = Shape(layer, "House" + std::to_string(i), kSkyline, {0, 0}, {x + w / 2, heights[i] / 2}, {w, heights[i]});
        // One of the three windows is left out on each house, and which one shifts with the index:
        // house 0 lacks window 0, house 1 lacks window 2, house 2 lacks window 1. The windows are
        // children of the house and hang from its top edge, so they follow the roof whatever its
        // height.
        for (int k = 0; k < 3; ++k)
            if ((i + k) % 3 != 0)
                Shape(&house->GetGameObject(), "Window" + std::to_string(k), kWindow, {0.5f, 1},
                      {static_cast<float>(k - 1) * 22.0f, -30.0f - static_cast<float>(k % 2) * 40.0f}, {10, 14});
        x += w + 4.0f;
    }
}

// The glow of the live venue behind the town, and two spotlight beams.
void MakeStageGlow(platform::GameObject* layer) {
    // Four translucent boxes stand on the bottom edge, each taller and narrower than the one
    // before: 1600 by 90, 1340 by 150, 1080 by 210, 820 by 270. Where they overlap their tints add
    // up, so the glow is strongest low in the middle and thins out upwards and sideways.
    for (int i = 0; i < 4; ++i) {
        const float h = 90.0f + 60.0f * static_cast<float>(i);
        Shape(layer, "Glow" + std::to_string(i), kGlow, {0.5f, 0}, {0, h / 2}, {1600.0f - 260.0f * static_cast<float>(i), h});
    }
    // Half the beam's height, 330 of 660, puts its foot on the bottom edge; the two beams mirror
    // each other about the centre.
    Shape(layer, "BeamLeft", {1.0f, 0.545f, 0.714f, 0.10f}, {0.5f, 0}, {-420, 330}, {70, 660});
    Shape(layer, "BeamRight", {1.0f, 0.545f, 0.714f, 0.10f}, {0.5f, 0}, {420, 330}, {70, 660});
}

// The title: a framed card with the game's name and an accent underline.
platform::CanvasGroup* MakeLogo(platform::GameObject* root) {
    platform::GameObject* logo = UIFactory::CreateRect(root, "Logo");
    UIFactory::Rect(*logo).Place({0.5f, 1}, {0, -230}, {1040, 220});
    auto* group = logo->AddComponent<platform::CanvasGroup>();
    platform::Image* edge = Shape(logo, "LogoEdge", PanelStyle::SurfaceEdge, {0.5f, 0.5f}, {0, 0}, {1040, 220});
    // The card is 8 units smaller than the edge in both directions and centred on it, which leaves
    // a border of 4 showing all round.
    platform::Image* card = Shape(&edge->GetGameObject(), "LogoCard", {0.118f, 0.133f, 0.251f, 0.92f}, {0.5f, 0.5f}, {0, 0}, {1032, 212});
    platform::Image* accent = Shape(&card->GetGameObject(), "LogoAccent", PanelStyle::Accent, {0.5f, 0}, {0, 40}, {520, 6});
    (void)accent;
    platform::Text* title = PanelStyle::MakeText(&card->GetGameObject(), "LogoText", 86.0f, PanelStyle::TitleText, TextAnchor::MiddleCenter);
    title->SetText(GameInfo::Title);
    title->SetBold(true);
    title->SetLanguage("en");
    title->FitOneLine(48.0f);
    // The bottom margin of 60 keeps the title clear of the accent line, which sits 40 above the
    // card's lower edge.
    UILayout::Fill(title->GetGameObject(), {40, 40, 20, 60});
    return group;
}

// The column arranges the slots, not the buttons. The slot carries the fixed size the layout works
// with, and the button is then stretched over it.
CustomButtonView* ColumnButton(platform::GameObject* column, const std::string& name, PanelStyle::ButtonRole role) {
    platform::GameObject* slot = UIFactory::CreateRect(column, name + "Slot");
    UILayout::FixedSize(*slot, kColumnButton);
    CustomButtonView* button = PanelStyle::MakeButton(slot, name, role, {0, 0}, kColumnButton);
    UILayout::Fill(button->GetGameObject());
    return button;
}

}  // namespace

// The builder captures nothing and works only on the root it is given, so each build makes its own
// set of objects.
void TitleScreenTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Title), std::string(PanelNames::Title), [](platform::GameObject& root) {
            const platform::UIStyle& ui = PanelStyle::Metrics();
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // The sky goes in first, behind everything, and straight under the root: it belongs to
            // none of the layers the intro is given.
            MakeSky(&root);
            platform::CanvasGroup* stars = Layer(&root, "Stars");
            MakeStars(&stars->GetGameObject());
            platform::CanvasGroup* glow = Layer(&root, "StageGlow");
            MakeStageGlow(&glow->GetGameObject());
            platform::CanvasGroup* skyline = Layer(&root, "Skyline");
            MakeSkyline(&skyline->GetGameObject());
            platform::CanvasGroup* logo = MakeLogo(&root);

            // Everything the player presses, sliding in as one.
            platform::CanvasGroup* buttons = Layer(&root, "Buttons");
            platform::GameObject* area = &buttons->GetGameObject();
            platform::GameObject* column = UIFactory::CreateRect(area, "Column");
            // The strip is exactly as tall as three buttons and the two gaps between them. Another
            // button in the column needs both factors raised, or the content outgrows the strip.
            UILayout::BottomStrip(*column, kColumnButton.y * 3 + ui.spacing * 2, {0, 0, 0, kColumnBottom});
            UILayout::Column(*column, ui.spacing, TextAnchor::UpperCenter);
            CustomButtonView* newGame = ColumnButton(column, "NewGameButton", PanelStyle::ButtonRole::Primary);
            CustomButtonView* cont = ColumnButton(column, "ContinueButton", PanelStyle::ButtonRole::Secondary);
            CustomButtonView* settings = ColumnButton(column, "SettingsButton", PanelStyle::ButtonRole::Secondary);

            // Staff and the language selector sit in the button layer but outside the column, so
            // they move with the buttons in the intro without counting towards the column's
            // height.
            platform::GameObject* staffSlot = UIFactory::CreateRect(area, "StaffSlot");
            UILayout::AtCorner(*staffSlot, Corner::BottomRight, kStaffButton, {ui.padding, ui.padding});
            CustomButtonView* staff =
                PanelStyle::MakeButton(staffSlot, "StaffButton", PanelStyle::ButtonRole::Secondary, {0, 0}, kStaffButton);
            UILayout::Fill(staff->GetGameObject());

            platform::GameObject* selectorSlot = UIFactory::CreateRect(area, "LanguageSlot");
            UILayout::AtCorner(*selectorSlot, Corner::TopLeft, kSelectorSize, {ui.padding, ui.padding});
            CustomDropdown* dropdown = CustomDropdownStyle::Make(selectorSlot, "LanguageDropdown", {0, 0}, kSelectorSize);
            UILayout::Fill(dropdown->GetGameObject());
            auto* languageSelect = area->AddComponent<LanguageSelect>();
            languageSelect->SetLanguageDropdown(dropdown);

            // The version label hangs from the root, not from the button layer, so the intro's
            // handling of that layer leaves it alone.
            platform::Text* version = PanelStyle::MakeText(&root, "Version", ui.smallFontSize, PanelStyle::MutedText, TextAnchor::LowerLeft);
            version->SetLanguage("en");
            UILayout::AtCorner(version->GetGameObject(), Corner::BottomLeft, {240, 32}, {ui.padding, ui.screenMargin});
            auto* versionView = version->GetGameObject().AddComponent<VersionView>();
            versionView->SetVersionTextElement(version);
            // The presenter writes the text once, in Awake, and skips a missing view, so the view
            // has to be set before this object first becomes active.
            version->GetGameObject().AddComponent<VersionPresenter>()->SetVersionView(versionView);

            // The three numbered slots take the scenery layers from back to front: stars, glow,
            // skyline.
            auto* intro = root.AddComponent<TitleScreenIntroAnimation>();
            intro->SetObject01(stars);
            intro->SetObject02(glow);
            intro->SetObject03(skyline);
            intro->SetLogo(logo);
            intro->SetUI(buttons);

            // The button, selector and intro setters only store references; labels and
            // subscriptions wait for TitleScreenView::InitializeAsync, and the links between
            // buttons for SetContinueButtonInteractable.
            auto* view = root.AddComponent<TitleScreenView>();
            view->SetCanvasGroup(group);
            view->SetNewGameButton(newGame);
            view->SetContinueButton(cont);
            view->SetSettingsButton(settings);
            view->SetStaffButton(staff);
            view->SetLanguageSelect(languageSelect);
            view->SetIntroAnimation(intro);
        });
}

}  // namespace game
