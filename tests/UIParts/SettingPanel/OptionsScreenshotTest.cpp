#include <gtest/gtest.h>

#include "Localization/LocalizationHelper.h"

#include "GameFlow/SubPanelHandlers/KeyConfigPanelHandler.h"
#include "support/UITestSupport.h"
#include "GameFlow/SubPanelHandlers/SavePanelHandler.h"
#include "GameFlow/SubPanelHandlers/SettingPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StaffPanelHandler.h"
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Storage/PreferenceStore.h"
#include "Platform/UI/UIRenderer.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/RadioButton.h"
#include "UIParts/SavePanel/SavePanelView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigModel.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelTemplate.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigPanelView.h"
#include "UIParts/SettingPanel/OptionsTestSupport.h"
#include "UIParts/SettingPanel/SettingPanelView.h"
#include "UIParts/SettingPanel/SliderView.h"
#include "UIParts/SettingPanel/KeyConfig/KeyConfigItemView.h"
#include "UIParts/StaffPanel/StaffPanelView.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"

namespace game::testing {
namespace {

// Each option screen drawn by the software renderer in every language, and every text it
// shows checked: drawn inside the screen, inside its card, and never cut.
class OptionsScreenshotTest : public OptionsFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        UseLanguage(GetParam());
        // The player's own choice too, which the dates of the save slots read, not only the locale.
        for (Language language : {Language::ja, Language::en, Language::zh_CN, Language::zh_TW, Language::ko})
            if (InitializeStateHandler::GetCultureInfo(language) == GetParam()) store->Setting()->SetLanguage(language);
        platform::PreferenceStore::Instance().DeleteKey(KeyConfigModel::PreferenceKey);
    }
    void TearDown() override {
        shots.Close();
        running.reset();
        TransitionService::ResetInstance();
        GameBGMManager::ResetInstance();
        OptionsFixture::TearDown();
    }
    template <typename Handler, typename View>
    View* Show(std::unique_ptr<Handler> handler, std::string_view panel) {
        Handler* h = handler.get();
        showing = Start(h->ShowAsync({}));
        running = std::shared_ptr<ISubPanelHandler>(std::move(handler));
        View* view = WaitForPanel<View>(panel);
        Frames(10);
        return view;
    }
    platform::ImagePixels Snapshot(const char* screen) {
        return shots.Take(std::string(screen) + "_" + GetParam() + ".png");
    }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    static void CollectTexts(platform::GameObject& object, std::vector<platform::Text*>& out) {
        if (!object.ActiveSelf()) return;
        if (auto* text = object.GetComponent<platform::Text>(); text && !text->GetText().empty()) out.push_back(text);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) CollectTexts(*object.Child(i), out);
    }
    // Every shown text: laid out without a cut, drawn with ink inside its box, inside `within`.
    void ExpectTextsFit(const platform::ImagePixels& shot, platform::GameObject& root, const platform::RectF& within,
                        std::size_t atLeast) {
        std::vector<platform::Text*> texts;
        CollectTexts(root, texts);
        EXPECT_GE(texts.size(), atLeast);
        for (platform::Text* text : texts) {
            SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
            const platform::RectF box = RectOf(text->GetGameObject());
            EXPECT_FALSE(text->IsCut());
            for (const auto& line : text->Layout().lines) EXPECT_FALSE(line.ellipsis);
            EXPECT_GE(box.x, within.x - 0.5f);
            EXPECT_LE(box.x + box.width, within.x + within.width + 0.5f);
            // One thin mark (a pad's "−") inks less than a word.
            const int least = text->GetText().size() <= 3 ? 8 : 20;
            EXPECT_GT(Pixels::Count(shot, box, Pixels::Ink(text->GetColor(), 0.15f)), least);
        }
    }
    void ExpectKeyConfigDrawn(KeyConfigPanelView* view, const char* screen, std::size_t texts);
    platform::RectF CardOf(platform::Component& view) {
        return RectOf(*view.GetGameObject().FindChild("CardEdge")->FindChild("Card"));
    }

    UIScreenshots shots;
    std::shared_ptr<ISubPanelHandler> running;
    Running<bool> showing;
};

TEST_P(OptionsScreenshotTest, SettingsScreen) {
    auto* view = Show<SettingPanelHandler, SettingPanelView>(std::make_unique<SettingPanelHandler>(CanvasType::PopUp, store.get()),
                                                             PanelNames::Setting);
    ASSERT_NE(view, nullptr);
    const platform::ImagePixels shot = Snapshot("SettingPanel");
    const platform::RectF card = CardOf(*view);
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, card.x + 8, card.y + card.height / 2), PanelStyle::Surface));
    ExpectTextsFit(shot, view->GetGameObject(), card, 25);
    // The pad's starting place shows as such.
    EXPECT_TRUE(view->SpeedNormalRadio()->IsHoverShown());
    // The master slider is full: its fill runs in the accent colour to the right end.
    const platform::RectF track = RectOf(*FindDeep(view->VolumeSlider(SettingPanelView::Volume::Master)->GetGameObject(), "Track"));
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, track.x + track.width - 30, track.y + track.height / 2), PanelStyle::Accent, 0.05f));
}

TEST_P(OptionsScreenshotTest, SaveScreen) {
    SaveSlot(2, 95, 480000, 15200);
    auto* view = Show<SavePanelHandler, SavePanelView>(std::make_unique<SavePanelHandler>(store.get()), PanelNames::Save);
    ASSERT_NE(view, nullptr);
    const platform::ImagePixels shot = Snapshot("SavePanel");
    const platform::RectF card = CardOf(*view);
    ExpectTextsFit(shot, view->GetGameObject(), card, 12);
    // Every slot can be chosen: none shows the disabled look.
    for (int b = 0; b < 5; ++b) EXPECT_TRUE(Interactable(view->SlotButton(b)));
}

TEST_P(OptionsScreenshotTest, SystemMenu) {
    auto* view = Show<SystemMenuPanelHandler, SystemMenuPanelView>(std::make_unique<SystemMenuPanelHandler>(),
                                                                   PanelNames::SystemMenu);
    ASSERT_NE(view, nullptr);
    const platform::ImagePixels shot = Snapshot("SystemMenuPanel");
    const platform::RectF card = CardOf(*view);
    ExpectTextsFit(shot, view->GetGameObject(), card, 4);
    // The entries stack inside the card, Save above Settings above Return to title.
    const float save = RectOf(view->SaveButton()->GetGameObject()).y;
    const float settings = RectOf(view->SettingsButton()->GetGameObject()).y;
    const platform::RectF back = RectOf(view->ReturnToTitleButton()->GetGameObject());
    EXPECT_LT(save, settings);
    EXPECT_LT(settings, back.y);
    EXPECT_LE(back.y + back.height, card.y + card.height);
}

TEST_P(OptionsScreenshotTest, KeyConfigurationForTheKeyboardAndForThePad) {
    auto* view = Show<KeyConfigPanelHandler, KeyConfigPanelView>(std::make_unique<KeyConfigPanelHandler>(),
                                                                 KeyConfigPanelTemplate::PanelName);
    ASSERT_NE(view, nullptr);
    ExpectKeyConfigDrawn(view, "KeyConfigPanel", 20);
    // The pad's list is the longest.
    auto& pad = platform::InputSystem::Instance().AddDevice<platform::Gamepad>("Pad", platform::GamepadFamily::XInput);
    pad.QueueButton(platform::GamepadButton::DpadDown, true);
    Frame();
    pad.QueueButton(platform::GamepadButton::DpadDown, false);
    Frames(4);
    ASSERT_GT(view->Rows().size(), 20u);
    ExpectKeyConfigDrawn(view, "KeyConfigPanelGamepad", 50);
    // After a rebind: the list's d-pad row asked for a key and given one arm of the d-pad keeps the
    // whole d-pad, and reads it in the player's language.
    const auto rowOf = [&](const char* action, const char* path) -> KeyConfigItemView* {
        for (const auto& ref : view->Rows())
            if (KeyConfigItemView* row = ref.Get();
                row && row->GetBindingInfo()->OriginalPath == path && row->GetBindingInfo()->ActionName == action)
                return row;
        return nullptr;
    };
    KeyConfigModel* model = static_cast<KeyConfigPanelHandler*>(running.get())->Model();
    const auto rebind = [&](platform::Gamepad& on, const char* action, const char* path, platform::GamepadButton button) {
        ASSERT_NE(rowOf(action, path), nullptr) << action;
        // The row asked is the one selected, as when the player confirms it.
        events->SetSelectedGameObject(&rowOf(action, path)->GetGameObject());
        model->StartRebind(*rowOf(action, path)->GetBindingInfo());
        Frames(2);
        on.QueueButton(button, true);
        Frame();
        on.QueueButton(button, false);
        Frames(12);
        ASSERT_FALSE(view->RebindDialog()->ActiveSelf());
    };
    rebind(pad, "Navigate", "<Gamepad>/dpad", platform::GamepadButton::DpadUp);
    ASSERT_NE(rowOf("Navigate", "<Gamepad>/dpad"), nullptr);  // the list is built anew around the rebound row
    EXPECT_EQ(rowOf("Navigate", "<Gamepad>/dpad")->BindingText()->GetText(), LocalizationHelper::UiText("十字キー"));
    // Each make of pad in hand, after the row all pads share for the handy button took the south
    // button: the rows read that pad's own buttons.
    struct Family {
        platform::GamepadFamily family;
        const char* screen;
        const char* south;
    } families[] = {{platform::GamepadFamily::XInput, "KeyConfigPanelGamepadRebound", "A"},
                    {platform::GamepadFamily::DualShock, "KeyConfigPanelPlayStationRebound", "×"},
                    {platform::GamepadFamily::NPad, "KeyConfigPanelSwitchRebound", "B"}};
    for (const Family& f : families) {
        SCOPED_TRACE(f.screen);
        auto& held = platform::InputSystem::Instance().AddDevice<platform::Gamepad>(f.screen, f.family);
        held.QueueButton(platform::GamepadButton::DpadDown, true);
        Frame();
        held.QueueButton(platform::GamepadButton::DpadDown, false);
        Frames(4);
        rebind(held, "Convenience", "<Gamepad>/buttonNorth", platform::GamepadButton::South);
        EXPECT_EQ(rowOf("Convenience", "<Gamepad>/buttonNorth")->BindingText()->GetText(), f.south);
        ExpectKeyConfigDrawn(view, f.screen, 50);
        model->ResetToDefaults();
        Frames(2);
    }
    platform::PreferenceStore::Instance().DeleteKey(KeyConfigModel::PreferenceKey);
}

void OptionsScreenshotTest::ExpectKeyConfigDrawn(KeyConfigPanelView* view, const char* screen, std::size_t texts) {
    const platform::ImagePixels shot = Snapshot(screen);
    const platform::RectF card = CardOf(*view);
    ExpectTextsFit(shot, view->GetGameObject(), card, texts);
    // The rows stay inside the card, above the reset button.
    const platform::RectF reset = RectOf(view->ResetAllButton()->GetGameObject());
    for (const auto& ref : view->Rows()) {
        const platform::RectF row = RectOf(ref.Get()->GetGameObject());
        EXPECT_GE(row.x, card.x);
        EXPECT_LE(row.x + row.width, card.x + card.width);
        EXPECT_LT(row.y + row.height, reset.y);
    }
}

// The roll at its start, its middle and its end.
TEST_P(OptionsScreenshotTest, StaffRoll) {
    // The credits are measured when the roll starts: with the fonts they are drawn in, as in the game.
    Snapshot("StaffPanel_Before");
    auto* view = Show<StaffPanelHandler, StaffPanelView>(std::make_unique<StaffPanelHandler>(), PanelNames::Staff);
    ASSERT_NE(view, nullptr);
    platform::Text* credits = FindDeep(view->GetGameObject(), "CreditsText")->GetComponent<platform::Text>();
    const platform::RectF upper{0, 120, 1600, 480};  // below the close button

    Frames(100, 0.1f);  // 10 s in: the title has come in from below, the rest follows
    const platform::ImagePixels start = Snapshot("StaffPanel_Start");
    platform::RectF box = RectOf(credits->GetGameObject());
    EXPECT_GT(box.y, 600.0f);
    EXPECT_LT(box.y, 900.0f);
    EXPECT_GT(Pixels::CountLight(start, {box.x, box.y, box.width, 900.0f - box.y}), 100);
    EXPECT_EQ(Pixels::CountLight(start, upper), 0);

    Frames(350, 0.1f);  // 45 s in: the credits fill the screen
    const platform::ImagePixels shot = Snapshot("StaffPanel");
    // The background has turned from white to the title's colour.
    EXPECT_TRUE(Pixels::Near(Pixels::At(shot, 40, 450), PanelStyle::Screen, 0.02f));
    box = RectOf(credits->GetGameObject());
    EXPECT_GT(box.height, 800.0f);
    const platform::RectF onScreen{box.x, std::max(box.y, 0.0f), box.width, std::min(box.y + box.height, 900.0f) - std::max(box.y, 0.0f)};
    EXPECT_GT(Pixels::CountLight(shot, onScreen), 400);
    EXPECT_FALSE(credits->IsCut());

    Frames(460, 0.1f);  // 91 s in: the credits have gone and the thanks are held
    const platform::ImagePixels end = Snapshot("StaffPanel_End");
    box = RectOf(credits->GetGameObject());
    EXPECT_LT(box.y + box.height, 0.0f);
    platform::Text* thanks = FindDeep(view->GetGameObject(), "ThankYouText")->GetComponent<platform::Text>();
    EXPECT_EQ(thanks->GetText(), StaffPanelView::ThankYouText());
    const platform::RectF thanksBox = RectOf(thanks->GetGameObject());
    EXPECT_GT(Pixels::CountLight(end, thanksBox), 200);
    EXPECT_EQ(Pixels::CountLight(end, {0, 120, 1600, thanksBox.y - 120}), 0);
    EXPECT_FALSE(thanks->IsCut());
}

INSTANTIATE_TEST_SUITE_P(Languages, OptionsScreenshotTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
