/*
 * Plays a tutorial as a sequence of steps, either messages to tap away or actions to wait for, and
 * saves the progress after each one. PreloadAsync may build the steps and the guide panel ahead of
 * time; RunAsync uses them or makes its own, then passes the steps one by one to ProcessStepAsync.
 * While a message shows, world time stands still and the main menu is blocked; while an action is
 * awaited, NotifyActionCompleted lets the run go on. ResetState abandons a run, and a generation
 * number keeps that run from touching shared state afterwards. Since the panel, the manager or the
 * run can go away during an await, the code checks them again after resuming.
 */
#include "Tutorial/TutorialManager.h"

#include <algorithm>
#include <exception>

#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Scene/GameObject.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Tutorial/TutorialScenarioBuilder.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"

namespace game {

using platform::CancellationToken;
using platform::Task;

namespace {

// Preloading and showing both take the address from here, so they mean the same panel.
std::string GuidePanelAddress() { return PanelCatalog::TemplateAddress(TutorialManager::PanelName); }

// Null both when there is no panel manager and when the menu is not there.
MainMenuPanelView* MainMenu() {
    PanelManager* panels = PanelManager::ExistingInstance();
    return panels ? panels->GetPanel<MainMenuPanelView>(TutorialManager::MainMenuPanelName) : nullptr;
}

// The main menu as it is: blocking covers the five buttons; an action leaves only the button
// that leads to it.
TutorialManager::MainMenuButtons MainMenuPanelButtons() {
    return {
        [](bool blocked) {
            // The menu is looked up on each call, never kept, because it can be destroyed and
            // built anew while a tutorial runs. False tells the caller there was no menu to
            // change.
            MainMenuPanelView* menu = MainMenu();
            if (!menu) return false;
            menu->SetTutorialBlockingButtons(blocked);
            return true;
        },
        [](TutorialActionType actionType) {
            MainMenuPanelView* menu = MainMenu();
            if (!menu) return false;
            menu->SetTutorialActionButtons(actionType);
            return true;
        },
    };
}

}  // namespace

// Fetched afresh on each call, as the current save slot can change. Null means there is no store,
// no save or no slot, and callers then do nothing.
std::shared_ptr<SystemStorage> TutorialManager::CurrentSystemStorage() {
    GameStore* store = GameStore::ExistingInstance();
    if (!store || !store->Save) return nullptr;
    const auto& slot = store->Save->CurrentGameStorage();
    return slot ? slot->GetSystemStorage() : nullptr;
}

// Returns the current storage after repairing a saved step that cannot be resumed. Only a tutorial
// in progress and not completed is examined; in other cases the storage, even a null one, comes
// back unchanged.
std::shared_ptr<SystemStorage> TutorialManager::SettledSystemStorage(const std::string& tutorialKey) {
    auto system = CurrentSystemStorage();
    if (!system || !system->IsTutorialInProgress(tutorialKey) || system->IsTutorialCompleted(tutorialKey)) return system;
    const int saved = system->GetTutorialProgress(tutorialKey);
    // Negative values must be caught before the cast below: -1 as std::size_t is huge and would
    // count as completed.
    if (saved < 0) {
        platform::Log::Warning("Tutorial: \"{}\" was saved at step {}; it starts from its first step", tutorialKey, saved);
        system->SetTutorialProgress(tutorialKey, 0);
        return system;
    }
    const std::size_t steps = TutorialScenarioBuilder::Build(tutorialKey).size();
    // Valid steps run from 0 to steps - 1. With 8 steps a saved 7 resumes the last one, while a
    // saved 8 means all were done, the value RunAsync stores just before marking completion. A key
    // without steps is left alone, since any saved number would otherwise pass as the end.
    if (steps > 0 && static_cast<std::size_t>(saved) >= steps) {
        platform::Log::Warning("Tutorial: \"{}\" was saved at step {} of {}; it counts as completed", tutorialKey, saved,
                               steps);
        system->AddCompletedTutorial(tutorialKey);
    }
    return system;
}

void TutorialManager::SetWorldTimeRunning(bool running) {
    GameStore* store = GameStore::ExistingInstance();
    if (store && store->State) store->State->SetIsWorldTimeRunning(running);
}

// Without a store or state, time counts as running, so a message that remembers this value later
// asks for running time and not for a pause.
bool TutorialManager::IsWorldTimeRunning() {
    GameStore* store = GameStore::ExistingInstance();
    return !store || !store->State || store->State->IsWorldTimeRunning().Value();
}

bool TutorialManager::ShouldStartTutorial(const std::string& tutorialKey) const {
    // Tutorial01 is the only one that starts by itself, and only once the Ep01 story has been
    // read.
    if (tutorialKey != TutorialScenarioBuilder::Tutorial01) return false;
    auto system = CurrentSystemStorage();
    return system && system->IsReadStoryName(StoryEpisodeKey::Ep01);
}

// Prepares the guide panel and the steps without showing anything; RunAsync later finds them in
// _guideView and _steps. The key is taken by value because the coroutine can outlive the caller's
// string.
Task<> TutorialManager::PreloadAsync(std::string tutorialKey, CancellationToken ct) {
    auto self = Ref<TutorialManager>();
    auto system = SettledSystemStorage(tutorialKey);
    if (!system) co_return;
    if (system->IsTutorialCompleted(tutorialKey)) co_return;
    // A tutorial already in progress is prepared whatever the starting condition says.
    if (!system->IsTutorialInProgress(tutorialKey) && !ShouldStartTutorial(tutorialKey)) co_return;
    PanelManager* panels = PanelManager::Instance();
    if (!panels) co_return;

    TutorialGuideView* view =
        co_await panels->PreparePanelAsync<TutorialGuideView>(PanelName, GuidePanelAddress(), CanvasType::Main, ct);
    // The manager or the panel may have gone during the await; the members must not be touched
    // then.
    if (!self || !view) co_return;
    _guideView = view->Ref<TutorialGuideView>();
    _steps = TutorialScenarioBuilder::Build(tutorialKey);

    // Only the first movie still ahead; later ones load when their step shows them.
    const int from = system->GetTutorialProgress(tutorialKey);
    // Steps without a movie are skipped. With a saved step of 2 and movies at steps 1 and 4, the
    // one at 4 is loaded.
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < _steps.size(); ++i) {
        const TutorialStep& step = _steps[i];
        if (step.Type() != TutorialStepType::MessageWithVideo || !step.VideoAddress() || step.VideoAddress()->empty())
            continue;
        try {
            co_await view->PreloadVideoAsync(*step.VideoAddress(), ct);
        } catch (const platform::OperationCanceledException&) {
            // Cancellation has to reach the caller; the general handler below would log it as a
            // broken movie and carry on.
            throw;
        } catch (const std::exception& error) {
            // Its step tries again and goes on without it.
            platform::Log::Warning("Tutorial: the movie \"{}\" could not be preloaded: {}", *step.VideoAddress(),
                                   error.what());
        }
        // Reached after a failure as well as a success, so a single movie is tried.
        break;
    }
}

Task<> TutorialManager::RunAsync(std::string tutorialKey, CancellationToken ct) {
    // Nothing is awaited between this check and setting _isRunning, so a second call cannot slip
    // in and start a parallel run.
    if (_isRunning) co_return;
    auto system = SettledSystemStorage(tutorialKey);
    if (!system || system->IsTutorialCompleted(tutorialKey)) co_return;

    auto self = Ref<TutorialManager>();
    _currentTutorialKey = tutorialKey;
    _isRunning = true;
    if (_steps.empty()) _steps = TutorialScenarioBuilder::Build(tutorialKey);
    if (_steps.empty()) {
        _isRunning = false;
        co_return;
    }
    // A run abandoned by ResetState may still be unwinding when the next one starts; only the
    // current run cleans up after itself.
    const std::uint64_t run = ++_runGeneration;
    // Linking lets either the caller's token or ResetState stop the run.
    _cts.emplace(platform::CancellationTokenSource::CreateLinked(ct));
    const CancellationToken token = _cts->Token();
    // An abandoned run shares the steps, the index and the guide with the run after it: it must
    // neither advance them nor finish the tutorial for it.
    auto current = [&] { return self && run == _runGeneration; };

    // Both lambdas use this coroutine's locals by reference; these stay alive because the frame is
    // suspended here until Finally is done.
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            // SettledSystemStorage does not examine a tutorial that is not in progress, so a
            // negative index is ruled out here.
            _currentStepIndex = std::max(system->GetTutorialProgress(tutorialKey), 0);
            if (!system->IsTutorialInProgress(tutorialKey)) system->SetTutorialProgress(tutorialKey, 0);
            // A message holds the menu from the moment its panel starts to come up: a key pressed
            // while it fades in would open the system menu over it.
            if (_currentStepIndex < static_cast<int>(_steps.size()) &&
                _steps[static_cast<std::size_t>(_currentStepIndex)].Type() != TutorialStepType::Action) {
                // SetGuideState clears this flag when the message itself begins. Until then it
                // lets ApplyMenuRestrictions block a menu that is built anew.
                _isMessageComing = true;
                SetMenuBlocked(true);
            }

            PanelManager* panels = PanelManager::Instance();
            if (panels && _guideView) {
                // A panel prepared by PreloadAsync only needs showing; without one the next branch
                // loads and shows it in one go.
                co_await panels->ShowPreparedPanelAsync(PanelName, token);
            } else if (panels) {
                TutorialGuideView* view = co_await panels->ShowPanelAsync<TutorialGuideView>(
                    PanelName, GuidePanelAddress(), CanvasType::Main, token);
                // Another run may have started while the panel loaded, and its guide must not be
                // replaced.
                if (current() && view) _guideView = view->Ref<TutorialGuideView>();
            }

            if (current() && _guideView) {
                while (current() && _currentStepIndex < static_cast<int>(_steps.size())) {
                    // Throwing leaves the loop before the index moves, so an interrupted step is
                    // played again on resuming.
                    token.ThrowIfCancellationRequested();
                    co_await ProcessStepAsync(_steps[static_cast<std::size_t>(_currentStepIndex)], token);
                    // After ResetState the index belongs to someone else, so an abandoned run
                    // leaves without advancing or saving.
                    if (!current()) break;
                    ++_currentStepIndex;
                    // The number saved is that of the next step: finishing step 2 stores 3, and a
                    // resume begins there.
                    system->SetTutorialProgress(tutorialKey, _currentStepIndex);
                }
                if (current() && _currentStepIndex >= static_cast<int>(_steps.size())) {
                    system->AddCompletedTutorial(tutorialKey);
                    if (auto* view = _guideView.Get()) {
                        view->HideMessage();
                        view->ReleaseVideo();
                    }
                    if (PanelManager* current = PanelManager::ExistingInstance())
                        co_await current->DestroyPanelAsync(PanelName, CancellationToken::None());
                }
            } else if (self) {
                platform::Log::Warning("Tutorial: the guide panel could not be shown; \"{}\" tries again later.",
                                       tutorialKey);
            }
        },
        [&] {

            // Say this run took number 1. ResetState raises the counter to 2 and the next run
            // takes 3, so run 1 finds a mismatch and leaves the newer state alone.
            if (self && run == _runGeneration) {
                _isRunning = false;
                // If a message was cut short, this gives back world time and unblocks the menu; it
                // also lifts the block set while a message was still coming.
                SetGuideState(false);
                _guideView.Reset();
                _isWaitingForAction = false;
                _currentExpectedAction = TutorialActionType::None;
                _cts.reset();
            }
        });
}

// Continues a tutorial that was already begun and never starts a new one. The run is not awaited,
// so the call returns while the tutorial goes on.
void TutorialManager::ResumeIfNeeded(const std::string& tutorialKey, CancellationToken ct) {
    if (_isRunning) return;
    auto system = SettledSystemStorage(tutorialKey);
    if (!system || !system->IsTutorialInProgress(tutorialKey) || system->IsTutorialCompleted(tutorialKey)) return;
    platform::Forget(RunAsync(tutorialKey, std::move(ct)));
}

// The step is a copy, since ResetState can clear _steps while this coroutine is suspended.
Task<> TutorialManager::ProcessStepAsync(TutorialStep step, CancellationToken ct) {
    auto self = Ref<TutorialManager>();
    TutorialGuideView* view = _guideView.Get();
    if (!view) throw std::runtime_error("The tutorial guide panel is gone.");
    // The raw pointer holds only until the next await; after that the panel is reached through
    // this reference, which turns false once the panel is destroyed.
    auto viewRef = view->Ref<TutorialGuideView>();
    switch (step.Type()) {
        case TutorialStepType::Message:
        case TutorialStepType::MessageWithVideo: {
            SetGuideState(true);
            // Over whatever was built on its layer since it was shown (the main menu comes back new
            // after building mode), so the message and its movie dim the whole screen.
            view->GetGameObject().SetAsLastSibling();
            view->SetGuideMode();
            // The result is ignored on purpose: the message appears whether or not the movie could
            // be shown.
            if (step.Type() == TutorialStepType::MessageWithVideo)
                (void)co_await view->ShowVideoAsync(step.VideoAddress().value_or(""), ct);
            // Throwing ends the run with this step unsaved, so it comes up again next time.
            if (!viewRef) throw std::runtime_error("The tutorial guide panel is gone.");
            co_await viewRef->ShowMessageAsync(step.GetLocalizedText(), ct);
            if (!viewRef) throw std::runtime_error("The tutorial guide panel is gone.");
            co_await viewRef->WaitForTapAsync(ct);
            platform::AudioManager::Instance().PlaySe(TextNextSound);
            if (self) SetGuideState(false);
            break;
        }
        case TutorialStepType::Action:
            co_await ProcessActionStepAsync(std::move(step), ct);
            break;
    }
}

Task<> TutorialManager::ProcessActionStepAsync(TutorialStep step, CancellationToken ct) {
    auto self = Ref<TutorialManager>();
    // The expected action is recorded before the buttons change, so ApplyMenuRestrictions can
    // restore the same restriction on a rebuilt menu.
    _isWaitingForAction = true;
    _currentRequiredEquipmentKey = step.RequiredEquipmentKey();
    _currentExpectedAction = step.ActionType();
    if (auto* view = _guideView.Get()) view->SetActionMode(step.GetLocalizedText());
    SetActionButtons(step.ActionType());

    _actionCompletionSource.emplace();
    // The wait uses a copy that shares its state with the member: NotifyActionCompleted completes
    // it through the member, and ResetState can drop the member without pulling the source from
    // under this await.
    platform::CompletionSource<> completion = *_actionCompletionSource;
    {
        // Cancellation must end the wait even if the action never comes. The inner block drops the
        // registration as soon as the wait is over.
        auto registration = ct.Register([self] {
            if (self && self->_actionCompletionSource) self->_actionCompletionSource->TrySetCanceled();
        });
        co_await completion.Task(ct);
    }
    if (!self) co_return;
    platform::AudioManager::Instance().PlaySe(TutorialClearSound);
    _currentRequiredEquipmentKey.reset();
    _isWaitingForAction = false;
    _currentExpectedAction = TutorialActionType::None;
    if (auto* view = _guideView.Get()) view->SetGuideMode();
    SetActionButtons(TutorialActionType::None);
}

void TutorialManager::NotifyActionCompleted(TutorialActionType actionType) {
    // Actions may be reported at any time; those that arrive while nothing is awaited, or that
    // differ from the expected one, are dropped.
    if (!_isWaitingForAction || actionType != _currentExpectedAction || !_actionCompletionSource) return;
    // A repeated report can come before the waiting coroutine has cleared its flags; the Try form
    // lets it pass without effect.
    _actionCompletionSource->TrySetResult();
}

void TutorialManager::SetPanelVisible(bool visible) {
    if (auto* view = _guideView.Get()) view->SetPanelVisible(visible);
}

// Abandons the current run and returns to the state before any tutorial, with the preloaded steps
// and guide dropped too.
void TutorialManager::ResetState() {
    if (_cts) {
        // Cancelled while the completion source still exists, so the callback registered by a
        // waiting action step can reach it.
        _cts->Cancel();
        _cts.reset();
    }
    if (_actionCompletionSource) {
        _actionCompletionSource->TrySetCanceled();
        _actionCompletionSource.reset();
    }
    _currentRequiredEquipmentKey.reset();
    _isRunning = false;
    _isShowingGuide = false;
    _isMessageComing = false;
    _isWaitingForAction = false;
    _currentExpectedAction = TutorialActionType::None;
    _worldTimeBeforeGuide = true;
    // Time is set running whatever it was before the message; the remembered value is overwritten
    // as well.
    SetWorldTimeRunning(true);
    _guideView.Reset();
    _steps.clear();
    _currentTutorialKey.clear();
    _currentStepIndex = 0;
    // The abandoned run must not clean up over whatever comes next.
    ++_runGeneration;
}

void TutorialManager::SetGuideState(bool isShowing) {
    // A message gives back the world time it found, the player's pause included; ending no
    // message (the clean-up of a run between steps) leaves world time alone.
    if (isShowing && !_isShowingGuide) _worldTimeBeforeGuide = IsWorldTimeRunning();
    // Kept because the flag is overwritten next, and only a message that was really showing may
    // give time back.
    const bool wasShowing = _isShowingGuide;
    _isShowingGuide = isShowing;
    _isMessageComing = false;
    if (isShowing)
        SetWorldTimeRunning(false);
    else if (wasShowing)
        SetWorldTimeRunning(_worldTimeBeforeGuide);
    SetMenuBlocked(isShowing);
    // The main screen's frame is drawn above the guide: its switch and objective would cover the
    // message's movie.
    if (PanelManager* panels = PanelManager::ExistingInstance())
        if (auto* frame = panels->GetPanel<BaseFrameView>(std::string(PanelNames::BaseFrame)))
            frame->SetCoveredByTutorial(isShowing);
}

// Takes a change of world time made during a message and puts it off to the end. With running
// true, true is remembered, time stays stopped, and SetGuideState(false) then starts it. Outside a
// message nothing is changed.
void TutorialManager::KeepWorldTimeStoppedUntilGuideEnds(bool running) {
    if (!_isShowingGuide) return;
    _worldTimeBeforeGuide = running;
    SetWorldTimeRunning(false);
}

void TutorialManager::SetMenuBlocked(bool blocked) {
    // A setter placed in s_mainMenuButtons takes precedence over the real menu. The const
    // reference keeps alive the temporary that this choice yields.
    const auto& set = s_mainMenuButtons.SetTutorialBlockingButtons ? s_mainMenuButtons.SetTutorialBlockingButtons
                                                                   : MainMenuPanelButtons().SetTutorialBlockingButtons;
    set(blocked);
}

// Puts the run's current restriction back on a menu that has been built anew and knows nothing of
// it. A message takes precedence over an awaited action; between the two nothing is applied.
void TutorialManager::ApplyMenuRestrictions() {
    if (!_isRunning) return;
    if (_isShowingGuide || _isMessageComing) {
        SetMenuBlocked(true);
        // A menu built under a message would be drawn over it: the message stays on top.
        if (auto* view = _guideView.Get()) view->GetGameObject().SetAsLastSibling();
    } else if (_isWaitingForAction) {
        SetActionButtons(_currentExpectedAction);
    }
}

void TutorialManager::SetActionButtons(TutorialActionType actionType) {
    // The two setters are chosen independently, so one may be replaced while the other still acts
    // on the real menu.
    const auto& set = s_mainMenuButtons.SetTutorialActionButtons ? s_mainMenuButtons.SetTutorialActionButtons
                                                                 : MainMenuPanelButtons().SetTutorialActionButtons;
    set(actionType);
}

}  // namespace game
