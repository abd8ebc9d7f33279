#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One reward line of a commission: icon, name and amount (the info panel shows the base amount,
// the completion panel the amount granted).
class ProjectInfoPanel_RewardItemView : public platform::Component {
public:
    void SetParts(platform::Image* icon, platform::Text* name, platform::Text* value);
    // An empty icon hides the picture.
    void Setup(const std::string& icon, const std::string& name, const std::string& value);

    std::string Icon() const;
    std::string NameText() const;
    std::string ValueText() const;

private:
    platform::WeakRef<platform::Image> _icon;
    platform::WeakRef<platform::Text> _nameText, _valueText;
};

}  // namespace game
