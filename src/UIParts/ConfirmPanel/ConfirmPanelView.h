#pragma once

#include <string>

#include "UIParts/Common/BasePanelView.h"
#include "Constants/CommonSounds.h"

namespace game::platform {
class Image;
class Text;
}

namespace game {

class CustomButtonView;

// The yes-or-no dialog: a title, a message, a confirm and a cancel button. Filled from its bag,
// answered through WaitForResultAsync: true for confirm, false for cancel.
class ConfirmPanelView : public BasePanelView {
public:
    static constexpr const char* DecideSound = CommonSounds::Decide;
    static constexpr const char* CancelSound = CommonSounds::Cancel;

    void SetTitleText(platform::Text* text);
    void SetMessageText(platform::Text* text);
    void SetConfirmButton(CustomButtonView* button);
    void SetCancelButton(CustomButtonView* button);
    void SetConfirmButtonTextElement(platform::Text* text);
    void SetCancelButtonTextElement(platform::Text* text);
    void SetIconImage(platform::Image* icon);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    // The dialog selects its button when it is shown, after the panel manager has saved the
    // selection from before it, so closing the dialog gives that selection back.
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;
    platform::Task<> HideAsync(platform::CancellationToken ct) override;
    platform::Task<bool> WaitForResultAsync(platform::CancellationToken ct);

    platform::Observable<platform::Unit> OnConfirmButtonClicked() const;
    platform::Observable<platform::Unit> OnCancelButtonClicked() const;

    void Setup(const std::string& title, const std::string& message, const std::string& confirmText,
               const std::string& cancelText, bool showCancel);
    void SetTitle(const std::string& text);
    void SetMessage(const std::string& text);
    void SetConfirmButtonText(const std::string& text);
    void SetCancelButtonText(const std::string& text);
    void SetCancelButtonVisible(bool visible);
    // Puts the image address into the icon and shows the icon only when one is given.
    void SetIcon(const std::string& imageAddress);

    // The opacity group, the four texts and both buttons; the icon is optional.
    bool IsWired() const override;

    bool AllowCancelInput() const { return _allowCancelInput; }
    CustomButtonView* ConfirmButton() const { return _confirmButton.Get(); }
    CustomButtonView* CancelButton() const { return _cancelButton.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }

private:
    void BuildCancelStream();
    void SetNavigation();
    // Selects the button now while the dialog is shown, else once it is.
    void SelectWhenShown(CustomButtonView* button);

    platform::WeakRef<platform::Text> _titleText;
    platform::WeakRef<platform::Text> _messageText;
    platform::WeakRef<CustomButtonView> _confirmButton;
    platform::WeakRef<CustomButtonView> _cancelButton;
    platform::WeakRef<platform::Text> _confirmButtonText;
    platform::WeakRef<platform::Text> _cancelButtonText;
    platform::WeakRef<platform::Image> _iconImage;
    bool _allowCancelInput = true;
    platform::Observable<platform::Unit> _cancelStream;
    bool _hasCancelStream = false;
    bool _shown = false;
    platform::WeakRef<CustomButtonView> _selectOnShow;
};

}  // namespace game
