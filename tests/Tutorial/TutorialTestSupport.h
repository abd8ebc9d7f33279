/*
 * Lets tutorial tests run the guide panel and the runner without real video files or a real main
 * menu. SetUp points FakeMovies::current at the fixture's own record and installs a factory, so
 * players created later by the panel find that record through the static pointer. A test steers
 * the players by changing the record's fields and reads back what they did. The pointer must stay
 * set while players are in use, so TearDown clears it last.
 */
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Async/Awaitables.h"
#include "Platform/UI/CanvasGroup.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"
#include "support/Game/GameTestFixture.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {

// Movies as the guide panel sees them: loads and releases are recorded; an address listed as
// missing fails its load; a clip can be told never to finish preparing or to fail.
struct FakeMovies {
    // Holds attempts, not successes: an address is added before the check for a missing movie.
    std::vector<std::string> loads;
    // An empty entry means a release while no clip was held.
    std::vector<std::string> releases;
    std::set<std::string> missing;
    // Preparation stays pending with no error, which lets a test reach a caller's waiting or
    // timeout path; prepareFails reports an error instead.
    bool neverPrepared = false;
    bool prepareFails = false;
    int plays = 0;
    std::string playing;

    static inline FakeMovies* current = nullptr;
};

class FakeVideoPlayer final : public ITutorialVideoPlayer {
public:
    // The address is taken by value because the coroutine still needs it after suspending, when a
    // caller's string might be gone.
    platform::Task<> LoadClipAsync(std::string address, platform::CancellationToken ct) override {
        // Suspends first, so callers meet a load that is really asynchronous, and the record is
        // looked up only after resuming.
        co_await platform::Yield(ct);
        FakeMovies& movies = *FakeMovies::current;
        movies.loads.push_back(address);
        // Thrown before the clip is stored, so a failed load leaves the previous clip address
        // unchanged.
        if (movies.missing.contains(address)) throw std::runtime_error("no movie at " + address);
        _clip = address;
    }
    void ReleaseClip() override {
        FakeMovies::current->releases.push_back(_clip);
        _clip.clear();
    }
    void Prepare() override { _preparing = true; }
    // With both flags off, a clip counts as prepared as soon as Prepare has been called, without
    // waiting for a frame.
    bool IsPrepared() const override {
        return _preparing && !FakeMovies::current->neverPrepared && !FakeMovies::current->prepareFails;
    }
    std::optional<std::string> PrepareError() const override {
        if (_preparing && FakeMovies::current->prepareFails) return std::string("broken stream");
        return std::nullopt;
    }
    void Play() override {
        ++FakeMovies::current->plays;
        FakeMovies::current->playing = _clip;
    }
    void Stop() override {
        _preparing = false;
        // Stop tolerates a cleared record, so it can still be called after TearDown; the calls
        // that load, release or play need the record to be set. The clip stays held until
        // ReleaseClip.
        if (FakeMovies::current) FakeMovies::current->playing.clear();
    }

private:
    std::string _clip;
    bool _preparing = false;
};

// The guide panel and the runner over a fresh game in English: movies come from FakeMovies and
// the main menu's button changes are recorded.
class TutorialFixture : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        FakeMovies::current = &movies;
        TutorialVideoPlayerFactory::Set(
            [](platform::GameObject&) -> std::unique_ptr<ITutorialVideoPlayer> { return std::make_unique<FakeVideoPlayer>(); });
        TutorialManager::SetMainMenuButtons({
            [this](bool blocked) {
                menuCalls.push_back(blocked ? "block" : "unblock");
                return true;
            },
            [this](TutorialActionType type) {
                // Logged as the enum's number, so reordering TutorialActionType changes the
                // strings tests compare with.
                menuCalls.push_back("action " + std::to_string(static_cast<int>(type)));
                return true;
            },
        });
        // The static data and the setting must exist before UseGame, which hands both to the
        // stores; the initial save is also derived from the static data.
        statics = TestMasterData{}.Build();
        setting = std::make_shared<Setting>(Setting::CreateDefault("1", Language::en));
        UseGame(GameStorage::CreateInitial(*statics));
    }
    void TearDown() override {
        // The base goes first, while the fake movies, menu hooks and stores are still in place for
        // whatever it shuts down. The hooks capture this fixture, so they must be removed before
        // it dies.
        GamePanelFixture::TearDown();
        TutorialVideoPlayerFactory::Set(nullptr);
        TutorialManager::SetMainMenuButtons({});
        TutorialManager::ResetForTesting();
        GameStore::ResetForTesting();
        FakeMovies::current = nullptr;
    }

    // Can be called again within a test to switch saves. Each call starts a new StateStore, so
    // world time state begins afresh, while the setting and static data carry over.
    void UseGame(std::shared_ptr<GameStorage> game) {
        storage = std::move(game);
        state = std::make_shared<StateStore>();
        GameStore::Instance()->SetStoresForTesting(statics, std::make_shared<SaveDataStore>(setting, storage), state);
    }
    // The reference belongs to the current storage; fetch it again after UseGame.
    SystemStorage& System() { return *storage->GetSystemStorage(); }
    bool WorldTimeRunning() const { return state->IsWorldTimeRunning().Value(); }

    TutorialGuideView* ShowGuide() {
        auto* view = Await(manager->ShowPanelAsync<TutorialGuideView>(
            std::string(PanelNames::TutorialGuide), PanelCatalog::TemplateAddress(PanelNames::TutorialGuide),
            CanvasType::Main, {}));
        Frame();
        return view;
    }

    // Waits until the message stands whole, then taps it away.
    void TapAwayMessage(TutorialGuideView& view) {
        // A failed assertion here leaves only this helper, and the calling test carries on.
        ASSERT_TRUE(FramesUntil([&] { return !view.IsTypewriting() && view.IsNextIndicatorShown(); }, 1200));
        Frames(6);  // taps are throttled to one per five frames
        PressSubmit();
        Frames(2);
    }

    FakeMovies movies;
    std::vector<std::string> menuCalls;
    std::shared_ptr<StaticDataStore> statics;
    std::shared_ptr<Setting> setting;
    std::shared_ptr<StateStore> state;
    std::shared_ptr<GameStorage> storage;
};

}  // namespace game::testing
