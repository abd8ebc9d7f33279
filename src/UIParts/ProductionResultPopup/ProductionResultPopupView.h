#pragma once

#include <functional>
#include <string>

#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class SpriteRenderer;
class Text;
}

namespace game {

// One production popup: the resource's icon and "+amount", rising and fading on frame time.
class ProductionResultPopupView : public platform::Component {
public:
    void SetIcon(platform::SpriteRenderer* icon);
    // The amount is drawn by a label on the screen overlay, which follows the popup while it is out.
    void SetLabel(platform::Text* label);
    platform::Text* Label() const { return _label.Get(); }
    void Initialize(const std::string& sprite, int amount, platform::Color color);
    // Runs while `isCurrent` holds; a popup taken back early stops where it is.
    platform::Task<> ShowAsync(float displayDuration, float riseSpeed, float fadeStartTime, std::function<bool()> isCurrent);

    const std::string& Text() const { return _text; }
    platform::Color TextColor() const { return _textColor; }
    float Alpha() const { return _alpha; }
    std::string Sprite() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetAlpha(float alpha);

    platform::WeakRef<platform::SpriteRenderer> _icon;
    platform::WeakRef<platform::Text> _label;
    std::string _text;
    platform::Color _textColor = platform::Color::White();
    float _alpha = 1.0f;
};

}  // namespace game
