#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "UIParts/Common/BasePanelView.h"

namespace game {

class CustomButton;
class CustomButtonView;
class LanguageSelect;
class TitleScreenIntroAnimation;

// The title screen: New Game, Continue, Settings and Staff, the language selector, the version
// label and the intro. It publishes the clicks (none while input is blocked), owns the pad
// navigation between the buttons and the default selection, and blocks input while the intro
// plays. The Title state decides what a click does.
class TitleScreenView : public BasePanelView {
public:
    // The button labels, keys of the interface table.
    static constexpr const char* TextTable = "StringUITable";
    static constexpr const char* NewGameTextKey = "はじめから";
    static constexpr const char* ContinueTextKey = "つづきから";
    static constexpr const char* SettingsTextKey = "設定";
    static constexpr const char* StaffTextKey = "スタッフ";

    TitleScreenView() = default;
    ~TitleScreenView() override;

    // Template set-up.
    void SetNewGameButton(CustomButtonView* button);
    void SetContinueButton(CustomButtonView* button);
    void SetSettingsButton(CustomButtonView* button);
    void SetStaffButton(CustomButtonView* button);
    void SetLanguageSelect(LanguageSelect* select);
    void SetIntroAnimation(TitleScreenIntroAnimation* intro);

    CustomButtonView* NewGameButton() const { return _newGameButton.Get(); }
    CustomButtonView* ContinueButton() const { return _continueButton.Get(); }
    CustomButtonView* SettingsButton() const { return _settingsButton.Get(); }
    CustomButtonView* StaffButton() const { return _staffButton.Get(); }
    LanguageSelect* GetLanguageSelect() const { return _languageSelect.Get(); }
    bool IsInputBlocked() const { return _isInputBlocked; }
    // The column button selected last (Staff included); none before any.
    CustomButton* LastSelectButton() const { return _lastSelectButton.Get(); }

    // Each passes a click only while input is not blocked; empty without its button.
    platform::Observable<platform::Unit> OnNewGameButtonClicked() const;
    platform::Observable<platform::Unit> OnContinueButtonClicked() const;
    platform::Observable<platform::Unit> OnSettingsButtonClicked() const;
    platform::Observable<platform::Unit> OnStaffButtonClicked() const;

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    // Continue takes part only with a save; the pad navigation is rebuilt around it.
    void SetContinueButtonInteractable(bool interactable);
    // The intro's hidden pose, before the panel is shown.
    void SetupIntroAnimation();
    // Blocks input, plays the intro, unblocks input whatever happened (then passes on an error,
    // cancellation included) and, unless cancelled, selects the default button.
    platform::Task<> PlayIntroAnimationAsync(platform::CancellationToken token);
    // The button selected last, else New Game; while a panel shown over the title holds the focus,
    // once that panel gives it back.
    void SelectDefaultButton();
    void SetInputBlocked(bool blocked);

private:
    platform::Observable<platform::Unit> ClicksOf(const platform::WeakRef<CustomButtonView>& button) const;
    void SetupNavigation();
    void OnButtonSelected(CustomButton* button);
    void UpdateReturnLinks();
    void RefreshTexts();

    platform::WeakRef<CustomButtonView> _newGameButton;
    platform::WeakRef<CustomButtonView> _continueButton;
    platform::WeakRef<CustomButtonView> _settingsButton;
    platform::WeakRef<CustomButtonView> _staffButton;
    platform::WeakRef<LanguageSelect> _languageSelect;
    platform::WeakRef<TitleScreenIntroAnimation> _introAnimation;
    platform::WeakRef<CustomButton> _lastSelectButton;
    bool _isInputBlocked = false;
    bool _isDefaultSelectionPending = false;
    // A later preparation initialises the view again; the bindings are made once.
    bool _isBound = false;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
