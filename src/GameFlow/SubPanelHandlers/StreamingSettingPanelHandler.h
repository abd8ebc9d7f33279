#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
class Random;
}

namespace game {

class StreamingSettingModel;
class StreamingSettingPanelView;

// The stream set-up, from the main screen's stream button to a started stream or a cancel. It
// remembers the last settings across openings (not the title, which is new each time) until the
// game returns to the title.
class StreamingSettingPanelHandler : public ISubPanelHandler {
public:
    // What Start does with the settings; by default the game flow's stream entry.
    using StartStreamingAction = std::function<void(std::shared_ptr<StreamingSettingData>)>;

    static constexpr const char* PanelName = "StreamingSettingPanel";
    static constexpr const char* PopupName = "EquipmentSelectPanel";

    explicit StreamingSettingPanelHandler(StartStreamingAction startStreaming = {}, platform::Random* random = nullptr);
    ~StreamingSettingPanelHandler() override;

    // True when the player started a stream; false when closed, cancelled or not shown.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    // Makes the main screen's stream button open this handler.
    static void RegisterSubPanel();

    // The return to title forgets the remembered settings; so does the start of the application.
    static void ClearStaticState();
    static void ResetStaticFields() { ClearStaticState(); }
    static const StreamingSettingData* LastSettings();

    StreamingSettingModel* Model() const { return _model.get(); }
    StreamingSettingPanelView* View() const;
    bool IsActive() const { return _isActive; }
    bool IsEquipmentSelectPanelVisible() const { return _isEquipmentSelectPanelVisible; }

private:
    void SetupInitialData();
    void RestorePreviousSettings();
    void SetDefaultTitle();
    void SetCostWithInsufficiency(const StreamingCost* cost);
    void UpdateCheckItems();
    bool IsBlockedByMentalState() const;
    void UpdateMentalBreakAlert();
    // "Not enough X" for the first resource the stream's cost lacks; empty when nothing is short.
    std::string ShortResourceText() const;
    void BindEvents();
    void HandleCancelInput();
    void OnEquipmentSelectionChanged(const std::vector<BuildingName>& list);
    void ShowEquipmentSelectionPanel();
    platform::Task<> ShowEquipmentSelectionPanelAsync();
    platform::Task<> HideEquipmentSelectionPanelAsync();
    platform::Task<> CloseAsync();

    StartStreamingAction _startStreaming;
    platform::Random* _random;
    platform::WeakRef<StreamingSettingPanelView> _view;
    std::unique_ptr<StreamingSettingModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::CompositeDisposable _popupDisposables;
    platform::CompletionSource<void> _closeTcs;
    platform::CancellationToken _token;
    bool _isActive = false;
    bool _isEquipmentSelectPanelVisible = false;
    bool _shouldStartStreaming = false;
    // Popup work in flight checks it before touching the handler.
    platform::Liveness _liveness;

    static std::optional<StreamingSettingData> s_lastSettings;
};

}  // namespace game
