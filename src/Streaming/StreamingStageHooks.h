#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

struct StreamingFinalResult;

// The crowd in front of the live venue while a stream runs. It only follows the viewers: the
// score never depends on it.
class IStreamingAudience {
public:
    virtual ~IStreamingAudience() = default;
    virtual platform::Task<> StartStreamingAsync(platform::CancellationToken ct) = 0;
    virtual void UpdateViewerCount(int viewerCount, StreamingRank rank) = 0;
    virtual void ClearAllAudience() = 0;
    // A member cheers for a score just announced; the world point over its head, or none when no
    // one stands there. The score counts either way.
    virtual std::optional<platform::Vector3> CheerForScore() { return std::nullopt; }
};

// What a stream needs of the world, the protagonist and the screens around it. Each hook is
// optional: an empty one is skipped, so a stream runs headless with none of them. The game's
// start-up fills them once the world and the main screen exist.
struct StreamingStageHooks {
    // The crowd of the live venue, or none when no world is loaded.
    std::function<std::shared_ptr<IStreamingAudience>()> Audience;
    std::function<platform::Task<>(platform::CancellationToken)> FocusCameraOnLiveVenueAsync;
    std::function<platform::Task<>(platform::CancellationToken)> PlayIntroSequenceAsync;
    std::function<platform::Task<>(platform::CancellationToken)> PlayOutroSequenceAsync;
    // Undoes what of the staging is still in place when a stream's handler goes (desk, venue look,
    // the protagonist on the stage).
    std::function<void()> RestoreStage;
    // Wandering residents and the tile cursor are hidden for the stream and brought back after it.
    std::function<void(bool visible)> SetWorldExtrasVisible;
    // False when no protagonist stands on the stage: no reactions, and the phase waits are skipped.
    std::function<bool()> HasCharacter;
    std::function<void(const std::string& trigger)> PlayStreamingAnimation;
    // Shows the mental-break screen until the player confirms it.
    std::function<platform::Task<>(platform::CancellationToken)> ShowMentalBreakAsync;
    // Shows the result screen; it leaves the screen covered by the global fade when it closes.
    std::function<platform::Task<>(std::shared_ptr<StreamingFinalResult>, platform::CancellationToken)>
        ShowResultAsync;

    static StreamingStageHooks& Current();
    static void Reset();
};

}  // namespace game
