/*
 * Supplies the input configuration as one JSON text compiled into the program, so it is available
 * without reading a file. The text holds three action maps, Player, UI and Debug, each pairing a
 * list of actions with the bindings that drive them, followed by the control schemes for keyboard
 * with mouse, gamepad and touch. A binding finds its action by name within its own map and names
 * its schemes through the semicolon-separated groups field. The single function only hands out a
 * view of this constant text; nothing here parses or changes it.
 */
#include "GameInputs/GameInputs.h"

namespace game {

// The action set with every default binding. The ids are fixed: stored binding overrides name
// bindings by them, so never regenerate them.
std::string_view GameInputs::DocumentJson() {
    // Renaming an action means changing the action field of its bindings too. A composite entry
    // must stay directly ahead of its parts: OpenDebugPanel has three OneModifier entries, each
    // followed by a modifier and a binding, giving Ctrl with right mouse, Ctrl with Shift, and
    // left trigger with select. Confirm differs by pad: Build and Submit use buttonEast on NPad
    // and SwitchProControllerHID but buttonSouth on XInputController and DualShockGamepad, with
    // Cancel on the opposite button. Keys are shared: E drives RightRotate, RightShoulder,
    // Convenience and EquipmentAction. The raw literal ends at the first closing parenthesis
    // followed by json and a quote, so the text must not contain that sequence.
    static constexpr std::string_view kDocument = R"json({
  "version": 1,
  "name": "GameInputs_Actions",
  "maps": [
    {
      "name": "Player",
      "id": "728c475e-6991-5f16-b892-ed975b612070",
      "actions": [
        {
          "name": "RightRotate",
          "type": "Button",
          "id": "48ba8e58-524f-5a99-a3ec-ecb357952a78",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "LeftRotate",
          "type": "Button",
          "id": "67fdae55-68d2-50b1-aa62-edbfd6aa18b3",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "CameraZoom",
          "type": "Button",
          "id": "0dc67e46-9250-52d6-ab5c-ca6d0430129f",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "CameraZoomIn",
          "type": "Button",
          "id": "c7e496e9-dbfa-5eaf-90a5-425cce3db85c",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "CameraZoomOut",
          "type": "Button",
          "id": "120cec0d-5579-54a4-9372-53d8c9c7e1c1",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "CameraMoveRightStick",
          "type": "Value",
          "id": "9eaf3b7e-a80e-5ef7-845c-1aa38ee8f13e",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "MoveTileCursorForTilemap",
          "type": "PassThrough",
          "id": "85f43212-b15e-5f0b-9d36-4834717957b9",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "MoveTileCursorForCamera",
          "type": "PassThrough",
          "id": "4ae99075-2a22-5500-8711-7b9167627261",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Build",
          "type": "Button",
          "id": "5b959315-6cb8-5f88-b47a-56d234a2fe1b",
          "expectedControlType": "",
          "processors": "",
          "interactions": "Press",
          "initialStateCheck": false
        },
        {
          "name": "PressForBuild",
          "type": "Value",
          "id": "06a99b70-cfff-5cc6-9fea-6885095f0b03",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "Press",
          "initialStateCheck": true
        },
        {
          "name": "PressReleaseForBuild",
          "type": "Value",
          "id": "2cba4d81-8a7f-5371-b21f-d18e328d1b1c",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "Press(behavior=1)",
          "initialStateCheck": true
        },
        {
          "name": "PressForLockCell",
          "type": "Value",
          "id": "014bef1a-e173-59a1-a1fa-a376af5ce705",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "Press",
          "initialStateCheck": true
        },
        {
          "name": "PressReleaseForLockCell",
          "type": "Value",
          "id": "d326dbc6-364a-5eab-9d9a-0f0b29c5dfd5",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "Press(behavior=1)",
          "initialStateCheck": true
        }
      ],
      "bindings": [
        {
          "name": "",
          "id": "4b38ccc0-5f80-5d3a-8659-3534a70f6511",
          "path": "<Gamepad>/rightShoulder",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "RightRotate",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "cf08369a-b872-5646-843a-6566ee908dc2",
          "path": "<Keyboard>/e",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "RightRotate",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "0a744adb-30a3-589e-818a-60a582f47c8a",
          "path": "<Gamepad>/leftShoulder",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "LeftRotate",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "99ccab6e-08d7-5b0c-9ea7-c26eee0f796b",
          "path": "<Keyboard>/q",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "LeftRotate",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d2a99747-884d-51a4-93e8-06d8265f980c",
          "path": "<Mouse>/scroll",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "CameraZoom",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "05df2d35-f682-5edf-8dd3-427b910cd457",
          "path": "<Gamepad>/rightTrigger",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "CameraZoomIn",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "780dee4e-6a5b-5ebb-8fd5-27bd59a44fbf",
          "path": "<Gamepad>/leftTrigger",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "CameraZoomOut",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "ef100d7f-28c6-5106-90c9-b60f17cc8862",
          "path": "<Gamepad>/rightStick",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "CameraMoveRightStick",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "ac80c509-e086-51bc-a8cc-a0475b1ff9c6",
          "path": "<Gamepad>/dpad",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "Keyboard",
          "id": "3dfef92f-dce6-510b-8248-2e8861a8850b",
          "path": "2DVector",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "MoveTileCursorForTilemap",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "up",
          "id": "997ad68f-6ad1-59e7-8ced-f695585105de",
          "path": "<Keyboard>/w",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "up",
          "id": "0b36f155-d0fa-5c22-816a-38db0ac7fb35",
          "path": "<Keyboard>/upArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "down",
          "id": "0996f3b3-a2af-52c2-8cc3-50ae4f79be80",
          "path": "<Keyboard>/s",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "down",
          "id": "c83e6828-4d97-5a0d-92e8-0a886a18d54f",
          "path": "<Keyboard>/downArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "left",
          "id": "77cf11fd-46db-52bf-8612-8da405193923",
          "path": "<Keyboard>/a",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "left",
          "id": "988cf9d6-b1f7-5414-96d8-b482ab2ca351",
          "path": "<Keyboard>/leftArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "right",
          "id": "e7bcfcaf-f65e-572d-b373-6cb25f32db6e",
          "path": "<Keyboard>/d",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "right",
          "id": "5b541eac-0153-5ca3-94bf-d9a192423608",
          "path": "<Keyboard>/rightArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MoveTileCursorForTilemap",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "",
          "id": "bcb5f929-ec06-5e5d-b0a7-2a60236e793d",
          "path": "<Gamepad>/leftStick",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "MoveTileCursorForCamera",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "0dcd54d7-be6e-5feb-9b3f-c79704bb8603",
          "path": "<Keyboard>/f",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Joystick;XR",
          "action": "Build",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "8b8047bb-3445-5cfe-a516-0499e9ed824e",
          "path": "<NPad>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Build",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "f25dfb34-5965-513b-a31d-8f8acfdfc5dd",
          "path": "<SwitchProControllerHID>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Build",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "ec73e249-b83a-5ffb-93dc-4ab943ca3527",
          "path": "<XInputController>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Build",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "46e50471-f635-532d-8c28-a54c27d39712",
          "path": "<DualShockGamepad>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Build",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d6c7d460-97d4-556b-93b8-d84b76d3a33b",
          "path": "<Pointer>/press",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Touch",
          "action": "PressForBuild",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d195b7df-0cfa-5a4d-8d7f-ba1ea24351b5",
          "path": "<Pointer>/press",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Touch",
          "action": "PressReleaseForBuild",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "dac8d098-6d0f-58f1-990a-6598a3c221e6",
          "path": "<Keyboard>/f",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Joystick;XR",
          "action": "PressForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "4d7aa05c-2b5d-511f-b76b-bc25eeb81d56",
          "path": "<NPad>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "f13f0d0e-70fa-58da-95f8-5d6c8bf95c65",
          "path": "<SwitchProControllerHID>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "c1e4827b-f8d2-5649-a996-2b7f580f84bb",
          "path": "<XInputController>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "af2038a3-4f9e-5a48-95fb-77610ccbd975",
          "path": "<DualShockGamepad>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "1519c812-3079-57c2-8891-d4e8b6addea9",
          "path": "<Pointer>/press",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Touch",
          "action": "PressForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d11d9336-33ca-5edc-8073-6a548189e49a",
          "path": "<Keyboard>/f",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Joystick;XR",
          "action": "PressReleaseForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "b12b433b-b663-5d32-9ec0-b0644246dcee",
          "path": "<NPad>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressReleaseForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "8ca704c1-81f5-5eea-b0c4-ada3f4964d60",
          "path": "<SwitchProControllerHID>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressReleaseForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "2c5844e8-4162-5327-b73c-9f2f54553eaa",
          "path": "<XInputController>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressReleaseForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "7fcd007c-dc36-51bb-b66f-c79a25773420",
          "path": "<DualShockGamepad>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "PressReleaseForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d53413f8-e846-549c-96f0-87b1caf49c38",
          "path": "<Pointer>/press",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Touch",
          "action": "PressReleaseForLockCell",
          "isComposite": false,
          "isPartOfComposite": false
        }
      ]
    },
    {
      "name": "UI",
      "id": "657af42d-0400-5073-b12e-b9294530858e",
      "actions": [
        {
          "name": "Navigate",
          "type": "PassThrough",
          "id": "3dfcc5ac-69a0-54e2-b3fa-14263ac075ec",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Submit",
          "type": "Button",
          "id": "0db18443-8c7a-572d-9371-cdfae2ac3206",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Cancel",
          "type": "Button",
          "id": "fa0c5db8-f9cf-50c3-af82-55f0b564e567",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "Point",
          "type": "PassThrough",
          "id": "28ae48d1-5c01-5cc5-b413-c6119a99576b",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "Click",
          "type": "PassThrough",
          "id": "0a0c0c12-1fb5-5f31-9da4-93019e4778b5",
          "expectedControlType": "Button",
          "processors": "",
          "interactions": "",
          "initialStateCheck": true
        },
        {
          "name": "RightClick",
          "type": "PassThrough",
          "id": "8b91388e-930b-539a-a191-3df3442f21c1",
          "expectedControlType": "Button",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "MiddleClick",
          "type": "PassThrough",
          "id": "ae3e2607-2a55-5c24-8840-5e46c7536ab2",
          "expectedControlType": "Button",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "ScrollWheel",
          "type": "PassThrough",
          "id": "074fb44c-6983-50d8-9ffc-e23c2e23c984",
          "expectedControlType": "Vector2",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "TrackedDevicePosition",
          "type": "PassThrough",
          "id": "82269381-9a31-5925-b61c-0c66bba2ea86",
          "expectedControlType": "Vector3",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "TrackedDeviceOrientation",
          "type": "PassThrough",
          "id": "7bb20251-ddfb-5b53-b85d-7b1514174783",
          "expectedControlType": "Quaternion",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "LeftShoulder",
          "type": "Button",
          "id": "e43ad9c6-b72d-53c9-a495-ae45aa5bf1c2",
          "expectedControlType": "",
          "processors": "",
          "interactions": "Press",
          "initialStateCheck": false
        },
        {
          "name": "RightShoulder",
          "type": "Button",
          "id": "0621bdf1-ab7f-5bf9-bee9-33ee4103c177",
          "expectedControlType": "",
          "processors": "",
          "interactions": "Press",
          "initialStateCheck": false
        },
        {
          "name": "RuviAutoMode",
          "type": "Button",
          "id": "8578ce1a-b5c0-5602-be09-c0f56f8f4d8e",
          "expectedControlType": "",
          "processors": "",
          "interactions": "Press",
          "initialStateCheck": false
        },
        {
          "name": "Convenience",
          "type": "Button",
          "id": "e10e6192-68a2-58df-bc3a-aa9ea22755ee",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "SubConvenience",
          "type": "Button",
          "id": "8e9c873c-876b-511b-b754-32e09b3db09c",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "EquipmentUpgrade",
          "type": "Button",
          "id": "e116bafc-8602-508e-a958-fdeba565354e",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "EquipmentAction",
          "type": "Button",
          "id": "daead9f1-0613-5e5c-b052-43dd21fb8816",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "CameraSwitcher",
          "type": "Button",
          "id": "18ebc054-e1b5-5087-b9cf-0657c84e04c0",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "StopTime",
          "type": "Button",
          "id": "df7900bd-cbeb-53ad-a35f-f1e1a92301d7",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "BuildingMoveMode",
          "type": "Button",
          "id": "57df5608-9c8f-531d-8248-a451a170ed43",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "BuildingDeleteMode",
          "type": "Button",
          "id": "9483c18c-2229-5989-91f1-9fa73bc94f1a",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "MenuActive",
          "type": "Button",
          "id": "6bc6514e-f1ed-53ce-97fe-55f3db197586",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        },
        {
          "name": "OpenSystemMenu",
          "type": "Button",
          "id": "62ffd40e-c521-553b-bd8a-50325698c26d",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        }
      ],
      "bindings": [
        {
          "name": "",
          "id": "dce24c5e-8d8b-5bc6-8172-c59203c3e5f8",
          "path": "<Gamepad>/dpad",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "921bccbb-e9c4-5764-a7bc-d912d188d3af",
          "path": "<Gamepad>/leftStick",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "Keyboard",
          "id": "b2c3ee1f-3680-5d1c-b82d-a79024e9c249",
          "path": "2DVector",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "Navigate",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "up",
          "id": "0d482624-456a-58b0-a33d-85d5620f00c5",
          "path": "<Keyboard>/w",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "up",
          "id": "016170f2-223c-5ee7-90cf-9284f0d38743",
          "path": "<Keyboard>/upArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "down",
          "id": "296358d1-fd48-5506-a476-574e64913aed",
          "path": "<Keyboard>/s",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "down",
          "id": "46e6fb89-68eb-54ea-bf62-4c1ad3b91341",
          "path": "<Keyboard>/downArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "left",
          "id": "630ad4c5-1fbb-5c2c-b5d5-fbbe25aa721c",
          "path": "<Keyboard>/a",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "left",
          "id": "9da4383b-5abf-51da-9c24-064abfc9671f",
          "path": "<Keyboard>/leftArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "right",
          "id": "0896d16c-e81c-5784-8be4-d8271d06c99f",
          "path": "<Keyboard>/d",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "right",
          "id": "343ac904-b371-5c32-969d-ce750e62ebd3",
          "path": "<Keyboard>/rightArrow",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Navigate",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "",
          "id": "b324cdec-794b-53e6-ba3e-c81b8538ae37",
          "path": "<Keyboard>/f",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Joystick;XR",
          "action": "Submit",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "5f08dbd6-706a-51e5-95ba-c192f537f1e9",
          "path": "<NPad>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Submit",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "f30ad78c-c05d-54fa-9856-93fd12a1b731",
          "path": "<SwitchProControllerHID>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Submit",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "a26dd10b-080f-521d-8bac-2efdfcc5c118",
          "path": "<XInputController>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Submit",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "604cfc6f-a504-5861-b6b4-82e939f1c495",
          "path": "<DualShockGamepad>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Submit",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "61321065-7833-5998-8619-d15212e110e4",
          "path": "<Keyboard>/escape",
          "interactions": "",
          "processors": "",
          "groups": "Joystick;XR;Keyboard&Mouse",
          "action": "Cancel",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "b081932d-cbc5-5620-ae01-790b74a96e51",
          "path": "<Gamepad>/start",
          "interactions": "",
          "processors": "",
          "groups": "Joystick;XR;Gamepad",
          "action": "Cancel",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "4fab412a-4625-57f7-8b56-6ab0d655a5d6",
          "path": "<SwitchProControllerHID>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Cancel",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "42bc7fe1-3288-5f8b-a8c6-b093a54345f9",
          "path": "<NPad>/buttonSouth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Cancel",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "57f76826-19fb-5316-a3c4-3aef2af67182",
          "path": "<XInputController>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Cancel",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "7d44efaf-930c-52fe-9c4f-98ac1830b833",
          "path": "<DualShockGamepad>/buttonEast",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad;Joystick;XR",
          "action": "Cancel",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "32936830-9e1a-5188-9547-08a92802f7c8",
          "path": "<Pointer>/position",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse;Touch",
          "action": "Point",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d55a3d79-046b-5844-8272-190a700ea5b1",
          "path": "<Mouse>/leftButton",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Click",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "22a2b0ce-74f9-590f-b775-a29fa3ba08db",
          "path": "<Touchscreen>/touch*/press",
          "interactions": "",
          "processors": "",
          "groups": "Touch",
          "action": "Click",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "c255ad6f-ea85-5d94-9732-f8aa651aff4f",
          "path": "<XRController>/trigger",
          "interactions": "",
          "processors": "",
          "groups": "XR",
          "action": "Click",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "c77eac9c-8972-508a-be22-61fa8e87f9b8",
          "path": "<Pen>/tip",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Click",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "53a75cf0-fd26-5258-a922-5f8a6a67238c",
          "path": "<Mouse>/rightButton",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "RightClick",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "df83ac3e-60bc-552b-807b-c6a397d9cd77",
          "path": "<Mouse>/middleButton",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MiddleClick",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "9f31422e-2bd1-5684-8c80-13be37bed65f",
          "path": "<Mouse>/scroll",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "ScrollWheel",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "8bbe6662-fa2c-5257-bb1e-ce3027ec30c7",
          "path": "<Gamepad>/leftShoulder",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "LeftShoulder",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "eddb931e-cf9f-5250-9684-78043a03c6ea",
          "path": "<Gamepad>/rightShoulder",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "RightShoulder",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "3c6f1e52-9a47-5d0b-8e21-7f4b2d9c6a10",
          "path": "<Keyboard>/q",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "LeftShoulder",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "d81a0b7e-4c29-5f63-a5e8-1b0c9e7f3d24",
          "path": "<Keyboard>/e",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "RightShoulder",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "a18eede2-5db6-5420-995b-e3d3710d5b45",
          "path": "<Gamepad>/rightShoulder",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "RuviAutoMode",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "45369956-97d7-5993-a025-474218ef590d",
          "path": "<Keyboard>/g",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "RuviAutoMode",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "6ae4d203-8873-5f2a-b0ae-43e5959b4387",
          "path": "<Gamepad>/buttonNorth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "Convenience",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "b9c9bf76-2ad3-5ef6-9e66-86579148e45a",
          "path": "<Keyboard>/e",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "Convenience",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "ee34ba60-9625-5766-a6a2-db57645c127d",
          "path": "<Keyboard>/t",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "SubConvenience",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "fe943c70-5629-5152-bf56-3cef450dbdba",
          "path": "<Gamepad>/buttonWest",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "SubConvenience",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "efe8fd2c-104f-55a6-8a62-7981618a601d",
          "path": "<Gamepad>/buttonWest",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "EquipmentUpgrade",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "378d090e-c214-5e80-9a3f-30313f49fd50",
          "path": "<Keyboard>/t",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "EquipmentUpgrade",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "6f5ce0df-2ae3-5c75-af8d-1302890d35cf",
          "path": "<Keyboard>/e",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "EquipmentAction",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "1baa31c3-b88f-5666-8a7c-d006509fcb2a",
          "path": "<Gamepad>/buttonNorth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "EquipmentAction",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "8f13488f-0928-5c6d-882e-bec11103d11a",
          "path": "<Gamepad>/select",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "CameraSwitcher",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "1c6b61ed-9007-5e59-b3b5-dc1f093ce9d7",
          "path": "<Keyboard>/c",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "CameraSwitcher",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "8661bd28-8215-510b-b72d-092f8a02ec45",
          "path": "<Gamepad>/rightStickPress",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "StopTime",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "456f65ce-2837-57ac-8a3d-cfbbcca7ca16",
          "path": "<Keyboard>/x",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "StopTime",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "f8c67312-f74c-58eb-9f20-07a4f4e0b618",
          "path": "<Keyboard>/r",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "BuildingMoveMode",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "daca06a1-b50d-51dd-9aff-2ccb1a37f08c",
          "path": "<Gamepad>/buttonNorth",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "BuildingMoveMode",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "68c69182-3657-5c79-8846-fc92d199fc68",
          "path": "<Keyboard>/t",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "BuildingDeleteMode",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "dfe9e333-14e8-54c6-9087-a664911223e9",
          "path": "<Gamepad>/buttonWest",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "BuildingDeleteMode",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "789d769a-2f3d-5ef8-b7f2-8ea870202d83",
          "path": "<Gamepad>/leftShoulder",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "MenuActive",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "aeccc130-36f7-516f-b5f2-b8b97186332b",
          "path": "<Keyboard>/shift",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "MenuActive",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "31044062-5471-5087-b405-e90a18a2e71e",
          "path": "<Keyboard>/escape",
          "interactions": "",
          "processors": "",
          "groups": "Keyboard&Mouse",
          "action": "OpenSystemMenu",
          "isComposite": false,
          "isPartOfComposite": false
        },
        {
          "name": "",
          "id": "f93108cc-a022-5a5d-9421-0b57d0a53201",
          "path": "<Gamepad>/start",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "OpenSystemMenu",
          "isComposite": false,
          "isPartOfComposite": false
        }
      ]
    },
    {
      "name": "Debug",
      "id": "08c79d1a-7b08-5f2d-b2b9-d58d7f40f342",
      "actions": [
        {
          "name": "OpenDebugPanel",
          "type": "Button",
          "id": "a1c11860-f761-515c-9ea7-e712bf3cafd2",
          "expectedControlType": "",
          "processors": "",
          "interactions": "",
          "initialStateCheck": false
        }
      ],
      "bindings": [
        {
          "name": "One Modifier",
          "id": "bb915162-14ff-5640-a664-20d882c6dc77",
          "path": "OneModifier",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "OpenDebugPanel",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "modifier",
          "id": "f805698c-bb42-5258-9314-234ec7076876",
          "path": "<Keyboard>/ctrl",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "OpenDebugPanel",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "binding",
          "id": "25aeef87-f0a0-511e-a0e0-3e8cf5766f53",
          "path": "<Mouse>/rightButton",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "OpenDebugPanel",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "One Modifier",
          "id": "a9d5dde3-0688-5a3c-8605-1c0996e6222d",
          "path": "OneModifier",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "OpenDebugPanel",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "modifier",
          "id": "49c0bae7-f43c-56fe-8353-04e68e87ed45",
          "path": "<Keyboard>/ctrl",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "OpenDebugPanel",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "binding",
          "id": "2acbea64-2a15-5a43-858d-db0ef6c3935f",
          "path": "<Keyboard>/shift",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "OpenDebugPanel",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "One Modifier",
          "id": "045b8bf4-464e-55c7-b682-3a943229038c",
          "path": "OneModifier",
          "interactions": "",
          "processors": "",
          "groups": "",
          "action": "OpenDebugPanel",
          "isComposite": true,
          "isPartOfComposite": false
        },
        {
          "name": "modifier",
          "id": "89c78953-5acf-589d-aa48-0fae9652fd0c",
          "path": "<Gamepad>/leftTrigger",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "OpenDebugPanel",
          "isComposite": false,
          "isPartOfComposite": true
        },
        {
          "name": "binding",
          "id": "edce8d92-5649-5e67-b7c5-e71b6a40d5e9",
          "path": "<Gamepad>/select",
          "interactions": "",
          "processors": "",
          "groups": "Gamepad",
          "action": "OpenDebugPanel",
          "isComposite": false,
          "isPartOfComposite": true
        }
      ]
    }
  ],
  "controlSchemes": [
    {
      "name": "Keyboard&Mouse",
      "bindingGroup": "Keyboard&Mouse",
      "devices": [
        {
          "devicePath": "<Keyboard>",
          "isOptional": false,
          "isOR": false
        },
        {
          "devicePath": "<Mouse>",
          "isOptional": false,
          "isOR": false
        }
      ]
    },
    {
      "name": "Gamepad",
      "bindingGroup": "Gamepad",
      "devices": [
        {
          "devicePath": "<Gamepad>",
          "isOptional": false,
          "isOR": false
        }
      ]
    },
    {
      "name": "Touch",
      "bindingGroup": "Touch",
      "devices": [
        {
          "devicePath": "<Touchscreen>",
          "isOptional": false,
          "isOR": false
        }
      ]
    }
  ]
})json";
    // The view is returned by value and points into a string literal with static storage, so it
    // stays valid for the whole run and callers may keep it without copying or freeing. Without
    // static on the constant the characters would still outlive the call, because the literal owns
    // them and the view does not. Repeated calls yield the same text, starting at the opening
    // brace with no leading line break.
    return kDocument;
}

}  // namespace game
