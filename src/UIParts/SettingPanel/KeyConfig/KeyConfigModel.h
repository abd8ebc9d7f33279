#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "GameInputs/InputDeviceType.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "UIParts/SettingPanel/KeyConfig/KeyBindingInfo.h"

namespace game {

class GameInputs;
namespace platform {
class InputActionMap;
}
class KeyRebindOperation;

// The key configuration: lists the fifteen rebindable actions' bindings for keyboard or pad,
// rebinds one from the next key or button pressed, exchanging the old key and the new one whole
// for everything of the same map, and stores the result as the binding overrides that the live input
// reads ("KeyBindingOverrides"). It rebinds on its own copy of the action set.
class KeyConfigModel {
public:
    static constexpr std::string_view PreferenceKey = "KeyBindingOverrides";
    static constexpr std::array<std::string_view, 2> DeviceGroups{"Keyboard&Mouse", "Gamepad"};
    static constexpr std::array<std::string_view, 10> RebindableUIActions{
        "Navigate", "Submit", "Cancel", "LeftShoulder", "RightShoulder", "Convenience", "CameraSwitcher", "StopTime",
        "BuildingMoveMode", "BuildingDeleteMode"};
    static constexpr std::array<std::string_view, 5> RebindablePlayerActions{"RightRotate", "LeftRotate", "CameraZoomIn",
                                                                              "CameraZoomOut", "Build"};
    // The fixed label of each listed action, in list order; the label is also the key its text has
    // in the string table.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 15> ActionDisplayNames{{
        {"Navigate", "移動"},
        {"Submit", "決定"},
        {"Cancel", "キャンセル"},
        {"LeftShoulder", "Lボタン"},
        {"RightShoulder", "Rボタン"},
        {"Convenience", "便利機能"},
        {"CameraSwitcher", "カメラ切替"},
        {"StopTime", "時間停止"},
        {"BuildingMoveMode", "移設モード"},
        {"BuildingDeleteMode", "撤去モード"},
        {"RightRotate", "右回転"},
        {"LeftRotate", "左回転"},
        {"CameraZoomIn", "ズームイン"},
        {"CameraZoomOut", "ズームアウト"},
        {"Build", "配置決定"},
    }};
    // The action's label from the table, else the action's own name.
    static std::string ActionDisplayName(std::string_view action);

    KeyConfigModel();
    ~KeyConfigModel();
    KeyConfigModel(const KeyConfigModel&) = delete;
    KeyConfigModel& operator=(const KeyConfigModel&) = delete;

    std::vector<KeyBindingInfo> GetCurrentBindings() const { return GetBindingsForDeviceGroup(_currentDeviceGroup.Value()); }
    std::vector<KeyBindingInfo> GetBindingsForDeviceGroup(const std::string& deviceGroup) const;
    void StartRebind(KeyBindingInfo info);
    void CancelRebind();
    void ResetToDefaults();
    void Dispose();

    platform::ReadOnlyReactiveProperty<std::string> CurrentDeviceGroup() const { return _currentDeviceGroup; }
    platform::ReadOnlyReactiveProperty<std::optional<KeyBindingInfo>> RebindingAction() const { return _rebindingAction; }
    platform::Observable<KeyBindingInfo> OnRebindComplete() const { return _onRebindComplete.AsObservable(); }
    platform::Observable<KeyBindingInfo> OnRebindCanceled() const { return _onRebindCanceled.AsObservable(); }
    platform::Observable<std::pair<KeyBindingInfo, KeyBindingInfo>> OnDuplicateWarning() const {
        return _onDuplicateWarning.AsObservable();
    }
    platform::Observable<platform::Unit> OnBindingsUpdated() const { return _onBindingsUpdated.AsObservable(); }

private:
    struct Found;
    std::optional<Found> FindBinding(const std::string& actionName, int bindingIndex) const;
    // Whether `info`'s binding may take the pressed control `path`.
    bool Takes(const KeyBindingInfo& info, const std::string& path) const;
    void OnRebindCompleted(KeyBindingInfo info, const std::string& path);
    platform::InputActionMap& OtherMap(const platform::InputActionMap& map) const;
    // A path as its row shows it to the pad in hand.
    std::string DisplayOf(const std::string& path) const;
    void OnRebindCanceledInternal(KeyBindingInfo info);
    void StoreOverrides();
    static void ReloadLiveInput();

    std::unique_ptr<GameInputs> _gameInputs;
    std::unique_ptr<KeyRebindOperation> _rebindOperation;
    platform::CompositeDisposable _disposables;
    platform::ReactiveProperty<std::string> _currentDeviceGroup{std::string(DeviceGroups[0])};
    platform::ReactiveProperty<std::optional<KeyBindingInfo>> _rebindingAction{std::nullopt};
    platform::Subject<KeyBindingInfo> _onRebindComplete;
    platform::Subject<KeyBindingInfo> _onRebindCanceled;
    platform::Subject<std::pair<KeyBindingInfo, KeyBindingInfo>> _onDuplicateWarning;
    platform::Subject<platform::Unit> _onBindingsUpdated;
    InputDeviceType _deviceType = InputDeviceType::Touch;
    platform::Liveness _liveness;
};

}  // namespace game
