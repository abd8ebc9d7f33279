#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "Constants/CommonSounds.h"

namespace game {

class StoryPanelModel;
class StoryPanelView;

// The main screen's story list: one opening of the panel; a chosen unlocked episode starts on
// the story stage once the panel is gone.
class StoryPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* PanelName = "StoryPanel";
    static constexpr const char* CursorSound = CommonSounds::Cursor;
    static constexpr const char* CancelSound = CommonSounds::Cancel;
    static constexpr const char* DecideSound = CommonSounds::Decide;
    static constexpr const char* RefusedSound = CommonSounds::BuildFail;

    struct StoryPanelResult {
        bool ShouldPlayStory = false;
        std::optional<StoryEpisodeKey> SelectedStoryKey;
    };

    // How the chosen episode is started; the game flow's story stage unless a test puts its own.
    using StoryStarter = std::function<platform::Task<>(StoryEpisodeKey)>;
    static void SetStoryStarterForTesting(StoryStarter starter) { s_storyStarter = std::move(starter); }

    StoryPanelHandler();
    ~StoryPanelHandler() override;

    // True exactly when an episode was chosen (and started).
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    StoryPanelModel* Model() const { return _model.get(); }
    StoryPanelView* View() const;
    bool IsActive() const { return _isActive; }
    bool IsOnApplyButton() const { return _isOnApplyButton; }

private:
    void BindEvents();
    void BindCloseEvents();
    platform::Task<> CloseAsync(platform::CancellationToken ct);
    void Complete(StoryPanelResult result);

    platform::WeakRef<StoryPanelView> _view;
    std::unique_ptr<StoryPanelModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::optional<platform::CancellationTokenSource> _linkedCts;
    std::optional<platform::CompletionSource<StoryPanelResult>> _closeTcs;
    bool _isActive = false;
    bool _isOnApplyButton = false;

    static inline StoryStarter s_storyStarter;
};

}  // namespace game
