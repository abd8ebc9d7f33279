#pragma once

#include <cstddef>
#include <string_view>

namespace game::platform {

// How deep a stored JSON text may nest. Our own files nest a handful of levels; a text nested
// deeper than this is damaged or hostile, and building values from it would recurse (copying,
// comparing) until the stack runs out. So the bound is checked on the raw text, before parsing.
inline constexpr std::size_t MaxStoredJsonDepth = 256;

// Whether the text opens more than `maxDepth` arrays or objects inside one another. Brackets
// inside strings do not count; the text need not be valid JSON otherwise.
bool IsJsonNestedDeeperThan(std::string_view text, std::size_t maxDepth = MaxStoredJsonDepth);

}  // namespace game::platform
