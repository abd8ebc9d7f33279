/*
 * Registers a builder that assembles the main HUD under a given root and hands its parts to the
 * views. The root view is added first, and each section then creates its objects, gives them to a
 * view of its own where it has one, and passes the result to the root view. Sections are cards
 * hung from the top corners and a row of buttons along the bottom, placed by fixed offsets that
 * depend on each other's sizes. The builder sets starting looks and fixed labels; live values are
 * left to the views.
 */
#include "UIParts/MainMenuPanel/MainMenuPanelTemplate.h"

#include <array>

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
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/Calendar/CalendarView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "UIParts/MainMenuPanel/RuviCameraView.h"
#include "UIParts/MainMenuPanel/StreamingPowerView.h"
#include "UIParts/MainMenuPanel/TrendView.h"
#include "UIParts/MainMenuPanel/TimeStatusRadioButtonView.h"
#include "UIParts/Common/GaugeView.h"
#include "Platform/UI/Slider.h"

namespace game {

using platform::Color;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;
using platform::Vector2;

namespace {

// Anchor points as fractions of the parent, with y growing upwards. Anything hung from the top
// therefore has a negative y offset, and a larger distance below zero means further down.
constexpr Vector2 TopLeft{0.0f, 1.0f};
constexpr Vector2 TopRight{1.0f, 1.0f};
constexpr Vector2 Bottom{0.5f, 0.0f};
constexpr float Margin = 24.0f;


// Adds a small caption with the value's text below it and returns only the value, since the
// caption is written once by this helper. The caption covers 8 to 32 units below the card's top
// and the value 32 to 68, so the two meet without overlapping.
platform::Text* Value(platform::GameObject* card, const std::string& name, const std::string& label, float x,
                      float width, Color color) {
    HudStyle::Label(card, name + "Label", 18.0f, PanelStyle::MutedText, TopLeft, {x, -8.0f}, {width, 24.0f},
                    TextAnchor::UpperLeft)
        ->SetText(label);
    platform::Text* value =
        HudStyle::Label(card, name, 30.0f, color, TopLeft, {x, -32.0f}, {width, 36.0f}, TextAnchor::UpperLeft);
    value->SetBold(true);
    return value;
}

// Builds a menu button inside a fixed-size slot. The row arranges the slots, and the button
// stretches over its own slot, so the button's rectangle is never placed by the row directly.
CustomButtonView* MenuButton(platform::GameObject* row, const std::string& name, const std::string& label,
                             PanelStyle::ButtonRole role, Vector2 size) {
    platform::GameObject* slot = UIFactory::CreateRect(row, name + "Slot");
    UILayout::FixedSize(*slot, size);
    CustomButtonView* button = PanelStyle::MakeButton(slot, name, role, {0, 0}, size);
    UILayout::Fill(button->GetGameObject());
    button->SetText(label);
    // A small pink dot at the upper-right corner: something new waits behind the button.
    platform::Image* badge = UIFactory::CreateImage(&button->GetGameObject(), "Badge", {}, PanelStyle::Accent);
    UIFactory::Rect(badge->GetGameObject()).Place({1.0f, 1.0f}, {-6.0f, -6.0f}, {18.0f, 18.0f});
    // The badge lies over the button's corner, so it must let the pointer through or that corner
    // would stop responding to clicks.
    badge->SetRaycastTarget(false);
    button->SetNotificationBadge(&badge->GetGameObject());
    // Starts hidden; the button was given the object just above, so it can be turned on later.
    badge->GetGameObject().SetActive(false);
    return button;
}

// A gauge's fill driven by a slider that the player never reaches: it only shows a value.
platform::Slider* MakeGaugeSlider(platform::GameObject* track, const std::string& name, Color colour,
                                  platform::Image*& fill) {
    // Returns the slider and hands back the fill image through `fill`, because a gauge needs both:
    // the slider for the value and the image for the colour. Whatever `fill` held before is
    // overwritten. The body stretches over the track, so the track's size alone decides the
    // gauge's size.
    platform::GameObject* body = UIFactory::CreateRect(track, name + "Slider");
    UILayout::Fill(*body);
    auto* slider = body->AddComponent<platform::Slider>();
    slider->SetInteractable(false);
    slider->SetNavigationMode(platform::Navigation::Mode::None);
    fill = UIFactory::CreateImage(body, name + "Fill", {}, colour);
    fill->SetRaycastTarget(false);
    slider->SetFillRect(&UIFactory::Rect(fill->GetGameObject()));
    return slider;
}

}  // namespace

void MainMenuPanelTemplate::Register() {
    // The builder captures nothing, so all it depends on is the root it is given and static data.
    // Localized labels are looked up while it runs, not at registration.
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::MainMenu), std::string(PanelNames::MainMenu),
        [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // Added before any section is built, because each section below registers its parts
            // with it as soon as they are ready.
            auto* view = root.AddComponent<MainMenuPanelView>();
            view->SetCanvasGroup(group);

            // Dims the world while the menu has the pad's focus.
            platform::Image* overlay = PanelStyle::MakeFill(&root, "MenuActiveOverlay", {0.02f, 0.03f, 0.08f, 0.0f});
            // The overlay covers the whole screen and starts fully transparent. Without this it
            // would still swallow clicks meant for the world, even while invisible. It is created
            // before the cards, so it dims what is behind them and not the cards themselves.
            overlay->SetRaycastTarget(false);
            view->SetMenuActiveOverlay(overlay);

            // Holdings.
            platform::GameObject* status = HudStyle::Card(&root, "BaseStatus", TopLeft, {Margin, -Margin}, {500.0f, 84.0f});
            // The columns run from 18 to 238, 246 to 386 and 394 to 490 on a card 500 wide,
            // leaving gaps of 8. Money is a 64-bit amount and gets the widest one. Widening a
            // column means moving those to its right.
            platform::Text* money = Value(status, "Money", LocalizationHelper::UiText("資金"), 18.0f, 220.0f, HudStyle::Gold);
            platform::Text* fans = Value(status, "Fans", LocalizationHelper::UiText("ファン"), 246.0f, 140.0f, PanelStyle::TitleText);
            platform::Text* power = Value(status, "Power", LocalizationHelper::UiText("パワー"), 394.0f, 96.0f, PanelStyle::TitleText);
            view->SetStatusTexts(money, fans, power);

            // The camera window: her picture, a bubble and the mental gauge.
            platform::GameObject* camera =
                HudStyle::Card(&root, "RuviCamera", TopLeft, {Margin, -Margin - 96.0f}, {360.0f, 300.0f});
            // The card starts 120 units from the top, 12 below the holdings card, which ends at 24
            // + 84 = 108. A taller holdings card needs the 96 in this offset raised too.
            auto* cameraView = camera->AddComponent<RuviCameraView>();
            platform::Image* picture = UIFactory::CreateImage(camera, "RuviRawImage", "UI/RuviCamera/Ruvi", {0.20f, 0.23f, 0.40f, 1});
            UIFactory::Rect(picture->GetGameObject()).Place(TopLeft, {12.0f, -12.0f}, {336.0f, 184.0f});
            picture->SetRaycastTarget(false);
            // Created after the picture so that it is drawn over it. The picture ends 196 units
            // down and the bubble covers 150 to 206, so it overlaps the picture's lower edge and
            // hangs 10 units below it.
            platform::Image* bubble = UIFactory::CreateImage(camera, "Fukidashi", {}, {1, 1, 1, 0.95f});
            UIFactory::Rect(bubble->GetGameObject()).Place(TopLeft, {12.0f, -150.0f}, {336.0f, 56.0f});
            bubble->SetRaycastTarget(false);
            platform::Text* bubbleText = PanelStyle::MakeText(&bubble->GetGameObject(), "SerifText", 20.0f,
                                                              PanelStyle::Screen, TextAnchor::MiddleCenter);
            UILayout::Fill(bubbleText->GetGameObject(), {10, 10, 4, 4});
            // Long lines first shrink, down to size 14, and only what still does not fit is cut
            // with an ellipsis.
            bubbleText->SetBestFit(true, 14.0f);
            bubbleText->SetEllipsis(true);
            HudStyle::Label(camera, "MentalLabel", 18.0f, PanelStyle::MutedText, TopLeft, {16.0f, -214.0f}, {100.0f, 24.0f},
                            TextAnchor::MiddleLeft)
                ->SetText(LocalizationHelper::UiText("メンタル"));
            platform::Image* track = UIFactory::CreateImage(camera, "MentalTrack", {}, {0.12f, 0.13f, 0.25f, 1});
            UIFactory::Rect(track->GetGameObject()).Place(TopLeft, {16.0f, -244.0f}, {328.0f, 18.0f});
            // Set by MakeGaugeSlider through its reference parameter, then given to the gauge
            // together with the slider.
            platform::Image* fill = nullptr;
            platform::Slider* mentalSlider = MakeGaugeSlider(&track->GetGameObject(), "Mental", {0.3f, 0.8f, 0.3f, 1}, fill);
            // The value sits in a group of its own: the gauge floats its change text off the group's
            // right edge, which keeps it in the window's free space to the right.
            platform::GameObject* mentalValueGroup = UIFactory::CreateRect(camera, "MentalValueGroup");
            UIFactory::Rect(*mentalValueGroup).Place(TopLeft, {120.0f, -212.0f}, {96.0f, 28.0f});
            platform::Text* mentalValue = PanelStyle::MakeText(mentalValueGroup, "MentalValue", 20.0f, PanelStyle::TitleText,
                                                               TextAnchor::MiddleRight);
            UILayout::Fill(mentalValue->GetGameObject());
            mentalValue->FitOneLine(PanelStyle::Metrics().minFontSize);
            mentalValue->SetRaycastTarget(false);
            // Track, fill and value share this one parent, so the whole progress gauge can be
            // shown or hidden by switching a single object. It takes 268 to 288 of the card's 300
            // units, just below the mental track, which ends at 262.
            platform::GameObject* progress = UIFactory::CreateRect(camera, "Progress");
            UIFactory::Rect(*progress).Place(TopLeft, {16.0f, -268.0f}, {328.0f, 20.0f});
            platform::Image* progressTrack = UIFactory::CreateImage(progress, "ProgressTrack", {}, {0.12f, 0.13f, 0.25f, 1});
            UILayout::Fill(progressTrack->GetGameObject());
            platform::Image* progressFill = nullptr;
            platform::Slider* progressSlider =
                MakeGaugeSlider(&progressTrack->GetGameObject(), "Progress", PanelStyle::Accent, progressFill);
            platform::Text* progressValue = PanelStyle::MakeText(progress, "ProgressValue", 16.0f, PanelStyle::TitleText,
                                                                 TextAnchor::MiddleCenter);
            UILayout::Fill(progressValue->GetGameObject());
            cameraView->SetBubble(&bubble->GetGameObject(), bubbleText);
            auto* mentalGauge = camera->AddComponent<GaugeView>();
            mentalGauge->SetParts(mentalSlider, mentalValue, fill, nullptr);
            auto* progressGauge = progress->AddComponent<GaugeView>();
            progressGauge->SetParts(progressSlider, progressValue, progressFill, nullptr);
            // The progress object is passed along with its gauge, which gives the camera view the
            // means to show it again after it is switched off below.
            cameraView->SetGauges(mentalGauge, progressGauge, progress);
            // Hidden only once everything is wired. The progress gauge component sits on this
            // object and goes inactive with it, while the mental gauge sits on the camera card and
            // stays active.
            progress->SetActive(false);
            view->SetRuviCameraView(cameraView);

            // Calendar, play/pause and trend.
            platform::GameObject* calendar =
                HudStyle::Card(&root, "Calendar", TopRight, {-Margin, -Margin}, {420.0f, 132.0f});
            auto* calendarView = calendar->AddComponent<CalendarView>();
            platform::Text* monthWeek = HudStyle::Label(calendar, "MonthWeek", 30.0f, PanelStyle::TitleText, TopLeft,
                                                        {86.0f, -12.0f}, {200.0f, 40.0f}, TextAnchor::MiddleLeft);
            monthWeek->SetBold(true);
            // Lets markup inside the month and week string take effect instead of being shown as
            // plain characters.
            monthWeek->SetRichText(true);
            platform::Text* year = HudStyle::Label(calendar, "Year", 20.0f, PanelStyle::MutedText, TopLeft, {86.0f, -52.0f},
                                                   {200.0f, 26.0f}, TextAnchor::MiddleLeft);
            platform::GameObject* moon = UIFactory::CreateRect(calendar, "Moon");
            UIFactory::Rect(*moon).Place(TopLeft, {14.0f, -12.0f}, {62.0f, 62.0f});
            // One group over all the phase images, so the moon's opacity can be changed as a whole
            // without touching each image.
            auto* moonGroup = moon->AddComponent<platform::CanvasGroup>();
            std::array<platform::GameObject*, CalendarView::MoonPhaseCount> phases{};
            // The phase images are stacked in the same square and all left active here; the
            // calendar view receives the array to pick from. Object names start at MoonPhase2
            // while the array and the address table start at 0, so index 0 is MoonPhase2.
            for (int i = 0; i < CalendarView::MoonPhaseCount; ++i) {
                platform::Image* phase = UIFactory::CreateImage(moon, "MoonPhase" + std::to_string(i + 2),
                                                                CalendarView::MoonImageAddresses[static_cast<std::size_t>(i)],
                                                                {1.0f, 0.93f, 0.70f, 1});
                UILayout::Fill(phase->GetGameObject());
                phase->SetRaycastTarget(false);
                phases[static_cast<std::size_t>(i)] = &phase->GetGameObject();
            }
            calendarView->SetMonthWeekText(monthWeek);
            calendarView->SetYearText(year);
            calendarView->SetMoonPhases(phases);
            calendarView->SetMoonCanvasGroup(moonGroup);
            view->SetCalendarView(calendarView);

            CustomButtonView* time = PanelStyle::MakeButton(calendar, "TimeStatusButton", PanelStyle::ButtonRole::Secondary,
                                                            {0, 0}, {112.0f, 56.0f});
            // Replaces the position given to MakeButton, pinning the button to the card's
            // upper-right corner. It covers 294 to 406 across, which clears the month text ending
            // at 286, and it ends 70 units down, above the trend row at 84.
            UIFactory::Rect(time->GetGameObject()).Place(TopRight, {-14.0f, -14.0f}, {112.0f, 56.0f});
            time->SetText("");
            platform::Text* play = PanelStyle::MakeText(&time->GetGameObject(), "PlayIcon", 28.0f, PanelStyle::TitleText,
                                                        TextAnchor::MiddleCenter);
            // Both icons belong to a single button and are not clickable on their own. Their
            // anchors are fractions of its width of 112, about 31 units from the left for play and
            // 81 for pause.
            UIFactory::Rect(play->GetGameObject()).Place({0.28f, 0.5f}, {0, 0}, {44.0f, 44.0f});
            play->SetText("▶");
            platform::Text* pause = PanelStyle::MakeText(&time->GetGameObject(), "PauseIcon", 26.0f, PanelStyle::TitleText,
                                                         TextAnchor::MiddleCenter);
            UIFactory::Rect(pause->GetGameObject()).Place({0.72f, 0.5f}, {0, 0}, {44.0f, 44.0f});
            pause->SetText("❚❚");
            view->SetButton(MainMenuPanelView::Button::TimeStatus, time);
            // A soft highlight behind the lit icon.
            const auto highlight = [&](platform::Text* icon, const char* name) {
                platform::Image* glow = UIFactory::CreateImage(&time->GetGameObject(), name, {}, {1.0f, 0.851f, 0.353f, 0.18f});
                const platform::RectTransform& iconRect = UIFactory::Rect(icon->GetGameObject());
                // Takes the anchor from the icon itself, so moving an icon above moves its
                // highlight as well.
                UIFactory::Rect(glow->GetGameObject()).Place(iconRect.AnchorMin(), {0, 0}, {48.0f, 44.0f});
                glow->SetRaycastTarget(false);
                // First among the siblings means drawn first, behind both icons. The second
                // highlight pushes the first to index 1, which is still below the icons because
                // those already exist.
                glow->GetGameObject().SetSiblingIndex(0);
                return &glow->GetGameObject();
            };
            auto* timeControl = time->GetGameObject().AddComponent<TimeStatusRadioButtonView>();
            // C++ does not fix the order in which the two highlight calls run. That is harmless
            // here, since the highlights sit at different anchors and both end up behind the
            // icons.
            timeControl->SetParts(time, play, highlight(play, "PlayBackground"), pause, highlight(pause, "PauseBackground"));
            view->SetTimeStatusRadioButton(timeControl);

            // The trend of the week: its category, then its style as an icon and a name, over a
            // highlight that lights when a new trend is drawn.
            platform::GameObject* trendRow = UIFactory::CreateRect(calendar, "Trend");
            // Sits 8 units in from the sides of the card and covers 84 to 124 of its height of
            // 132, under the date and the time button.
            UIFactory::Rect(*trendRow).Place(TopLeft, {8.0f, -84.0f}, {404.0f, 40.0f});
            // Created first in the row so that the label, category and icon are drawn on top of
            // it.
            platform::Image* trendEffect = UIFactory::CreateImage(trendRow, "TrendChangeEffect", {}, {0.30f, 0.85f, 1.0f, 0.28f});
            UILayout::Fill(trendEffect->GetGameObject());
            trendEffect->SetRaycastTarget(false);
            // This label and the power title use named keys through MainScreenText, while the
            // holdings and status names pass Japanese text as the key to UiText. A new label has
            // to use the helper that matches its key.
            HudStyle::Label(trendRow, "TrendLabel", 18.0f, PanelStyle::MutedText, TopLeft, {8.0f, -6.0f}, {96.0f, 28.0f},
                            TextAnchor::MiddleLeft)
                ->SetText(LocalizationHelper::MainScreenText("Trend_Label"));
            platform::Text* trend = HudStyle::Label(trendRow, "TrendCategory", 22.0f, HudStyle::Cyan, TopLeft,
                                                    {104.0f, -4.0f}, {176.0f, 32.0f}, TextAnchor::MiddleLeft);
            // The category has 176 units before the icon begins at 284, so a longer translation
            // shrinks, down to size 14, instead of running into it.
            trend->SetBestFit(true, 14.0f);
            platform::Image* genreIcon = UIFactory::CreateImage(trendRow, "GenreIcon", {}, {1, 1, 1, 1});
            UIFactory::Rect(genreIcon->GetGameObject()).Place(TopLeft, {284.0f, -6.0f}, {28.0f, 28.0f});
            genreIcon->SetRaycastTarget(false);
            genreIcon->SetPreserveAspect(true);
            platform::Text* genre = HudStyle::Label(trendRow, "GenreText", 18.0f, PanelStyle::BodyText, TopLeft,
                                                    {316.0f, -4.0f}, {84.0f, 32.0f}, TextAnchor::MiddleLeft);
            genre->SetBestFit(true, 12.0f);
            auto* trendView = trendRow->AddComponent<TrendView>();
            trendView->SetParts(trend, genre, genreIcon, &trendEffect->GetGameObject());
            // The list carries no keys, so position alone tells the styles apart. The order is
            // Planning, Gameplay, Talk, Voice, which is not the order of the power rows below; do
            // not copy one onto the other.
            trendView->SetStyleSprites({"Assets/Project/UIParts/Common/Image/StatusIcon/Status_Planning_icon.png",
                                        "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Gameplay_icon.png",
                                        "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Talk_icon.png",
                                        "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Voice_icon.png"});
            // Off from the start, so the highlight does not show before a trend change; the trend
            // view already holds the object.
            trendEffect->GetGameObject().SetActive(false);
            view->SetTrendView(trendView);

            // Stream powers: base, equipment bonus and the rank icon of their sum.
            platform::GameObject* powers =
                HudStyle::Card(&root, "StreamingPower", TopRight, {-Margin, -Margin - 144.0f}, {420.0f, 210.0f});
            // The card begins 168 units down, 12 below the calendar card, which ends at 24 + 132 =
            // 156.
            HudStyle::Label(powers, "Title", 18.0f, PanelStyle::MutedText, TopLeft, {16.0f, -8.0f}, {300.0f, 26.0f},
                            TextAnchor::MiddleLeft)
                ->SetText(LocalizationHelper::MainScreenText("Power_Label"));
            auto* powerView = powers->AddComponent<StreamingPowerView>();
            // Planning, Talk, Gameplay, Voice.
            const std::array<const char*, 4> statusKeys{"企画", "トーク", "ゲーム", "ボイス"};
            for (std::size_t i = 0; i < statusKeys.size(); ++i) {
                // Rows are 42 apart and 36 high, at -40, -82, -124 and -166. The last one ends 202
                // units down on a card 210 high, so a fifth row would need a taller card.
                const float y = -40.0f - 42.0f * static_cast<float>(i);
                platform::Image* badge = UIFactory::CreateImage(powers, "RankIcon" + std::to_string(i),
                                                                StreamingPowerView::RankIconAddress(StreamingRank::E), {1, 1, 1, 1});
                UIFactory::Rect(badge->GetGameObject()).Place(TopLeft, {16.0f, y}, {36.0f, 36.0f});
                badge->SetRaycastTarget(false);
                badge->SetPreserveAspect(true);
                HudStyle::Label(powers, "Name" + std::to_string(i), 22.0f, PanelStyle::BodyText, TopLeft, {64.0f, y},
                                {140.0f, 36.0f}, TextAnchor::MiddleLeft)
                    ->SetText(LocalizationHelper::UiText(statusKeys[i]));
                // Holds just the parts that change with the power. The name label is left out
                // because its text is set once, right above.
                StreamingPowerView::Row row;
                // Right-aligned and ending at 306, while the bonus is left-aligned from 314. The
                // two numbers meet around a gap of 8 and read as a pair whatever their lengths.
                row.baseText = HudStyle::Label(powers, "Base" + std::to_string(i), 26.0f, PanelStyle::TitleText, TopLeft,
                                               {206.0f, y}, {100.0f, 36.0f}, TextAnchor::MiddleRight);
                row.baseText->SetBold(true);
                row.equipmentBonusText = HudStyle::Label(powers, "Bonus" + std::to_string(i), 22.0f, HudStyle::Cyan, TopLeft,
                                                         {314.0f, y}, {96.0f, 36.0f}, TextAnchor::MiddleLeft);
                row.equipmentBonusText->SetRichText(true);
                row.rankIcon = badge;
                // The loop index is cast straight to the row enum, so the order of statusKeys must
                // match the order of the enum's values. Otherwise a name would stand beside
                // another power's numbers.
                powerView->SetRow(static_cast<StreamingPowerView::RowIndex>(i), row);
            }
            view->SetStreamingPowerView(powerView);

            // The menu along the bottom, auto mode at its left.
            platform::GameObject* menu = UIFactory::CreateRect(&root, "MenuButtons");
            // The buttons need 150 + 5 × 168 = 990 units and their five gaps 70, so 1060 of the
            // 1120 are used and the centred row keeps 30 free on each side. One more button of 168
            // would not fit.
            UIFactory::Rect(*menu).Place(Bottom, {0.0f, Margin}, {1120.0f, 76.0f});
            UILayout::Row(*menu, 14.0f, TextAnchor::MiddleCenter);
            const Vector2 size{168.0f, 68.0f};
            CustomButtonView* autoMode = MenuButton(menu, "AutoModeButton", LocalizationHelper::MainScreenText("Menu_AutoMode"), PanelStyle::ButtonRole::Secondary, {150.0f, 68.0f});
            // A small square at the button's left edge that opens in the off colour. The view
            // receives the image itself, separately from the button, so it can recolour it.
            platform::Image* autoIcon = UIFactory::CreateImage(&autoMode->GetGameObject(), "AutoModeIcon", {}, MainMenuPanelView::AutoModeOffColor);
            UIFactory::Rect(autoIcon->GetGameObject()).Place({0.0f, 0.5f}, {12.0f, 0.0f}, {14.0f, 14.0f});
            autoIcon->SetRaycastTarget(false);
            view->SetButton(MainMenuPanelView::Button::AutoMode, autoMode);
            view->SetAutoModeIcon(autoIcon);
            // The order of these calls sets the order on screen, because the row lays out its
            // children as they were created. The enum value only tells the view which button it is
            // getting, so the two can be changed independently.
            view->SetButton(MainMenuPanelView::Button::Streaming,
                            MenuButton(menu, "StreamingButton", LocalizationHelper::MainScreenText("Menu_Streaming"), PanelStyle::ButtonRole::Primary, size));
            view->SetButton(MainMenuPanelView::Button::Building,
                            MenuButton(menu, "BuildingButton", LocalizationHelper::MainScreenText("Menu_Building"), PanelStyle::ButtonRole::Secondary, size));
            view->SetButton(MainMenuPanelView::Button::Story,
                            MenuButton(menu, "StoryButton", LocalizationHelper::MainScreenText("Menu_Story"), PanelStyle::ButtonRole::Secondary, size));
            view->SetButton(MainMenuPanelView::Button::Achievement,
                            MenuButton(menu, "AchievementButton", LocalizationHelper::MainScreenText("Menu_Achievement"), PanelStyle::ButtonRole::Secondary, size));
            view->SetButton(MainMenuPanelView::Button::SystemMenu,
                            MenuButton(menu, "SystemMenuButton", LocalizationHelper::MainScreenText("Menu_System"), PanelStyle::ButtonRole::Secondary, size));
        });
}

}  // namespace game
