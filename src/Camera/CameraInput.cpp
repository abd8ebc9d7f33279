/*
 * Gathers the input provider's camera streams and touch positions into one struct, so the camera
 * code can subscribe without knowing the provider.
 */
#include "Camera/CameraInput.h"

#include "GameInputs/InputProvider.h"

namespace game {

CameraInput CameraInput::From(const InputProvider& input) {
    CameraInput streams;
    streams.RightStick = input.OnCameraMoveObservable();
    streams.Hold = input.OnHoldObservable().AsObservable();
    streams.Point = input.OnPointObservable();
    streams.ZoomIn = input.OnCameraZoomInAsObservable().AsObservable();
    streams.ZoomOut = input.OnCameraZoomOutAsObservable().AsObservable();
    streams.SecondTouch = input.IsHoldSecondTouchObservable().AsObservable();
    streams.Wheel = input.OnCameraZoomObservable();
    // Both fingers' moves merge into one event without a value; listeners read the coordinates
    // through the two functions below.
    streams.TouchMoved = input.OnPrimaryTouchObservable().AsUnitObservable().Merge(input.OnSecondTouchObservable().AsUnitObservable());
    // Holds the provider by reference, so it must outlive these functions.
    streams.PrimaryTouchPosition = [&input] { return input.PrimaryTouchPosition(); };
    streams.SecondTouchPosition = [&input] { return input.SecondTouchPosition(); };
    return streams;
}

}  // namespace game
