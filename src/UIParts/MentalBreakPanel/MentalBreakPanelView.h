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

    void SetMainMessage(const std::string& text);
    void SetSubMessage(const std::string& text);
    void SetMoneyPenaltyText(const std::string& text);
    void SetFansPenaltyText(const std::string& text);
    void SelectInitial();
    platform::Observable<platform::Unit> OnOkButtonClicked() const;

    // "label：before", or with a loss "label：<white>before</white>　<red>-loss</red>".
    static std::string FormatPenaltyText(const std::string& label, const std::string& before,
                                         const std::string& deducted, long long deductedAmount);

    std::string MainMessage() const;
    std::string MoneyText() const;
    std::string FansText() const;
    CustomButtonView* OkButton() const { return _okButton.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    bool CloseOnCancel() const override { return false; }

private:
    platform::WeakRef<platform::Text> _mainMessage, _subMessage, _money, _fans;
    platform::WeakRef<CustomButtonView> _okButton;
};

}  // namespace game
