/*
 * Declares the link between a model it shares and a view it only refers to. The constructor makes
 * the subscriptions, and Dispose, which the destructor also runs, ends them together with a
 * pending spawn.
 */
#pragma once

#include <memory>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class ResidentAnimationTestPanelModel;
class ResidentAnimationTestPanelView;

// Binds the animation viewer's model and view; each new choice of resident cancels a spawn still
// under way.
class ResidentAnimationTestPanelPresenter {
public:
    ResidentAnimationTestPanelPresenter(std::shared_ptr<ResidentAnimationTestPanelModel> model,
                                        ResidentAnimationTestPanelView* view);
    ~ResidentAnimationTestPanelPresenter();
    // Not copyable: the handlers hold this object's address.
    ResidentAnimationTestPanelPresenter(const ResidentAnimationTestPanelPresenter&) = delete;
    ResidentAnimationTestPanelPresenter& operator=(const ResidentAnimationTestPanelPresenter&) = delete;

    void Dispose();

private:
    void OnNewResident(const std::string& name);

    std::shared_ptr<ResidentAnimationTestPanelModel> _model;
    // Weak, as the view may be destroyed first; test Get() before each use.
    platform::WeakRef<ResidentAnimationTestPanelView> _view;
    platform::CompositeDisposable _disposable;
    std::unique_ptr<platform::CancellationTokenSource> _cancellationTokenSource;
    // Its token tells a resumed spawn whether this object still exists.
    platform::Liveness _liveness;
    bool _isDisposed = false;
};

}  // namespace game
