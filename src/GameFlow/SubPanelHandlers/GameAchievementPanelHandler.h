#pragma once

#include <memory>
#include <optional>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelModel.h"

namespace game {

class GameAchievementPanelView;

// The achievement sub-panel: lists the achievements, filters them, and claims a reached one's
// rewards once; closes on its close button or Cancel.
class GameAchievementPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* RewardGetSound = "Audio/SE/SE_Common_RewardGet";

    GameAchievementPanelHandler() = default;
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    platform::Task<> CloseAsync();
    void Dispose() override;

    GameAchievementPanelModel* Model() const { return _model.get(); }

private:
    void BindEvents();
    void BindCloseEvents();
    void UpdateFilterNotificationBadge();
    void ClaimSelectedReward();

    platform::WeakRef<GameAchievementPanelView> _view;
    std::unique_ptr<GameAchievementPanelModel> _model;
    platform::CompositeDisposable _disposables;
    std::optional<platform::CompletionSource<>> _closeTcs;
    bool _isActive = false;
};

}  // namespace game
