#pragma once

#include "Platform/Input/InputDevice.h"

namespace game::platform {

// Keys are named by their position on a US layout ("f", "leftShift", "upArrow", "digit1"); "shift",
// "ctrl", "alt" and "meta" are held while either of their two keys is, "anyKey" while any key is.
class Keyboard final : public InputDevice {
public:
    explicit Keyboard(InputSystem& system, std::string name = "Keyboard");

    // Test device layer and backends: queue a key change for the next update. Unknown names are ignored.
    void QueueKey(std::string_view key, bool down);

    bool AnyKeyWasPressedThisFrame() const;
    std::vector<int> SourceControls(int index) const override;

private:
    void OnControlChanged(int index, std::vector<int>& changed) override;

    int _anyKey = -1;
    struct Pair { int combined, left, right; };
    std::vector<Pair> _pairs;
    int _keyCount = 0;
};

}  // namespace game::platform
