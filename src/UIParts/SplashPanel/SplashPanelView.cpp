/*
 * Plays a series of logos, each fading in, holding and fading out, with sounds at a chosen point.
 * ShowAsync prepares the stage and listens for input, PlaySplashSequenceAsync runs the logos, and
 * HideAsync puts the panel away. A skip sets _isSkipRequested and then cancels _skipCts, whose
 * token is linked with the caller's. Every wait therefore ends by the same exception, and the flag
 * tells the cases apart: with it set the sequence finishes normally, without it the cancellation
 * passes on to the caller.
 */
#include "UIParts/SplashPanel/SplashPanelView.h"

#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

namespace game {

using platform::CancellationToken;
using platform::OperationCanceledException;
using platform::Task;
using platform::Unit;

void SplashPanelView::SetLogoImage(platform::Image* image) {
    _logoImage = image ? image->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
}
void SplashPanelView::SetLogoCanvasGroup(platform::CanvasGroup* group) {
    _logoCanvasGroup = group ? group->Ref<platform::CanvasGroup>() : platform::WeakRef<platform::CanvasGroup>();
}
void SplashPanelView::AddDrawnLogo(const std::string& address, platform::GameObject* logo) {
    if (logo) _drawnLogos[address] = logo->Ref();
}

// Without a group for the logo the panel's own group is faded, and the whole panel with it.
platform::CanvasGroup* SplashPanelView::FadeGroup() const {
    if (platform::CanvasGroup* own = _logoCanvasGroup.Get()) return own;
    return Group();
}

platform::GameObject* SplashPanelView::ShownDrawnLogo() const {
    // ActiveSelf reads the logo's own switch, so a logo inside a hidden panel still counts as
    // shown.
    for (const auto& [address, logo] : _drawnLogos)
        if (logo && logo->ActiveSelf()) return logo.Get();
    return nullptr;
}

void SplashPanelView::RenewSkipSource() {
    // A cancelled source stays cancelled, so each run needs a new one. Cancelling the old one
    // first releases whatever still waits on it.
    if (_skipCts) _skipCts->Cancel();
    _skipCts = std::make_unique<platform::CancellationTokenSource>();
}

Task<> SplashPanelView::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    GetGameObject().SetActive(true);
    if (platform::CanvasGroup* group = Group()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        group->SetAlpha(1.0f);
    }
    _isSkipRequested = false;
    RenewSkipSource();
    // Keeps the logo from flashing at full strength before its first fade-in.
    if (platform::CanvasGroup* logo = _logoCanvasGroup.Get()) logo->SetAlpha(0.0f);
    // Drops the subscription of an earlier showing, so repeated calls do not stack up handlers.
    _inputSubscription.Dispose();
    if (InputProvider* input = InputProvider::Instance())
        _inputSubscription = input->OnSubmitAsObservable().Merge(input->OnCancelAsObservable()).Subscribe([this](const Unit&) {
            RequestSkip();
        });
    co_return;
}

Task<> SplashPanelView::HideAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (platform::CanvasGroup* group = Group()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    GetGameObject().SetActive(false);
    if (_skipCts) {
        // The skip flag is not set here, so a sequence still running ends with
        // OperationCanceledException unless a skip came before.
        _skipCts->Cancel();
        _skipCts.reset();
    }
    _inputSubscription.Dispose();
    co_return;
}

void SplashPanelView::OnDestroy() {
    _fadeTween.Kill();
    _inputSubscription.Dispose();
    if (_skipCts) _skipCts->Cancel();
    BasePanelView::OnDestroy();
}

void SplashPanelView::OnPointerClick(platform::PointerEventData&) { RequestSkip(); }

void SplashPanelView::RequestSkip() {
    if (!_allowSkip || _isSkipRequested) return;
    // The flag must be set before the cancel: code resumed by the cancellation reads it to
    // recognise a skip. It also makes further requests do nothing.
    _isSkipRequested = true;
    if (_skipCts) _skipCts->Cancel();
}

Task<> SplashPanelView::PlaySplashSequenceAsync(SplashData data, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // A call during a running sequence returns at once and does not wait for that sequence.
    if (_isPlaying || data.Logos.empty()) co_return;
    _isPlaying = true;
    auto self = Ref<SplashPanelView>();
    // However the sequence ends, the panel is free for the next one.
    struct PlayingFlag {
        // Held weakly because the panel may be gone by the time the coroutine ends.
        platform::WeakRef<SplashPanelView> view;
        ~PlayingFlag() {
            if (SplashPanelView* v = view.Get()) v->_isPlaying = false;
        }
    } playing{self};
    // A new source and a cleared flag mean that a skip made before this call does not shorten the
    // new sequence. The source has to be renewed before its token is linked.
    RenewSkipSource();
    platform::CancellationTokenSource linked = platform::CancellationTokenSource::CreateLinked(ct, _skipCts->Token());
    _isSkipRequested = false;
    _allowSkip = data.AllowSkip;

    const std::size_t count = data.Logos.size();
    for (std::size_t i = 0; i < count; ++i) {
        ct.ThrowIfCancellationRequested();
        if (!self) co_return;
        if (_isSkipRequested) break;
        bool stop = false;
        try {
            const bool skipped = co_await PlaySingleLogoAsync(data.Logos[i], linked.Token());
            if (!self) co_return;
            if (skipped && _isSkipRequested) {
                // A skip ends the whole sequence, not just the current logo. Unskipped, three
                // logos with default times take 3 × 3.0 s plus 2 × 0.3 s, 9.6 s in all.
                stop = true;
            } else if (i + 1 < count && data.DelayBetweenLogos > 0.0f) {
                co_await WaitWithSkipAsync(data.DelayBetweenLogos, linked.Token());
            }
        } catch (const OperationCanceledException&) {
            if (!self || !_isSkipRequested) throw;
            stop = true;
        }
        if (stop) break;
    }
    if (!self) co_return;
    // A skipped logo vanishes at once.
    platform::CanvasGroup* group = FadeGroup();
    // After a full run the alpha is already 0. A skip during the hold leaves it at 1, as the
    // fade-out never starts. The tween is killed first so it cannot write the alpha again.
    if (group && group->Alpha() > 0.0f) {
        _fadeTween.Kill();
        group->SetAlpha(0.0f);
    }
}

void SplashPanelView::ShowLogoArt(const std::string& address) {
    if (address.empty()) return;
    const auto drawn = _drawnLogos.find(address);
    // A drawn logo takes precedence over the image for the same address. All others are switched
    // off, so art from the previous logo does not remain.
    for (const auto& [name, logo] : _drawnLogos)
        if (logo) logo->SetActive(drawn != _drawnLogos.end() && name == address);
    platform::Image* image = _logoImage.Get();
    if (!image) return;
    if (drawn != _drawnLogos.end()) {
        image->GetGameObject().SetActive(false);
        return;
    }
    // The sprite is set before the object is switched on, so the previous picture does not
    // reappear.
    image->SetSprite(address);
    image->GetGameObject().SetActive(true);
}

// Answers true when a skip cut the logo short or the panel was destroyed. Each await is followed
// by a check of the panel before its members are read. A skip also drops sounds whose moment has
// not come: one during the fade-in silences OnFadeInComplete.
Task<bool> SplashPanelView::PlaySingleLogoAsync(SplashLogoData logo, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    auto self = Ref<SplashPanelView>();
    ShowLogoArt(logo.LogoSprite);
    platform::CanvasGroup* target = FadeGroup();
    if (logo.SoundTiming == SplashSoundTiming::OnStart) PlaySounds(logo);
    if (target) target->SetAlpha(0.0f);
    co_await FadeWithSkipAsync(target, 1.0f, logo.FadeInDuration, platform::Ease::OutQuad, ct);
    if (!self) co_return true;
    if (_isSkipRequested) co_return true;
    if (logo.SoundTiming == SplashSoundTiming::OnFadeInComplete) PlaySounds(logo);
    co_await WaitWithSkipAsync(logo.DisplayDuration, ct);
    if (!self) co_return true;
    if (_isSkipRequested) co_return true;
    if (logo.SoundTiming == SplashSoundTiming::OnFadeOutStart) PlaySounds(logo);
    // The group is fetched again, since it may have been destroyed during the hold.
    co_await FadeWithSkipAsync(FadeGroup(), 0.0f, logo.FadeOutDuration, platform::Ease::InQuad, ct);
    if (!self) co_return true;
    co_return _isSkipRequested;
}

void SplashPanelView::PlaySounds(const SplashLogoData& logo) {
    platform::AudioManager& audio = platform::AudioManager::Instance();
    if (!logo.SEPath.empty()) audio.PlaySe(logo.SEPath);
    if (!logo.VoicePath.empty()) audio.PlayVoice(logo.VoicePath);
}

Task<> SplashPanelView::FadeWithSkipAsync(platform::CanvasGroup* group, float targetAlpha, float duration,
                                          platform::Ease ease, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    // With nothing to fade this returns at once, without waiting out the duration.
    if (!group) co_return;
    if (_isSkipRequested) {
        group->SetAlpha(targetAlpha);
        co_return;
    }
    auto self = Ref<SplashPanelView>();
    auto groupRef = group->Ref<platform::CanvasGroup>();
    // Unscaled time keeps the fade running at its own pace whatever the game's time scale is.
    platform::Tween tween =
        platform::Tween::Fade(*group, targetAlpha, duration).SetEase(ease).SetUnscaled().SetLink(GetGameObject());
    _fadeTween = tween;
    bool canceled = false;
    try {
        co_await tween.AwaitCompletionAsync(ct);
    } catch (const OperationCanceledException&) {
        canceled = true;
    }
    if (!canceled) co_return;
    tween.Kill();
    // A skip jumps to the final alpha below; any other cancellation, or a destroyed panel, is
    // thrown on.
    if (!self || !_isSkipRequested) throw OperationCanceledException();
    if (platform::CanvasGroup* g = groupRef.Get()) g->SetAlpha(targetAlpha);
}

Task<> SplashPanelView::WaitWithSkipAsync(float duration, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (_isSkipRequested) co_return;
    auto self = Ref<SplashPanelView>();
    try {
        co_await platform::Delay(duration, ct, platform::DelayType::UnscaledDeltaTime);
    } catch (const OperationCanceledException&) {
        // A skip turns into a normal return, and the caller learns of it from the flag.
        if (!self || !_isSkipRequested) throw;
    }
}

}  // namespace game
