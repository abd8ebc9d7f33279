#pragma once

#include <functional>

#include "Platform/Math/Vector2.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Unit.h"

namespace game {

class InputProvider;

// The input the map camera follows: mouse, touch and pad streams, screen pixels with y down.
struct CameraInput {
    platform::Observable<platform::Vector2> RightStick;
    platform::Observable<bool> Hold;  // left button held, or a finger down without a mouse
    platform::Observable<platform::Vector2> Point;
    platform::Observable<bool> ZoomIn;   // right trigger held
    platform::Observable<bool> ZoomOut;  // left trigger held
    platform::Observable<bool> SecondTouch;
    platform::Observable<platform::Vector2> Wheel;
    platform::Observable<platform::Unit> TouchMoved;  // either finger moved
    std::function<platform::Vector2()> PrimaryTouchPosition;
    std::function<platform::Vector2()> SecondTouchPosition;

    static CameraInput From(const InputProvider& input);
};

}  // namespace game
