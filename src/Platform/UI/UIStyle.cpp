/*
 * Keeps one process-wide style, which Set replaces whole and Current returns by reference.
 */
#include "Platform/UI/UIStyle.h"

namespace game::platform {
namespace {
UIStyle g_style;
}  // namespace

const UIStyle& UIStyle::Current() { return g_style; }
void UIStyle::Set(const UIStyle& style) { g_style = style; }

}  // namespace game::platform
