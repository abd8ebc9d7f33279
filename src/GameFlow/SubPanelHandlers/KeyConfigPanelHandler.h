#pragma once

#include <memory>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Constants/CommonSounds.h"

namespace game {

class KeyConfigModel;
class KeyConfigPanelView;

// One showing of the key configuration page: a row asks for a new key, Reset All puts every
// binding back, and the page closes by its close button, a click beside it or Cancel, but never
// by the Escape that gives up waiting for a key.
class KeyConfigPanelHandler : public ISubPanelHandler {
public:
    static constexpr const char* DecideSound = CommonSounds::Decide;
    static constexpr const char* CancelSound = CommonSounds::Cancel;

    KeyConfigPanelHandler();
    ~KeyConfigPanelHandler() override;

    // Always false; ends once the page is gone.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    KeyConfigPanelView* View() const { return _view.Get(); }
    KeyConfigModel* Model() const { return _model.get(); }

private:
    platform::WeakRef<KeyConfigPanelView> _view;
    std::unique_ptr<KeyConfigModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::Liveness _liveness;
};

}  // namespace game
