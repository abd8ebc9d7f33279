#include "Bootstrap/GameSingletons.h"

#include <memory>

#include "Bootstrap/BootstrapLoader.h"
#include "GameFlow/RuviActionManager.h"
#include "GameInputs/InputGlyphService.h"
#include "GameInputs/InputProvider.h"
#include "Manager/GameWatcherFactory.h"
#include "Manager/NoticeManager.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/CommissionSlots.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Ruvi/RuviAutoModeManager.h"
#include "UI/PanelSystem/PanelManager.h"
#include "Utilities/ThumbnailCache.h"
#include "Utilities/UIListHelper.h"
#include "World/WorldController.h"

namespace game {

namespace {

struct SingletonEntry {
    // What the return to title does to it; nullptr: it is kept as it is.
    void (*returnToTitle)();
    // What a full reset does to it.
    void (*all)();
};

// Those that follow others first: auto mode drives the protagonist, the protagonist follows the
// current game's storages and save store, and the game store holds those last.
constexpr SingletonEntry Singletons[] = {
    {[] {
         if (RuviAutoModeManager* autoMode = RuviAutoModeManager::ExistingInstance()) autoMode->StopAutoMode();
     },
     [] { RuviAutoModeManager::Reset(); }},
    // The world is torn down with the game scene it lives in.
    {nullptr, [] { WorldController::ResetForTesting(); }},
    {[] {
         if (GameStore* store = GameStore::ExistingInstance(); store && store->State) store->State->Initialize();
     },
     nullptr},
    {[] {
         if (RuviActionManager* ruvi = RuviActionManager::ExistingInstance()) ruvi->ResetState();
     },
     [] { RuviActionManager::Reset(); }},
    {[] {
         if (NoticeManager* notices = NoticeManager::ExistingInstance()) notices->Clear();
     },
     [] { NoticeManager::ResetForTesting(); }},
    {[] {
         if (ThumbnailCache* thumbnails = ThumbnailCache::ExistingInstance()) thumbnails->ClearAll();
     },
     [] { ThumbnailCache::ResetForTesting(); }},
    {[] {
         if (InputProvider* input = InputProvider::ExistingInstance()) input->ClearFocusStack();
     },
     [] { InputProvider::ResetForTesting(); }},
    {nullptr, [] { InputGlyphService::ResetForTesting(); }},
    {[] { UIListHelper::ClearScrollCtsMap(); }, [] { UIListHelper::ResetStatic(); }},
    // The panels are destroyed by the flow itself, which awaits it.
    {nullptr, [] { PanelManager::ResetForTesting(); }},
    {nullptr, [] { GameStore::ResetForTesting(); }},
    {nullptr, [] { SystemStorage::SetRandomRange(nullptr); }},
    // The boot loader keeps the game scene's handle so that the return to title can reload it.
    {nullptr, [] { BootstrapLoader::ResetForTesting(); }},
};

}  // namespace

void ResetGameSingletons(SingletonReset depth) {
    for (const SingletonEntry& entry : Singletons) {
        void (*step)() = depth == SingletonReset::ReturnToTitle ? entry.returnToTitle : entry.all;
        if (step) step();
    }
}

void InstallGameServices() {
    CommissionSlots::SetTripHandlerSource([]() -> ICommissionTripHandler* { return &RuviActionManager::Instance(); });
    if (!SaveDataStore::HasGameWatcherFactory()) {
        SaveDataStore::SetGameWatcherFactory(std::make_shared<GameWatcherFactory>());
    }
}

}  // namespace game
