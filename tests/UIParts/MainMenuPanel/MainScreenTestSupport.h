/*
 * Drives the main screen through the real flow manager and lets a test watch and steer what it
 * opens. The fixture sets up the singletons, the stores with a new game, and the registered
 * states; a test then calls Enter, and after that reaches the menu, its buttons and the frame
 * through the handler. Sub-panels can be swapped for fakes in the registry. A fake and the test
 * share one record, through which the test sees the calls and decides when the panel closes.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "Bootstrap/GameSingletons.h"
#include "GameFlow/CalendarModel.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/StateHandlers/MainStateHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "support/Game/GameTestFixture.h"
#include "support/Game/PanelViewTestSupport.h"
#include "support/TestFolder.h"

namespace game::testing {

// A sub-panel the test closes by hand, or that fails as soon as it is shown.
class FakeSubPanel : public ISubPanelHandler {
public:
    // Held by both the test and the panel, so the counts can still be read after the panel is
    // gone.
    struct Record {
        int shown = 0;
        int disposed = 0;
        bool cancelled = false;
        // Has to be set before the panel is shown, since ShowAsync reads it once on entry. A
        // failed show still counts in shown.
        bool fail = false;
        platform::CompletionSource<bool> close;
    };
    explicit FakeSubPanel(std::shared_ptr<Record> record) : _record(std::move(record)) {}
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override {
        ++_record->shown;
        if (_record->fail) throw std::runtime_error("the panel could not be built");
        // The copy lives in the coroutine frame and keeps the record alive while the wait is
        // suspended, even if the panel is destroyed meanwhile.
        auto record = _record;
        auto registration = ct.Register([record] {
            // Set before the result, so code resumed by the result already sees the flag. A
            // cancelled panel yields false, one closed by the test yields true.
            record->cancelled = true;
            record->close.TrySetResult(false);
        });
        co_return co_await record->close.Task();
    }
    void Dispose() override { ++_record->disposed; }

private:
    std::shared_ptr<Record> _record;
};

// A state that does nothing, to leave the main screen for.
class IdleState : public IStateHandler {
public:
    explicit IdleState(GameState state) : _state(state) {}
    GameState State() const override { return _state; }
    platform::Task<> EnterAsync(GameStateContextPtr, platform::CancellationToken) override { co_return; }
    platform::Task<> ExitAsync(platform::CancellationToken) override { co_return; }

private:
    GameState _state;
};

// The main screen over a new game: the stores of small master data, the game's panels on real
// layers with an event system fed by hand, and the main state registered with the flow.
class MainScreenFixture : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        ResetGameSingletons(SingletonReset::All);
        InstallGameServices();
        // The reset forgot the provider; the one on the scene is found again.
        input = InputProvider::Instance();
        SubPanelRegistry::ResetForTesting();
        CommonPanelTemplates::RegisterAll();
        // Has to exist before UseStatics, which builds the save repository over *files.
        files = std::make_unique<platform::SaveFileService>(test::FreshTestFolder());
        UseStatics(data.Build());
        RuviActionManager::Instance();
        handler = std::make_shared<MainStateHandler>();
        GameFlowManager::Instance().RegisterHandler(handler);
        GameFlowManager::Instance().RegisterHandler(std::make_shared<IdleState>(GameState::Title));
        GameFlowManager::Instance().RegisterHandler(std::make_shared<IdleState>(GameState::Streaming));
    }
    // The fixture drops its own references first, and files goes last because the repository was
    // built over it. The singletons are reset on both sides of the base teardown, so whatever that
    // step touches again is cleared too.
    void TearDown() override {
        handler.reset();
        storage.reset();
        SubPanelRegistry::ResetForTesting();
        ResetGameSingletons(SingletonReset::All);
        GamePanelFixture::TearDown();
        ResetGameSingletons(SingletonReset::All);
        files.reset();
    }

    // The stores over these tables, with a new game in them.
    void UseStatics(std::shared_ptr<StaticDataStore> statics) {
        GameStore* store = GameStore::Instance();
        auto repository = std::make_shared<SaveDataRepository>(statics, *files, FixedLocalTime, [] { return Language::en; });
        store->SetStoresForTesting(statics, std::make_shared<SaveDataStore>(repository), std::make_shared<StateStore>());
        // CreateInitial reads the tables through store->Static, so the stores must be set by now.
        // The storage becomes the current one before it is initialized, so lookups through the
        // store find the new game.
        storage = GameStorage::CreateInitial(*store->Static);
        store->Save->SetCurrentGameStorage(storage);
        storage->Initialize();
        store->State->Initialize();
        store->Save->InitializeUnlockManager({});
    }

    void Enter(GameStateContextPtr context = nullptr) {
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Main, std::move(context),
                                                          StateTransitionConfig::NoFade()));
        Frame();
    }
    // A fake behind the kind; its record tells what happened to it.
    std::shared_ptr<FakeSubPanel::Record> Fake(SubPanelKind kind) {
        auto record = std::make_shared<FakeSubPanel::Record>();
        // The factory makes a new panel per call, but all of them write to the same record:
        // opening the kind twice leaves shown at 2.
        SubPanelRegistry::Instance().Register(kind, [record] { return std::make_shared<FakeSubPanel>(record); });
        return record;
    }
    // Does not change the result if the panel was already cancelled. The frames let the code
    // awaiting the panel resume and its follow-up work run.
    void Close(FakeSubPanel::Record& record) {
        record.close.TrySetResult(true);
        Frame();
        Frame();
    }

    // The view pointers are dereferenced unchecked, so the main state must have been entered
    // first.
    MainMenuPanelView& Menu() { return *handler->MainView(); }
    BaseFrameView& FrameView() { return *handler->FrameView(); }
    CustomButtonView& ButtonOf(MainMenuPanelView::Button which) { return *Menu().GetButton(which); }
    void ClickButton(MainMenuPanelView::Button which) { Click(ButtonOf(which).GetGameObject()); }
    bool WorldTimeRunning() { return GameStore::Instance()->State->IsWorldTimeRunning().Value(); }
    SystemStorage& System() { return *storage->GetSystemStorage(); }
    ItemStorage& Items() { return *storage->GetItemStorage(); }
    // Subtracts exactly what is held: with 30 in storage it takes 30 and leaves 0.
    void BreakDown() { Items().SubtractItemCount(ItemName::Item_Mental, Items().GetItemCountRP(ItemName::Item_Mental).Value()); }

    TestMasterData data;
    std::unique_ptr<platform::SaveFileService> files;
    std::shared_ptr<GameStorage> storage;
    std::shared_ptr<MainStateHandler> handler;
};

}  // namespace game::testing
