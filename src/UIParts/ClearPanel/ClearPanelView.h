#pragma once

#include <string>
#include <vector>

#include "Repository/Enums/GameEnums.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class CanvasGroup;
class Text;
}

namespace game {

class CustomButtonView;

// The clear screen: the title, the pictures of the clear's cast fading in one after another, then
// the date reached, the fans and the money typed in, the story clear's bonus, and Continue once
// everything is shown.
class ClearPanelView : public BasePanelView {
public:
    using CharacterList = std::vector<platform::WeakRef<platform::CanvasGroup>>;

    void SetTexts(platform::Text* title, platform::Text* playTime, platform::Text* fans, platform::Text* money);
    void SetCharacterImages(const std::vector<platform::CanvasGroup*>& storyClear,
                            const std::vector<platform::CanvasGroup*>& gameClear);
    void SetBonusGroup(platform::CanvasGroup* bonus);
    void SetContinueButton(CustomButtonView* button);

    // Reads the figures and sets everything to its hidden start; the reveal waits for the screen.
    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    // The staged reveal, run once the screen is up; Continue becomes usable and selected at its end.
    platform::Task<> RevealAsync(platform::CancellationToken ct);
    platform::Observable<platform::Unit> OnContinueButtonClicked() const;

    void SetTitle(const std::string& text);
    void ClearAllValues();
    static void HideCharacters(const CharacterList& list);
    platform::Task<> RevealCharactersAsync(CharacterList list, platform::CancellationToken ct);
    platform::Task<> RevealStatsAsync(std::string playTime, std::string fanCount, std::string money,
                                      platform::CancellationToken ct);
    platform::Task<> RevealTextAsync(platform::WeakRef<platform::Text> label, std::string text,
                                     platform::CancellationToken ct);
    platform::Task<> FadeInClearBonusAsync(platform::CancellationToken ct);

    ClearType Kind() const { return _clearType; }
    std::string TitleText() const;
    std::string PlayTimeText() const;
    std::string FansText() const;
    std::string MoneyText() const;
    CustomButtonView* ContinueButton() const { return _continueButton.Get(); }
    bool IsRevealed() const { return _revealed; }
    const CharacterList& StoryClearCharacterImages() const { return _storyClearCharacterImages; }
    const CharacterList& GameClearCharacterImages() const { return _gameClearCharacterImages; }
    float ClearBonusAlpha() const;

protected:
    bool CloseOnCancel() const override { return false; }

private:
    static platform::Task<> FadeInAsync(platform::WeakRef<platform::CanvasGroup> group, float duration,
                                        platform::CancellationToken ct);

    float _revealIntervalSeconds = 0.05f;
    float _statDelaySeconds = 0.3f;
    float _clearBonusFadeDurationSeconds = 0.5f;
    float _characterRevealIntervalSeconds = 0.4f;
    float _characterFadeDurationSeconds = 0.3f;
    platform::WeakRef<platform::Text> _titleText, _playTimeValueText, _fanCountValueText, _moneyValueText;
    CharacterList _storyClearCharacterImages, _gameClearCharacterImages;
    platform::WeakRef<platform::CanvasGroup> _clearBonusGroup;
    platform::WeakRef<CustomButtonView> _continueButton;
    std::string _playTimeValue, _fanCountValue, _moneyValue;
    ClearType _clearType = ClearType::None;
    bool _revealed = false;
};

}  // namespace game
