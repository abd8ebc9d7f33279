/*
 * Puts the load screen on top of save files written to a fresh test folder, so a test exercises
 * the chain from SaveFileService through repository and store to presenter and view. A test first
 * writes slots through the store, then calls Open(), which creates the presenter and returns its
 * view. Slot numbers the presenter hands on collect in a vector the test can read. The remaining
 * helpers look up objects by name in the view's tree or follow the confirm dialog through the
 * panel manager.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Bootstrap/GameSingletons.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"
#include "UIParts/LoadPanel/LoadPanelPresenter.h"
#include "UIParts/LoadPanel/LoadPanelView.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"
#include "support/Game/GameTestFixture.h"
#include "support/Game/PanelViewTestSupport.h"
#include "support/TestFolder.h"

namespace game::testing {

// The load screen over real save files in a folder of the test's own: slots are written as the
// game writes them, and the presenter reports the slot it hands on.
class LoadPanelFixture : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        InstallGameServices();
        CommonPanelTemplates::RegisterAll();
        platform::LocalizationService::Instance().WaitForInitialization();
        UseLanguage("en");
        // Builds from the bottom up: the repository takes a reference to this service and the
        // store takes the repository. writeMode is read here, so setting it later has no effect on
        // this service.
        files = std::make_unique<platform::SaveFileService>(test::FreshTestFolder(), writeMode);
        statics = data.Build();
        repository = std::make_shared<SaveDataRepository>(statics, *files, SavedAt, [] { return Language::en; });
        store = std::make_shared<SaveDataStore>(repository);
    }
    // Releases in the reverse order of SetUp, because the presenter holds a raw pointer to the
    // store and the repository was given a reference to the file service. The locale lives in a
    // singleton that outlasts the test, so it is set explicitly at the end.
    void TearDown() override {
        presenter.reset();
        store.reset();
        repository.reset();
        files.reset();
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        PanelViewFixture::TearDown();
    }
    void UseLanguage(const char* locale) {
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
    }
    // A fixed clock for the repository, so dates don't depend on the day of the run. tm counts
    // years from 1900 and months from 0, so this is 7 March 2026, 14:05:09.
    static std::tm SavedAt() {
        std::tm t{};
        t.tm_year = 2026 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 7;
        t.tm_hour = 14;
        t.tm_min = 5;
        t.tm_sec = 9;
        return t;
    }
    // A slot holding the current game, with the summary the game writes beside it.
    void SaveSlot(int slot, std::int32_t dateCount = 30, std::int64_t money = 12345, std::int32_t fans = 678) {
        // Each slot gets the same current game; dateCount, money and fans go only into the
        // summary.
        store->SaveGameStorage(slot, store->CurrentGameStorage());
        store->SaveSaveDisplayData(slot, store->CreateDisplaySaveData(slot, dateCount, false, false, money, fans));
    }
    // A slot stamped with a stored save date ("2026/12/29 12:59:59", the form the save layer writes).
    void SaveSlotAt(int slot, const std::string& saveDate, std::int32_t dateCount = 30, std::int64_t money = 12345,
                    std::int32_t fans = 678) {
        store->SaveGameStorage(slot, store->CurrentGameStorage());
        // The summary takes its date text from the caller instead of going through the store's
        // CreateDisplaySaveData.
        store->SaveSaveDisplayData(slot, SaveDisplay(slot, dateCount, false, false, saveDate, money, fans));
    }
    static std::string SummaryFile(int slot) {
        // The fixed part takes 32 characters, so a sign, any int's digits and the terminator fit.
        // Slot 4 gives a name ending in "SaveDisplay04".
        char name[64];
        // Two digits after the sign: -1 is "-01".
        std::snprintf(name, sizeof name, "SaveData/SaveDisplay/SaveDisplay%s%02d", slot < 0 ? "-" : "", slot < 0 ? -slot : slot);
        return name;
    }
    // A summary whose stored text is no summary at all.
    void DamageSummary(int slot) { files->Save("SaveDisplay", "GZIP:this is not base64 at all!", SummaryFile(slot)); }

    // Opens the screen and waits for its fade-in.
    LoadPanelView* Open() {
        presenter = std::make_unique<LoadPanelPresenter>([this](std::int32_t slot) { continued.push_back(slot); }, store.get());
        showing = Start(presenter->ShowAsync({}));
        // The view and its group may not exist in the first frames, hence the null checks before
        // Alpha(). The wait's result isn't checked here, so callers should test the returned view
        // for null.
        FramesUntil([&] { return presenter->View() && presenter->View()->Group() && presenter->View()->Group()->Alpha() >= 1.0f; }, 120);
        Frames(2);
        // Drops what opening the screen recorded, leaving only what the test itself causes.
        played->clear();
        return presenter->View();
    }
    ConfirmPanelView* Dialog() const {
        const PanelInfo* info = manager->GetPanelInfo(PanelNames::Confirm);
        return info ? dynamic_cast<ConfirmPanelView*>(info->LiveView()) : nullptr;
    }
    // Looks the dialog up again after the extra frames rather than keeping an earlier pointer; the
    // result is null if none is live.
    ConfirmPanelView* WaitForDialog() {
        FramesUntil([&] { return Dialog() != nullptr; }, 120);
        Frames(20);
        return Dialog();
    }
    // Depth first, starting with the root itself: with duplicate names, the first in child order
    // wins. Active state isn't checked, so hidden objects are found too.
    static platform::GameObject* FindDeep(platform::GameObject& root, const std::string& name) {
        if (root.Name() == name) return &root;
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            if (auto* found = FindDeep(*root.Child(i), name)) return found;
        return nullptr;
    }
    static std::string FindText(platform::Component& root, const std::string& name) {
        platform::GameObject* object = FindDeep(root.GetGameObject(), name);
        return object ? object->GetComponent<platform::Text>()->GetText() : std::string("<none>");
    }
    platform::GameObject* Selected() const { return events->CurrentSelectedGameObject(); }
    // False also covers a missing button, so a test expecting false may want to check for null
    // separately.
    static bool Interactable(CustomButtonView* button) {
        return button && button->GetCustomButton() && button->GetCustomButton()->IsInteractable();
    }
    static std::string NumberOf(CustomButtonView* button) {
        return button->GetGameObject().FindChild("SlotNumber")->GetComponent<platform::Text>()->GetText();
    }
    // Checks both states, so a button showing both at once, or neither, doesn't count as showing
    // data.
    static bool ShowsData(CustomButtonView* button) {
        return button->GetGameObject().FindChild("DataState")->ActiveSelf() &&
               !button->GetGameObject().FindChild("EmptyState")->ActiveSelf();
    }

    // SetUp builds statics from this, so a derived fixture changes it before calling SetUp.
    TestMasterData data;
    // The process's (inline) unless a fixture asks for the game's own writer before SetUp.
    std::optional<platform::SaveFileService::WriteMode> writeMode;
    std::unique_ptr<platform::SaveFileService> files;
    std::shared_ptr<SaveDataRepository> repository;
    std::shared_ptr<StaticDataStore> statics;
    std::shared_ptr<SaveDataStore> store;
    std::unique_ptr<LoadPanelPresenter> presenter;
    Running<bool> showing;
    // Filled by the presenter's callback in call order, repeats included; Open() doesn't clear it.
    std::vector<std::int32_t> continued;
};

}  // namespace game::testing
