#pragma once

#include <map>
#include <string>
#include <vector>

namespace game::platform {

// One face inside a font file (.ttc collections hold several).
struct FontFace {
    std::string file;
    int index = 0;
    bool syntheticBold = false;  // no bold face was found: embolden the regular one
    friend bool operator==(const FontFace&, const FontFace&) = default;
};

// The faces to set each language in, best first. A character the first face lacks is taken
// from the next face that has it, so a Korean name inside Japanese text still shows.
class FontCatalog {
public:
    // Asks fontconfig once per process for the installed faces.
    static const FontCatalog& System();
    // A catalogue with no faces at all (text then draws as placeholder bars).
    static FontCatalog Empty() { return FontCatalog(); }
    // Explicit chains by language key ("ja", "ko", "zh-CN", "zh-TW", "en"); "en" is the default.
    static FontCatalog FromChains(std::map<std::string, std::vector<FontFace>> regular,
                                  std::map<std::string, std::vector<FontFace>> bold);

    const std::vector<FontFace>& Chain(const std::string& language, bool bold) const;
    bool IsEmpty() const;

    // The language key whose chain `language` uses ("zh-Hans" -> "zh-CN", "ja-JP" -> "ja").
    static std::string ChainKey(const std::string& language);

private:
    std::map<std::string, std::vector<FontFace>> _regular;
    std::map<std::string, std::vector<FontFace>> _bold;
};

}  // namespace game::platform
