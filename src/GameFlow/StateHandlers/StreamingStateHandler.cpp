/*
 * Runs one stream from start to finish inside EnterAsync: it checks the settings taken from the
 * context, waits for the panel handler's run, then for the result screen or a plain fade-out, and
 * finally asks the flow for the main screen. Release is the shared clean-up for entering, leaving,
 * disposing and destruction, and it cancels the linked source whose token the stream and its
 * result screen wait on.
 */
#include "GameFlow/StateHandlers/StreamingStateHandler.h"

#include <exception>
#include <optional>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/SubPanelHandlers/StreamingPanelHandler.h"
#include "GameFlow/Transition/StateTransitionConfig.h"
#include "GameFlow/Transition/TransitionService.h"
#include "Platform/Log.h"
#include "Streaming/StreamingStageHooks.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game {

StreamingStateHandler::~StreamingStateHandler() { Release(); }

platform::Task<> StreamingStateHandler::EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    Release();
    // The linked source lets Release end this stream alone, while a cancelled ct still reaches it
    // as well.
    _streamingCts = std::make_unique<platform::CancellationTokenSource>(platform::CancellationTokenSource::CreateLinked(ct));
    const platform::CancellationToken token = _streamingCts->Token();
    bool failed = false;
    try {
        _streamingSettings = context ? context->StreamingSettings : nullptr;
        if (!_streamingSettings || !_streamingSettings->IsValid()) {
            co_await GameFlowManager::Instance().GoToMainAsync(false, nullptr, ct);
            co_return;
        }
        std::optional<StreamingFinalResult> result;
        {
            // The inner scope destroys the panel handler before the result screen or the fade
            // begins.
            StreamingPanelHandler stream;
            result = co_await stream.RunStreamingAsync(_streamingSettings, token);
        }
        const auto& showResult = StreamingStageHooks::Current().ShowResultAsync;
        if (result && showResult) {
            co_await showResult(std::make_shared<StreamingFinalResult>(std::move(*result)), token);
        } else {
            // Cover the screen as the result screen would have left it.
            co_await TransitionService::Instance().FadeOutAsync(StateTransitionConfig::GlobalFadeOut(), ct);
        }
    } catch (const platform::OperationCanceledException&) {
        // The game is being reset or closed: the entry ends where it is.
        co_return;
    } catch (const std::exception& e) {
        platform::Log::Error("Stream failed: {}", e.what());
        failed = true;
    } catch (...) {
        platform::Log::Error("Stream failed");
        failed = true;
    }
    // A failure that arrives with ct already cancelled must not start a transition, so this throws
    // instead of going on.
    if (failed) ct.ThrowIfCancellationRequested();
    // Takes ct and not the linked token, because ExitAsync cancels that one through Release.
    co_await GameFlowManager::Instance().GoToMainAsync(false, StateTransitionConfig::GlobalFadeIn(), ct);
}

platform::Task<> StreamingStateHandler::ExitAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    Release();
    co_return;
}

void StreamingStateHandler::Dispose() { Release(); }

void StreamingStateHandler::Release() {
    if (_streamingCts) {
        _streamingCts->Cancel();
        _streamingCts.reset();
    }
    _streamingSettings.reset();
}

}  // namespace game
