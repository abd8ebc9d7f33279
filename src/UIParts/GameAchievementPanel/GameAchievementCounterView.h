#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Text;
}

namespace game {

// A count of achievements in one status out of all of them: "current/max".
class GameAchievementCounterView : public platform::Component {
public:
    void SetCurrentText(platform::Text* text);
    void SetAchievementRate(int currentValue, int maxValue);
    void UpdateAchievementRate(int currentValue);
    std::string Text() const;

private:
    platform::WeakRef<platform::Text> _currentText;
    int _maxValue = 0;
};

}  // namespace game
