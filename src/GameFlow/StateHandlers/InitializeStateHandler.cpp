/*
 * Takes the game from launch to the title. EnterAsync shows the loading panel, awaits
 * RunInitializationAsync and then requests the title state. The phases run strictly one after
 * another, and their order matters: the language choice and the thumbnail list both read the store
 * that the second phase fills. The methods share _loadingView, a weak reference that may be empty
 * at any time, and _cts, which ExitAsync cancels to stop work still running. Cancellation passes
 * out to the caller, while other exceptions end on the loading panel with a failing exit code.
 */
#include "GameFlow/StateHandlers/InitializeStateHandler.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/Transition/TransitionService.h"
#include "GameInputs/InputGlyphService.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/App/Application.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Repository/MasterData/MasterDataException.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Localization/LocalizationHelper.h"
#include "UIParts/ConfirmPanel/ConfirmDialog.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"
#include "Utilities/ThumbnailCache.h"
#include "Manager/SteamOverlayManager.h"
#include "Constants/CommonSounds.h"

namespace game {

namespace {

constexpr const char* LoadingPanelName = "LoadingPanel";

// Nothing the player changes can be kept: said once, over the title, with where saving failed.
platform::Task<> ShowNothingCanBeSavedNoticeAsync(std::string location, platform::CancellationToken ct) {
    // The dialog has no cancel button, but cancel input still closes it. There is nothing to
    // choose, so the answer is dropped.
    auto bag = MakePanelParameter();
    bag->Set("title", LocalizationHelper::UiText(InitializeStateHandler::NothingCanBeSavedTitleKey))
        .Set("message", LocalizationHelper::GetString("StringUITable", InitializeStateHandler::NothingCanBeSavedMessageKey,
                                                      {{"{0}", location}}))
        .Set("showCancelButton", false)
        .Set("allowCancelInput", true);
    co_await AskConfirmAsync(bag, ct);
}

}  // namespace

// The texts double as lookup keys: LoadingPhaseRunner passes them through UiText each time it
// shows progress. Changing one here also means changing its key in the text table.
const char* InitializeStateHandler::MessageOf(InitPhase phase) {
    switch (phase) {
        case InitPhase::Localization: return "Initializing...";
        case InitPhase::GameStore: return "Loading Save Data...";
        case InitPhase::AudioManager: return "Initializing Audio...";
        case InitPhase::PreloadAssets: return "Loading Resources...";
        case InitPhase::Complete: return "Complete!";
    }
    // Reached only by a number outside the enum, since each named phase returns above.
    return "Loading...";
}

// Gives the tag that ApplyLanguageSettingAsync compares with the locale codes, so the spelling
// must match exactly, for example zh-CN with a hyphen. A value outside the enum gives none, and
// the current locale then stays.
std::optional<std::string> InitializeStateHandler::GetCultureInfo(Language language) {
    switch (language) {
        case Language::ja: return "ja";
        case Language::en: return "en";
        case Language::zh_CN: return "zh-CN";
        case Language::zh_TW: return "zh-TW";
        case Language::ko: return "ko";
    }
    return std::nullopt;
}

platform::Task<> InitializeStateHandler::EnterAsync(GameStateContextPtr, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // A second entry stops the work of the first before its source is replaced. The new source is
    // linked to ct, so either the caller or ExitAsync can end the loading.
    if (_cts) _cts->Cancel();
    _cts.emplace(platform::CancellationTokenSource::CreateLinked(ct));
    const platform::CancellationToken token = _cts->Token();

    LoadingPanelView* view = co_await PanelManager::Instance()->ShowPanelAsync<LoadingPanelView>(
        LoadingPanelName, PanelCatalog::TemplateAddress(LoadingPanelName), CanvasType::Loading, token);
    // Without a panel the reference stays empty. The phases still run, because the progress and
    // failure displays do nothing when the view is gone.
    _loadingView = view ? view->Ref<LoadingPanelView>() : platform::WeakRef<LoadingPanelView>();

    // Carries an error out of the catch blocks, so that it is reported in one place below. It
    // covers the phases, the move to the title and the check of the save location.
    std::exception_ptr failure;
    try {
        co_await RunInitializationAsync(token);
        // Uses ct and not token: ExitAsync cancels the source behind token, so a transition that
        // leaves this state would otherwise cancel itself.
        co_await GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, nullptr, ct);
        GameStore* store = GameStore::ExistingInstance();
        if (auto location = store && store->Save ? store->Save->UnusableSaveLocation() : std::nullopt) {
            // Not waited for: the title takes input again as soon as it closes.
            platform::Forget(ShowNothingCanBeSavedNoticeAsync(std::move(*location),
                                                              GameFlowManager::Instance().ApplicationCancellationToken()));
        }
    } catch (const platform::OperationCanceledException&) {
        // Being cancelled is no failed start, so it shows no message and sets no exit code.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        platform::Log::Error("Initialization failed: {}", platform::DescribeError(failure));
        ShowFailure(failure);
        // Nobody reads a headless run's screen: its exit code says the start failed.
        platform::Application::Instance().EndWithFailure(1);
    }
}

platform::Task<> InitializeStateHandler::ExitAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    // The panel stays: the title takes it down once its own screen shows.
    _loadingView.Reset();
    // Nothing is awaited here; this statement is what makes the function a coroutine that yields a
    // task.
    co_return;
}

// Writes the general message first, then adds detail if the error is a damaged table. Does nothing
// once the panel is gone or ExitAsync has reset the reference.
void InitializeStateHandler::ShowFailure(const std::exception_ptr& failure) {
    LoadingPanelView* view = _loadingView.Get();
    if (!view) return;
    // Its own text is the key, so it reads even when the tables themselves failed.
    view->SetLoadingMessage(LocalizationHelper::UiText(LoadingPanelView::InitializationFailedMessage));
    // A restart cannot mend a damaged table: say which one, and where it lies.
    try {
        // Rethrowing is how the type behind an exception_ptr can be examined. Other kinds of error
        // land in the empty catch and leave just the general message.
        std::rethrow_exception(failure);
    } catch (const MasterDataTableException& table) {
        view->SetDetailMessage(LocalizationHelper::GetString("StringUITable", DamagedTableMessageKey,
                                                             {{"{0}", table.Table()}, {"{1}", table.File()}}));
    } catch (...) {
    }
    // Nothing leads on from here, so the message must be seen: no cover over it, nothing above it.
    if (TransitionService* fades = TransitionService::ExistingInstance())
        fades->UncoverImmediately(FadeLayer::Global);
    view->GetGameObject().SetAsLastSibling();
}

platform::Task<> InitializeStateHandler::RunInitializationAsync(platform::CancellationToken ct) {
    // Named first: function objects made inside an awaited expression are not destroyed safely.
    Work localization = _works.Localization ? _works.Localization : Work(&InitializeLocalizationAsync);
    // An empty std::function tests false, so a phase left unset in _works gets the built-in work.
    Work gameStore = _works.GameStore ? _works.GameStore : Work(&InitializeGameStoreAsync);
    Work audio = _works.AudioManager ? _works.AudioManager : Work(&InitializeAudioAsync);
    Work preload = _works.PreloadAssets ? _works.PreloadAssets : Work(&PreloadAssetsAsync);
    // Each share starts where the previous one ended, so the bar never jumps back: 0 to 0.2, 0.6,
    // 0.8 and 1. An exception in one phase skips the rest.
    co_await RunPhaseWithProgressAsync(InitPhase::Localization, 0.0f, 0.2f, std::move(localization), ct);
    co_await RunPhaseWithProgressAsync(InitPhase::GameStore, 0.2f, 0.6f, std::move(gameStore), ct);
    co_await RunPhaseWithProgressAsync(InitPhase::AudioManager, 0.6f, 0.8f, std::move(audio), ct);
    co_await RunPhaseWithProgressAsync(InitPhase::PreloadAssets, 0.8f, 1.0f, std::move(preload), ct);
    // The last phase already filled the bar; this changes the text, and the hold below leaves it
    // up for a moment.
    UpdateProgress(InitPhase::Complete, 1.0f);
    co_await platform::Delay(CompleteHold, ct);
}

platform::Task<> InitializeStateHandler::RunPhaseWithProgressAsync(InitPhase phase, float startProgress, float endProgress, Work work,
                                              platform::CancellationToken ct) {
    return LoadingPhaseRunner::RunAsync(_loadingView, MessageOf(phase), startProgress, endProgress, std::move(work), ct);
}

void InitializeStateHandler::UpdateProgress(InitPhase phase, float progress) {
    LoadingPhaseRunner::Show(_loadingView, MessageOf(phase), progress);
}

platform::Task<> InitializeStateHandler::InitializeLocalizationAsync(platform::CancellationToken ct) {
    co_await platform::LocalizationService::Instance().InitializationTask(ct);
}

platform::Task<> InitializeStateHandler::InitializeGameStoreAsync(platform::CancellationToken ct) {
    // Must finish first: the deploy store and the saved language are both read from the store
    // afterwards.
    co_await GameStore::Instance()->Initialize(ct);
    // The store platform's overlay flag is kept only where that store is the one shipped to.
    if (GameStore* store = GameStore::ExistingInstance(); store && store->DeployStore() == DeployStore::Steam)
        (void)SteamOverlayManager::Instance();
    co_await ApplyLanguageSettingAsync(ct);
}

platform::Task<> InitializeStateHandler::ApplyLanguageSettingAsync(platform::CancellationToken ct) {
    GameStore* store = GameStore::ExistingInstance();
    // Without a store, save data or settings the locale is left as it is, and the phase still
    // succeeds.
    if (!store || !store->Save || !store->Save->Setting()) co_return;
    const std::optional<std::string> tag = GetCultureInfo(store->Save->Setting()->CurrentLanguage().Value());
    if (!tag) co_return;
    auto& localization = platform::LocalizationService::Instance();
    for (const platform::Locale& locale : platform::LocalizationService::Locales()) {
        // Only an exact code counts. With zh-TW saved, zh-CN is passed over; if no locale matches,
        // the loop ends without a change.
        if (locale.Code != *tag) continue;
        localization.SetSelectedLocale(locale.Code);
        co_await platform::Yield(ct);
        co_return;
    }
}

platform::Task<> InitializeStateHandler::InitializeAudioAsync(platform::CancellationToken ct) {
    // Just yields once, so the bar still passes through this phase. The sounds themselves are
    // loaded in PreloadAudioAsync.
    co_await platform::Yield(ct);
}

platform::Task<> InitializeStateHandler::PreloadAssetsAsync(platform::CancellationToken ct) {
    co_await PreloadAudioAsync(ct);
    co_await PreloadUIAssetsAsync(ct);
    co_await PreloadThumbnailsAsync(ct);
}

platform::Task<> InitializeStateHandler::PreloadAudioAsync(platform::CancellationToken ct) {
    auto& audio = platform::AudioManager::Instance();
    // The title's button sounds and the two parts of its music.
    std::vector<std::string> sounds{std::string(CommonSounds::Decide), std::string(CommonSounds::Cancel)};
    co_await audio.PreloadAsync(std::move(sounds), platform::AudioChannel::Se);
    std::vector<std::string> music{std::string("Audio/BGM/BGM_OP_InstLoop_A_Master"),
                                   std::string("Audio/BGM/BGM_OP_InstLoop_B_Master")};
    co_await audio.PreloadAsync(std::move(music), platform::AudioChannel::Bgm);
    // The preload calls take no token, so a cancellation during them takes effect here, after both
    // lists are done.
    ct.ThrowIfCancellationRequested();
}

platform::Task<> InitializeStateHandler::PreloadUIAssetsAsync(platform::CancellationToken) {
    co_await InputGlyphService::Instance()->InitializeAsync();
}

platform::Task<> InitializeStateHandler::PreloadThumbnailsAsync(platform::CancellationToken) {
    // Made here, so every later screen finds the thumbnails already loading.
    ThumbnailCache* thumbnails = ThumbnailCache::Instance();
    GameStore* store = GameStore::ExistingInstance();
    // With no cache, store or static data the preload is skipped without an error.
    if (thumbnails && store && store->Static) {
        std::vector<BuildingName> names;
        for (const auto& entry : store->Static->EquipmentDataDictionary()) names.push_back(entry.first);
        thumbnails->PreloadThumbnails(names);
    }
    co_return;
}

}  // namespace game
