#include "Bootstrap/GameSingletons.h"

#include <exception>
#include <memory>

#include "Bootstrap/BootstrapLoader.h"
#include "GameFlow/GameBGMManager.h"
#include "GameFlow/GameFlowManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/StateHandlers/StoryStageHandOffs.h"
#include "GameFlow/SubPanelHandlers/StaffRollPresenter.h"
#include "GameFlow/SubPanelHandlers/StoryMoviePlayer.h"
#include "GameFlow/SubPanelHandlers/SystemMenuPanelHandler.h"
#include "GameFlow/SubPanelRegistry.h"
#include "GameFlow/SubPanelHandlers/MentalBreakPanelHandler.h"
#include "GameFlow/SubPanelHandlers/StreamingCompletePanelHandler.h"
#include "Streaming/StreamingStageHooks.h"
#include "Streaming/LiveVenueStage.h"
#include "UIParts/StreamingPanel/StreamingFinalResult.h"
#include "GameFlow/SubPanelHandlers/StorySettingsScreen.h"
#include "GameFlow/Transition/TransitionService.h"
#include "GameInputs/InputGlyphService.h"
#include "GameInputs/InputProvider.h"
#include "Manager/GameWatcherFactory.h"
#include "Manager/NoticeManager.h"
#include "Manager/VideoManager.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/CommissionSlots.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "Tutorial/TutorialManager.h"
#include "UI/PanelSystem/PanelManager.h"
#include "Utilities/ThumbnailCache.h"
#include "Utilities/UIListHelper.h"
#include "World/WorldController.h"
#include "World/WorldManager.h"
#include "UIParts/ProductionResultPopup/ProductionResultPopupManager.h"
#include "Wander/SoliloquyCanvasManager.h"
#include "GameFlow/SubPanelHandlers/StreamingSettingPanelHandler.h"
#include "Tilemap/ITilemapManager.h"
#include "Tilemap/TileCursorModel.h"
#include "World/FieldManager.h"
#include "GameFlow/SubPanelHandlers/BuildingPanelHandler.h"

namespace game {

namespace {

// A full reset, those that follow others first: auto mode drives the protagonist, the
// protagonist follows the current game's storages and save store, and the game store holds
// those last.
constexpr void (*AllResets[])() = {
    // The flow holds the state handlers, which may hold any of the others.
    [] { GameFlowManager::ResetInstance(); },
    [] { RuviAutoModeManager::Reset(); },
    [] { WorldController::ResetForTesting(); },
    [] { RuviActionManager::Reset(); },
    [] { GameBGMManager::ResetInstance(); },
    [] { WorldManager::ResetInstance(); },
    [] { NoticeManager::ResetForTesting(); },
    [] { ThumbnailCache::ResetForTesting(); },
    [] { InputProvider::ResetForTesting(); },
    [] { InputGlyphService::ResetForTesting(); },
    [] { UIListHelper::ResetStatic(); },
    [] { TutorialManager::ResetForTesting(); },
    [] { TransitionService::ResetInstance(); },
    [] { PanelManager::ResetForTesting(); },
    [] { GameStore::ResetForTesting(); },
    [] { SystemStorage::SetRandomRange(nullptr); },
    // The boot loader keeps the game scene's handle so that the return to title can reload it.
    [] { BootstrapLoader::ResetForTesting(); },
    [] { VideoManager::ResetForTesting(); },
    [] { StreamingSettingPanelHandler::ResetStaticFields(); },
};

// The return to title, in its order: what belonged to the game being played goes, the
// process-wide services stay. Auto mode is stopped and the state left by the flow before this;
// the panels and the flow itself are reset by the flow after it.
constexpr void (*TitleResets[])() = {
    // The world goes first, with its residents, her figure and its loops, so none of it runs on
    // over the stores and the protagonist reset below.
    [] {
        if (WorldController* world = WorldController::Instance()) world->Cleanup();
    },
    [] {
        if (GameStore* store = GameStore::ExistingInstance(); store && store->State) store->State->Initialize();
    },
    [] {
        if (RuviActionManager* ruvi = RuviActionManager::ExistingInstance()) ruvi->ResetState();
    },
    // Pending music changes lose their effect; the next state's music starts even on the same path.
    [] {
        if (GameBGMManager* music = GameBGMManager::ExistingInstance()) music->ResetCurrentBGMPath();
    },
    // An abandoned tutorial lets world time run again; its panel goes with the others.
    [] {
        if (TutorialManager* tutorial = TutorialManager::ExistingInstance()) tutorial->ResetState();
    },
    [] {
        if (WorldManager* world = WorldManager::ExistingInstance()) world->UnloadWorld();
    },
    [] {
        if (NoticeManager* notices = NoticeManager::ExistingInstance()) notices->ClearAllNotices();
    },
    [] {
        if (ThumbnailCache* thumbnails = ThumbnailCache::ExistingInstance()) thumbnails->ClearAll();
    },
    [] {
        if (InputProvider* input = InputProvider::ExistingInstance()) input->ClearFocusStack();
    },
    // The stream set-up remembers its last choices for one game only.
    [] { StreamingSettingPanelHandler::ClearStaticState(); },
    [] { UIListHelper::ClearScrollCtsMap(); },
    [] { platform::AudioManager::Instance().ReleaseCache(platform::AudioChannel::Se); },
    [] { platform::AudioManager::Instance().ReleaseCache(platform::AudioChannel::Bgm); },
    [] {
        if (VideoManager* videos = VideoManager::ExistingInstance()) videos->ReleaseAllPreloadedVideos();
    },
    [] {
        if (ProductionResultPopupManager* popups = ProductionResultPopupManager::ExistingInstance()) popups->ClearAllPopups();
    },
    [] {
        if (SoliloquyCanvasManager* bubbles = SoliloquyCanvasManager::ExistingInstance()) bubbles->ClearAllBubbles();
    },
};

}  // namespace

void ResetGameSingletons(SingletonReset depth) {
    const auto run = [](auto& steps) {
        for (void (*step)() : steps) {
            // One service failing to reset must not keep the others, or the title, from being reached.
            try {
                step();
            } catch (const std::exception& e) {
                platform::Log::Error("Resetting a game service failed: {}", e.what());
            } catch (...) {
                platform::Log::Error("Resetting a game service failed.");
            }
        }
    };
    if (depth == SingletonReset::ReturnToTitle)
        run(TitleResets);
    else
        run(AllResets);
}

namespace {

// What a stream asks of the screens around it that exist today; the stage, the crowd and the
// result screen join as they are built.
void InstallStreamingHooks() {
    StreamingStageHooks& hooks = StreamingStageHooks::Current();
    hooks.ShowMentalBreakAsync = [](platform::CancellationToken ct) -> platform::Task<> {
        auto handler = std::make_shared<MentalBreakPanelHandler>();
        struct Disposer {
            std::shared_ptr<MentalBreakPanelHandler> handler;
            ~Disposer() { handler->Dispose(); }
        } disposer{handler};
        co_await handler->ShowAsync(std::move(ct));
    };
    hooks.ShowResultAsync = [](std::shared_ptr<StreamingFinalResult> result,
                               platform::CancellationToken ct) -> platform::Task<> {
        if (!result) co_return;
        auto handler = std::make_shared<StreamingCompletePanelHandler>();
        struct Disposer {
            std::shared_ptr<StreamingCompletePanelHandler> handler;
            ~Disposer() { handler->Dispose(); }
        } disposer{handler};
        co_await handler->ShowAsync(*result, std::move(ct));
    };
    // She takes the stage when the stream opens and leaves it when it closes.
    hooks.PlayIntroSequenceAsync = [](platform::CancellationToken) -> platform::Task<> {
        RuviActionManager::Instance().StartStreaming();
        co_return;
    };
    hooks.PlayOutroSequenceAsync = [](platform::CancellationToken) -> platform::Task<> {
        RuviActionManager::Instance().EndStreaming();
        co_return;
    };
    // The crowd, the camera and the world's extras at the live venue.
    LiveVenueStage::InstallHooks(hooks);
}

// The result screen's close gives the world back what the stream took: the crowd disperses, the
// residents and the tile cursor show again. Each step finds its part at the time it runs.
void InstallStreamingResultHooks() {
    StreamingCompletePanelHandler::WorldHooks hooks;
    hooks.EndAudienceAsync = []() -> platform::Task<> {
        const StreamingStageHooks& stage = StreamingStageHooks::Current();
        const std::shared_ptr<IStreamingAudience> audience = stage.Audience ? stage.Audience() : nullptr;
        if (audience) audience->ClearAllAudience();
        co_return;
    };
    hooks.ShowAllResidents = [] {
        const StreamingStageHooks& stage = StreamingStageHooks::Current();
        if (stage.SetWorldExtrasVisible) stage.SetWorldExtrasVisible(true);
    };
    hooks.ShowTileCursor = [] {
        WorldController* world = WorldController::Instance();
        FieldManager* fields = world ? world->GetFieldManager() : nullptr;
        if (ITilemapManager* map = fields ? fields->CurrentTilemapManager() : nullptr)
            map->GetTileCursorTilemapView().SetVisible(true);
    };
    StreamingCompletePanelHandler::SetWorldHooks(std::move(hooks));
}

}  // namespace

void InstallGameServices() {
    // The transitions fade the frame the field manager holds (the main screen registers it there).
    TransitionService::SetBaseFrameViewSource([]() -> IBaseFrameFadeView* {
        WorldController* world = WorldController::Instance();
        FieldManager* fields = world ? world->GetFieldManager() : nullptr;
        return fields ? dynamic_cast<IBaseFrameFadeView*>(fields->BaseFrameView()) : nullptr;
    });
    CommissionSlots::SetTripHandlerSource([]() -> ICommissionTripHandler* { return &RuviActionManager::Instance(); });
    // A tutorial message holds the tile cursor still; the camera stays free to look around.
    TileCursorModel::SetGuideShownQuery([] {
        const TutorialManager* tutorial = TutorialManager::ExistingInstance();
        return tutorial && tutorial->IsShowingGuide();
    });
    if (!SaveDataStore::HasGameWatcherFactory()) {
        SaveDataStore::SetGameWatcherFactory(std::make_shared<GameWatcherFactory>());
    }
    SubPanelRegistry::Instance().Register(SubPanelKind::SystemMenu,
                                          [] { return std::make_shared<SystemMenuPanelHandler>(); });
    BuildingPanelHandler::RegisterSubPanel();
    StoryStageHandOffs::SetMoviePlayer(std::make_shared<StoryMoviePlayer>());
    InstallStreamingHooks();
    InstallStreamingResultHooks();
    StoryStageHandOffs::SetStaffRoll(std::make_shared<StaffRollPresenter>());
    StoryStageHandOffs::SetSettingsScreen(std::make_shared<StorySettingsScreen>());
}

}  // namespace game
