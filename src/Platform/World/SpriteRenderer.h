#pragma once

#include <optional>
#include <string>

#include "Platform/Math/Vector2.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"

namespace game::platform {

// A world-space image on its object's position: the pivot is the bottom centre of the image.
class SpriteRenderer : public Component {
public:
    std::string sprite;  // image address; empty draws nothing
    std::optional<RectI> cell;  // the sheet cell drawn; none draws the whole image
    Vector2 size{1.0f, 1.0f};  // world units
    Color color = Color::White();
    bool flipX = false;
    int sortingOrder = 0;
    int renderLayer = 0;
};

}  // namespace game::platform
