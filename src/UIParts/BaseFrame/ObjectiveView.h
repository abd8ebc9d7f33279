#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Text;
}

namespace game {

// The objective line of the frame: one rich-text label that tells what opens the next episode.
class ObjectiveView : public platform::Component {
public:
    // Template set-up.
    void SetObjectiveLabel(platform::Text* label);

    void DisplayObjectiveText(const std::string& text);
    platform::Text* ObjectiveLabel() const { return _objectiveLabel.Get(); }

private:
    platform::WeakRef<platform::Text> _objectiveLabel;
};

}  // namespace game
