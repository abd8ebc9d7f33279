/*
 * Runs the tutorial guide panel: it types messages, waits for taps, bounces the pointer and shows
 * movies. InitializeAsync comes first, as it records the pointer's resting place, obtains a movie
 * player and binds input. Clicks and submits meet in one subject, _onTapped, which WaitForTapAsync
 * reads, while _isTypewriting and _typewriterCts let a tap cut the typing short. Movies go through
 * a single player, with the loaded address remembered so that a preloaded clip is reused. The
 * scene objects are held by weak references and looked up again at each use, since they can go
 * away during an await.
 */
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"

#include <cmath>

#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"
#include "Platform/Reactive/ObservableAsync.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace game {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::Task;

namespace {

constexpr platform::Color kOpaqueBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color kOpaqueWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Tells from the lead byte how many bytes a UTF-8 character takes: 0xE3, for example, shifted
// right by 4 gives 0xE, so 3. A byte that cannot lead a character counts as 1, so the caller still
// moves forward.
std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

TutorialGuideView::TutorialGuideView() = default;

platform::WeakRef<platform::GameObject> TutorialGuideView::RefOfObject(platform::GameObject* object) {
    return object ? object->Ref() : platform::WeakRef<platform::GameObject>();
}

void TutorialGuideView::SetVideoDisplay(platform::Image* image) { _videoDisplay = platform::RefOf(image); }
void TutorialGuideView::SetMessageText(platform::Text* text) { _messageText = platform::RefOf(text); }
void TutorialGuideView::SetNextIndicator(platform::RectTransform* indicator) { _nextIndicator = platform::RefOf(indicator); }

// Splits the text so that no step shows half a tag or half a character. "<b>Hi</b>" gives two
// units, "<b>H" and "i</b>". Joined together, the units give back the text exactly, and an empty
// text gives none.
std::vector<std::string> TutorialGuideView::RevealUnits(const std::string& text) {
    std::vector<std::string> units;
    std::string pending;  // tags waiting for the character they lead into
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            // A '<' with no '>' after it is not a tag and is revealed like any other character.
            const std::size_t close = text.find('>', i);
            if (close != std::string::npos) {
                pending += text.substr(i, close - i + 1);
                i = close + 1;
                continue;
            }
        }
        // Capped at the bytes left, so a character cut off at the end of the text is not read past
        // it.
        const std::size_t length = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        units.push_back(pending + text.substr(i, length));
        pending.clear();
        i += length;
    }
    // Closing tags at the end have no character to lead into, so they join the last unit. A text
    // made of tags alone becomes a single unit.
    if (!pending.empty()) {
        if (units.empty()) units.push_back(pending);
        else units.back() += pending;
    }
    return units;
}

Task<> TutorialGuideView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    // Must be read before HideMessage, which moves the pointer back to this very position.
    if (auto* pointer = _nextIndicator.Get()) _pointerInitialPosition = pointer->AnchoredPosition();
    HideMessage();
    HideVideo();
    // A player handed in through SetVideoPlayer is kept; one is created only when there is none
    // and a display exists for it.
    if (auto* display = _videoDisplay.Get(); display && !_videoPlayer)
        _videoPlayer = TutorialVideoPlayerFactory::Create(display->GetGameObject());
    BindTapInput();
}

void TutorialGuideView::BindTapInput() {
    // Dropping the earlier subscriptions keeps a second call from reporting each tap twice.
    _tapSubscriptions.Clear();
    InputProvider* input = InputProvider::Instance();
    if (!input) return;
    _tapSubscriptions += input->OnClickAsObservable().Subscribe([this](platform::Unit) { _onTapped.OnNext(platform::Unit{}); });
    _tapSubscriptions += input->OnSubmitAsObservable().Subscribe([this](platform::Unit) { _onTapped.OnNext(platform::Unit{}); });
}

// Reveals the message unit by unit. A cancelled typing token only ends the reveal early and the
// full text follows, while a cancelled ct ends the whole operation with an exception.
Task<> TutorialGuideView::ShowMessageAsync(std::string message, CancellationToken ct) {
    // A weak reference: the view may be gone after any await, so it is checked before members are
    // touched again.
    auto self = Ref<TutorialGuideView>();
    _fullMessage = message;
    if (auto* dialog = _dialogRoot.Get()) dialog->SetActive(true);
    HideNextIndicator();
    if (auto* text = _messageText.Get()) text->SetText("");
    _isTypewriting = true;

    if (_typewriterCts) _typewriterCts->Cancel();
    // Linked to ct, so the caller's cancellation also stops the typing, while a tap can stop the
    // typing alone.
    _typewriterCts.emplace(CancellationTokenSource::CreateLinked(ct));
    const CancellationToken typing = _typewriterCts->Token();
    // Seconds per unit: a speed of 30 gives about 0.033. A speed of zero or less gives no delay
    // instead of a division by zero.
    const double step = _typewriterSpeed > 0.0f ? 1.0 / _typewriterSpeed : 0.0;

    std::string shown;
    for (const std::string& unit : RevealUnits(message)) {
        if (typing.IsCancellationRequested()) break;
        shown += unit;
        if (auto* text = _messageText.Get()) text->SetText(shown);
        try {
            co_await platform::Delay(step, typing);
        } catch (const platform::OperationCanceledException&) {
            // Both cancellations arrive as the same exception; the caller's own token tells them
            // apart.
            if (ct.IsCancellationRequested()) throw;
            break;
        }
        if (!self) co_return;
    }
    // The loop can also end through its check at the top, without an exception, so the caller's
    // cancellation is looked for once more.
    ct.ThrowIfCancellationRequested();
    if (!self) co_return;
    if (auto* text = _messageText.Get()) text->SetText(_fullMessage);
    _isTypewriting = false;
    ShowNextIndicator();
}

// Whether the tap finishes the typing or answers the message is decided by _isTypewriting at the
// moment the tap arrives, not when the wait begins.
Task<> TutorialGuideView::WaitForTapAsync(CancellationToken ct) {
    auto self = Ref<TutorialGuideView>();
    co_await platform::FirstAsync(_onTapped.AsObservable(), ct);
    if (self && _isTypewriting) {
        if (_typewriterCts) _typewriterCts->Cancel();
        // Gives way once, so the cancelled typing can finish before the wait for the second tap
        // begins.
        co_await platform::Yield(ct);
        co_await platform::FirstAsync(_onTapped.AsObservable(), ct);
    }
}

void TutorialGuideView::HideMessage() {
    if (auto* dialog = _dialogRoot.Get()) dialog->SetActive(false);
    HideNextIndicator();
    if (auto* text = _messageText.Get()) text->SetText("");
}

void TutorialGuideView::SetGuideMode() {
    if (auto* background = _backgroundRoot.Get()) background->SetActive(true);
    if (auto* dialog = _dialogRoot.Get(); dialog && _guideDialogPlacement) _guideDialogPlacement(*dialog);
    if (auto* group = Group()) {
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
}

// Turns the panel into a plain instruction line. The group stops blocking raycasts and is not
// interactable, so input reaches what lies beneath, and the instruction appears at once, without
// typing.
void TutorialGuideView::SetActionMode(const std::string& instruction) {
    if (auto* background = _backgroundRoot.Get()) background->SetActive(false);
    if (auto* group = Group()) {
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    HideVideo();
    if (_typewriterCts) _typewriterCts->Cancel();
    _isTypewriting = false;
    // A typing run cancelled above may still write _fullMessage as it ends, so the old message
    // must not stay there.
    _fullMessage = instruction;
    if (auto* dialog = _dialogRoot.Get()) {
        if (_actionDialogPlacement) _actionDialogPlacement(*dialog);
        dialog->SetActive(true);
    }
    if (auto* text = _messageText.Get()) text->SetText(instruction);
    HideNextIndicator();
}

void TutorialGuideView::SetPanelVisible(bool visible) {
    auto* group = Group();
    if (!group) return;
    group->SetAlpha(visible ? 1.0f : 0.0f);
    // The interactable flag remembers the mode: showing the panel blocks input again after
    // SetGuideMode, but not after SetActionMode.
    group->SetBlocksRaycasts(visible && group->Interactable());
}

bool TutorialGuideView::IsNextIndicatorShown() const {
    auto* pointer = _nextIndicator.Get();
    return pointer && pointer->GetGameObject().ActiveSelf();
}

void TutorialGuideView::ShowNextIndicator() {
    auto* pointer = _nextIndicator.Get();
    if (!pointer) return;
    pointer->GetGameObject().SetActive(true);
    // The earlier loop is stopped first, so that two loops never move the pointer at once.
    if (_pointerBounceCts) _pointerBounceCts->Cancel();
    _pointerBounceCts.emplace();
    platform::Forget(BounceLoopAsync(Ref<TutorialGuideView>(), _pointerBounceCts->Token()));
}

void TutorialGuideView::HideNextIndicator() {
    if (_pointerBounceCts) {
        _pointerBounceCts->Cancel();
        _pointerBounceCts.reset();
    }
    auto* pointer = _nextIndicator.Get();
    if (!pointer) return;
    pointer->GetGameObject().SetActive(false);
    // The loop can be stopped in mid-bounce, so the pointer is put back for the next time it is
    // shown.
    pointer->SetAnchoredPosition(_pointerInitialPosition);
}

// Static and given a weak reference, so a running loop does not keep the view alive; it ends by
// itself once the view or the pointer is gone.
Task<> TutorialGuideView::BounceLoopAsync(platform::WeakRef<TutorialGuideView> self, CancellationToken ct) {
    float t = 0.0f;
    while (!ct.IsCancellationRequested()) {
        co_await platform::Yield(ct);
        if (!self) co_return;
        auto* pointer = self->_nextIndicator.Get();
        if (!pointer) co_return;
        // The absolute sine makes one hop for every pi that t gains. At speed 3 a hop takes about
        // 1.05 seconds and rises up to 20 units above the resting place, never below it.
        t += platform::FrameLoop::Instance().DeltaTime() * self->_pointerBounceSpeed;
        pointer->SetAnchoredPosition({self->_pointerInitialPosition.x,
                                      self->_pointerInitialPosition.y + std::fabs(std::sin(t)) * self->_pointerBounceHeight});
    }
}

// Needs a movie player; both callers check for one first. The old clip is released before the new
// one loads.
Task<> TutorialGuideView::LoadClipAsync(std::string videoAddress, CancellationToken ct) {
    ReleaseVideo();
    co_await _videoPlayer->LoadClipAsync(videoAddress, ct);
    // Set only after the load has succeeded. When it throws, the address stays empty and the flag
    // false, so the next request loads again.
    _preloadedVideoAddress = videoAddress;
    _isVideoClipLoaded = true;
}

Task<> TutorialGuideView::PreloadVideoAsync(std::string videoAddress, CancellationToken ct) {
    if (videoAddress.empty() || !_videoPlayer) co_return;
    if (_isVideoClipLoaded && _preloadedVideoAddress == videoAddress) co_return;
    co_await LoadClipAsync(std::move(videoAddress), ct);
}

// Loads the clip unless it is already there, prepares it and starts it. Failures to load or
// prepare end in false with the movie hidden, while cancellation is thrown on to the caller.
Task<bool> TutorialGuideView::ShowVideoAsync(std::string videoAddress, CancellationToken ct) {
    auto self = Ref<TutorialGuideView>();
    if (!_videoPlayer) {
        platform::Log::Info("Tutorial guide: no movie player; \"{}\" is left out.", videoAddress);
        co_return false;
    }
    if (!(_isVideoClipLoaded && _preloadedVideoAddress == videoAddress)) {
        // A movie that cannot be loaded is left out and the tutorial goes on.
        bool loaded = true;
        try {
            co_await LoadClipAsync(videoAddress, ct);
        } catch (const platform::OperationCanceledException&) {
            // Cancellation must not pass for a failed load, which the general handler below would
            // turn into a skipped movie.
            throw;
        } catch (const std::exception& error) {
            platform::Log::Warning("Tutorial guide: the movie \"{}\" could not be loaded and is skipped: {}",
                                   videoAddress, error.what());
            loaded = false;
        }
        if (!self) co_return false;
        if (!loaded) {
            HideVideo();
            co_return false;
        }
    }
    // Black first, so the last picture of an earlier movie never flashes.
    if (auto* display = _videoDisplay.Get()) display->SetColor(kOpaqueBlack);
    if (auto* root = _videoRoot.Get()) root->SetActive(true);
    _videoPlayer->Prepare();
    double waited = 0.0;
    // Polls once per frame until the player reports success or an error. The time waited is the
    // sum of frame times, checked against the 10 second limit.
    while (!_videoPlayer->IsPrepared() && !_videoPlayer->PrepareError()) {
        if (waited >= PrepareTimeoutSeconds) {
            platform::Log::Warning("Tutorial guide: the movie \"{}\" was not ready in time.", videoAddress);
            HideVideo();
            co_return false;
        }
        co_await platform::Yield(ct);
        if (!self || !_videoPlayer) co_return false;
        waited += platform::FrameLoop::Instance().DeltaTime();
    }
    // Looked at after the loop, so an error wins even if the player also reports being prepared.
    if (auto error = _videoPlayer->PrepareError()) {
        platform::Log::Warning("Tutorial guide: Video prepare failed: {}", *error);
        HideVideo();
        co_return false;
    }
    if (auto* display = _videoDisplay.Get()) display->SetColor(kOpaqueWhite);
    _videoPlayer->Play();
    co_return true;
}

// The clip stays loaded and its address remembered, so the same movie can be shown again without
// another load.
void TutorialGuideView::HideVideo() {
    if (_videoPlayer) _videoPlayer->Stop();
    if (auto* root = _videoRoot.Get()) root->SetActive(false);
    if (auto* display = _videoDisplay.Get()) display->SetColor(kOpaqueBlack);
}

void TutorialGuideView::ReleaseVideo() {
    HideVideo();
    if (_isVideoClipLoaded && _videoPlayer) _videoPlayer->ReleaseClip();
    _preloadedVideoAddress.clear();
    _isVideoClipLoaded = false;
}

// Input is cut off before _onTapped is disposed, as the input callbacks push into it. The base
// class goes last, once the view's own work has stopped.
void TutorialGuideView::Dispose() {
    if (_typewriterCts) {
        _typewriterCts->Cancel();
        _typewriterCts.reset();
    }
    _tapSubscriptions.Clear();
    _onTapped.Dispose();
    HideNextIndicator();
    ReleaseVideo();
    BasePanelView::Dispose();
}

}  // namespace game
