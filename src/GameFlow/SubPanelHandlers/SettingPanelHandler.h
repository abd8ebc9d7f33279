#pragma once

#include <memory>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "UI/PanelSystem/CanvasType.h"
#include "Constants/CommonSounds.h"

namespace game {

class KeyConfigPanelHandler;
class SaveDataStore;
class Setting;
class SettingPanelView;

// One opening of the settings screen. Volumes and the window change at once; the speeds wait.
// Every way of closing keeps everything and writes the settings record and its file. A screen
// ended by its token instead takes back what it applied, so nothing is left half changed.
class SettingPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* CancelSound = CommonSounds::Cancel;
    static constexpr const char* PreviewSound = CommonSounds::Decide;
    static constexpr const char* DecideSound = CommonSounds::Decide;
    static constexpr double PreviewWindowSeconds = 0.3;

    // Without a store the game store's save store is used.
    explicit SettingPanelHandler(CanvasType canvasType, SaveDataStore* saves = nullptr);
    ~SettingPanelHandler() override;

    // Always false; ends once the settings are saved and the panel is gone.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    SettingPanelView* View() const { return _view.Get(); }
    bool IsKeyConfigOpen() const { return _isKeyConfigOpen; }

private:
    SaveDataStore* Saves() const;
    void LoadCurrentSettings();
    void BindEvents();
    platform::Task<> WaitForCloseAsync(platform::CancellationToken ct);
    platform::Task<> CloseAsync();
    // Puts the audio and the window back to what the record says.
    void RestoreApplied() const;
    platform::Task<> DestroyPanelAsync();

    void OnMasterVolumeChanged(int value);
    void OnBgmVolumeChanged(int value);
    void OnSeVolumeChanged(int value);
    void OnWindowModeChanged(WindowMode mode);
    void OnWindowSizeChanged(WindowSize size);
    platform::Task<> PlaySePreviewAsync(platform::CancellationToken ct);
    platform::Task<> ShowKeyConfigAsync(platform::CancellationToken ct);

    SaveDataStore* _saves;
    platform::WeakRef<SettingPanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::shared_ptr<Setting> _currentSetting;
    std::unique_ptr<platform::CancellationTokenSource> _previewCts;
    bool _isSePreviewPlaying = false;
    bool _isInitializing = false;
    // The key configuration page is open above: the screen ignores its own close meanwhile.
    bool _isKeyConfigOpen = false;
    std::unique_ptr<KeyConfigPanelHandler> _keyConfigHandler;
    platform::CancellationToken _token;
    CanvasType _canvasType;
    GameSpeed _pendingGameSpeed = GameSpeed::Normal;
    AutoSpeed _pendingAutoSpeed = AutoSpeed::Normal;
    int _pendingMasterVolume = 100;
    int _pendingBgmVolume = 10;
    int _pendingSeVolume = 10;
    WindowMode _pendingWindowMode = WindowMode::Window;
    WindowSize _pendingWindowSize = WindowSize::Size_1600_900;
    platform::Liveness _liveness;
};

}  // namespace game
