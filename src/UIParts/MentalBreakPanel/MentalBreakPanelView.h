#pragma once

#include <string>

#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class Text;
}

namespace game {

class CustomButtonView;

// The mental-break screen: what happened, what it cost in money and fans, and one OK button.
class MentalBreakPanelView : public BasePanelView {
public:
    void SetTexts(platform::Text* mainMessage, platform::Text* subMessage, platform::Text* money, platform::Text* fans);
    void SetOkButton(CustomButtonView* button);

    // Each showing starts blank with OK live; the handler fills it in.
    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;

    void SetMainMessage(const std::string& text);
    void SetSubMessage(const std::string& text);
    void SetPenaltyInfo(const std::string& moneyText, const std::string& fansText);
    void SetOkButtonInteractable(bool interactable);
    void SelectInitial();
    platform::Observable<platform::Unit> OnOkButtonClicked() const;

    std::string MainMessage() const;
    std::string SubMessage() const;
    std::string MoneyText() const;
    std::string FansText() const;
    CustomButtonView* OkButton() const { return _okButton.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    bool CloseOnCancel() const override { return false; }

private:
    platform::WeakRef<platform::Text> _mainMessageText, _subMessageText, _moneyPenaltyText, _fansPenaltyText;
    platform::WeakRef<CustomButtonView> _okButton;
};

}  // namespace game
