/*
 * Shows one viewer screen and reports what is done on it. The Display and Set methods push state
 * into the widgets, while choices, clicks and speeds leave through reactive values and streams
 * that callers can watch but not write. ResidentAnimationTestSceneEntryPoint calls Build first and
 * then hands the view to its presenter, so the view itself needs no knowledge of the model.
 */
#pragma once

#include <array>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Reactive/Unit.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class Button;
class Image;
class Text;
}  // namespace game::platform

namespace game {

class ResidentAnimator;
class ResidentNameButtonView;

// The animation viewer's screen: the residents, the chosen figure's triggers, the four facings
// and the speed; it spawns the chosen figure on its stage.
class ResidentAnimationTestPanelView : public platform::Component {
public:
    // The whole panel under a canvas.
    static ResidentAnimationTestPanelView* Build(platform::GameObject* canvas);

    // Returned as a const reference, so a caller can read and watch the choice but the value is
    // set from inside the view.
    const platform::ReactiveProperty<std::string>& SelectedResidentName() const { return _selectedResidentName; }
    const platform::ReactiveProperty<std::string>& SelectedAnimationName() const { return _selectedAnimationName; }
    platform::Observable<float> OnSpeedValue() const { return _onSpeedValue.AsObservable(); }
    // The four click streams share one array with fixed slots: 0 bottom left, 1 bottom right, 2
    // top left, 3 top right. Whatever publishes a click has to use the same order.
    platform::Observable<platform::Unit> OnBottomLeftButtonClicked() const { return _clicked[0].AsObservable(); }
    platform::Observable<platform::Unit> OnBottomRightButtonClicked() const { return _clicked[1].AsObservable(); }
    platform::Observable<platform::Unit> OnTopLeftButtonClicked() const { return _clicked[2].AsObservable(); }
    platform::Observable<platform::Unit> OnTopRightButtonClicked() const { return _clicked[3].AsObservable(); }

    void DisplayCharacterList(const std::vector<std::string>& nameList);
    void DisplayAnimationList(const std::vector<std::string>& animationNameList);
    void SetDirectionButtonColor(UnitDirection direction);
    void SetAnimationSpeed(float speed);
    // What the speed field does with a typed text: a real number is published, anything else ignored.
    void OnSpeedTextChanged(const std::string& text);
    // Replaces the figure on the stage; fails for a name that names no resident's town figure.
    platform::Task<ResidentAnimator*> SpawnResidentAnimator(std::string name, platform::CancellationToken token);

    const std::vector<ResidentNameButtonView*>& ResidentRows() const { return _residentButtonList; }
    const std::vector<ResidentNameButtonView*>& AnimationRows() const { return _animationButtonList; }
    // The figure is held through a weak reference, so the view does not keep it alive, and a
    // caller must be ready for null.
    platform::GameObject* SpawnedResident() const { return _spawned.Get(); }
    const std::string& SpeedText() const;
    // The enum's number is used as the index without a range check, so a direction must have a
    // value from 0 to 3.
    platform::Image* DirectionButtonImage(UnitDirection direction) const { return _directionImages[static_cast<int>(direction)]; }
    platform::Button* DirectionButton(UnitDirection direction) const { return _directionButtons[static_cast<int>(direction)]; }

    // Same default as ResidentNameButtonView's own colour, but a separate value: changing one
    // leaves the other as it was.
    platform::Color _selectedColor{1.0f, 0.82f, 0.45f, 1.0f};

    void OnDestroy() override;

private:
    platform::GameObject* _characterSelectListParent = nullptr;
    platform::GameObject* _animationListParent = nullptr;
    platform::Text* _residentNameText = nullptr;
    platform::Text* _animationNameText = nullptr;
    platform::Text* _animationSpeedInputField = nullptr;
    std::array<platform::Button*, 4> _directionButtons{};
    std::array<platform::Image*, 4> _directionImages{};
    platform::WeakRef<platform::GameObject> _spawned;
    std::vector<ResidentNameButtonView*> _residentButtonList;
    std::vector<ResidentNameButtonView*> _animationButtonList;
    platform::ReactiveProperty<std::string> _selectedResidentName;
    platform::ReactiveProperty<std::string> _selectedAnimationName;
    platform::Subject<float> _onSpeedValue;
    std::array<platform::Subject<platform::Unit>, 4> _clicked;
};

}  // namespace game
