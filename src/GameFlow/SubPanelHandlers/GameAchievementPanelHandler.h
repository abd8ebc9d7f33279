#pragma once

#include <memory>

#include "GameFlow/ISubPanelHandler.h"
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

    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    GameAchievementPanelModel* Model() const { return _model.get(); }

private:
    void BindEvents();
    void Refresh();
    platform::Task<> CloseAsync();

    std::unique_ptr<GameAchievementPanelModel> _model;
    platform::WeakRef<GameAchievementPanelView> _view;
    // Never empty: a disposed group stays until the next showing replaces it, so a subscription
    // added late (after a close or a Dispose) is released at once instead of added to nothing.
    std::unique_ptr<platform::CompositeDisposable> _disposables = std::make_unique<platform::CompositeDisposable>();
    bool _active = false;
};

}  // namespace game
