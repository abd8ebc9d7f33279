/*
 * Gives each input action one compile-time text constant and gathers the same constants into an
 * array for code that must walk the whole set. The texts work as lookup keys: the glyph service
 * compares them with the action name of each binding and asks the key-icon table for a row by
 * them. The comparison with bindings is exact and case-sensitive, so a changed letter makes a
 * rebound key go unnoticed rather than raising an error.
 */
#pragma once

#include <array>
#include <string_view>

namespace game {

// The names of the input actions; wherever an action is stored or passed by name, one of these is used.
struct InputActionTypeName {
    // Each constant is a view of a string literal, which lives as long as the program, so the
    // views can be kept or copied without owning the text.
    static constexpr std::string_view RightRotate = "RightRotate";
    static constexpr std::string_view LeftRotate = "LeftRotate";
    static constexpr std::string_view CameraZoom = "CameraZoom";
    static constexpr std::string_view CameraZoomIn = "CameraZoomIn";
    static constexpr std::string_view CameraZoomOut = "CameraZoomOut";
    static constexpr std::string_view CameraMoveRightStick = "CameraMoveRightStick";
    static constexpr std::string_view MoveTileCursorForTilemap = "MoveTileCursorForTilemap";
    static constexpr std::string_view MoveTileCursorForCamera = "MoveTileCursorForCamera";
    static constexpr std::string_view Build = "Build";
    static constexpr std::string_view PressForBuild = "PressForBuild";
    static constexpr std::string_view PressReleaseForBuild = "PressReleaseForBuild";
    static constexpr std::string_view PressForLockCell = "PressForLockCell";
    static constexpr std::string_view PressReleaseForLockCell = "PressReleaseForLockCell";
    static constexpr std::string_view Navigate = "Navigate";
    static constexpr std::string_view Submit = "Submit";
    static constexpr std::string_view Cancel = "Cancel";
    static constexpr std::string_view Point = "Point";
    static constexpr std::string_view Click = "Click";
    static constexpr std::string_view RightClick = "RightClick";
    static constexpr std::string_view MiddleClick = "MiddleClick";
    static constexpr std::string_view ScrollWheel = "ScrollWheel";
    // The two tracked-device names stand in the set like the others, although the provider's
    // handlers for them publish nothing.
    static constexpr std::string_view TrackedDevicePosition = "TrackedDevicePosition";
    static constexpr std::string_view TrackedDeviceOrientation = "TrackedDeviceOrientation";
    static constexpr std::string_view LeftShoulder = "LeftShoulder";
    static constexpr std::string_view RightShoulder = "RightShoulder";
    static constexpr std::string_view RuviAutoMode = "RuviAutoMode";
    // One action name can feed more than one stream: the provider reports Convenience and
    // SubConvenience both as a completed action and as a pressed or released state.
    static constexpr std::string_view Convenience = "Convenience";
    static constexpr std::string_view SubConvenience = "SubConvenience";
    static constexpr std::string_view EquipmentUpgrade = "EquipmentUpgrade";
    static constexpr std::string_view EquipmentAction = "EquipmentAction";
    static constexpr std::string_view CameraSwitcher = "CameraSwitcher";
    static constexpr std::string_view StopTime = "StopTime";
    static constexpr std::string_view BuildingMoveMode = "BuildingMoveMode";
    static constexpr std::string_view BuildingDeleteMode = "BuildingDeleteMode";
    static constexpr std::string_view MenuActive = "MenuActive";
    static constexpr std::string_view OpenSystemMenu = "OpenSystemMenu";
    static constexpr std::string_view OpenDebugPanel = "OpenDebugPanel";

    // Follows the order of the declarations above. The size is written out: a 38th entry without
    // raising it does not compile, while raising it without adding an entry compiles and leaves an
    // empty name at the end. A new action therefore needs its constant, its entry here and the new
    // count together.
    static constexpr std::array<std::string_view, 37> All = {
        RightRotate,
        LeftRotate,
        CameraZoom,
        CameraZoomIn,
        CameraZoomOut,
        CameraMoveRightStick,
        MoveTileCursorForTilemap,
        MoveTileCursorForCamera,
        Build,
        PressForBuild,
        PressReleaseForBuild,
        PressForLockCell,
        PressReleaseForLockCell,
        Navigate,
        Submit,
        Cancel,
        Point,
        Click,
        RightClick,
        MiddleClick,
        ScrollWheel,
        TrackedDevicePosition,
        TrackedDeviceOrientation,
        LeftShoulder,
        RightShoulder,
        RuviAutoMode,
        Convenience,
        SubConvenience,
        EquipmentUpgrade,
        EquipmentAction,
        CameraSwitcher,
        StopTime,
        BuildingMoveMode,
        BuildingDeleteMode,
        MenuActive,
        OpenSystemMenu,
        OpenDebugPanel,
    };
};

}  // namespace game
