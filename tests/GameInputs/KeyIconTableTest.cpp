/*
 * Checks the key-icon table against the game's default bindings, so the guides on screen show the
 * keys that really work. Contradictions() goes through the rows and, for each kind of device,
 * gathers the icons of the action's bindings through IconOf and CompositeIconOf, then compares
 * them with the icon in the row. Kinds() supplies what that needs per device: scheme, table
 * column, name prefix and control labels. One test expects no contradiction in the shipped table;
 * the other feeds a deliberately wrong table, to show that the check would notice.
 */
#include "Platform/BuildPaths.h"
#include "GameInputs/GameInputs.h"
#include "Platform/Input/Gamepad.h"
#include "Platform/Input/InputControlPath.h"
#include "Repository/Config/KeyIconDataListSO.h"
#include "support/InputTestDevices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace game;
using namespace game::platform;
using ::testing::UnorderedElementsAre;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// One kind of device the table draws icons for: the control scheme its bindings belong to, the
// device families whose paths it answers, and the label printed on each of its controls.
struct IconKind {
    const char* name;
    // Only bindings in this group count for the kind. The three pad kinds share "Gamepad" and are
    // told apart by their families.
    const char* scheme;
    // A pointer to the row's column for this kind, which lets one loop check all four columns.
    std::string KeyIconData::*field;
    // Starts every icon name of the kind, and also tells CompositeIconOf which kind is the
    // keyboard.
    std::string prefix;
    std::vector<std::string> families;
    std::map<std::string, std::string> labels;  // lower-case "family/control" or "control" -> label
};

// A family can answer to several layout names, so the result is one flat list of them.
std::vector<std::string> Layouts(std::initializer_list<GamepadFamily> families) {
    std::vector<std::string> out;
    for (GamepadFamily f : families) {
        for (std::string& layout : GamepadFamilyLayouts(f)) out.push_back(std::move(layout));
    }
    return out;
}

// Labels go by position: each list must follow the order of the array it is paired with, four face
// buttons and up to eleven others, as a longer list would run past the array. The second face
// label is the east button, so "A" there gives Glyph_Switch_A for Switch, while Xbox has "B" in
// that place. The keys carry no family, so they hold for all layouts of the kind.
std::map<std::string, std::string> PadLabels(std::initializer_list<const char*> faceSouthEastWestNorth,
                                             std::initializer_list<const char*> rest) {
    const char* positions[] = {"buttonsouth", "buttoneast", "buttonwest", "buttonnorth"};
    const char* others[] = {"leftshoulder", "rightshoulder", "lefttrigger", "righttrigger", "start", "select",
                            "leftstick", "rightstick", "leftstickpress", "rightstickpress", "dpad"};
    std::map<std::string, std::string> labels;
    int i = 0;
    for (const char* label : faceSouthEastWestNorth) labels[positions[i++]] = label;
    i = 0;
    for (const char* label : rest) labels[others[i++]] = label;
    return labels;
}

const std::vector<IconKind>& Kinds() {
    static const std::vector<IconKind> kinds = {
        {"keyboard and mouse", "Keyboard&Mouse", &KeyIconData::PCIcon, "Glyph_Keyboard_", {"Keyboard", "Mouse"},
         {{"keyboard/escape", "Esc"}, {"keyboard/shift", "Shift"}, {"mouse/scroll", "MouseWheel"},
          {"mouse/leftbutton", "MouseLeft"}, {"mouse/rightbutton", "MouseRight"}, {"mouse/middlebutton", "MouseMiddle"}}},
        {"Switch", "Gamepad", &KeyIconData::SwitchIcon, "Glyph_Switch_",
         Layouts({GamepadFamily::SwitchPro, GamepadFamily::NPad}),
         PadLabels({"B", "A", "Y", "X"}, {"L", "R", "ZL", "ZR", "Plus", "Minus", "LStick", "RStick", "LStickPress",
                                          "RStickPress", "DPad"})},
        {"Xbox", "Gamepad", &KeyIconData::XBoxIcon, "Glyph_Xbox_", Layouts({GamepadFamily::XInput}),
         PadLabels({"A", "B", "X", "Y"}, {"LB", "RB", "LT", "RT", "Menu", "View", "LStick", "RStick", "LStickPress",
                                          "RStickPress", "DPad"})},
        {"PlayStation", "Gamepad", &KeyIconData::PSIcon, "Glyph_PS_", Layouts({GamepadFamily::DualShock}),
         PadLabels({"Cross", "Circle", "Square", "Triangle"},
                   {"L1", "R1", "L2", "R2", "Options", "Share", "LStick", "RStick", "L3", "R3", "DPad"})},
    };
    return kinds;
}

std::string Lower(std::string text) {
    // std::tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The icon a plain binding shows on a kind, or empty when the kind's devices do not answer it.
std::string IconOf(const IconKind& kind, const std::string& path) {
    const auto parsed = InputControlPath::Parse(path);
    // An unreadable path counts as not bound, just like a path of some other device.
    if (!parsed) return {};
    const bool ours = std::any_of(kind.families.begin(), kind.families.end(),
                                  [&](const std::string& f) { return EqualsIgnoreCase(f, parsed->family); });
    if (!ours) return {};
    const std::string control = Lower(parsed->control);
    // The name with its family is tried before the bare control. "<Mouse>/scroll" is found as
    // "mouse/scroll" and gives Glyph_Keyboard_MouseWheel; pad controls are found by the second
    // key.
    for (const std::string& key : {Lower(parsed->family) + "/" + control, control}) {
        if (const auto it = kind.labels.find(key); it != kind.labels.end()) return kind.prefix + it->second;
    }
    // A letter key shows its letter.
    if (EqualsIgnoreCase(parsed->family, "Keyboard") && control.size() == 1 && std::isalpha(static_cast<unsigned char>(control[0]))) {
        // Reached only when no label matched: "<Keyboard>/f" becomes Glyph_Keyboard_F.
        return kind.prefix + static_cast<char>(std::toupper(static_cast<unsigned char>(control[0])));
    }
    return kind.prefix + "?" + parsed->control;  // a control the kind has no label for: never matches a row
}

// The icon a 2DVector composite shows: W/A/S/D on the keyboard; nothing else is drawn as one icon.
std::string CompositeIconOf(const IconKind& kind, const std::vector<const InputBinding*>& parts) {
    // Sets, because a direction may have several keys, such as W and the up arrow; WASD needs its
    // four letters to be among them, not to be the only ones.
    std::map<std::string, std::set<std::string>> byPart;
    for (const InputBinding* part : parts) {
        if (part->InGroup(kind.scheme)) byPart[Lower(part->name)].insert(Lower(part->path));
    }
    // No part in this scheme means the composite does not concern the kind. This has to come
    // before the lookups below, because operator[] adds empty entries and the map would no longer
    // be empty.
    if (byPart.empty()) return {};
    const bool wasd = byPart["up"].contains("<keyboard>/w") && byPart["down"].contains("<keyboard>/s") &&
                      byPart["left"].contains("<keyboard>/a") && byPart["right"].contains("<keyboard>/d");
    if (wasd && kind.prefix == "Glyph_Keyboard_") return kind.prefix + "WASD";
    // Not a real icon name, but not empty either: the scheme still counts as bound, so a row with
    // no icon for it is reported.
    return kind.prefix + "?composite";
}

// Every icon of every row against the action's default bindings on that kind's scheme: a shown icon
// must be one of the bound controls, and an action the scheme binds must show one.
std::vector<std::string> Contradictions(const KeyIconDataListSO& table, const GameInputs& inputs) {
    const std::vector<const InputBinding*> bindings = inputs.Bindings();
    std::vector<std::string> problems;
    for (const KeyIconData& row : table.Data) {
        // Reported once for the row and then skipped, since without an action there are no
        // bindings to compare for any kind.
        if (inputs.FindAction(row.ActionType) == nullptr) {
            problems.push_back(row.ActionType + ": no such action");
            continue;
        }
        for (const IconKind& kind : Kinds()) {
            // Ordered and free of duplicates, so the list in the message is always the same and
            // the test below can compare whole texts.
            std::set<std::string> bound;
            for (std::size_t i = 0; i < bindings.size(); ++i) {
                const InputBinding& b = *bindings[i];
                // Parts are skipped here because they are read together with the composite they
                // belong to.
                if (b.isPartOfComposite || b.action != row.ActionType) continue;
                std::string icon;
                if (b.isComposite) {
                    std::vector<const InputBinding*> parts;
                    // The parts directly follow their composite in the list, so collecting ends at
                    // the first binding that is not a part. Their groups decide whether the
                    // composite belongs to the kind, not the composite's own.
                    for (std::size_t p = i + 1; p < bindings.size() && bindings[p]->isPartOfComposite; ++p) parts.push_back(bindings[p]);
                    icon = CompositeIconOf(kind, parts);
                } else if (b.InGroup(kind.scheme)) {
                    icon = IconOf(kind, b.path);
                }
                if (!icon.empty()) bound.insert(icon);
            }
            const std::string& shown = row.*kind.field;
            // An empty cell is right only when nothing is bound, and a filled one only when its
            // icon is among the bound ones. Navigate on PlayStation with no icon but two bound
            // controls fails the first rule; CameraZoom on Xbox with an icon but nothing bound
            // fails the second.
            if (shown.empty() ? bound.empty() : bound.contains(shown)) continue;
            std::string list;
            for (const std::string& icon : bound) list += (list.empty() ? "" : ", ") + icon;
            problems.push_back(row.ActionType + " on " + kind.name + ": shows \"" + shown + "\", bound to {" + list + "}");
        }
    }
    return problems;
}

class KeyIconTableTest : public ::testing::Test {
protected:
    // Declared before the actions, so the devices exist when those are constructed and outlive
    // them.
    game::test::InputTestDevices devices;
    GameInputs inputs;
};

TEST_F(KeyIconTableTest, TheShippedTableShowsTheDefaultBindingsOfEveryKind) {
    const KeyIconDataListSO table =
        KeyIconDataListSO::FromJson(ReadFile(std::string(RUVI_ASSET_ROOT) + "/Project/Repository/Config/KeyIconDataListSO.json"));
    // An empty table would give no contradictions and pass without anything having been compared.
    ASSERT_FALSE(table.Data.empty());
    for (const std::string& problem : Contradictions(table, inputs)) ADD_FAILURE() << problem;
}

// The check itself sees a wrong key, a wrong face button per family, an icon for an unbound scheme and
// a missing icon for a bound one.
TEST_F(KeyIconTableTest, TheCheckReportsEveryIconThatContradictsTheBindings) {
    const KeyIconDataListSO table =
        KeyIconDataListSO::FromJson(ReadFile(std::string(RUVI_FIXTURES_DIR) + "/input/KeyIconDataListSO_Contradicting.json"));
    // Compares the complete messages in any order, so a missed contradiction fails the test and so
    // does one reported too many.
    EXPECT_THAT(Contradictions(table, inputs),
                UnorderedElementsAre("MenuActive on keyboard and mouse: shows \"Glyph_Keyboard_Alt\", bound to {Glyph_Keyboard_Shift}",
                                     "Submit on Switch: shows \"Glyph_Switch_B\", bound to {Glyph_Switch_A}",
                                     "CameraZoom on Xbox: shows \"Glyph_Xbox_RStick\", bound to {}",
                                     "Navigate on PlayStation: shows \"\", bound to {Glyph_PS_DPad, Glyph_PS_LStick}",
                                     "NoSuchAction: no such action"));
}

}  // namespace
