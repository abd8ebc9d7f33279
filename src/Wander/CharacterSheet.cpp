/*
 * Reads the layout of character sprite sheets from JSON and answers where a given pose lies in the
 * image. Parse checks the whole document and throws on the first broken rule, so the look-up
 * methods can rely on complete rows, a fallback column in every list and a default list. Shared
 * loads the layout asset once and hands out the same read-only sheet, guarded by a mutex, until
 * ResetShared forgets it. Look-ups go from character key to its poses, then from column name and
 * facing to a pixel rectangle.
 */
#include "Wander/CharacterSheet.h"

#include <algorithm>
#include <mutex>

#include <fmt/format.h>

#include "Platform/Assets/AssetStore.h"
#include "Platform/Assets/JsonAsset.h"
#include "Platform/Log.h"
#include "Repository/Enums/EnumUtility.h"

namespace game {

namespace {

// The column list used for characters that have none of their own; Parse insists on it.
constexpr const char* DefaultColumns = "default";

// The single way out for layout errors. Being marked as never returning, it lets the checks below
// go on as if the tested condition held.
[[noreturn]] void Fail(std::string_view what) {
    throw CharacterSheetException(fmt::format("Character sheet layout: {}", what));
}

int PositiveInt(const nlohmann::json& layout, const char* key) {
    const auto it = layout.find(key);
    // The range is tested in 64 bits before the value is narrowed to int; 1 to 65536 passes.
    if (it == layout.end() || !it->is_number_integer() || it->get<long long>() <= 0 ||
        it->get<long long>() > 1 << 16)
        Fail(fmt::format("\"{}\" must be a positive whole number", key));
    return it->get<int>();
}

float PositiveFloat(const nlohmann::json& layout, const char* key) {
    const auto it = layout.find(key);
    // Written as a negated comparison so that a value which compares false with everything is
    // rejected too.
    if (it == layout.end() || !it->is_number() || !(it->get<double>() > 0.0))
        Fail(fmt::format("\"{}\" must be a positive number", key));
    return it->get<float>();
}

std::vector<std::string> Names(const nlohmann::json& list, std::string_view what) {
    if (!list.is_array() || list.empty()) Fail(fmt::format("{} must be a list of names", what));
    std::vector<std::string> names;
    for (const auto& name : list) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
            Fail(fmt::format("{} holds an entry that is not a name", what));
        // Names are looked up by first match, so a second column or row of the same name could
        // never be reached.
        if (std::find(names.begin(), names.end(), name.get_ref<const std::string&>()) != names.end())
            Fail(fmt::format("{} names \"{}\" twice", what, name.get_ref<const std::string&>()));
        names.push_back(name.get<std::string>());
    }
    return names;
}

// Gives the position in the list, which doubles as the cell number in the image, or -1 when the
// name is missing.
int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::mutex& SharedMutex() {
    static std::mutex mutex;
    return mutex;
}

// The flag is separate from the pointer so that a failed attempt, with no sheet, can be told from
// no attempt at all.
struct SharedState {
    bool read = false;
    std::shared_ptr<const CharacterSheet> sheet;
};

SharedState& Shared() {
    static SharedState state;
    return state;
}

}  // namespace

CharacterSheet CharacterSheet::Parse(const nlohmann::json& layout) {
    if (!layout.is_object()) Fail("the document is not an object");
    CharacterSheet sheet;
    sheet._frameWidth = PositiveInt(layout, "frameWidth");
    sheet._frameHeight = PositiveInt(layout, "frameHeight");
    const auto foot = layout.find("footY");
    // Zero and the full frame height are both allowed; beyond them the foot offset would leave the
    // range from 0 to the world height.
    if (foot == layout.end() || !foot->is_number_integer() || foot->get<long long>() < 0 ||
        foot->get<long long>() > sheet._frameHeight)
        Fail("\"footY\" must be a whole number within the frame's height");
    sheet._worldSize = {PositiveFloat(layout, "worldWidth"), PositiveFloat(layout, "worldHeight")};
    // Height of the foot line above the frame's lower edge, in world units. A frame height of 64,
    // footY 56 and world height 2 give 8 / 64 * 2 = 0.25.
    sheet._footOffset = static_cast<float>(sheet._frameHeight - foot->get<int>()) / static_cast<float>(sheet._frameHeight) *
                        sheet._worldSize.y;

    const auto rows = layout.find("rows");
    if (rows == layout.end()) Fail("\"rows\" is missing");
    sheet._rows = Names(*rows, "\"rows\"");
    // Rows may stand in any order, and further rows are accepted, but each facing must be found by
    // its enum name. The index is stored so that Cell needs no text search for the row.
    for (int facing = 0; facing < FacingCount; ++facing) {
        const std::string name = EnumUtility::ToString(static_cast<UnitDirection>(facing));
        sheet._rowOfFacing[facing] = IndexOf(sheet._rows, name);
        if (sheet._rowOfFacing[facing] < 0) Fail(fmt::format("\"rows\" lacks the facing \"{}\"", name));
    }

    const auto columns = layout.find("columns");
    if (columns == layout.end() || !columns->is_object()) Fail("\"columns\" must be an object");
    for (const auto& [key, list] : columns->items()) {
        auto names = Names(list, fmt::format("the columns of \"{}\"", key));
        // Cell falls back to this column for an unknown name, so a list without it is refused
        // here.
        if (IndexOf(names, FallbackColumn) < 0)
            Fail(fmt::format("the columns of \"{}\" lack \"{}\"", key, FallbackColumn));
        Poses poses;
        for (const auto& name : names) {
            // The last underscore splits the name, so an animation may contain underscores itself.
            // A name without one is a single pose and gets no frame count.
            const auto underscore = name.rfind('_');
            if (underscore == std::string::npos) continue;
            const std::string animation = name.substr(0, underscore);
            // The first frame met has already counted the whole animation.
            if (poses.frameCounts.contains(animation)) continue;
            // Counts upwards from 0 and stops at the first gap, wherever the columns stand in the
            // list: walk_0, walk_1 and walk_3 give 2 frames.
            int frames = 0;
            while (IndexOf(names, fmt::format("{}_{}", animation, frames)) >= 0) ++frames;
            poses.frameCounts.emplace(animation, frames);
        }
        // The names are moved only now because the counting above still searches them.
        poses.columns = std::move(names);
        sheet._characters.emplace(key, std::move(poses));
    }
    if (!sheet._characters.contains(DefaultColumns)) Fail("\"columns\" lacks the \"default\" list");
    return sheet;
}

std::shared_ptr<const CharacterSheet> CharacterSheet::Shared() {
    std::lock_guard lock(SharedMutex());
    // The qualified name is needed: inside this member function, plain Shared would mean the
    // member itself.
    auto& state = game::Shared();
    if (state.read) return state.sheet;
    // Set before the load, so a missing or broken layout is tried and logged once; later calls
    // return null until ResetShared.
    state.read = true;
    try {
        auto handle = platform::AssetStore::Instance().LoadAssetAsync<platform::JsonAsset>(LayoutAddress);
        // Blocks with the mutex held, so other threads wait for this load instead of starting
        // their own.
        const auto document = handle.WaitForCompletion();
        if (document) state.sheet = std::make_shared<const CharacterSheet>(Parse(document->Document()));
        else platform::Log::Error("Character sheet layout \"{}\" could not be loaded", LayoutAddress);
        platform::AssetStore::Instance().Release(handle);
    } catch (const std::exception& error) {
        platform::Log::Error("{}", error.what());
    }
    return state.sheet;
}

void CharacterSheet::ResetShared() {
    std::lock_guard lock(SharedMutex());
    // Clears the flag along with the pointer, so the next call loads again. Callers that still
    // hold the old sheet keep it alive through their shared pointer.
    game::Shared() = {};
}

std::string CharacterSheet::ImageAddress(std::string_view characterKey) {
    return fmt::format("Assets/Project/Images/Residents/{}.png", characterKey);
}

const CharacterSheet::Poses& CharacterSheet::PosesOf(std::string_view characterKey) const {
    const auto it = _characters.find(characterKey);
    // The default list is dereferenced without a check because Parse refuses a layout that lacks
    // it.
    return it != _characters.end() ? it->second : _characters.find(std::string_view(DefaultColumns))->second;
}

platform::RectI CharacterSheet::Cell(std::string_view characterKey, UnitDirection facing,
                                     std::string_view column) const {
    const auto& columns = PosesOf(characterKey).columns;
    int index = IndexOf(columns, column);
    if (index < 0) index = IndexOf(columns, FallbackColumn);
    const auto facingIndex = static_cast<int>(facing);
    // A facing outside the enum's range would index past the array, so it is drawn as BottomRight.
    const int row = _rowOfFacing[facingIndex >= 0 && facingIndex < FacingCount ? facingIndex
                                                                                : static_cast<int>(UnitDirection::BottomRight)];
    // Column and row numbers times the frame size: column 2, row 1 and frames of 64 by 96 give x
    // 128, y 96.
    return {index * _frameWidth, row * _frameHeight, _frameWidth, _frameHeight};
}

bool CharacterSheet::HasColumn(std::string_view characterKey, std::string_view column) const {
    // Tells whether Cell would find this column itself rather than use the fallback. A character
    // without its own list is judged by the default one.
    return IndexOf(PosesOf(characterKey).columns, column) >= 0;
}

int CharacterSheet::FrameCount(std::string_view characterKey, std::string_view animation) const {
    const auto& counts = PosesOf(characterKey).frameCounts;
    const auto it = counts.find(animation);
    // Zero for an unknown animation, and also for one whose numbering does not start at 0; callers
    // must handle it before using the count as a divisor.
    return it == counts.end() ? 0 : it->second;
}

}  // namespace game
