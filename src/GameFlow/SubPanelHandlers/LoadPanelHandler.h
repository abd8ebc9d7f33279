#pragma once

#include <cstdint>

#include "GameFlow/ISubPanelHandler.h"
#include "UIParts/LoadPanel/LoadPanelPresenter.h"

namespace game {

class SaveDataStore;

// The title's load screen: one showing of the load panel, and a confirmed slot continues the
// game from it through the game flow (for the application's lifetime, not the title's).
class LoadPanelHandler : public ISubPanelHandler {
public:
    // Without a store the game store's save store is read.
    explicit LoadPanelHandler(SaveDataStore* saves = nullptr);

    // True when a slot was confirmed and the continue started; false when closed without one.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override { _presenter.Dispose(); }

    const LoadPanelPresenter& Presenter() const { return _presenter; }

private:
    static void ContinueGame(std::int32_t slotNumber);

    LoadPanelPresenter _presenter;
};

}  // namespace game
