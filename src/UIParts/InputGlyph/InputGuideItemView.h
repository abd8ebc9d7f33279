#pragma once

#include <string>
#include <vector>

#include "GameInputs/InputDeviceType.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game::platform {
class GameObject;
}

namespace game {

// One row of the input guide: the icons of its actions, then its label.
class InputGuideItemView : public platform::Component {
public:
    // Edge of an icon slot and size of the label, in canvas units, for the standard row.
    static constexpr float IconSize = 40.0f;
    static constexpr float LabelFontSize = 22.0f;
    // Two for a pair of actions (the two rotations), four for four keys rebound apart.
    static constexpr int IconSlotCount = 4;

    // The standard row under `parent`: its icon slots side by side, then a white label, sized by
    // its content so the strip can line rows up.
    static InputGuideItemView* Create(platform::GameObject& parent);

    void SetIconImages(std::vector<platform::WeakRef<platform::Image>> images) { _iconImages = std::move(images); }
    void SetLabelText(platform::WeakRef<platform::Text> text) { _labelText = std::move(text); }

    void Setup(const std::vector<std::string>& actionTypes, const std::string& label, InputDeviceType deviceType);
    void UpdateIcons(const std::vector<std::string>& actionTypes, InputDeviceType deviceType);

    const std::vector<platform::WeakRef<platform::Image>>& IconImages() const { return _iconImages; }
    platform::Text* LabelText() const { return _labelText.Get(); }

private:
    std::vector<platform::WeakRef<platform::Image>> _iconImages;
    platform::WeakRef<platform::Text> _labelText;
};

}  // namespace game
