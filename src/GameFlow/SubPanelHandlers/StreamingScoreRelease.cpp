/*
 * Pays out a stream's four target scores in small random chunks as stream time passes, so that
 * each total is used up by the end. Starting copies the targets into shared slots and launches a
 * detached loop, which works only on what it is handed: the model, the slots, the random and a
 * token. The slots stay readable here while the loop drains them, and a new start cancels the old
 * loop and gives the next one fresh slots.
 */
#include "GameFlow/SubPanelHandlers/StreamingScoreRelease.h"

#include <algorithm>
#include <cmath>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Random.h"
#include "UIParts/StreamingPanel/StreamingModel.h"

namespace game {

StreamingScoreRelease::StreamingScoreRelease(platform::Random* random) : _random(random) {}

std::array<int, 4> StreamingScoreRelease::RemainingScore() const {
    // All zeros before the first start; after a stop, whatever the slots still hold.
    return _slots ? _slots->remaining : std::array<int, 4>{};
}

void StreamingScoreRelease::StartContinuousScorePopups(std::shared_ptr<StreamingModel> model) {
    if (!model || !model->GetTargetScore()) return;
    StopContinuousScorePopups();
    platform::Random& random = _random ? *_random : platform::Random::Instance();
    const StreamingScoreData& target = *model->GetTargetScore();
    _slots = std::make_shared<Slots>();
    // Must follow the order of StatusOrder, since the loop pairs both by index.
    _slots->remaining = {target.Planning, target.Talk, target.Voice, target.Game};
    _slots->total = _slots->remaining;
    for (float& time : _slots->nextPopupTime) time = random.Range(0.3f, 1.5f);
    _scorePopupCts = std::make_unique<platform::CancellationTokenSource>();
    platform::Forget(ContinuousScorePopupLoopAsync(std::move(model), _slots, _random, _scorePopupCts->Token()));
}

void StreamingScoreRelease::StopContinuousScorePopups() {
    if (!_scorePopupCts) return;
    // Moved out before cancelling, so a nested call finds nothing left to stop.
    auto cts = std::move(_scorePopupCts);
    cts->Cancel();
}

platform::Task<> StreamingScoreRelease::ContinuousScorePopupLoopAsync(std::shared_ptr<StreamingModel> model,
                                                                      std::shared_ptr<Slots> slots,
                                                                      platform::Random* randomSource,
                                                                      platform::CancellationToken token) {
    platform::Random& random = randomSource ? *randomSource : platform::Random::Instance();
    for (;;) {
        const float t = model->StreamingTime().Value();
        if (token.IsCancellationRequested() || t >= TotalDuration) break;
        for (std::size_t i = 0; i < StatusOrder.size(); ++i) {
            int& remaining = slots->remaining[i];
            if (t < slots->nextPopupTime[i] || remaining <= 0) continue;
            const float fraction = std::clamp(std::clamp(t / TotalDuration, 0.0f, 1.0f) + random.Range(-0.05f, 0.05f),
                                              0.0f, 1.0f);
            // Halfway through with a total of 100, due falls between 45 and 55; with 40 already
            // released, the chunk is 5 to 15, and never under 3.
            const int due = static_cast<int>(std::nearbyint(fraction * static_cast<float>(slots->total[i])));
            const int chunk = std::max(due - slots->released[i], 3);
            // A remainder of 10 or less goes out whole: 12 left with a chunk of 3 pays 3, then 9.
            const int amount = (remaining <= 10 || chunk >= remaining) ? remaining : chunk;
            remaining -= amount;
            slots->released[i] += amount;
            model->AddScore(StatusOrder[i], amount);
            // Measured in stream time: 0.6 to 1.3 later for the first slot, 1.05 to 1.75 for the
            // last.
            slots->nextPopupTime[i] = t + 0.8f + 0.15f * static_cast<float>(i) + random.Range(-0.2f, 0.5f);
        }
        co_await platform::Delay(TickSeconds, token);
    }
    // The stream reached its end (or was stopped right at a tick): everything left goes out at once.
    for (std::size_t i = 0; i < StatusOrder.size(); ++i) {
        if (slots->remaining[i] <= 0) continue;
        const int amount = slots->remaining[i];
        slots->remaining[i] = 0;
        slots->released[i] += amount;
        model->AddScore(StatusOrder[i], amount);
    }
}

}  // namespace game
