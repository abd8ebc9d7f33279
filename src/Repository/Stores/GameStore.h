#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "Common/SceneSingleton.h"
#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/TextAsset.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Task.h"
#include "Repository/Config/BuildConfigSO.h"
#include "Repository/Config/SteamAchievementStore.h"
#include "Repository/MasterData/StaticDataRepository.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"

namespace game {

class SaveDataRepository;

// One of the three stores as the rest of the game sees it: read like a pointer, set only by the
// game store's start-up and tear-down.
template <typename T>
class GameStoreMember {
public:
    T* get() const { return _value.get(); }
    T* operator->() const { return _value.get(); }
    T& operator*() const { return *_value; }
    explicit operator bool() const { return static_cast<bool>(_value); }
    const std::shared_ptr<T>& Shared() const { return _value; }

private:
    friend class GameStore;
    GameStoreMember& operator=(std::shared_ptr<T> value) {
        _value = std::move(value);
        return *this;
    }
    std::shared_ptr<T> _value;
};

// The root of all game data, reached as GameStore::Instance(), then Static, Save or State. Its
// start-up loads the data assets and builds the three stores; it writes the settings on quit and
// gives every asset back when destroyed.
class GameStore : public SceneSingleton<GameStore> {
public:
    // The build configuration and the master-data reader's assets, as the start-up reads them.
    struct StaticDataAssets {
        BuildConfigSO BuildConfig;
        StaticDataRepositoryAssets Repository;
        // The texts behind the loaded handles, by address (the terrain table is read through it).
        TextSource Texts;
    };

    GameStoreMember<StaticDataStore> Static;
    GameStoreMember<SaveDataStore> Save;
    GameStoreMember<StateStore> State;

    // None until the start-up has loaded it; kept on destruction.
    const std::optional<BuildConfigSO>& BuildConfig() const { return _buildConfig; }
    game::DeployStore DeployStore() const {
        return _buildConfig ? _buildConfig->DeployStore() : game::DeployStore::Steam;
    }
    bool IsInitialized() const { return _isInitialized; }
    // No store platform is reached from this build.
    SteamAchievementStore* SteamAchievement() const { return nullptr; }

    // Loads and builds everything once. A call while another runs waits for that one and shares
    // its outcome; a call after success completes at once.
    platform::Task<> Initialize(platform::CancellationToken ct);
    // The four saved volumes (0 to 100) to the audio manager as rates.
    void ApplySettingData();

    // Handles of every load started so far, in load order (a failed attempt's included).
    std::size_t AssetHandleCount() const { return _assetHandles.size(); }

    // Tests of code that reads the stores: installs them without loading anything.
    void SetStoresForTesting(std::shared_ptr<StaticDataStore> staticData, std::shared_ptr<SaveDataStore> save,
                             std::shared_ptr<StateStore> state);

    void OnApplicationQuit() override;

protected:
    void OnDestroy() override;

private:
    platform::Task<> RunInitialization(platform::CancellationToken ct);
    platform::Task<StaticDataAssets> LoadStaticDataAssetsAsync(platform::CancellationToken ct);

    std::shared_ptr<const StaticDataRepository> _staticDataRepository;
    std::shared_ptr<SaveDataRepository> _saveDataRepository;
    std::vector<platform::AssetHandle<platform::TextAsset>> _assetHandles;
    std::optional<BuildConfigSO> _buildConfig;
    bool _isInitialized = false;
    // Set while a start-up runs, so a second call waits for it.
    std::optional<platform::CompletionSource<>> _initialization;
    // Cancelled first on destruction, so a start-up under way stops before its handles go.
    platform::CancellationTokenSource _lifetime;
};

}  // namespace game
