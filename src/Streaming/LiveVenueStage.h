#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Math/Vector3Int.h"
#include "Platform/Scene/ObjectRef.h"
#include "Streaming/StreamingStageHooks.h"

namespace game::platform {
class GameObject;
}

namespace game {

class StreamingAudienceManager;

// The stream played out on the town map at the live venue: the camera on the venue, the crowd,
// the world's extras hidden meanwhile, and the staging around the stream (the protagonist on the
// stage, her desk, the venue's lit look). Every step asks the world anew, so a stream runs the same
// whether or not a world is built.
class LiveVenueStage {
public:
    static constexpr float StreamingCameraZoom = 2.5f;
    static constexpr float IntroCameraZoom = 1.8f;
    static constexpr float CameraMoveDuration = 0.5f;
    static constexpr float IntroZoomInDuration = 0.6f;
    static constexpr float IntroZoomOutDuration = 0.8f;
    static constexpr float CameraZ = -10.0f;

    // Fills the world's hooks of a stream.
    static void InstallHooks(StreamingStageHooks& hooks);

    // The world's crowd, or none without a built world.
    static std::shared_ptr<StreamingAudienceManager> CurrentAudience();
    // Switches to the town and glides the camera to the venue.
    static platform::Task<> FocusCameraOnLiveVenueAsync(platform::CancellationToken ct);
    // Shows or hides the world's tile cursors for the stream.
    static void SetWorldExtrasVisible(bool visible);
    // The camera's streaming view: between the venue and its floor; none without a venue.
    static std::optional<platform::Vector3> StreamingCameraPosition();

    // ---- the staging around the stream ----
    static constexpr const char* AnimTrigger_SittingIdol = "sitting_idol";
    static constexpr const char* AnimTrigger_Wavehand = "sitting_wavehand";
    static constexpr const char* StreamStartSound = "Audio/SE/SE_Common_StreamStart1";
    static constexpr const char* AppearSound = "Audio/SE/SE_Stream_AppearEffect";
    static constexpr const char* IntroGestureSound = "Audio/SE/SE_Stream_IntroGesture";
    static constexpr const char* StreamEndSound = "Audio/SE/SE_Common_StreamEnd";
    static constexpr const char* OutroGestureSound = "Audio/SE/SE_Stream_OutroGesture";
    static constexpr const char* ActiveVenueTileSet = "Building_LiveVenue_Active";
    static constexpr const char* DisabledVenueTileSet = "Building_LiveVenue_Disabled";
    static constexpr const char* DefaultDeskTileSet = "Equipment_SimpleDesk_x1";
    static constexpr const char* DefaultChairTileSet = "Equipment_SimpleDesk_chair_X1";
    static constexpr float FadeSeconds = 0.5f;
    static constexpr float EffectSeconds = 1.0f;
    // Desk and chair stand on the venue's stage, this far from its anchor cell.
    static constexpr platform::Vector3Int DeskOffset{1, 2, 0};
    static constexpr platform::Vector3Int ChairOffset{2, 2, 0};

    // She takes the stage with the summon, her desk and the venue's lit look, and waves.
    static platform::Task<> PlayIntroSequenceAsync(platform::CancellationToken ct);
    // She waves goodbye and leaves the stage; the desk goes and the venue goes dark.
    static platform::Task<> PlayOutroSequenceAsync(platform::CancellationToken ct);
    // Undoes whatever of the staging is still in place (a stream that failed or was cancelled).
    static void RestoreStage();
    // True while she stands on the stage.
    static bool HasCharacter();
    static void PlayStreamingAnimation(const std::string& trigger);

    // What is in place, for tests.
    static bool IsLiveVenueActivated();
    static const std::vector<platform::Vector3Int>& PlacedDeskTilePositions();
    static platform::GameObject* StageFigure();
    // The sheet pose shown for an animation trigger.
    static std::string PoseOf(const std::string& trigger, float clock);

    static void PlaceStreamingDesk(const platform::Vector3Int& stageCell);
    static void RemoveStreamingDesk();
    static void SwapLiveVenueTile(bool activate);
};

}  // namespace game
