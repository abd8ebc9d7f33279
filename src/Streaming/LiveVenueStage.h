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
#include "Ruvi/RuviCharacterManager.h"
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
    // The camera's close-up on her seat, from the seat's point on the map.
    static constexpr float IntroCameraPositionX = 0.0f;
    static constexpr float IntroCameraPositionY = 0.4f;
    static constexpr float IntroCameraZoom = 1.8f;
    static constexpr float IntroZoomInDuration = 0.6f;
    // The streaming view, from the point between the stage and its floor: a little higher, so the
    // read-outs along the top of the screen cover neither.
    static constexpr float StreamingCameraPositionX = 0.0f;
    static constexpr float StreamingCameraPositionY = 0.35f;
    static constexpr float StreamingCameraPositionZ = -10.0f;
    static constexpr float StreamingCameraZoom = 2.5f;
    static constexpr float IntroZoomOutDuration = 0.8f;
    static constexpr float CameraMoveDuration = 0.5f;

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
    // The waits that stand in for the effect when it cannot be shown.
    static constexpr float NoEffectSeconds = 1.5f;
    static constexpr float NoVenueIntroSeconds = 2.0f;
    // Desk and chair stand on the venue's stage, this far from its anchor cell; she sits on the chair.
    static constexpr platform::Vector3Int DeskOffset{1, 2, 0};
    static constexpr platform::Vector3Int ChairOffset = RuviCharacterManager::StreamingStageSeatOffset;

    // She takes the stage with the summon, her desk and the venue's lit look, and waves.
    static platform::Task<> PlayIntroSequenceAsync(platform::CancellationToken ct);
    // She waves goodbye and leaves the stage; the desk goes and the venue goes dark.
    static platform::Task<> PlayOutroSequenceAsync(platform::CancellationToken ct);
    // The summon: the effect plays for a second, then she fades in beside her new desk.
    static platform::Task<> PlaySummonEffectWithRuviAndDeskAsync(platform::Vector3Int stageCell,
                                                                 RuviCharacterManager* characterManager,
                                                                 platform::CancellationToken ct);
    // The summon mirrored while she fades out; the desk goes and the venue goes dark after it.
    static platform::Task<> PlayOutroEffectAsync(RuviCharacterManager* characterManager, platform::CancellationToken ct);
    // Undoes whatever of the staging is still in place (a stream that failed or was cancelled).
    static void RestoreStage();
    // True while she stands on the stage.
    static bool HasCharacter();
    static void PlayStreamingAnimation(const std::string& trigger);

    // What is in place, for tests.
    static bool IsLiveVenueActivated();
    static const std::vector<platform::Vector3Int>& PlacedDeskTilePositions();
    // The summon effect while one plays, or none.
    static platform::GameObject* SummonEffect();
    // Where the effect stands for a stage cell: the ring under her seat.
    static platform::Vector3 SummonEffectPosition(const platform::Vector3Int& stageCell);

    // Sets the desk and chair of her office's desk on the stage (the simple desk without one).
    static platform::Task<> PlaceStreamingDeskAsync(platform::Vector3Int stageCell);
    static void RemoveStreamingDesk();
    static void SwapLiveVenueTile(bool activate);
    // Hands the effect back to its pool and releases its template; harmless when none is out.
    static void CleanupSummonEffect();
};

}  // namespace game
