/*
 * Asks fontconfig for installed fonts and builds ordered fallback chains per language, one set for
 * regular and one for bold text. Discover matches the Latin, CJK and generic families, and
 * AddUnique joins the results into chains without repeats. System runs this once and shares the
 * result; FromChains builds a catalog from chains supplied by the caller. Lookups reduce a
 * language tag to one of five keys with ChainKey, so those keys must stay the same as the ones
 * Discover fills.
 */
#include "Platform/Render/FontCatalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <optional>

#include "Platform/Log.h"

namespace game::platform {

namespace {

std::string Lower(std::string text) {
    // Taken as unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The face fontconfig picks for `family`. With `exactFamily`, only a face of that very family
// counts (fontconfig always answers something, often an unrelated font); without, the answer
// for a generic family such as "sans-serif" is taken as it is.
std::optional<FontFace> Match(const std::string& family, bool bold, bool exactFamily) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions to have been made on the pattern: first the
    // configuration's rules, then the defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;

    bool accepted = !exactFamily;
    FcChar8* name = nullptr;
    // A face can carry several family names, for instance in different languages, so each is
    // compared, ignoring case, until one fits.
    for (int i = 0; !accepted && FcPatternGetString(match, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        accepted = Lower(reinterpret_cast<const char*>(name)) == Lower(family);
    }
    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    if (accepted && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // If the match has no weight, the regular value set above stays.
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // The last field is true when bold was asked for but the face is lighter than demibold: a
        // regular face (80, against 180 for demibold) sets it, a real bold one does not. The file
        // name belongs to the match, so the face is built before the match is destroyed.
        face = FontFace{reinterpret_cast<const char*>(file), index, bold && weight < FC_WEIGHT_DEMIBOLD};
    }
    FcPatternDestroy(match);
    return face;
}

// Faces are the same only if both file and index agree, since one collection file can hold several
// faces. The first occurrence keeps its place, which lets callers add a preferred face early and
// the whole group afterwards.
void AddUnique(std::vector<FontFace>& chain, const std::optional<FontFace>& face) {
    if (!face) return;
    bool present = std::any_of(chain.begin(), chain.end(), [&](const FontFace& f) {
        return f.file == face->file && f.index == face->index;
    });
    if (!present) chain.push_back(*face);
}

FontCatalog Discover() {
    if (!FcInit()) {
        Log::Warning("Fonts: fontconfig could not be initialised; text will be drawn as placeholders");
        return FontCatalog::Empty();
    }
    // Latin faces that set UI text well; DejaVu is only the last resort (wide and heavy).
    static const char* latinFamilies[] = {"Noto Sans", "Inter", "Source Sans 3", "Source Sans Pro",
                                          "Open Sans", "Roboto", "Lato", "Cantarell", "Ubuntu"};
    struct Cjk { const char* key; const char* family; };
    static const Cjk cjk[] = {{"ja", "Noto Sans CJK JP"}, {"ko", "Noto Sans CJK KR"},
                              {"zh-CN", "Noto Sans CJK SC"}, {"zh-TW", "Noto Sans CJK TC"}};

    // Index 0 holds the regular chains, index 1 the bold ones.
    std::map<std::string, std::vector<FontFace>> chains[2];
    for (int b = 0; b < 2; ++b) {
        bool bold = b == 1;
        std::optional<FontFace> latin;
        for (const char* family : latinFamilies) {
            // The first installed family wins, so the order of the array is the order of
            // preference.
            if ((latin = Match(family, bold, true))) break;
        }
        std::optional<FontFace> cjkFaces[4];
        // Uses the order of the cjk table, so index 0 is the Japanese face.
        for (int i = 0; i < 4; ++i) cjkFaces[i] = Match(cjk[i].family, bold, true);
        auto fallback = Match("sans-serif", bold, false);

        // Latin text: the Latin face, then Japanese for kana and kanji in names.
        auto& en = chains[b]["en"];
        AddUnique(en, latin);
        AddUnique(en, cjkFaces[0]);
        for (int i = 1; i < 4; ++i) AddUnique(en, cjkFaces[i]);
        AddUnique(en, fallback);
        for (int i = 0; i < 4; ++i) {
            auto& chain = chains[b][cjk[i].key];
            AddUnique(chain, latin);
            AddUnique(chain, cjkFaces[i]);
            // The language's own face is already in, so this adds just the others. With all fonts
            // found, "ko" becomes Latin, KR, JP, SC, TC, then the generic fallback.
            for (int j = 0; j < 4; ++j) AddUnique(chain, cjkFaces[j]);
            AddUnique(chain, fallback);
        }
        if (!cjkFaces[0]) Log::Warning("Fonts: \"Noto Sans CJK JP\" not found (install fonts-noto-cjk); CJK text may be missing");
    }
    return FontCatalog::FromChains(std::move(chains[0]), std::move(chains[1]));
}

}  // namespace

const FontCatalog& FontCatalog::System() {
    // Built on the first call and kept until the program ends, so fonts installed later are not
    // seen.
    static const FontCatalog catalog = Discover();
    return catalog;
}

FontCatalog FontCatalog::FromChains(std::map<std::string, std::vector<FontFace>> regular,
                                    std::map<std::string, std::vector<FontFace>> bold) {
    FontCatalog catalog;
    catalog._regular = std::move(regular);
    catalog._bold = std::move(bold);
    return catalog;
}

std::string FontCatalog::ChainKey(const std::string& language) {
    std::string lower = Lower(language);
    if (lower.starts_with("ja")) return "ja";
    if (lower.starts_with("ko")) return "ko";
    // Traditional Chinese tags must be tested before the general "zh" below, which would take them
    // too. "zh-Hant-HK" gives "zh-TW", "zh-Hans" gives "zh-CN", and "fr" or an empty tag ends at
    // "en".
    if (lower == "zh-tw" || lower == "zh-hk" || lower == "zh-mo" || lower.starts_with("zh-hant")) return "zh-TW";
    if (lower.starts_with("zh")) return "zh-CN";
    return "en";
}

// A missing or empty chain falls back to "en", which may itself be empty. The static empty vector
// gives the returned reference something to refer to when there is no "en" chain either.
const std::vector<FontFace>& FontCatalog::Chain(const std::string& language, bool bold) const {
    static const std::vector<FontFace> none;
    const auto& chains = bold ? _bold : _regular;
    if (auto it = chains.find(ChainKey(language)); it != chains.end() && !it->second.empty()) return it->second;
    if (auto it = chains.find("en"); it != chains.end()) return it->second;
    return none;
}

bool FontCatalog::IsEmpty() const {
    // Holds for a catalog without chains too, as all_of is true on an empty range; the bold chains
    // are not looked at.
    return std::all_of(_regular.begin(), _regular.end(), [](const auto& p) { return p.second.empty(); });
}

}  // namespace game::platform
