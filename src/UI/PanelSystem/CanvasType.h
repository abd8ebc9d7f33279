#pragma once

#include <cstdint>

namespace game {

// The five UI layers of the game scene; each is one canvas, a higher sort order draws on top.
enum class CanvasType : std::int32_t {
    Main = 0,
    MainCover = 1,
    PopUp = 2,
    Loading = 3,
    Transition = 4,
};

inline constexpr int CanvasTypeCount = 5;

// The sort order each layer's canvas is given when the scene hands the canvases over.
constexpr int SortingOrderOf(CanvasType type) {
    switch (type) {
        case CanvasType::Main: return 0;
        case CanvasType::MainCover: return 50;
        case CanvasType::PopUp: return 100;
        case CanvasType::Loading: return 200;
        case CanvasType::Transition: return 300;
    }
    return 0;
}

}  // namespace game
