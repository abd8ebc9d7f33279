#pragma once

#include <optional>

#include "GameFlow/IStateHandler.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/SplashPanel/SplashData.h"

namespace game {

class SplashPanelView;

// The first state of a fresh start: shows the splash panel, plays its logos and goes on to the
// start-up. Without data or logos, or without a panel, it goes on at once.
class SplashStateHandler : public IStateHandler {
public:
    explicit SplashStateHandler(std::optional<SplashData> splashData) : _splashData(std::move(splashData)) {}

    GameState State() const override { return GameState::Splash; }
    platform::Task<> EnterAsync(GameStateContextPtr context, platform::CancellationToken ct) override;
    platform::Task<> ExitAsync(platform::CancellationToken ct) override;

    SplashPanelView* View() const { return _splashView.Get(); }

private:
    const std::optional<SplashData> _splashData;
    platform::WeakRef<SplashPanelView> _splashView;
};

}  // namespace game
