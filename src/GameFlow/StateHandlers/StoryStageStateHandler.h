#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameFlow/IStateHandler.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/MasterData/StageScriptData.h"
#include "UIParts/StoryStagePanel/StoryStageModel.h"
#include "Constants/CommonSounds.h"

namespace game {

class StoryStageModel;
class StoryStagePanelView;

// Plays one story episode on the stage panel: loads and orders its lines, stops world time, shows
// the stage once the loading panel is gone and plays line after line on the player's taps, on the
// auto wait or to the skip. At the end the episode is recorded as read, its movie or staff roll
// is handed over to, the music fades and the game returns to the main screen.
class StoryStageStateHandler : public IStateHandler {
public:
    static constexpr const char* TextNextSound = CommonSounds::TextNext;
    static constexpr const char* CharaNameTable = "StringStoryCharaNameTable";
    static constexpr const char* OpeningMovie = "Assets/Project/UIParts/VideoPanel/Video_Op.mp4";
    static constexpr const char* MidEpisodeMovie = "Assets/Project/UIParts/VideoPanel/Video_InsertSong.mp4";
    static constexpr const char* MidEpisodeMovieLine = "Ep18_123";

    StoryStageStateHandler() = default;
    ~StoryStageStateHandler() override;
    StoryStageStateHandler(const StoryStageStateHandler&) = delete;
    StoryStageStateHandler& operator=(const StoryStageStateHandler&) = delete;

    GameState State() const override { return GameState::StoryStage; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    // The episode's lines in playing order; none without the story tables.
    static std::optional<std::vector<StageScriptData>> LoadStoryData(StoryEpisodeKey storyEpisodeKey);
    static std::pair<std::string, int> NaturalSortKey(const std::string& scriptKey);
    static std::optional<std::string> GetVideoAddressForEpisode(StoryEpisodeKey episodeKey);
    static std::optional<std::string> GetMidEpisodeVideoAddress(const std::string& scriptKey);
    // The speaker's display name; empty for no speaker.
    static std::string SpeakerName(StoryCharaKey speaker);

    // What the tests and the stage look at.
    StoryStagePanelView* View() const { return _view.Get(); }
    StoryStageModel* Model() const { return _model.get(); }
    bool IsPlaying() const { return _isPlaying; }
    bool IsInputReady() const { return _isInputReady; }
    bool IsExecuting() const { return _isExecuting; }
    bool IsSettingPanelOpen() const { return _isSettingPanelOpen; }
    bool IsPlayingMidEpisodeVideo() const { return _isPlayingMidEpisodeVideo; }
    // Taken requests advance; false when refused.
    bool AdvanceToNext();
    void OnSkipRequested();

private:
    platform::Task<> CloseLoadingPanelAsync(platform::CancellationToken ct);
    void BindViewAndModel();
    platform::Task<> AutoAdvanceAsync(float additionalDelay);
    platform::Task<> OpenSettingPanelAsync();
    platform::Task<> ReturnToPreviousStateAsync(platform::CancellationToken ct, bool skipFadeOut);
    platform::Task<> ExecuteStageScriptAsync(StageScriptData data);
    platform::Task<> PrepareFirstScriptDataAsync(StageScriptData data);
    platform::Task<> OnStoryEndedAsync();
    platform::Task<> PlayMidEpisodeVideoAndAdvanceAsync(std::string videoAddress);
    platform::Task<> FadeOutStageMusicAsync(float seconds, platform::CancellationToken ct);
    platform::CancellationToken LineToken() const;
    void ReleaseEntry();

    platform::WeakRef<StoryStagePanelView> _view;
    std::unique_ptr<StoryStageModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    GameStateContextPtr _context;
    std::unique_ptr<platform::CancellationTokenSource> _cancellationTokenSource;
    std::unique_ptr<platform::CancellationTokenSource> _lifecycleCts;
    bool _isPlaying = false;
    bool _isInputReady = false;
    bool _isExecuting = false;
    bool _isSettingPanelOpen = false;
    bool _isPlayingMidEpisodeVideo = false;
    bool _wasTimeRunning = false;
    // Each executed line takes the next number; only the newest line's routine may clear
    // `_isExecuting` or start an auto wait.
    int _lineGeneration = 0;
    // The detached steps look at it after every wait: the flow may drop this handler meanwhile.
    platform::Liveness _liveness;
};

}  // namespace game
