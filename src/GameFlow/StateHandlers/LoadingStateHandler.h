#pragma once

#include <functional>
#include <optional>
#include <string>

#include "GameFlow/IStateHandler.h"
#include "GameFlow/StateHandlers/LoadingPhaseRunner.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class LoadingPanelView;

// The bridge from the title to a running game: behind the loading panel it fades the title music
// out, makes a fresh game (with its world record) or loads a saved slot (with the protagonist's
// state), builds the world, prepares the first tutorial, and then asks for the first episode's
// story stage (new game) or the main screen (continue). A loading that fails closes the panel,
// returns to the title and tells the player why, so no failed slot leaves the game stuck.
class LoadingStateHandler : public IStateHandler {
public:
    enum class LoadPhase { Initialize = 0, CreateWorld = 1, LoadSaveData = 2, LoadMap = 3, LoadResources = 4, Complete = 5 };
    using Work = std::function<platform::Task<>(platform::CancellationToken)>;
    // The steps whose services the game does not have yet; an empty one runs the game's own,
    // which only notes that the step had nothing to do.
    struct Works {
        // Builds the fields, camera, maps, residents and protagonist of the world controller.
        Work InitializeWorldController;
        // Prepares the guide of the first tutorial while it is still due.
        Work PreloadTutorial;
    };

    static constexpr const char* LoadingPanelName = "LoadingPanel";
    static constexpr const char* FirstTutorialKey = "Tutorial01";
    static constexpr float MusicFadeSeconds = 0.5f;
    // How long past the fade the end of the music is waited for when the player never reports it.
    static constexpr float MusicFadeWaitMargin = 1.0f;
    static constexpr double CompleteHold = 0.5;
    // The notice of a failed load is titled with the load screen's own word, in the player's language.
    static constexpr const char* LoadFailedTitleKey = "ロード";
    static constexpr const char* LoadFailedMessageKey = "ロードに失敗しました";

    LoadingStateHandler() = default;
    explicit LoadingStateHandler(Works works) : _works(std::move(works)) {}

    GameState State() const override { return GameState::Loading; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    // The panel's line for a phase; a number outside the phases reads "Loading...".
    static const char* MessageOf(LoadPhase phase);

private:
    platform::Task<> FadeOutMusicAsync(platform::CancellationToken ct);
    platform::Task<> LoadAsync(GameStateContextPtr context, platform::CancellationToken ct);
    platform::Task<> LoadNewGameAsync(platform::CancellationToken ct);
    platform::Task<> LoadContinueGameAsync(int saveSlot, platform::CancellationToken ct);
    platform::Task<> RunPhaseWithProgressAsync(LoadPhase phase, float startProgress, float endProgress, Work work,
                                               platform::CancellationToken ct);
    void UpdateProgress(LoadPhase phase, float progress);
    platform::Task<> InitializeWorldControllerAsync(platform::CancellationToken ct);
    platform::Task<> PreloadTutorialAsync(platform::CancellationToken ct);
    platform::Task<> DetermineNextStateAsync(GameStateContextPtr context, platform::CancellationToken ct);
    // Takes the loading panel and any fade cover off the screen, whatever the tokens say.
    platform::Task<> ClearScreenAsync();
    platform::Task<> ReturnToTitleWithNoticeAsync(std::string message, platform::CancellationToken ct);

    static void InitializeGameWatchers();

    Works _works;
    platform::WeakRef<LoadingPanelView> _loadingView;
    std::optional<platform::CancellationTokenSource> _cts;
};

}  // namespace game
