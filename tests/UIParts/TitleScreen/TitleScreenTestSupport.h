/*
 * Brings the title panel up through the panel manager and lets a test stop at either of two
 * stages. Prepare loads the panel, wires its four column and staff buttons to the clicks list and
 * shows it with the intro posed but not running; Open goes on to play the intro to its end. The
 * view pointer, the intro's running state and the cancellation source are kept in the fixture, so
 * a test can act in the middle of the intro or cancel it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Localization/LocalizationService.h"
#include "Platform/Scene/GameObject.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/TitleScreen/LanguageSelect/LanguageSelect.h"
#include "UIParts/TitleScreen/TitleScreenView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {

// The title screen as the Title state brings it up: prepared hidden, Continue set from the save
// flag, the intro posed, shown, and the intro started; current settings in a game store.
class TitleScreenFixture : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        CommonPanelTemplates::RegisterAll();
        auto& localization = platform::LocalizationService::Instance();
        localization.WaitForInitialization();
        localization.SetSelectedLocale("en");
        setting = std::make_shared<Setting>(Setting::CreateDefault("1.0.0", Language::en));
        // The fixture keeps the same Setting pointer that it hands to the store, so a test can
        // change the settings after SetUp.
        GameStore::Instance()->SetStoresForTesting(nullptr, std::make_shared<SaveDataStore>(setting, nullptr), nullptr);
    }
    void TearDown() override {
        // The click handlers capture this fixture and an intro may still be running, so both are
        // ended before the base takes the panels down. SetUp renews neither the subscriptions nor
        // cts.
        subscriptions.Dispose();
        cts.Cancel();
        // The localization service is shared by the whole process, so a locale left behind would
        // reach the next test.
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        PanelViewFixture::TearDown();
    }

    TitleScreenView* Prepare(bool hasSaveData) {
        view = Await(manager->PreparePanelAsync<TitleScreenView>(std::string(PanelNames::Title),
                                                                 PanelCatalog::TemplateAddress(PanelNames::Title),
                                                                 CanvasType::Main, {}));
        // The null goes back through Open, where the test's ASSERT_NE stops it before the view is
        // used.
        if (!view) return nullptr;
        view->SetContinueButtonInteractable(hasSaveData);
        view->OnNewGameButtonClicked().Subscribe([this] { clicks.push_back("NewGame"); }).AddTo(subscriptions);
        view->OnContinueButtonClicked().Subscribe([this] { clicks.push_back("Continue"); }).AddTo(subscriptions);
        view->OnSettingsButtonClicked().Subscribe([this] { clicks.push_back("Settings"); }).AddTo(subscriptions);
        view->OnStaffButtonClicked().Subscribe([this] { clicks.push_back("Staff"); }).AddTo(subscriptions);
        // Posed before the panel is shown, so that no frame shows the finished layout ahead of the
        // intro.
        view->SetupIntroAnimation();
        Await(manager->ShowPreparedPanelAsync(std::string(PanelNames::Title), {}));
        return view;
    }
    // Up to the end of the intro, with the first selection made.
    TitleScreenView* Open(bool hasSaveData) {
        if (!Prepare(hasSaveData)) return nullptr;
        intro = Start(view->PlayIntroAnimationAsync(cts.Token()));
        // The limit of 600 frames keeps a stuck intro from hanging the run; reaching it is not
        // reported here.
        FramesUntil([&] { return intro.Done(); }, 600);
        Frame();
        return view;
    }

    platform::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
    static platform::GameObject* Of(CustomButtonView* button) { return &button->GetGameObject(); }
    platform::GameObject* LanguageButton() const { return Of(view->GetLanguageSelect()->CustomButtonView()); }

    std::shared_ptr<Setting> setting;
    TitleScreenView* view = nullptr;
    Running<bool> intro;
    platform::CancellationTokenSource cts;
    // Names in the order the clicks arrived; tests compare the whole list, so an extra click fails
    // them too.
    std::vector<std::string> clicks;
    platform::CompositeDisposable subscriptions;
};

}  // namespace game::testing
