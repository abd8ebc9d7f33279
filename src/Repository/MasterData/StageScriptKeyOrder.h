#pragma once

#include <cstdint>
#include <string_view>

namespace game {

// The playing order of script lines: by the text before the key's last underscore, then by the
// whole number after it ("Ep01_2" before "Ep01_10"). A key without such a number sorts as the
// whole key with number 0.
class StageScriptKeyOrder {
public:
    struct SortKey {
        std::string_view Text;
        std::int64_t Number = 0;
    };

    static SortKey Split(std::string_view scriptKey);
    static bool Less(std::string_view a, std::string_view b);
};

}  // namespace game
