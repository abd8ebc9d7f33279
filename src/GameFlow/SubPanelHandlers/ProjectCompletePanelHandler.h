#pragma once

#include <memory>
#include <optional>
#include <string>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Stores/CommissionCompletedData.h"
#include "Constants/CommonSounds.h"

namespace game {

class ProjectCompletePanelView;
class ProjectInfoPanel_RewardItemView;
using ProjectCompleteRewardItemView = ProjectInfoPanel_RewardItemView;

// Shows a finished commission with world time stopped, its rewards as granted, until confirmed (or
// the token is cancelled), and gives world time back as it found it. One per completion.
class ProjectCompletePanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* CompleteSe = "Audio/SE/SE_Common_ProjectComplete";
    static constexpr const char* DecideSe = CommonSounds::Decide;

    void SetCompletedData(CommissionCompletedData data) { _completedData = std::move(data); }
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    static std::string GetBuildingDisplayName(BuildingName building);
    // Looked up by the offering building, the key of the commission table.
    std::string GetCommissionDisplayName(CommissionName commission) const;
    ProjectCompletePanelView* View() const { return _view.Get(); }

private:
    void SetupPanelContent();
    void SetupRewardList();
    void SetupRewardItem(ProjectCompleteRewardItemView& itemView, const CommissionReward& reward) const;
    platform::Task<> ShowPanelAndWaitAsync(platform::CompletionSource<bool> closed, platform::CancellationToken ct);
    platform::Task<> CloseAsync();

    platform::WeakRef<ProjectCompletePanelView> _view;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    std::optional<CommissionCompletedData> _completedData;
};

}  // namespace game
