/*
 * Wires the viewer together in both directions. A click on a resident goes from the view to the
 * model, whose changed figure name comes back here and starts a spawn; the finished animator goes
 * to the model, which publishes its animation names for the view to list. Speed, facing and
 * animation clicks go straight to the model. Each subscription is kept in one disposable, so that
 * Dispose can cut them before the model is let go.
 */
#include "ResidentAnimationTest/ResidentAnimationTestPanelPresenter.h"

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Repository/Common/TextRules.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelModel.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelView.h"
#include "Wander/ResidentAnimator.h"

namespace game {

namespace {

// An empty text counts as blank too, because the search then finds nothing and gives npos.
bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

ResidentAnimationTestPanelPresenter::ResidentAnimationTestPanelPresenter(std::shared_ptr<ResidentAnimationTestPanelModel> model,
                                                                         ResidentAnimationTestPanelView* view)
    : _model(std::move(model)),
      _view(platform::RefOf(view)),
      _cancellationTokenSource(std::make_unique<platform::CancellationTokenSource>()) {
    if (!view) return;
    view->DisplayCharacterList(_model->GetResidentNameList());
    view->SetDirectionButtonColor(_model->ResidentDirection());
    // A raw pointer is enough for the handlers: the presenter shares ownership of the model and
    // drops the subscriptions first.
    ResidentAnimationTestPanelModel* m = _model.get();
    _disposable.Add(_model->SpawnedResidentName().Subscribe([this](const std::string& name) {
        // The suffix alone is what an empty resident name turns into, so it names no figure.
        if (IsBlank(name) || name == ResidentAnimationTestPanelModel::TownFigureSuffix) return;
        OnNewResident(name);
    }));
    _disposable.Add(_model->AnimationNameList().Subscribe([this](const std::vector<std::string>& names) {
        if (auto* v = _view.Get()) v->DisplayAnimationList(names);
    }));
    _disposable.Add(view->SelectedResidentName().Subscribe([m](const std::string& name) {
        if (!name.empty()) m->SetSpawnedResidentName(name);
    }));
    _disposable.Add(view->SelectedAnimationName().Subscribe([m](const std::string& name) {
        // The view resets its choice to an empty text whenever it rebuilds the animation list;
        // that must not fire a trigger.
        if (!IsBlank(name)) m->PlayAnimation(name);
    }));
    _disposable.Add(view->OnSpeedValue().Subscribe([m](float speed) { m->SetAnimationSpeed(speed); }));
    const std::pair<platform::Observable<platform::Unit>, UnitDirection> facings[] = {
        {view->OnBottomLeftButtonClicked(), UnitDirection::BottomLeft},
        {view->OnBottomRightButtonClicked(), UnitDirection::BottomRight},
        {view->OnTopLeftButtonClicked(), UnitDirection::TopLeft},
        {view->OnTopRightButtonClicked(), UnitDirection::TopRight}};
    for (const auto& [clicks, direction] : facings) {
        // The init capture copies the direction into the handler, which outlives both the loop and
        // the local array.
        _disposable.Add(clicks.Subscribe([this, m, direction = direction](platform::Unit) {
            m->SetDirection(direction);
            if (auto* v = _view.Get()) v->SetDirectionButtonColor(direction);
        }));
    }
}

ResidentAnimationTestPanelPresenter::~ResidentAnimationTestPanelPresenter() { Dispose(); }

void ResidentAnimationTestPanelPresenter::OnNewResident(const std::string& name) {
    // The old source is cancelled before it is replaced; otherwise the earlier spawn would keep a
    // token that nobody can cancel any more.
    _cancellationTokenSource->Cancel();
    _cancellationTokenSource = std::make_unique<platform::CancellationTokenSource>();
    ResidentAnimationTestPanelView* view = _view.Get();
    if (!view) return;
    // The spawn runs on; a newer choice or the presenter's end leaves its result unused.
    platform::Forget([](ResidentAnimationTestPanelPresenter* self, platform::LivenessToken alive,
                        platform::WeakRef<ResidentAnimationTestPanelView> viewRef, std::string asset,
                        platform::CancellationToken token) -> platform::Task<> {
        ResidentAnimator* animator = nullptr;
        try {
            // What the coroutine needs comes in as parameters, which are kept in its frame. Lambda
            // captures would live in the temporary closure, which is gone once this statement
            // ends.
            animator = co_await viewRef.Get()->SpawnResidentAnimator(asset, token);
        } catch (const platform::OperationCanceledException&) {
            co_return;
        } catch (const std::exception& error) {
            platform::Log::Warning("Animation viewer: {}", error.what());
            co_return;
        }
        // The liveness test comes first, because self may be touched only while the presenter is
        // alive.
        if (!alive || token.IsCancellationRequested() || !animator) co_return;
        // The animator is selected first, since the steps below read it through the model.
        // Selecting also applies the kept speed, so the view shows the speed in use.
        self->_model->SetSelectAnimator(animator);
        self->_model->GetTriggerParameterNameList();
        if (auto* v = viewRef.Get()) v->SetAnimationSpeed(self->_model->GetAnimatorSpeed());
        self->_model->PlayAnimation("Idle");
    }(this, _liveness.Token(), _view, name, _cancellationTokenSource->Token()));
}

void ResidentAnimationTestPanelPresenter::Dispose() {
    // The destructor calls this again after an explicit Dispose, so a second call must do nothing.
    if (_isDisposed) return;
    _isDisposed = true;
    _liveness.Invalidate();
    // Subscriptions end before the source is reset, because OnNewResident uses the source without
    // a null test.
    _disposable.Dispose();
    if (_cancellationTokenSource) {
        _cancellationTokenSource->Cancel();
        _cancellationTokenSource.reset();
    }
    if (_model) _model->Dispose();
}

}  // namespace game
