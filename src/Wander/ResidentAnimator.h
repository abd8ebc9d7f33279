#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

// The pose player of a figure on the map: named triggers switch its state, the float parameter
// "Direction" holds its facing's blend value, and its speed scales how fast the frames run.
class ResidentAnimator {
public:
    static constexpr float FramesPerSecond = 8.0f;

    ResidentAnimator() = default;
    explicit ResidentAnimator(std::vector<std::string> triggers) : _triggers(std::move(triggers)) {}

    // In the order the figure declares them.
    const std::vector<std::string>& TriggerParameterNames() const { return _triggers; }
    void SetTriggers(std::vector<std::string> triggers) { _triggers = std::move(triggers); }
    // A trigger the figure does not have changes nothing.
    void SetTrigger(std::string_view name) {
        for (const std::string& trigger : _triggers)
            if (trigger == name) {
                _state = trigger;
                _time = 0.0f;
                return;
            }
    }
    const std::string& CurrentState() const { return _state; }

    void SetFloat(std::string_view name, float value) {
        if (name == "Direction") _direction = value;
    }
    float GetFloat(std::string_view name) const { return name == "Direction" ? _direction : 0.0f; }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    void Advance(float deltaSeconds) { _time += deltaSeconds * _speed; }
    // The frame of the current state among `frameCount` looping frames.
    int Frame(int frameCount) const {
        if (frameCount <= 1 || _time <= 0.0f) return 0;
        return static_cast<int>(_time * FramesPerSecond) % frameCount;
    }

private:
    std::vector<std::string> _triggers;
    std::string _state = "Idle";
    float _direction = 0.0f;
    float _speed = 1.0f;
    float _time = 0.0f;
};

}  // namespace game
