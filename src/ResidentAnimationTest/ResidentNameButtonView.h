#pragma once

#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"

namespace game::platform {
class Button;
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One row of the animation viewer's lists: a button with a name that shows when it is chosen.
class ResidentNameButtonView : public platform::Component {
public:
    static ResidentNameButtonView* Create(platform::GameObject* parent, const std::string& name);

    void Select();
    void Deselect();
    const std::string& Name() const { return _name; }

    platform::Button* _button = nullptr;
    platform::Text* _text = nullptr;
    platform::Image* _backgroundImage = nullptr;
    platform::Color _selectedColor{1.0f, 0.82f, 0.45f, 1.0f};

private:
    std::string _name;
};

}  // namespace game
