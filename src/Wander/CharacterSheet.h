#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Platform/Math/Vector2.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/StringHash.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// A sheet layout that cannot be used; the message says what is wrong with it.
class CharacterSheetException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where each character's frames sit on their sprite sheet: one row per facing, one column per
// "<animation>_<frame>" pose. Characters without their own column list use the "default" one.
class CharacterSheet {
public:
    static constexpr std::string_view LayoutAddress = "Assets/Project/Images/Residents/SheetLayout.json";
    static constexpr std::string_view FallbackColumn = "Idle_0";

    // Throws CharacterSheetException naming the damaged field.
    static CharacterSheet Parse(const nlohmann::json& layout);
    // The game's layout, read once through the asset store. None when it is missing or damaged
    // (logged once); figures are then drawn without a sheet.
    static std::shared_ptr<const CharacterSheet> Shared();
    // Forgets the shared layout, so the next Shared() reads it again (after the store changes).
    static void ResetShared();

    static std::string ImageAddress(std::string_view characterKey);

    // The pixel cell of a pose; a column the character lacks gives its "Idle_0".
    platform::RectI Cell(std::string_view characterKey, UnitDirection facing, std::string_view column) const;
    bool HasColumn(std::string_view characterKey, std::string_view column) const;
    // Frames "<animation>_0", "_1", ... that the character has in a row from 0; 0 when none.
    int FrameCount(std::string_view characterKey, std::string_view animation) const;

    // The size a frame covers in the world, and the height of the feet above the frame's bottom
    // edge in world units: a sprite is pivoted on its bottom edge, so it is lowered by this much
    // to stand on its position.
    platform::Vector2 WorldSize() const { return _worldSize; }
    float FootOffset() const { return _footOffset; }

private:
    struct Poses {
        std::vector<std::string> columns;
        platform::StringMap<int> frameCounts;  // animation -> frames "_0", "_1", ... in a row
    };
    const Poses& PosesOf(std::string_view characterKey) const;

    static constexpr int FacingCount = 4;

    int _frameWidth = 0;
    int _frameHeight = 0;
    platform::Vector2 _worldSize{};
    float _footOffset = 0.0f;
    std::vector<std::string> _rows;
    std::array<int, FacingCount> _rowOfFacing{};
    platform::StringMap<Poses> _characters;
};

}  // namespace game
