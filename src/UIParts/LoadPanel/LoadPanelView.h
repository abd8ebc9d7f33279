#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/Storage/SaveDisplay.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class Text;
}

namespace game {

class CustomButtonView;
class SaveDataButtonView;

// The load screen: a title, the automatic slot's button, a page of five slot buttons and the
// two page buttons. It shows what its presenter gives it and publishes the player's choices.
class LoadPanelView : public BasePanelView {
public:
    static constexpr std::int32_t SlotsPerPage = 5;

    LoadPanelView();

    // Template set-up.
    void SetTitleText(platform::Text* text);
    void SetPageText(platform::Text* text);
    void SetAutoSaveButton(CustomButtonView* button);
    void AddSlotButton(CustomButtonView* button);
    void SetPrevButton(CustomButtonView* button);
    void SetNextButton(CustomButtonView* button);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    // Links the usable slots and selects the first once shown, after the panel manager has kept
    // the selection from before the screen and the buttons take input.
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;

    void SetTitle(const std::string& text);
    std::int32_t GetSlotsPerPage() const { return SlotsPerPage; }
    std::int32_t GetSlotButtonCount() const { return static_cast<std::int32_t>(_slotButtons.size()); }
    void UpdateSlotButton(std::int32_t buttonIndex, std::int32_t slotNumber, const std::optional<SaveDisplay>& saveDisplay);
    void UpdateAutoSaveButton(const std::optional<SaveDisplay>& saveDisplay);
    void HideSlotButton(std::int32_t buttonIndex);
    void SetPaginationButtons(bool canGoPrev, bool canGoNext);
    void SelectSlotByButtonIndex(std::int32_t buttonIndex);
    void SetupSlotButtonEvents(platform::CompositeDisposable& group);

    platform::Observable<platform::Unit> OnAutoSaveSelected() const { return _onAutoSaveSelected.AsObservable(); }
    platform::Observable<std::int32_t> OnSlotSelected() const { return _onSlotSelected.AsObservable(); }
    // Button clicks, and the shoulder inputs while the matching button can be used.
    platform::Observable<platform::Unit> OnPrevPageClicked() const;
    platform::Observable<platform::Unit> OnNextPageClicked() const;
    bool PrevButtonInteractable() const;
    bool NextButtonInteractable() const;

    void SelectSlotButtonByIndex(std::int32_t slotNumber);
    void SelectAutoButton();
    void SelectFirstActiveSlotButton();
    // Up and down through the usable buttons, wrapping; then the first usable slot is selected.
    void SetNavigation();

    std::int32_t CurrentPage() const { return _currentPage; }
    // Also writes the page line ("1 / 10") when the screen has one.
    void SetPage(std::int32_t page, std::int32_t totalPages);
    void SetPage(std::int32_t page) { SetPage(page, _totalPages); }
    // One page of the numbered slots: slot i + 1 shows saves[i]; buttons past the last slot hide.
    void ShowSlotPage(std::int32_t page, std::int32_t totalPages, std::int32_t slotCount,
                      const std::vector<std::optional<SaveDisplay>>& saves);
    static std::int32_t PageCount(std::int32_t slotCount) { return (slotCount + SlotsPerPage - 1) / SlotsPerPage; }

    // Inspection, for screens built on top and for tests.
    CustomButtonView* AutoSaveButton() const { return _autoSaveButton.Get(); }
    CustomButtonView* SlotButton(std::int32_t index) const;
    CustomButtonView* PrevButton() const { return _prevButton.Get(); }
    CustomButtonView* NextButton() const { return _nextButton.Get(); }
    SaveDataButtonView* AutoSaveButtonView() const { return _autoSaveButtonView.Get(); }
    platform::Text* TitleText() const { return _titleText.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    void OnDestroy() override;
    // A screen that writes slots offers the empty ones as well.
    void SetEmptySlotsChoosable(bool choosable) { _emptySlotsChoosable = choosable; }

private:
    static bool Usable(const CustomButtonView* button);

    platform::WeakRef<platform::Text> _titleText;
    platform::WeakRef<platform::Text> _pageText;
    platform::WeakRef<CustomButtonView> _autoSaveButton;
    std::vector<platform::WeakRef<CustomButtonView>> _slotButtons;
    platform::WeakRef<CustomButtonView> _prevButton;
    platform::WeakRef<CustomButtonView> _nextButton;
    platform::Subject<platform::Unit> _onAutoSaveSelected;
    platform::Subject<std::int32_t> _onSlotSelected;
    std::int32_t _currentPage = 0;
    std::int32_t _totalPages = 1;
    bool _emptySlotsChoosable = false;
    platform::WeakRef<SaveDataButtonView> _autoSaveButtonView;
    std::vector<platform::WeakRef<SaveDataButtonView>> _slotButtonViews;
};

}  // namespace game
