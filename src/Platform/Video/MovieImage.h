#pragma once

#include <memory>

#include "Platform/UI/Graphic.h"
#include "Platform/Video/MovieTexture.h"

namespace game::platform {

// Shows a movie texture stretched over its rectangle, tinted by its colour; without a texture a
// plain rectangle in its colour.
class MovieImage : public Graphic {
public:
    const std::shared_ptr<MovieTexture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<MovieTexture> texture) { _texture = std::move(texture); }

    void Render(IRenderer& renderer, const UINode& node) override;

private:
    std::shared_ptr<MovieTexture> _texture;
};

}  // namespace game::platform
