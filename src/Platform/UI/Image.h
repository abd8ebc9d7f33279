#pragma once

#include <string>

#include "Platform/UI/Graphic.h"

namespace game::platform {

// A sprite (by asset address) or, without one, a plain rectangle in its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled };

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string address) { _sprite = std::move(address); }
    void SetType(Type type) { _type = type; }
    // 0..1 of the width, from the left; drawn only for a filled image.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { _fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount); }
    void SetPreserveAspect(bool value) { _preserveAspect = value; }

    void Render(IRenderer& renderer, const UINode& node) override;

private:
    std::string _sprite;
    Type _type = Type::Simple;
    float _fillAmount = 1.0f;
    bool _preserveAspect = false;
};

}  // namespace game::platform
