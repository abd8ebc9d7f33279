#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Common/SceneSingleton.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Task.h"
#include "Tutorial/TutorialStep.h"
#include "Constants/CommonSounds.h"

namespace game {

class SystemStorage;
class TutorialGuideView;

// Plays a guided tutorial over the main screen: each message stops world time and blocks the
// menu until it is tapped away; each action step hands control back with one instruction and
// waits until the game reports that action. The next step's index is saved after every step, so
// a loaded game resumes at the interrupted step. Lives with the game scene.
class TutorialManager : public SceneSingleton<TutorialManager> {
public:
    static constexpr const char* PanelName = "TutorialGuidePanel";
    static constexpr const char* MainMenuPanelName = "MainMenuPanel";
    static constexpr const char* TextNextSound = CommonSounds::TextNext;
    static constexpr const char* TutorialClearSound = "Audio/SE/SE_Common_TutorialClear";

    // How the runner reaches the main menu's buttons: the panel "MainMenuPanel" unless another
    // way is installed. Each call answers false when the menu is not there.
    struct MainMenuButtons {
        std::function<bool(bool blocked)> SetTutorialBlockingButtons;
        std::function<bool(TutorialActionType actionType)> SetTutorialActionButtons;
    };
    static void SetMainMenuButtons(MainMenuButtons buttons) { s_mainMenuButtons = std::move(buttons); }

    bool ShouldStartTutorial(const std::string& tutorialKey) const;
    platform::Task<> PreloadAsync(std::string tutorialKey, platform::CancellationToken ct);
    platform::Task<> RunAsync(std::string tutorialKey, platform::CancellationToken ct);
    void ResumeIfNeeded(const std::string& tutorialKey, platform::CancellationToken ct);
    void NotifyActionCompleted(TutorialActionType actionType);
    void SetPanelVisible(bool visible);
    void ResetState();
    // The main screen came back while a message shows: world time stays stopped under it and,
    // once the message is tapped away, is left running or paused as `running` says.
    void KeepWorldTimeStoppedUntilGuideEnds(bool running);
    // Puts the current step's restrictions on the main menu again; a rebuilt menu starts with
    // every button live.
    void ApplyMenuRestrictions();

    bool IsRunning() const { return _isRunning; }
    bool IsShowingGuide() const { return _isShowingGuide; }
    // A message shows or its panel is on its way up: the menu waits for it either way.
    bool HoldsTheMenu() const { return _isShowingGuide || _isMessageComing; }
    bool IsWaitingForAction() const { return _isWaitingForAction; }
    TutorialActionType CurrentExpectedAction() const { return _currentExpectedAction; }
    const std::optional<std::string>& CurrentRequiredEquipmentKey() const { return _currentRequiredEquipmentKey; }
    TutorialGuideView* GuideView() const { return _guideView.Get(); }
    int CurrentStepIndex() const { return _currentStepIndex; }

protected:
    bool dontDestroyOnLoad() const override { return false; }

private:
    static std::shared_ptr<SystemStorage> CurrentSystemStorage();
    // The slot's current system storage, its saved step of `tutorialKey` brought into the
    // scenario's range first (a damaged save may hold any number).
    static std::shared_ptr<SystemStorage> SettledSystemStorage(const std::string& tutorialKey);
    platform::Task<> ProcessStepAsync(TutorialStep step, platform::CancellationToken ct);
    platform::Task<> ProcessActionStepAsync(TutorialStep step, platform::CancellationToken ct);
    void SetGuideState(bool isShowing);
    void SetMenuBlocked(bool blocked);
    void SetActionButtons(TutorialActionType actionType);
    static void SetWorldTimeRunning(bool running);
    static bool IsWorldTimeRunning();

    platform::WeakRef<TutorialGuideView> _guideView;
    std::vector<TutorialStep> _steps;
    int _currentStepIndex = 0;
    std::string _currentTutorialKey;
    std::optional<platform::CancellationTokenSource> _cts;
    std::optional<platform::CompletionSource<>> _actionCompletionSource;
    bool _isRunning = false;
    bool _isShowingGuide = false;
    bool _isMessageComing = false;
    bool _isWaitingForAction = false;
    TutorialActionType _currentExpectedAction = TutorialActionType::None;
    std::optional<std::string> _currentRequiredEquipmentKey;
    std::uint64_t _runGeneration = 0;
    // World time as the message on screen found it; it is given back when the message ends.
    bool _worldTimeBeforeGuide = true;

    static inline MainMenuButtons s_mainMenuButtons;
};

}  // namespace game
