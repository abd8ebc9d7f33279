#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "GameFlow/Transition/IBaseFrameFadeView.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/Enums/GameEnums.h"
#include "Platform/UI/EventHandlers.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Text;
}

namespace game {

class ObjectiveView;

class CustomButtonView;
class InputGuideView;

// The two-sided town/office switch: the shown side wears its active look (lit background, icon and
// label) fully opaque, the other its normal look at 0.7. It never changes what it shows by itself;
// a click or the switch input only requests a view.
class CameraSwitcherView : public platform::Component, public platform::IPointerClickHandler {
public:
    static constexpr float InactiveAlpha = 0.7f;

    // The objects of one side: its opacity group and each part in its active and normal version.
    struct SideLook {
        platform::CanvasGroup* group = nullptr;
        platform::GameObject* backgroundActive = nullptr;
        platform::GameObject* backgroundNormal = nullptr;
        platform::GameObject* iconActive = nullptr;
        platform::GameObject* iconNormal = nullptr;
        platform::GameObject* labelActive = nullptr;
        platform::GameObject* labelNormal = nullptr;
    };

    // Template set-up: the left side stands for the town, the right for the office.
    void SetSides(CustomButtonView* world, CustomButtonView* office, const SideLook& left, const SideLook& right);
    platform::Observable<CameraViewType> OnClick() const { return _onClickSubject.AsObservable(); }
    void SetViewTypeImmediate(CameraViewType viewType);
    CameraViewType CurrentViewType() const { return _currentViewType; }
    // Requests the view that is not shown.
    void ToggleViewType() { _onClickSubject.OnNext(_currentViewType == CameraViewType::World ? CameraViewType::Office
                                                                                              : CameraViewType::World); }
    platform::CanvasGroup* SideGroup(CameraViewType viewType) const;
    CustomButtonView* Side(CameraViewType viewType) const;
    // Whether that side shows its active look.
    bool LooksActive(CameraViewType viewType) const;
    // A click on the switch between its buttons: the half it lands on names the view.
    void OnPointerClick(platform::PointerEventData& eventData) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateVisualImmediate(CameraViewType viewType);
    void UpdateObjectStates(CameraViewType viewType);
    void SetupInputObservables();

    platform::WeakRef<CustomButtonView> _world, _office;
    platform::WeakRef<platform::GameObject> _leftBackgroundActive, _leftBackgroundNormal, _leftIconActive, _leftIconNormal,
        _leftLabelActive, _leftLabelNormal;
    platform::WeakRef<platform::GameObject> _rightBackgroundActive, _rightBackgroundNormal, _rightIconActive,
        _rightIconNormal, _rightLabelActive, _rightLabelNormal;
    platform::WeakRef<platform::CanvasGroup> _leftCanvasGroup, _rightCanvasGroup;
    platform::Subject<CameraViewType> _onClickSubject;
    platform::CompositeDisposable _disposables;
    CameraViewType _currentViewType = CameraViewType::World;
};

// The main screen's frame: an overlay that fades over everything while views and states change,
// the camera switcher, the objective line and the input guide.
class BaseFrameView : public BasePanelView, public IBaseFrameFadeView {
public:
    static constexpr float DefaultFadeDuration = 0.3f;

    void SetFadeCanvasGroup(platform::CanvasGroup* group);
    void SetCameraSwitcherView(CameraSwitcherView* switcher);
    void SetObjectiveView(ObjectiveView* view);
    void SetInputGuideView(InputGuideView* guide);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;

    platform::Observable<CameraViewType> OnCameraSwitchClicked() const;
    void SetCameraViewTypeImmediate(CameraViewType viewType);
    // A sub-panel over the main screen covers the parts named here (the field switch and the
    // objective, which would otherwise stand over its title). The input guide stays above the main
    // menu's row, whose buttons are still usable under a sub-panel.
    void AddPartCoveredBySubPanel(platform::GameObject& part);
    void SetCoveredBySubPanel(bool covered);
    // A tutorial message (and its movie) over the main screen: the switch and the objective make
    // way for it; the input guide stays where the sub-panels put it.
    void SetCoveredByTutorial(bool covered);
    platform::Task<> FadeOutAsync(platform::CancellationToken ct, std::optional<float> duration) override;
    platform::Task<> FadeInAsync(platform::CancellationToken ct, std::optional<float> duration) override;
    void SetFadeInImmediate() override;
    void SetFadeOutImmediate();
    void CancelCurrentFade();
    static float EaseInOutQuad(float t);

    CameraSwitcherView* GetCameraSwitcherView() const { return _cameraSwitcherView.Get(); }
    ObjectiveView* GetObjectiveView() const { return _objectiveView.Get(); }
    // The objective line's label.
    platform::Text* ObjectiveText() const;
    InputGuideView* GetInputGuideView() const { return _inputGuideView.Get(); }
    platform::CanvasGroup* FadeGroup() const { return _fadeCanvasGroup.Get(); }

protected:
    bool CloseOnCancel() const override { return false; }
    void OnDestroy() override;

private:
    platform::Task<> FadeAsync(float from, float to, platform::CancellationToken ct, std::optional<float> duration);
    platform::Task<> AnimateFadeAsync(float from, float to, float duration, platform::CancellationToken ct);

    platform::WeakRef<platform::CanvasGroup> _fadeCanvasGroup;
    platform::WeakRef<CameraSwitcherView> _cameraSwitcherView;
    platform::WeakRef<ObjectiveView> _objectiveView;
    platform::WeakRef<InputGuideView> _inputGuideView;
    std::vector<platform::WeakRef<platform::GameObject>> _partsCoveredBySubPanel;
    bool _coveredBySubPanel = false;
    bool _coveredByTutorial = false;
    std::shared_ptr<platform::CancellationTokenSource> _fadeCts;
};

}  // namespace game
