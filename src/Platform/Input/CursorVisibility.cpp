/*
 * Keeps one cursor flag for the whole process and counts only real changes, so setting the same
 * value twice leaves the revision alone.
 */
#include "Platform/Input/CursorVisibility.h"

namespace game::platform {

namespace {
bool g_visible = true;
std::uint64_t g_revision = 0;
}  // namespace

void CursorVisibility::SetVisible(bool visible) {
    if (g_visible == visible) return;
    g_visible = visible;
    ++g_revision;
}

bool CursorVisibility::IsVisible() { return g_visible; }
std::uint64_t CursorVisibility::Revision() { return g_revision; }

void CursorVisibility::Reset() {
    g_visible = true;
    g_revision = 0;
}

}  // namespace game::platform
