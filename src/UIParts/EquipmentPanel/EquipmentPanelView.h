/*
 * Declares a view whose widgets are built elsewhere and handed over once through SetParts. After
 * that InitializeAsync connects the buttons, the setters take finished strings and flags, and
 * three observables carry clicks outwards. The view owns its subjects and subscriptions but not
 * its widgets, which it holds weakly. It makes no decision about the equipment itself: whether a
 * button shows or can be pressed is told to it by the caller.
 */
#pragma once

#include <string>

#include "Platform/Math/Vector2.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/UI/EventHandlers.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
// Forward declarations are enough, as this header uses these types only through pointers and weak
// references.
class GameObject;
class Image;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;

// The small panel that describes the office equipment under the cursor: name, install effect,
// skill, action effect and time, charges left, and the action and upgrade buttons. A click on its
// body (not a drag) asks for the lock that keeps it on this equipment.
class EquipmentPanelView : public BasePanelView, public platform::IPointerDownHandler, public platform::IPointerClickHandler {
public:
    // Longest distance between press and release that still counts as a click, in the units of the
    // pointer position.
    static constexpr float DragThreshold = 10.0f;
    static constexpr platform::Color DefaultLockedColor{1.0f, 0.396f, 0.525f, 1.0f};
    // An even grey. The template paints the frame with it too, so a new panel looks unlocked
    // before SetLockIndicator is first called.
    static constexpr platform::Color DefaultUnlockedColor{0.663f, 0.663f, 0.663f, 1.0f};

    // Template set-up.
    struct Parts {
        // The name stands alone, while the six texts below each come with the container that is
        // hidden when there is nothing to say.
        platform::Text* name = nullptr;
        platform::GameObject* installEffectContainer = nullptr;
        platform::Text* installEffect = nullptr;
        platform::GameObject* skillContainer = nullptr;
        platform::Text* skill = nullptr;
        platform::GameObject* actionEffectContainer = nullptr;
        platform::Text* actionEffect = nullptr;
        platform::GameObject* actionTimeContainer = nullptr;
        platform::Text* actionTime = nullptr;
        platform::GameObject* skillUsageContainer = nullptr;
        platform::Text* skillUsage = nullptr;
        platform::GameObject* actionUsageContainer = nullptr;
        platform::Text* actionUsage = nullptr;
        CustomButtonView* upgradeButton = nullptr;
        CustomButtonView* actionButton = nullptr;
        // The image behind the card, of which the border is what shows.
        platform::Image* lockBackground = nullptr;
    };
    // The pointers in Parts are turned into weak references, so the struct itself may be a
    // temporary.
    void SetParts(const Parts& parts);

    // Listeners get an observable and not the subject, so only the view can raise the event.
    platform::Observable<platform::Unit> OnUpgradeClicked() const { return _onUpgradeClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnActionClicked() const { return _onActionClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnPanelClicked() const { return _onPanelClicked.AsObservable(); }

    // Runs the base initialisation to its end before the buttons are connected.
    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void SetEquipmentName(const std::string& name);
    // This and the other row setters down to SetActionUsageText hide their row when given an empty
    // string.
    void SetInstallEffectText(const std::string& text);
    void SetSkillText(const std::string& text);
    void SetActionEffectText(const std::string& text);
    void SetActionTimeText(const std::string& text);
    void SetSkillUsageText(const std::string& count);
    void SetActionUsageText(const std::string& count);
    // Showing and enabling are separate: (true, false) gives a visible button that cannot be
    // pressed.
    void SetUpgradeInfo(bool show, bool interactable);
    void SetActionButton(bool show, bool interactable);
    void SetLockIndicator(bool isLocked);
    void ClearContent();
    void Dispose() override;

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnPointerClick(platform::PointerEventData& e) override;

    // The widget getters return null when the part was not set or no longer exists, so test the
    // result before use.
    CustomButtonView* UpgradeButton() const { return _upgradeButton.Get(); }
    CustomButtonView* ActionButton() const { return _actionButton.Get(); }
    platform::Text* NameText() const { return _equipmentNameText.Get(); }
    platform::Text* ActionEffectText() const { return _actionEffectText.Get(); }
    platform::Text* ActionUsageText() const { return _actionUsageCountText.Get(); }
    platform::Text* ActionTimeText() const { return _actionTimeText.Get(); }
    platform::Image* LockBackground() const { return _lockBackground.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    void OnDestroy() override;

private:
    // Static because it needs nothing but the pair it is given; container and text must belong to
    // the same row.
    static void SetWithContainer(const platform::WeakRef<platform::GameObject>& container,
                                 const platform::WeakRef<platform::Text>& text, const std::string& value);

    // Weak, since the scene owns these objects and may destroy them before the view lets go.
    platform::WeakRef<platform::Text> _equipmentNameText;
    platform::WeakRef<platform::GameObject> _installEffectContainer, _skillContainer, _actionEffectContainer,
        _actionTimeContainer, _skillUsageContainer, _actionUsageContainer;
    platform::WeakRef<platform::Text> _installEffectText, _skillText, _actionEffectText, _actionTimeText,
        _skillUsageCountText, _actionUsageCountText;
    platform::WeakRef<CustomButtonView> _upgradeButton, _actionButton;
    platform::WeakRef<platform::Image> _lockBackground;
    platform::Color _lockedColor = DefaultLockedColor;
    platform::Color _unlockedColor = DefaultUnlockedColor;
    // Written on each press and read on the click; it starts at the origin.
    platform::Vector2 _pointerDownPosition{};
    platform::Subject<platform::Unit> _onUpgradeClicked, _onActionClicked, _onPanelClicked;
    // Holds the button subscriptions, whose callbacks capture this view, so it has to be cleared
    // before the view goes away.
    platform::CompositeDisposable _viewDisposables;
};

}  // namespace game
