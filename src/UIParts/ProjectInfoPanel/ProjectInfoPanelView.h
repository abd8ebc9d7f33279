/*
 * Declares a passive view: callers push ready-made strings and flags in, and listen to three click
 * streams for start, cancel and the body. The parts are built elsewhere and passed in once through
 * SetParts, after which the view refers to them weakly and does not own them. The cost and reward
 * lists are refilled by clearing them and adding lines one at a time, each made by the builder
 * supplied with the parts. The read-back methods report what the parts hold now, not a copy kept
 * here.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/Subject.h"
#include "Platform/UI/EventHandlers.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;
class ProjectInfoPanel_CostItemView;
class ProjectInfoPanel_RewardItemView;

// The commission panel that follows the world cursor: title, origin, subject, days, cost and reward
// lines, the bonus line, start and cancel buttons, the reason line and the lock colour. A click on
// its body (not a drag) asks to toggle the lock.
class ProjectInfoPanelView : public BasePanelView,
                             public platform::IPointerDownHandler,
                             public platform::IPointerClickHandler {
public:
    // How far the pointer may travel between press and release for it still to be a click, in the
    // units of the pointer position.
    static constexpr float DragThreshold = 10.0f;
    // The panel opens at its fixed place, perhaps under a pointer resting on the building: a press
    // this soon after it appeared, the pointer not moved, was aimed at what was there before.
    static constexpr double RestingPointerSeconds = 0.3;
    static constexpr platform::Color DefaultLockedColor{1.0f, 0.396f, 0.525f, 1.0f};
    static constexpr platform::Color DefaultUnlockedColor{0.663f, 0.663f, 0.663f, 1.0f};
    static constexpr platform::Color BonusActiveColor{1.0f, 0.843f, 0.0f, 1.0f};
    static constexpr platform::Color BonusInactiveColor{1.0f, 1.0f, 1.0f, 1.0f};

    using CostLineBuilder = std::function<ProjectInfoPanel_CostItemView*(platform::GameObject& container)>;
    using RewardLineBuilder = std::function<ProjectInfoPanel_RewardItemView*(platform::GameObject& container)>;

    // The objects the view works on, plus one builder per list. A builder gets the list container,
    // should place the new line directly under it and returns the line's view.
    struct Parts {
        platform::Text* title = nullptr;
        platform::Text* from = nullptr;
        platform::Text* subject = nullptr;
        platform::Text* duration = nullptr;
        platform::Image* lockBackground = nullptr;
        platform::GameObject* costList = nullptr;
        CostLineBuilder costLine;
        platform::GameObject* noCost = nullptr;
        platform::GameObject* rewardList = nullptr;
        RewardLineBuilder rewardLine;
        platform::Text* bonusCondition = nullptr;
        CustomButtonView* startButton = nullptr;
        CustomButtonView* cancelButton = nullptr;
        platform::Text* insufficient = nullptr;
    };
    void SetParts(Parts parts);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void OnDestroy() override;

    // Both button streams are bound to the button present at the call, so subscribe after
    // SetParts.
    platform::Observable<platform::Unit> OnStartButtonClicked() const;
    platform::Observable<platform::Unit> OnCancelButtonClicked() const;
    platform::Observable<platform::Unit> OnPanelClicked() const { return _onPanelClicked.AsObservable(); }

    void SetTitle(const std::string& text);
    void SetFrom(const std::string& text);
    void SetSubject(const std::string& text);
    void SetDuration(const std::string& text);
    void SetStartButtonInteractable(bool flag);
    void SetCancelButtonVisible(bool flag);
    // Shown exactly when the text is not empty.
    void SetInsufficientText(const std::string& text);
    // Not tied to the cost list: adding or clearing lines leaves this object alone, so the caller
    // has to switch it along with them.
    void SetNoCostVisible(bool flag);
    void SetBonusInfo(const std::string& conditionText, bool isBonusActive);
    void SetLockIndicator(bool isLocked);

    void ClearCostLines();
    // The line comes back unfilled by this view and may be null. The caller sets it up through the
    // returned pointer.
    ProjectInfoPanel_CostItemView* AddCostLine();
    std::vector<ProjectInfoPanel_CostItemView*> CostLines() const;
    void ClearRewardLines();
    ProjectInfoPanel_RewardItemView* AddRewardLine();
    std::vector<ProjectInfoPanel_RewardItemView*> RewardLines() const;

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;
    // True when the press falls within RestingPointerSeconds of the panel appearing and the
    // pointer has moved less than half a unit since. Both the body and the buttons' filter use it.
    bool IsRestingPointerPress(const platform::PointerEventData& e) const;

    // Read back.
    std::string Title() const;
    std::string From() const;
    std::string Subject() const;
    std::string Duration() const;
    std::string InsufficientText() const;
    bool IsInsufficientVisible() const;
    bool IsNoCostVisible() const;
    std::string BonusText() const;
    platform::Color BonusColor() const;
    platform::Color LockColor() const;
    // Null when the button is not set or no longer exists; the same holds for CancelButton.
    CustomButtonView* StartButton() const { return _startButton.Get(); }
    CustomButtonView* CancelButton() const { return _cancelButton.Get(); }

protected:
    bool CloseOnCancel() const override { return false; }
    void OnEnable() override;

private:
    // Weak, because the scene owns these objects and may destroy them before the view.
    platform::WeakRef<platform::Text> _titleText, _fromText, _subjectText, _durationText, _bonusConditionText,
        _insufficientText;
    platform::WeakRef<platform::Image> _lockBackground;
    platform::WeakRef<platform::GameObject> _costListContainer, _noCostObject, _rewardListContainer;
    CostLineBuilder _costLine;
    RewardLineBuilder _rewardLine;
    platform::WeakRef<CustomButtonView> _startButton, _cancelButton;
    // Kept per view and starting from the defaults; SetLockIndicator reads these, not the
    // constants.
    platform::Color _lockedColor = DefaultLockedColor;
    platform::Color _unlockedColor = DefaultUnlockedColor;
    platform::Vector2 _pointerDownPosition;
    // Carries the verdict of the last press on the body to the click that follows it.
    bool _bodyPressRefused = false;
    // Unscaled time of the last enable, in seconds.
    double _shownAt = -1.0;
    // Empty when no pointer was there as the panel appeared, which turns the resting test off.
    std::optional<platform::Vector2> _pointerWhenShown;
    platform::Subject<platform::Unit> _onPanelClicked;
};

}  // namespace game
