#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "GameFlow/IStateHandler.h"
#include "GameFlow/StateHandlers/LoadingPhaseRunner.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class LoadingPanelView;

// The start-up: behind the loading panel it brings up, in four phases with their shares of the
// bar, the texts, the game data with the saved language, audio and the first assets, then asks
// for the title. A failure stays on the loading panel with a message to restart.
class InitializeStateHandler : public IStateHandler {
public:
    enum class InitPhase { Localization = 0, GameStore = 1, AudioManager = 2, PreloadAssets = 3, Complete = 4 };
    using Work = std::function<platform::Task<>(platform::CancellationToken)>;
    // The work of each phase; an empty one runs the game's own.
    struct Works {
        Work Localization;
        Work GameStore;
        Work AudioManager;
        Work PreloadAssets;
    };

    static constexpr double CompleteHold = 0.3;
    // The notice over the title when the data folder or the settings file cannot be used.
    static constexpr const char* NothingCanBeSavedTitleKey = "セーブ";
    static constexpr const char* NothingCanBeSavedMessageKey = "セーブデータも設定も保存できません。使えない場所:\n{0}";

    // Beneath the failure message when a master table cannot serve the game: the table and its file.
    static constexpr const char* DamagedTableMessageKey =
        "ゲームのデータ表「{0}」が壊れているか欠けています。ゲームを入れ直すか、次のファイルを元に戻してください:\n{1}";

    InitializeStateHandler() = default;
    explicit InitializeStateHandler(Works works) : _works(std::move(works)) {}

    GameState State() const override { return GameState::Initialize; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;

    static const char* MessageOf(InitPhase phase);
    static std::optional<std::string> GetCultureInfo(Language language);

private:
    platform::Task<> RunInitializationAsync(platform::CancellationToken ct);
    platform::Task<> RunPhaseWithProgressAsync(InitPhase phase, float startProgress, float endProgress, Work work,
                                               platform::CancellationToken ct);
    void UpdateProgress(InitPhase phase, float progress);
    void ShowFailure(const std::exception_ptr& failure);

    static platform::Task<> InitializeLocalizationAsync(platform::CancellationToken ct);
    static platform::Task<> InitializeGameStoreAsync(platform::CancellationToken ct);
    static platform::Task<> ApplyLanguageSettingAsync(platform::CancellationToken ct);
    static platform::Task<> InitializeAudioAsync(platform::CancellationToken ct);
    static platform::Task<> PreloadAssetsAsync(platform::CancellationToken ct);
    static platform::Task<> PreloadAudioAsync(platform::CancellationToken ct);
    static platform::Task<> PreloadUIAssetsAsync(platform::CancellationToken ct);
    // Starts the building thumbnails loading in the background; does not wait for them.
    static platform::Task<> PreloadThumbnailsAsync(platform::CancellationToken ct);

    Works _works;
    platform::WeakRef<LoadingPanelView> _loadingView;
    std::optional<platform::CancellationTokenSource> _cts;
};

}  // namespace game
