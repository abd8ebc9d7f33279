#pragma once

#include <cstdint>

namespace game::platform {

// Whether the system mouse cursor should show. The game sets it; the window backend reads it once a
// frame and applies it when the revision moved.
class CursorVisibility {
public:
    static void SetVisible(bool visible);
    static bool IsVisible();
    // Counts the changes, so a backend can tell whether to apply the value again.
    static std::uint64_t Revision();
    static void Reset();  // visible, revision 0 (tests)
};

}  // namespace game::platform
