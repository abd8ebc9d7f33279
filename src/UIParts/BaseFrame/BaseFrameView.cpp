/*
 * Turns switcher clicks into view requests, shows which view is current, hides registered parts
 * while something covers them, and fades a full-screen overlay. Control passes through the owner:
 * a click only emits a CameraViewType, and the look changes when the owner calls
 * SetCameraViewTypeImmediate. Fades share _fadeCts, which belongs to the one running, so a new
 * fade cancels the old. Child objects are held as weak references and looked up on use, so one
 * that has gone is skipped.
 */
#include "UIParts/BaseFrame/BaseFrameView.h"

#include "UIParts/BaseFrame/ObjectiveView.h"

#include <algorithm>

#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventData.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/InputGlyph/InputGuideView.h"

namespace game {

// ---- camera switcher ----

namespace {

platform::WeakRef<platform::GameObject> RefTo(platform::GameObject* object) {
    return object ? object->Ref() : platform::WeakRef<platform::GameObject>();
}

void Show(const platform::WeakRef<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Start subscribes to whichever buttons are held when it runs, so this has to be called before it.
// Null pointers become empty references, which later calls pass over.
void CameraSwitcherView::SetSides(CustomButtonView* world, CustomButtonView* office, const SideLook& left,
                                  const SideLook& right) {
    _world = world ? world->Ref<CustomButtonView>() : platform::WeakRef<CustomButtonView>();
    _office = office ? office->Ref<CustomButtonView>() : platform::WeakRef<CustomButtonView>();
    _leftCanvasGroup = left.group ? left.group->Ref<platform::CanvasGroup>() : platform::WeakRef<platform::CanvasGroup>();
    _rightCanvasGroup = right.group ? right.group->Ref<platform::CanvasGroup>() : platform::WeakRef<platform::CanvasGroup>();
    _leftBackgroundActive = RefTo(left.backgroundActive);
    _leftBackgroundNormal = RefTo(left.backgroundNormal);
    _leftIconActive = RefTo(left.iconActive);
    _leftIconNormal = RefTo(left.iconNormal);
    _leftLabelActive = RefTo(left.labelActive);
    _leftLabelNormal = RefTo(left.labelNormal);
    _rightBackgroundActive = RefTo(right.backgroundActive);
    _rightBackgroundNormal = RefTo(right.backgroundNormal);
    _rightIconActive = RefTo(right.iconActive);
    _rightIconNormal = RefTo(right.iconNormal);
    _rightLabelActive = RefTo(right.labelActive);
    _rightLabelNormal = RefTo(right.labelNormal);
}

void CameraSwitcherView::Start() {
    UpdateVisualImmediate(_currentViewType);
    // Each side asks for its own view, even the one shown: the owner decides.
    if (CustomButtonView* world = _world.Get())
        if (CustomButton* button = world->GetCustomButton())
            button->OnClickAsObservable()
                .Subscribe([this](platform::Unit) { _onClickSubject.OnNext(CameraViewType::World); })
                .AddTo(_disposables);
    if (CustomButtonView* office = _office.Get())
        if (CustomButton* button = office->GetCustomButton())
            button->OnClickAsObservable()
                .Subscribe([this](platform::Unit) { _onClickSubject.OnNext(CameraViewType::Office); })
                .AddTo(_disposables);
    SetupInputObservables();
}

// Runs from Start; if no InputProvider exists by then, the switcher answers only to clicks.
void CameraSwitcherView::SetupInputObservables() {
    if (InputProvider* input = InputProvider::ExistingInstance())
        input->OnCameraSwitcherAsObservable().Subscribe([this](platform::Unit) { ToggleViewType(); }).AddTo(_disposables);
}

void CameraSwitcherView::OnDestroy() {
    // Subscriptions go first, as their callbacks capture this and can push into _onClickSubject,
    // which is completed next.
    _disposables.Dispose();
    _onClickSubject.OnCompleted();
}

void CameraSwitcherView::OnPointerClick(platform::PointerEventData& eventData) {
    auto* rect = platform::RectTransform::Of(GetGameObject());
    if (!rect) return;
    // Left of the pivot is the town; the view is asked for even when it is the one shown.
    const platform::RectF screen = rect->ScreenRect();
    // A screen rect starting at x = 800, 320 wide, with pivot 0.5 puts the split at 960: a click
    // at 959 asks for World, one at 960 for Office.
    const float pivotX = screen.x + screen.width * rect->Pivot().x;
    _onClickSubject.OnNext(eventData.position.x < pivotX ? CameraViewType::World : CameraViewType::Office);
}

// Emits nothing on _onClickSubject, so the owner can call it in answer to a click without starting
// another round.
void CameraSwitcherView::SetViewTypeImmediate(CameraViewType viewType) {
    _currentViewType = viewType;
    UpdateVisualImmediate(viewType);
}

void CameraSwitcherView::UpdateVisualImmediate(CameraViewType viewType) {
    UpdateObjectStates(viewType);
    const bool world = viewType == CameraViewType::World;
    if (platform::CanvasGroup* group = _leftCanvasGroup.Get()) group->SetAlpha(world ? 1.0f : InactiveAlpha);
    if (platform::CanvasGroup* group = _rightCanvasGroup.Get()) group->SetAlpha(world ? InactiveAlpha : 1.0f);
}

// Each side has a lit set and a plain set, switched to opposite states. For World the left lit and
// right plain objects are on and the other six are off.
void CameraSwitcherView::UpdateObjectStates(CameraViewType viewType) {
    const bool world = viewType == CameraViewType::World;
    for (const auto* active : {&_leftBackgroundActive, &_leftIconActive, &_leftLabelActive}) Show(*active, world);
    for (const auto* normal : {&_leftBackgroundNormal, &_leftIconNormal, &_leftLabelNormal}) Show(*normal, !world);
    for (const auto* active : {&_rightBackgroundActive, &_rightIconActive, &_rightLabelActive}) Show(*active, !world);
    for (const auto* normal : {&_rightBackgroundNormal, &_rightIconNormal, &_rightLabelNormal}) Show(*normal, world);
}

// Judges by the background alone, which can speak for its set because UpdateObjectStates switches
// the three together. A missing background counts as not active.
bool CameraSwitcherView::LooksActive(CameraViewType viewType) const {
    const platform::GameObject* background =
        (viewType == CameraViewType::World ? _leftBackgroundActive : _rightBackgroundActive).Get();
    return background && background->ActiveSelf();
}

platform::CanvasGroup* CameraSwitcherView::SideGroup(CameraViewType viewType) const {
    return viewType == CameraViewType::World ? _leftCanvasGroup.Get() : _rightCanvasGroup.Get();
}

CustomButtonView* CameraSwitcherView::Side(CameraViewType viewType) const {
    return viewType == CameraViewType::World ? _world.Get() : _office.Get();
}

// ---- frame ----

void BaseFrameView::SetFadeCanvasGroup(platform::CanvasGroup* group) {
    _fadeCanvasGroup = group ? group->Ref<platform::CanvasGroup>() : platform::WeakRef<platform::CanvasGroup>();
}
void BaseFrameView::SetCameraSwitcherView(CameraSwitcherView* switcher) {
    _cameraSwitcherView = switcher ? switcher->Ref<CameraSwitcherView>() : platform::WeakRef<CameraSwitcherView>();
}
platform::Text* BaseFrameView::ObjectiveText() const {
    ObjectiveView* view = _objectiveView.Get();
    return view ? view->ObjectiveLabel() : nullptr;
}

void BaseFrameView::SetObjectiveView(ObjectiveView* view) {
    _objectiveView = platform::RefOf(view);
}
void BaseFrameView::SetInputGuideView(InputGuideView* guide) {
    _inputGuideView = guide ? guide->Ref<InputGuideView>() : platform::WeakRef<InputGuideView>();
}

// Adding a part does not apply the current cover state; the part follows from the next
// SetCoveredBySubPanel or SetCoveredByTutorial call.
void BaseFrameView::AddPartCoveredBySubPanel(platform::GameObject& part) { _partsCoveredBySubPanel.push_back(part.Ref()); }

// Two separate flags are kept because the covers can overlap: if the sub panel closes while the
// tutorial still covers, hidden stays true and the parts stay off.
void BaseFrameView::SetCoveredBySubPanel(bool covered) {
    _coveredBySubPanel = covered;
    const bool hidden = _coveredBySubPanel || _coveredByTutorial;
    for (const auto& part : _partsCoveredBySubPanel)
        if (platform::GameObject* object = part.Get()) object->SetActive(!hidden);
}

void BaseFrameView::SetCoveredByTutorial(bool covered) {
    _coveredByTutorial = covered;
    const bool hidden = _coveredBySubPanel || _coveredByTutorial;
    for (const auto& part : _partsCoveredBySubPanel)
        if (platform::GameObject* object = part.Get()) object->SetActive(!hidden);
}

platform::Task<> BaseFrameView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    SetFadeInImmediate();
}

// Never() emits nothing, so a caller can subscribe without checking whether a switcher is set.
platform::Observable<CameraViewType> BaseFrameView::OnCameraSwitchClicked() const {
    CameraSwitcherView* switcher = _cameraSwitcherView.Get();
    return switcher ? switcher->OnClick() : platform::Observable<CameraViewType>::Never();
}

void BaseFrameView::SetCameraViewTypeImmediate(CameraViewType viewType) {
    if (CameraSwitcherView* switcher = _cameraSwitcherView.Get()) switcher->SetViewTypeImmediate(viewType);
}

// Fading in reveals the scene, so the overlay ends transparent and lets clicks pass. A fade still
// running would write the alpha again on its next frame, which is why FadeAsync cancels before it
// gets here.
void BaseFrameView::SetFadeInImmediate() {
    if (platform::CanvasGroup* group = _fadeCanvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
}

void BaseFrameView::SetFadeOutImmediate() {
    if (platform::CanvasGroup* group = _fadeCanvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
}

void BaseFrameView::CancelCurrentFade() {
    if (!_fadeCts) return;
    _fadeCts->Cancel();
    _fadeCts.reset();
}

// Speeds up over the first half and mirrors that in the second: 0.25 gives 0.125, while 0.75 gives
// u = 0.5 and a result of 0.875. The two branches meet at 0.5.
float BaseFrameView::EaseInOutQuad(float t) {
    if (t < 0.5f) return 2.0f * t * t;
    const float u = 2.0f - 2.0f * t;
    return 1.0f - u * u / 2.0f;
}

platform::Task<> BaseFrameView::FadeOutAsync(platform::CancellationToken ct, std::optional<float> duration) {
    return FadeAsync(0.0f, 1.0f, std::move(ct), duration);
}

platform::Task<> BaseFrameView::FadeInAsync(platform::CancellationToken ct, std::optional<float> duration) {
    return FadeAsync(1.0f, 0.0f, std::move(ct), duration);
}

// A cancelled token or a missing overlay is dealt with before CancelCurrentFade, so such a call
// leaves a fade in progress alone. The alpha begins at from, whatever value an interrupted fade
// had reached.
platform::Task<> BaseFrameView::FadeAsync(float from, float to, platform::CancellationToken ct,
                                          std::optional<float> duration) {
    ct.ThrowIfCancellationRequested();
    if (!_fadeCanvasGroup) co_return;
    const bool fadingOut = to > from;
    CancelCurrentFade();
    const float seconds = duration.value_or(DefaultFadeDuration);
    // A zero or negative duration jumps to the end state within this call, with no frame in
    // between.
    if (seconds <= 0.0f) {
        if (fadingOut)
            SetFadeOutImmediate();
        else
            SetFadeInImmediate();
        co_return;
    }
    // Input is blocked from the first frame of a fade out.
    if (fadingOut) {
        _fadeCanvasGroup->SetInteractable(true);
        _fadeCanvasGroup->SetBlocksRaycasts(true);
    }
    // Three things can stop the fade through this one token: the caller's ct, the destruction of
    // the frame, and CancelCurrentFade. The local shared copy keeps the source alive after
    // _fadeCts is reset.
    auto source = std::make_shared<platform::CancellationTokenSource>(
        platform::CancellationTokenSource::CreateLinked(ct, GetCancellationTokenOnDestroy()));
    _fadeCts = source;
    auto self = Ref<BaseFrameView>();
    // Clears _fadeCts however the coroutine ends, also when cancellation throws. The identity
    // check matters once a newer fade has taken over: _fadeCts then holds the newer source, and
    // clearing it would put that fade beyond the reach of CancelCurrentFade.
    struct Forget {
        platform::WeakRef<BaseFrameView> frame;
        std::shared_ptr<platform::CancellationTokenSource> source;
        ~Forget() {
            if (BaseFrameView* f = frame.Get(); f && f->_fadeCts == source) f->_fadeCts.reset();
        }
    } forget{self, source};
    co_await AnimateFadeAsync(from, to, seconds, source->Token());
    // Cancellation throws out of the await above and skips this, so a fade in that was cut short
    // does not release input here.
    if (self && !fadingOut)
        if (platform::CanvasGroup* group = _fadeCanvasGroup.Get()) {
            group->SetInteractable(false);
            group->SetBlocksRaycasts(false);
        }
}

platform::Task<> BaseFrameView::AnimateFadeAsync(float from, float to, float duration, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    auto self = Ref<BaseFrameView>();
    if (!_fadeCanvasGroup) co_return;
    float elapsed = 0.0f;
    _fadeCanvasGroup->SetAlpha(from);
    while (elapsed < duration) {
        ct.ThrowIfCancellationRequested();
        if (!self || !_fadeCanvasGroup) co_return;
        // Time is added before the first Yield, so the first pass already moves the alpha. With a
        // duration of 0.4 s and 0.1 s elapsed, t is 0.25 and eases to 0.125: the alpha is 0.125
        // when fading out and 0.875 when fading in.
        elapsed += platform::FrameLoop::Instance().UnscaledDeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        _fadeCanvasGroup->SetAlpha(from + std::clamp(EaseInOutQuad(t), 0.0f, 1.0f) * (to - from));
        co_await platform::Yield(ct);
    }
    if (self && _fadeCanvasGroup) _fadeCanvasGroup->SetAlpha(to);
}

void BaseFrameView::OnDestroy() {
    BasePanelView::OnDestroy();
    // Returns at once when no fade is left to stop.
    CancelCurrentFade();
}

}  // namespace game
