/*
 * Builds the game's stores at start-up and takes them down again on destruction. Initialize lets
 * one attempt run at a time; that attempt loads the data assets, parses them, and creates the
 * static, save and state stores in that order, since the save side reads the static data. If a
 * step fails, the stores are cleared and a later call can try again. The asset handles are kept
 * through success and failure alike and released in OnDestroy.
 */
#include "Repository/Stores/GameStore.h"

#include <exception>
#include <map>
#include <string>

#include <fmt/format.h>

#include "Addressable/AddressableWrapper.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/MasterData/MasterDataException.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/StaticDataAssetAddress.h"
#include "Repository/Stores/StaticDataLoader.h"

namespace game {

using platform::AssetHandle;
using platform::TextAsset;

namespace {

using TextHandle = AssetHandle<TextAsset>;

// Waits for one group of loads together; a load that failed fails the group, naming its asset.
platform::Task<> AwaitGroup(std::vector<TextHandle> group, platform::CancellationToken ct) {
    // The group is taken by value so that it lives in the coroutine frame across the wait. Results
    // come back in the order of the waits, so index i names the right asset on failure.
    std::vector<platform::Task<std::shared_ptr<TextAsset>>> waits;
    waits.reserve(group.size());
    for (const TextHandle& handle : group) waits.push_back(handle.Task(ct));
    std::vector<std::shared_ptr<TextAsset>> loaded = co_await platform::WhenAll(std::move(waits));
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (!loaded[i]) {
            throw MasterDataFileNotFoundException(
                fmt::format("Data asset failed to load: {} ({})", group[i].Address(), group[i].Error()));
        }
    }
}

}  // namespace

void GameStore::SetStoresForTesting(std::shared_ptr<StaticDataStore> staticData, std::shared_ptr<SaveDataStore> save,
                                    std::shared_ptr<StateStore> state) {
    Static = std::move(staticData);
    Save = std::move(save);
    State = std::move(state);
}

platform::Task<> GameStore::Initialize(platform::CancellationToken ct) {
    if (_isInitialized) co_return;
    // The completion source is copied because the running attempt resets the member before it
    // wakes its waiters. The token passed here governs this caller's wait, not the shared load.
    if (_initialization) {
        // One start-up at a time: loading everything twice would hold every asset twice.
        platform::CompletionSource<> running = *_initialization;
        co_await running.Task(ct);
        co_return;
    }
    platform::CompletionSource<> done;
    _initialization = done;
    try {
        co_await RunInitialization(std::move(ct));
    } catch (...) {
        // Reset before the waiters are told, so one that reacts to the failure by calling
        // Initialize starts a new attempt instead of joining the finished one.
        _initialization.reset();
        done.TrySetException(std::current_exception());
        throw;
    }
    _initialization.reset();
    done.TrySetResult();
}

platform::Task<> GameStore::RunInitialization(platform::CancellationToken ct) {
    // Either the caller's token or the destruction of this object, through _lifetime, cancels the
    // loads.
    auto token = platform::CancellationTokenSource::CreateLinked(ct, _lifetime.Token());
    try {
        StaticDataAssets assets = co_await LoadStaticDataAssetsAsync(token.Token());
        _buildConfig = assets.BuildConfig;
        _staticDataRepository = std::make_shared<const StaticDataRepository>(std::move(assets.Repository), assets.Texts);
        Static = std::make_shared<StaticDataStore>(_staticDataRepository);
        _saveDataRepository = std::make_shared<SaveDataRepository>(Static.Shared());
        Save = std::make_shared<SaveDataStore>(_saveDataRepository);
        // Needs the save store, which holds the settings, and so cannot move further up.
        ApplySettingData();
        State = std::make_shared<StateStore>();
    } catch (...) {
        // A half-built set of stores would look usable; the handles stay for destruction.
        Static = nullptr;
        Save = nullptr;
        State = nullptr;
        _saveDataRepository.reset();
        _staticDataRepository.reset();
        throw;
    }
    // Set only after every store exists; a failed attempt leaves it false.
    _isInitialized = true;
}

platform::Task<GameStore::StaticDataAssets> GameStore::LoadStaticDataAssetsAsync(platform::CancellationToken ct) {
    // Every load starts before the first wait so they all proceed together; the groups only
    // order the waiting.
    std::vector<TextHandle> handles;
    handles.reserve(StaticDataAssetAddress::All.size());
    for (const auto& entry : StaticDataAssetAddress::All) {
        handles.push_back(AddressableWrapper::LoadAssetAsync<TextAsset>(entry.Address));
    }
    // Held at once: whatever becomes of this attempt, destruction gives them back.
    _assetHandles.insert(_assetHandles.end(), handles.begin(), handles.end());

    // Only groups 1 to 3 are awaited, so an entry in StaticDataAssetAddress::All with another
    // number would be read below without a wait. Handles were added in table order, so index i
    // fits both lists.
    for (int group = 1; group <= 3; ++group) {
        std::vector<TextHandle> members;
        for (std::size_t i = 0; i < handles.size(); ++i) {
            if (StaticDataAssetAddress::All[i].Group == group) members.push_back(handles[i]);
        }
        co_await AwaitGroup(std::move(members), ct);
    }

    // Shared ownership lets the lookup below outlive this coroutine; the repository receives it
    // too.
    auto texts = std::make_shared<std::map<std::string, std::shared_ptr<TextAsset>, std::less<>>>();
    for (const TextHandle& handle : handles) texts->emplace(handle.Address(), handle.Result());
    const TextSource others = StaticDataLoader::AssetStoreTextSource();
    StaticDataAssets assets;
    // The terrain table is not among the held assets: it is read once, and its handle given back.
    assets.Texts = [texts, others](const std::string& address) -> std::optional<std::string> {
        if (auto it = texts->find(address); it != texts->end() && it->second) return it->second->Text();
        return others(address);
    };
    assets.BuildConfig = StaticDataLoader::ParseBuildConfig(assets.Texts);
    assets.Repository = StaticDataLoader::ParseAssets(assets.Texts);
    co_return assets;
}

void GameStore::ApplySettingData() {
    if (!Save || !Save->Setting()) return;
    const game::Setting& setting = *Save->Setting();
    auto& audio = platform::AudioManager::Instance();
    // Settings hold percentages and the audio manager takes fractions: 80 becomes 0.8.
    audio.SetMasterVolume(static_cast<float>(setting.CurrentMasterVolume().Value()) / 100.0f);
    audio.SetBgmVolume(static_cast<float>(setting.CurrentBGMVolume().Value()) / 100.0f);
    audio.SetSeVolume(static_cast<float>(setting.CurrentSEVolume().Value()) / 100.0f);
    audio.SetVoiceVolume(static_cast<float>(setting.CurrentVoiceVolume().Value()) / 100.0f);
}

void GameStore::OnApplicationQuit() {
    SceneSingleton<GameStore>::OnApplicationQuit();
    if (!Save || !Save->Setting() || !_saveDataRepository) return;
    // A failed save is logged and goes no further, so it does not interrupt the quit.
    try {
        _saveDataRepository->SaveSettingData(*Save->Setting());
    } catch (const std::exception& error) {
        platform::Log::Error("The settings could not be saved on quit: {}", error.what());
    }
}

void GameStore::OnDestroy() {
    SceneSingleton<GameStore>::OnDestroy();
    // A start-up still waiting on its loads ends here, before the handles it waits on are gone.
    _lifetime.Cancel();
    if (State) State->Dispose();
    if (_saveDataRepository) _saveDataRepository->Dispose();
    // Covers the handles of failed attempts as well, since each attempt adds its own to the list.
    for (const TextHandle& handle : _assetHandles) {
        if (handle.IsValid()) AddressableWrapper::Release(handle);
    }
    _assetHandles.clear();
    Static = nullptr;
    Save = nullptr;
    State = nullptr;
    _isInitialized = false;
}

}  // namespace game
