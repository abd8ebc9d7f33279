/*
 * Builds the speech bubble and runs its fade in, hold and fade out as coroutines over the frame
 * loop. A show copies _request when it starts and compares it again after its waits. Initialize
 * and OnTakenFromPool raise that number and OnReturnedToPool sets the cancelled flag, so each of
 * them stops a running show. Initialize therefore has to come before ShowAsync, not after it.
 */
#include "Wander/SoliloquyBubbleView.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"

namespace game {

namespace {
// Text() returns a reference, so its fallback for a missing label has to outlive the call.
const std::string s_empty;
}

platform::GameObject* SoliloquyBubbleView::Build(platform::GameObject* parent) {
    platform::GameObject* root = platform::UIFactory::CreateRect(parent, "SoliloquyBubble");
    // Anchored at its bottom centre, which the canvas manager puts over the resident's head.
    platform::UIFactory::Rect(*root).Place({0.0f, 0.0f}, {0.0f, 0.0f}, {280.0f, 64.0f});
    platform::UIFactory::Rect(*root).SetPivot({0.5f, 0.0f});
    auto* view = root->AddComponent<SoliloquyBubbleView>();
    view->_canvasGroup = root->AddComponent<platform::CanvasGroup>();
    view->_backgroundImage = platform::UIFactory::CreateImage(root, "Background", {}, {1.0f, 1.0f, 1.0f, 0.94f});
    platform::UIFactory::Rect(view->_backgroundImage->GetGameObject()).SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    platform::UIFactory::Rect(view->_backgroundImage->GetGameObject()).SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
    view->_text = platform::UIFactory::CreateText(root, "Text", {}, 20.0f);
    auto& textRect = platform::UIFactory::Rect(view->_text->GetGameObject());
    textRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Insets the stretched label from the background: a 280 by 64 bubble leaves 256 by 52 for the
    // text.
    textRect.SetOffsets({12.0f, 6.0f}, {-12.0f, -6.0f});
    view->_text->SetAlignment(platform::TextAnchor::MiddleCenter);
    view->_text->SetColor({0.18f, 0.16f, 0.22f, 1.0f});
    view->_text->SetBestFit(true, 12.0f);
    view->_canvasGroup->SetAlpha(0.0f);
    return root;
}

void SoliloquyBubbleView::Initialize(std::string text) {
    _isCancelled = false;
    // Clearing the flag alone would let an older show that is still waiting carry on, because its
    // number would match again.
    ++_request;
    if (_text) _text->SetText(std::move(text));
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
}

void SoliloquyBubbleView::OnTakenFromPool() {
    _isCancelled = false;
    ++_request;
    if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
}

void SoliloquyBubbleView::OnReturnedToPool() { _isCancelled = true; }

float SoliloquyBubbleView::Alpha() const { return _canvasGroup ? _canvasGroup->Alpha() : 1.0f; }

const std::string& SoliloquyBubbleView::Text() const { return _text ? _text->GetText() : s_empty; }

platform::Task<> SoliloquyBubbleView::ShowAsync(float displayDuration, float fadeInDuration, float fadeOutDuration) {
    const std::uint64_t request = _request;
    const platform::CancellationToken destroyed = GetCancellationTokenOnDestroy();
    // The waits end by cancellation when the bubble's object is destroyed: the show then ends
    // quietly without touching it again.
    try {
        if (!IsCurrent(request)) co_return;
        co_await FadeAsync(0.0f, 1.0f, fadeInDuration, request);
        if (!IsCurrent(request)) co_return;
        // Cuts the hold to whole milliseconds, so 0.0125 s becomes 0.012 s. Zero or less skips the
        // hold.
        const double seconds = static_cast<double>(static_cast<long long>(displayDuration * 1000.0f)) / 1000.0;
        double elapsed = 0.0;
        while (elapsed < seconds) {
            co_await platform::Yield(destroyed);
            if (!IsCurrent(request)) co_return;
            elapsed += platform::FrameLoop::Instance().DeltaTime();
        }
        co_await FadeAsync(1.0f, 0.0f, fadeOutDuration, request);
    } catch (const platform::OperationCanceledException&) {
    }
}

// Runs under the request current at its start. Unlike ShowAsync it catches nothing, so the
// cancellation from a destroyed bubble reaches the awaiting caller.
platform::Task<> SoliloquyBubbleView::FadeAsync(float from, float to, float duration) {
    co_await FadeAsync(from, to, duration, _request);
}

platform::Task<> SoliloquyBubbleView::FadeAsync(float from, float to, float duration, std::uint64_t request) {
    // Without a positive duration the alpha jumps to its end value, which also keeps the division
    // below away from zero.
    if (!_canvasGroup || duration <= 0.0f) {
        if (_canvasGroup && IsCurrent(request)) _canvasGroup->SetAlpha(to);
        co_return;
    }
    const platform::CancellationToken destroyed = GetCancellationTokenOnDestroy();
    float elapsed = 0.0f;
    while (elapsed < duration && IsCurrent(request)) {
        // Time is added before the first wait, so the fade shows at once: a 0.05 s frame in a 0.2
        // s fade in gives alpha 0.25.
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        _canvasGroup->SetAlpha(from + (to - from) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await platform::Yield(destroyed);
    }
    // The loop also ends when the request is outdated, and then the alpha belongs to a newer show.
    if (IsCurrent(request)) _canvasGroup->SetAlpha(to);
}

}  // namespace game
