/*
 * Turns the values of an action's controls into phases and hands them to its listeners. A changed
 * control enters at OnSourceChanged, which recomputes its source. A pass-through action then fires
 * at once, while the other types go on to Refresh, which picks the strongest source, and to Step,
 * which runs the phase machine. Listeners run inside Fire and may switch the map off, so code that
 * continues after a call must check Enabled() again. Sources hold plain device pointers and must
 * be replaced through ResetSources before a device is destroyed.
 */
#include "Platform/Input/InputAction.h"

#include "Platform/Input/InputActionMap.h"
#include "Platform/Input/InputDevice.h"

#include <algorithm>

namespace game::platform {

int InputAction::Notification::Add(Callback callback) {
    // Ids count up and are not reused, so a stale id cannot remove a later listener.
    const int id = _nextId++;
    _entries.push_back(Entry{id, std::make_shared<Callback>(std::move(callback))});
    return id;
}

void InputAction::Notification::Remove(int id) {
    std::erase_if(_entries, [id](const Entry& e) { return e.id == id; });
}

void InputAction::Notification::Invoke(const CallbackContext& context) {
    // The copy keeps the loop valid when a callback adds or removes listeners, and its shared
    // pointers keep a callback alive while it removes itself. A listener added during the call is
    // first heard at the next one.
    const std::vector<Entry> snapshot = _entries;
    for (const Entry& entry : snapshot) {
        // If listener 1 removes listener 2, the copy still holds 2, but this look at the live list
        // skips it.
        const bool present = std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.id == entry.id; });
        if (present) (*entry.callback)(context);
    }
}

// _interaction is parsed from the stored text, so _interactionsText must stay declared before it.
// Text that Parse rejects leaves the constructor as std::invalid_argument.
InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type,
                         std::string expectedControlType, std::string interactions, bool initialStateCheck)
    : _map(map),
      _name(std::move(name)),
      _id(std::move(id)),
      _type(type),
      _expectedControlType(std::move(expectedControlType)),
      _interactionsText(std::move(interactions)),
      _interaction(InputInteraction::Parse(_interactionsText)),
      _initialStateCheck(initialStateCheck) {}

bool InputAction::Enabled() const { return _map.Enabled(); }

InputActionPhase InputAction::Phase() const { return Enabled() ? _phase : InputActionPhase::Disabled; }

// Fires nothing and leaves _value, _actuation and _phase as they were; the action catches up at
// the next Refresh or OnSourcesLost.
void InputAction::ResetSources(std::vector<Source> sources) {
    _sources = std::move(sources);
    _drivingSource = -1;
    for (Source& source : _sources) RecomputeSource(source);
}

bool InputAction::RecomputeSource(Source& source) {
    auto strongest = [](const std::vector<ResolvedControl>& controls, const InputDevice** device) {
        Vector2 best;
        float bestMagnitude = 0.0f;
        for (const ResolvedControl& rc : controls) {
            const Vector2 v = rc.device->ReadValue(rc.control);
            const float m = v.Magnitude();
            // The strict comparison lets the first of equally strong controls win. When all are at
            // rest, *device stays untouched.
            if (m > bestMagnitude) {
                best = v;
                bestMagnitude = m;
                if (device) *device = rc.device;
            }
        }
        return std::pair{best, bestMagnitude};
    };
    const Vector2 oldValue = source.value;
    // Starting from the last device lets a pass-through release still name the device that let go.
    const InputDevice* device = source.device;
    switch (source.kind) {
        case Source::Kind::Control: {
            auto [v, m] = strongest(source.parts[0], &device);
            source.value = v;
            source.actuation = m;
            break;
        }
        case Source::Kind::Vector2Composite: {
            auto pressed = [&](int part) { return strongest(source.parts[part], &device).second >= DefaultPressPoint; };
            // Opposite parts cancel out: left and right together give x = 0.
            const float x = (pressed(3) ? 1.0f : 0.0f) - (pressed(2) ? 1.0f : 0.0f);
            const float y = (pressed(0) ? 1.0f : 0.0f) - (pressed(1) ? 1.0f : 0.0f);
            // Up and right give (1, 1), scaled to about (0.71, 0.71). The actuation is then 1
            // rather than 1.41, so a diagonal does not outweigh a straight direction.
            source.value = Vector2{x, y}.Normalized();
            source.actuation = source.value.Magnitude();
            break;
        }
        case Source::Kind::OneModifier: {
            // No device is taken from the modifier; the binding's device is the one reported.
            const bool modifierHeld = strongest(source.parts[0], nullptr).second >= DefaultPressPoint;
            auto [v, m] = strongest(source.parts[1], &device);
            const bool bindingPressed = m >= DefaultPressPoint;
            // The binding only counts when the modifier was already held as it went down, so that
            // pressing the modifier onto a held key does not fire the combination.
            if (bindingPressed && !source.bindingPressed) source.modifierArmed = modifierHeld;
            // Pressing the modifier again while the binding stays down does not arm it again,
            // since bindingPressed is still true. The binding itself must be let go and pressed
            // anew.
            if (!bindingPressed || !modifierHeld) source.modifierArmed = false;
            source.bindingPressed = bindingPressed;
            source.value = source.modifierArmed ? v : Vector2{};
            source.actuation = source.modifierArmed ? m : 0.0f;
            break;
        }
    }
    source.device = device;
    // Actuation needs no check of its own, because for each kind it is the magnitude of the value.
    return !(source.value == oldValue);
}

void InputAction::OnSourceChanged(int sourceIndex) {
    Source& source = _sources[static_cast<std::size_t>(sourceIndex)];
    if (!RecomputeSource(source)) return;
    // Sources do not compete here: each change is performed with its own value, even while another
    // is stronger. A release is performed with the zero value, not canceled.
    if (_type == InputActionType::PassThrough) {
        _value = source.value;
        _actuation = source.actuation;
        _drivingSource = sourceIndex;
        Fire(InputActionPhase::Performed, source.device);
        return;
    }
    Refresh();
}

// Relies on source values that are already up to date, except for pass-through, where it only
// recomputes them and reports nothing.
void InputAction::Refresh() {
    if (_type == InputActionType::PassThrough) {
        for (Source& source : _sources) RecomputeSource(source);
        return;
    }
    int best = -1;
    float bestActuation = 0.0f;
    for (int i = 0; i < static_cast<int>(_sources.size()); ++i) {
        const float a = _sources[static_cast<std::size_t>(i)].actuation;
        // On a tie the driving source keeps its place. With sources 0 and 1 both at 1.0 and 1
        // driving, the loop first takes 0, then returns to 1.
        if (a > bestActuation || (a == bestActuation && a > 0.0f && i == _drivingSource)) {
            best = i;
            bestActuation = a;
        }
    }
    const Vector2 newValue = best >= 0 ? _sources[static_cast<std::size_t>(best)].value : Vector2{};
    const InputDevice* device = best >= 0 ? _sources[static_cast<std::size_t>(best)].device : nullptr;
    _drivingSource = best;
    const bool valueChanged = !(newValue == _value);
    const float previous = _actuation;
    _value = newValue;
    _actuation = bestActuation;
    // The new state is stored before Step so that listeners read it from the action. Without this
    // exit, a Value action would perform again with nothing changed.
    if (!valueChanged && previous == bestActuation) return;
    Step(bestActuation, device);
}

// Expects _sources to hold only what is left after the loss.
void InputAction::OnSourcesLost() {
    if (_type == InputActionType::PassThrough) {
        // What still holds a control speaks now; nothing left: the zero value, as a release gives.
        int best = -1;
        float bestActuation = 0.0f;
        for (int i = 0; i < static_cast<int>(_sources.size()); ++i) {
            const float a = _sources[static_cast<std::size_t>(i)].actuation;
            if (a > bestActuation) {
                best = i;
                bestActuation = a;
            }
        }
        const Vector2 value = best >= 0 ? _sources[static_cast<std::size_t>(best)].value : Vector2{};
        if (value == _value) return;
        _value = value;
        _actuation = bestActuation;
        _drivingSource = best;
        Fire(InputActionPhase::Performed, best >= 0 ? _sources[static_cast<std::size_t>(best)].device : nullptr);
        return;
    }
    _sourcesLost = true;
    // Clears the flag on each way out, also when a listener throws, so a later real release can
    // perform again.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{_sourcesLost};
    Refresh();
}

void InputAction::Step(float a, const InputDevice* device) {
    const float pp = _interaction.kind == InputInteraction::Kind::None ? DefaultPressPoint : _interaction.pressPoint;
    // Release lies below the press point so that a wobbling trigger does not flicker. If the press
    // point were 0.6 and the threshold 0.75, it would be 0.45.
    const float rp = pp * ButtonReleaseThreshold;
    auto fire = [&](InputActionPhase phase) {
        Fire(phase, device);
        return Enabled();  // a listener may have switched the map off
    };
    switch (_interaction.kind) {
        case InputInteraction::Kind::None:
            if (_type == InputActionType::Button) {
                // These are separate tests, not a chain, so one change can cross several phases: a
                // jump from 0 to 1 fires Started, then Performed. A drop below the release point
                // but above zero cancels, then starts again.
                if (_phase == InputActionPhase::Performed && a < rp) {
                    if (!fire(InputActionPhase::Canceled)) return;
                }
                if (_phase == InputActionPhase::Waiting && a > 0.0f) {
                    if (!fire(InputActionPhase::Started)) return;
                }
                if (_phase == InputActionPhase::Started) {
                    if (a >= pp) fire(InputActionPhase::Performed);
                    else if (a <= 0.0f) fire(InputActionPhase::Canceled);
                }
            } else {  // Value
                // The first movement fires Started and Performed, each later change Performed, and
                // a return to zero Canceled.
                if (_phase == InputActionPhase::Waiting) {
                    if (a > 0.0f && fire(InputActionPhase::Started)) fire(InputActionPhase::Performed);
                } else if (a <= 0.0f) {
                    fire(InputActionPhase::Canceled);
                } else {
                    fire(InputActionPhase::Performed);
                }
            }
            break;
        case InputInteraction::Kind::Press:
            if (_phase == InputActionPhase::Waiting && a >= pp) {
                if (!fire(InputActionPhase::Started)) return;
                if (_interaction.behavior != InputInteraction::PressBehavior::ReleaseOnly) fire(InputActionPhase::Performed);
            } else if ((_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) && a <= rp) {
                // ReleaseOnly has waited in Started until now and performs here. A lost device
                // cancels instead.
                if (_interaction.behavior == InputInteraction::PressBehavior::PressOnly || _sourcesLost) {
                    fire(InputActionPhase::Canceled);
                } else {
                    fire(InputActionPhase::Performed);
                    // Fire returns to Waiting only after Canceled, so a performing release must do
                    // it here or the next press would be ignored.
                    if (Enabled()) _phase = InputActionPhase::Waiting;
                }
            }
            break;
        case InputInteraction::Kind::Hold:
            if (_phase == InputActionPhase::Waiting && a >= pp) {
                // Stamped before Started fires; OnTimeAdvanced measures the hold from here.
                // Letting go earlier gives Canceled without Performed.
                _holdStart = _map.CurrentTime();
                if (!fire(InputActionPhase::Started)) return;
                if (_interaction.duration <= 0.0) fire(InputActionPhase::Performed);
            } else if ((_phase == InputActionPhase::Started || _phase == InputActionPhase::Performed) && a <= rp) {
                fire(InputActionPhase::Canceled);
            }
            break;
    }
}

void InputAction::OnTimeAdvanced(double time) {
    // With a start of 10.0 and a duration of 0.5, the first call at 10.5 or later performs. Fire
    // then leaves Started, so a hold performs once.
    if (_interaction.kind == InputInteraction::Kind::Hold && _phase == InputActionPhase::Started &&
        time - _holdStart >= _interaction.duration) {
        const InputDevice* device =
            _drivingSource >= 0 ? _sources[static_cast<std::size_t>(_drivingSource)].device : nullptr;
        Fire(InputActionPhase::Performed, device);
    }
}

void InputAction::Fire(InputActionPhase phase, const InputDevice* device) {
    _phase = phase;
    CallbackContext context{phase, this, _value, device, _map.CurrentTime()};
    switch (phase) {
        case InputActionPhase::Started: _started.Invoke(context); break;
        case InputActionPhase::Performed: _performed.Invoke(context); break;
        case InputActionPhase::Canceled:
            _canceled.Invoke(context);
            // Canceled is a passing phase. The test keeps a phase that a listener brought about,
            // for example by switching the map off and on.
            if (_phase == InputActionPhase::Canceled) _phase = InputActionPhase::Waiting;
            break;
        default: break;
    }
}

void InputAction::OnEnabled() {
    _phase = InputActionPhase::Waiting;
    _drivingSource = -1;
    _value = {};
    _actuation = 0.0f;
    for (Source& source : _sources) {
        // Forgetting the earlier press makes a binding that is already down count as newly
        // pressed, so a held modifier and key arm together.
        source.modifierArmed = false;
        source.bindingPressed = false;
        source.value = {};
        RecomputeSource(source);
    }
    if (_type == InputActionType::PassThrough) {
        if (!_initialStateCheck) return;
        for (int i = 0; i < static_cast<int>(_sources.size()); ++i) {
            const Source& source = _sources[static_cast<std::size_t>(i)];
            // Only the first actuated source in list order is reported, once.
            if (source.actuation > 0.0f) {
                _value = source.value;
                _actuation = source.actuation;
                _drivingSource = i;
                Fire(InputActionPhase::Performed, source.device);
                return;
            }
        }
        return;
    }
    if (_initialStateCheck) {
        Refresh();
        return;
    }
    // Controls already held count only once they change.
    for (int i = 0; i < static_cast<int>(_sources.size()); ++i) {
        const Source& source = _sources[static_cast<std::size_t>(i)];
        // The strongest held control becomes the baseline without a Step: it can be read as the
        // value, but no phase fires.
        if (source.actuation > _actuation) {
            _actuation = source.actuation;
            _value = source.value;
            _drivingSource = i;
        }
    }
}

void InputAction::OnDisabled() {
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    // Cleared before the listeners run, so they read zero from the action as well as from the
    // context. Pass-through actions end silently.
    _value = {};
    _actuation = 0.0f;
    _drivingSource = -1;
    if (inProgress && _type != InputActionType::PassThrough) {
        _phase = InputActionPhase::Canceled;
        CallbackContext context{InputActionPhase::Canceled, this, {}, nullptr, _map.CurrentTime()};
        _canceled.Invoke(context);
    }
    _phase = InputActionPhase::Waiting;
}

}  // namespace game::platform
