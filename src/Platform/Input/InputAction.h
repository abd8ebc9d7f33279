#pragma once

#include "Platform/Input/InputInteraction.h"
#include "Platform/Input/InputTypes.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::platform {

class InputActionMap;
class InputDevice;

// A named action of a map. Its bindings (held by the map) feed it; it reports the phases Started,
// Performed and Canceled to its listeners as its type and interaction say.
class InputAction {
public:
    struct CallbackContext {
        InputActionPhase phase = InputActionPhase::Waiting;
        const InputAction* action = nullptr;
        Vector2 value;
        const InputDevice* device = nullptr;  // the device whose control drove the action, if any
        double time = 0.0;

        bool Started() const { return phase == InputActionPhase::Started; }
        bool Performed() const { return phase == InputActionPhase::Performed; }
        bool Canceled() const { return phase == InputActionPhase::Canceled; }
        Vector2 ReadValueVector2() const { return value; }
        float ReadValueFloat() const { return value.x; }
    };
    using Callback = std::function<void(const CallbackContext&)>;

    // A list of listeners; removing one (even from inside a call) takes effect at once.
    class Notification {
    public:
        int Add(Callback callback);
        void Remove(int id);
        std::size_t Count() const { return _entries.size(); }

    private:
        friend class InputAction;
        void Invoke(const CallbackContext& context);
        struct Entry { int id; std::shared_ptr<Callback> callback; };
        std::vector<Entry> _entries;
        int _nextId = 1;
    };

    InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                std::string expectedControlType, std::string interactions, bool initialStateCheck);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    const std::string& Id() const { return _id; }
    InputActionType Type() const { return _type; }
    bool InitialStateCheck() const { return _initialStateCheck; }
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    bool Enabled() const;
    InputActionPhase Phase() const;

    Vector2 ReadValueVector2() const { return _value; }
    float ReadValueFloat() const { return _value.x; }
    bool IsPressed() const { return _actuation >= DefaultPressPoint; }

    Notification& Started() { return _started; }
    Notification& Performed() { return _performed; }
    Notification& Canceled() { return _canceled; }

private:
    friend class InputActionMap;

    struct ResolvedControl {
        InputDevice* device;
        int control;
    };
    // One source of values: a single control, or a composite with its parts.
    struct Source {
        enum class Kind { Control, Vector2Composite, OneModifier };
        Kind kind = Kind::Control;
        int bindingIndex = -1;
        std::vector<ResolvedControl> parts[4];  // Control: [0]; 2DVector: up, down, left, right; OneModifier: modifier, binding
        Vector2 value;
        float actuation = 0.0f;
        bool modifierArmed = false;
        bool bindingPressed = false;
        const InputDevice* device = nullptr;
    };

    void ResetSources(std::vector<Source> sources);
    // Recomputes one source from its controls; true when its value changed.
    bool RecomputeSource(Source& source);
    void OnSourceChanged(int sourceIndex);
    void Refresh();
    // After a device that fed the action went away: it ends as if its controls were let go, except
    // that a release never performs (pulling a pad is no press of the player's).
    void OnSourcesLost();
    void OnEnabled();
    void OnDisabled();
    void OnTimeAdvanced(double time);
    void Step(float actuation, const InputDevice* device);
    void Fire(InputActionPhase phase, const InputDevice* device);

    InputActionMap& _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    std::string _interactionsText;
    InputInteraction _interaction;
    bool _initialStateCheck;

    std::vector<Source> _sources;
    int _drivingSource = -1;
    InputActionPhase _phase = InputActionPhase::Waiting;
    Vector2 _value;
    float _actuation = 0.0f;
    double _holdStart = 0.0;
    bool _sourcesLost = false;
    Notification _started, _performed, _canceled;
};

}  // namespace game::platform
