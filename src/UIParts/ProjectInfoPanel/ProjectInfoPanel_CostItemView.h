#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One cost line of the commission info panel; its amount is red only when it is not owned.
class ProjectInfoPanel_CostItemView : public platform::Component {
public:
    void SetParts(platform::Image* icon, platform::Text* value, platform::GameObject* emptyIcon);
    // An empty icon shows the empty-icon object instead.
    void Setup(const std::string& icon, const std::string& value, bool isSufficient);

    std::string Icon() const;
    std::string ValueText() const;
    bool IsSufficient() const { return _isSufficient; }

private:
    platform::WeakRef<platform::Image> _icon;
    platform::WeakRef<platform::Text> _valueText;
    platform::WeakRef<platform::GameObject> _emptyIcon;
    bool _isSufficient = true;
};

}  // namespace game
