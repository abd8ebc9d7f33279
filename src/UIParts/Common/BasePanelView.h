#pragma once

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UI/PanelSystem/IPanelView.h"

namespace game::platform {
class CanvasGroup;
}

namespace game {

class CustomButton;
class CustomButtonView;

// The common panel view: one opacity group makes the whole panel visible, interactive and
// input-blocking or not; an optional close button and background button and the Cancel input
// feed one close stream; show and hide are immediate or a short linear fade. The view never
// closes itself: its handler hears the close stream and decides.
class BasePanelView : public platform::Component, public IPanelView {
public:
    // Template set-up, before the panel's object first becomes active.
    void SetCanvasGroup(platform::CanvasGroup* group);
    void SetCloseButton(CustomButtonView* button);
    void SetPanelBackgroundButton(CustomButtonView* button);

    platform::RectTransform* PanelRect() const override;
    CustomButton* CloseButton() const;
    CustomButton* PanelBackgroundButton() const;
    platform::CanvasGroup* Group() const { return _canvasGroup.Get(); }

    bool AffectsFocus() const override { return true; }
    virtual platform::Observable<platform::Unit> OnCloseButtonClicked() const { return _onCloseButtonClicked; }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;
    platform::Task<> HideAsync(platform::CancellationToken ct) override;
    void Dispose() override {}

protected:
    virtual bool UseFadeAnimation() const { return false; }
    virtual float FadeInDuration() const { return 0.3f; }
    virtual float FadeOutDuration() const { return 0.2f; }
    // Read once, at creation.
    virtual bool CloseOnCancel() const { return true; }

    // Creation step; a subclass that replaces it runs this first.
    void Awake() override;
    // Destruction step: disposes the view.
    void OnDestroy() override;

private:
    void SetHiddenState();

    platform::WeakRef<platform::CanvasGroup> _canvasGroup;
    platform::WeakRef<CustomButtonView> _closeButton;
    platform::WeakRef<CustomButtonView> _panelBackgroundButton;
    platform::Observable<platform::Unit> _onCloseButtonClicked;
};

}  // namespace game
