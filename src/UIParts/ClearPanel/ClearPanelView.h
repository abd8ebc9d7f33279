#pragma once

#include <string>

#include "Repository/Enums/GameEnums.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class CanvasGroup;
class Text;
}

namespace game {

class CustomButtonView;

// The clear screen: the title, then the date reached, the fans and the money typed in one after
// another, and Continue once everything is shown.
class ClearPanelView : public BasePanelView {
public:
    static constexpr float TypeSecondsPerCharacter = 0.04f;
    static constexpr float PauseBetweenLines = 0.25f;

    void SetTexts(platform::Text* title, platform::Text* playTime, platform::Text* fans, platform::Text* money);
    void SetBonusGroup(platform::CanvasGroup* bonus);
    void SetContinueButton(CustomButtonView* button);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    // The staged reveal; Continue becomes usable and selected at its end.
    platform::Task<> RevealAsync(platform::CancellationToken ct);
    platform::Observable<platform::Unit> OnContinueButtonClicked() const;

    ClearType Kind() const { return _clearType; }
    std::string TitleText() const;
    std::string PlayTimeText() const;
    std::string FansText() const;
    std::string MoneyText() const;
    CustomButtonView* ContinueButton() const { return _continueButton.Get(); }
    bool IsRevealed() const { return _revealed; }

protected:
    bool UseFadeAnimation() const override { return true; }
    bool CloseOnCancel() const override { return false; }

private:
    platform::Task<> TypeAsync(platform::WeakRef<platform::Text> text, std::string value, platform::CancellationToken ct);

    platform::WeakRef<platform::Text> _title, _playTime, _fans, _money;
    platform::WeakRef<platform::CanvasGroup> _bonus;
    platform::WeakRef<CustomButtonView> _continueButton;
    std::string _playTimeValue, _fansValue, _moneyValue;
    ClearType _clearType = ClearType::None;
    bool _revealed = false;
};

}  // namespace game
