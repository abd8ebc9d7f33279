/*
 * Declares the story panel's view, which holds no episode data beyond the last published key and
 * the rows built from it. A template first hands over the scene objects through the setters; after
 * that a handler subscribes to the streams and drives the list, tabs and details through the
 * public methods. Streams taken from buttons depend on the setters having run, whereas the two
 * episode streams come from subjects owned here and outlive any rebuild of the list.
 */
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "Platform/Reactive/Reactive.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/StoryPanel/StoryButtonView.h"
#include "UIParts/StoryPanel/UnionStoryData.h"

namespace game::platform {
class LayoutGroup;
class ScrollRect;
class Text;
class RectTransform;
}

namespace game {

class ToggleButtonView;

// The story list: Main and Bonus tabs, a scrolling list of episode buttons, the selected
// episode's title, overview, release condition and condition checks, and the apply button. It
// shows what its handler gives it and publishes what the player does.
class StoryPanelView : public BasePanelView {
public:
    using ButtonTemplate = std::function<StoryButtonView*(platform::GameObject& parent)>;

    // Template set-up.
    void SetList(platform::RectTransform* listParent, platform::ScrollRect* scrollRect, platform::LayoutGroup* layout);
    // Must be set before UpdateStoryList, which otherwise clears the list and builds no rows. The
    // function receives the list's parent object and may return null to skip a record.
    void SetStoryButtonTemplate(ButtonTemplate buttonTemplate) { _storyButtonTemplate = std::move(buttonTemplate); }
    void SetTabs(ToggleButtonView* mainButton, ToggleButtonView* bonusButton);
    void SetDetailTexts(platform::Text* title, platform::Text* overview, platform::Text* releaseCondition);
    void SetCheckboxes(std::array<platform::GameObject*, 3> boxes, std::array<platform::GameObject*, 3> checks);
    void SetApplyButton(CustomButtonView* button) { _applyButton = platform::RefOf(button); }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    // Fires only when the key differs from the last one published, whereas OnStoryButtonClicked
    // fires on every click, repeats included.
    platform::Observable<StoryEpisodeKey> OnStoryEpisodeSelected() const { return _onStoryEpisodeSelected.AsObservable(); }
    platform::Observable<StoryEpisodeKey> OnStoryButtonClicked() const { return _onStoryButtonClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnApplyButtonClick() const;
    // The apply button took the focus (by Right from a row, or from the handler).
    platform::Observable<platform::Unit> OnApplyButtonSelected() const;
    platform::Observable<platform::Unit> OnMainButtonClick() const;
    platform::Observable<platform::Unit> OnBonusButtonClick() const;

    void SetMainTabSelected(bool isMain);
    void UpdateStoryList(const std::vector<UnionStoryData>* storyDatas);
    // Leaves the detail pane untouched; ClearDetailView blanks that and disables the apply button.
    void ClearStoryList();
    void ClearDetailView();
    void SetupNavigation();
    void PublishSelectedIfChanged(StoryEpisodeKey key);
    // The three condition flags only decide the check marks. Whether the apply button can be
    // pressed depends on isUnlocked alone.
    void UpdateDetailView(const StoryData& storyData, bool isUnlocked, bool isCondition1Met, bool isCondition2Met,
                          bool isCondition3Met, bool hasCondition3);
    void SelectButton(std::optional<StoryEpisodeKey> key);
    // Does nothing for null, so callers can pass a row that may already be gone.
    void SelectAndUpdateFocus(CustomButtonView* button);
    void SetApplyButtonInteractable(bool interactable);
    void SelectApplyButton();

    // Entries can refer to rows that no longer exist, so test each one before using it.
    const std::vector<platform::WeakRef<StoryButtonView>>& StoryButtons() const { return _storyButtonViewList; }
    // Null means either an index past the end or a row that has been destroyed.
    StoryButtonView* StoryButton(std::size_t i) const { return i < _storyButtonViewList.size() ? _storyButtonViewList[i].Get() : nullptr; }
    CustomButtonView* ApplyButton() const { return _applyButton.Get(); }
    ToggleButtonView* MainButton() const { return _mainButton.Get(); }
    ToggleButtonView* BonusButton() const { return _bonusButton.Get(); }
    platform::Text* TitleText() const { return _titleText.Get(); }
    platform::Text* OverviewText() const { return _overViewText.Get(); }
    platform::Text* ReleaseConditionText() const { return _releaseConditionKey.Get(); }
    // The index must be 0, 1 or 2; unlike StoryButton, this does no range check.
    platform::GameObject* Checkbox(int i) const { return _checkboxes[static_cast<std::size_t>(i)].Get(); }
    platform::GameObject* CheckIcon(int i) const { return _checkIcons[static_cast<std::size_t>(i)].Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    bool CloseOnCancel() const override { return false; }
    void OnDestroy() override;

private:
    platform::WeakRef<platform::RectTransform> _listParent;
    platform::WeakRef<platform::ScrollRect> _listScrollRect;
    platform::WeakRef<platform::LayoutGroup> _listVerticalLayoutGroup;
    ButtonTemplate _storyButtonTemplate;
    platform::WeakRef<ToggleButtonView> _mainButton;
    platform::WeakRef<ToggleButtonView> _bonusButton;
    platform::WeakRef<platform::Text> _titleText;
    platform::WeakRef<platform::Text> _overViewText;
    // Holds the text component that shows the release condition, not a localization key.
    platform::WeakRef<platform::Text> _releaseConditionKey;
    std::array<platform::WeakRef<platform::GameObject>, 3> _checkboxes;
    std::array<platform::WeakRef<platform::GameObject>, 3> _checkIcons;
    platform::WeakRef<CustomButtonView> _applyButton;

    // Kept in display order: SetupNavigation links neighbours by position, and scrolling uses the
    // same index.
    std::vector<platform::WeakRef<StoryButtonView>> _storyButtonViewList;
    // Holds the subscriptions to the current rows. Their handlers capture this panel, so they are
    // dropped on every rebuild and on Dispose.
    platform::CompositeDisposable _listDisposables;
    platform::Subject<StoryEpisodeKey> _onStoryEpisodeSelected;
    platform::Subject<StoryEpisodeKey> _onStoryButtonClicked;
    // Empty after the list is cleared, so the next selection is always published.
    std::optional<StoryEpisodeKey> _lastSelectedKey;
    // Decides which tab the first row leads up to; it starts on Main until SetMainTabSelected is
    // called.
    bool _isMainShown = true;
    // The row the focus was last on: where Down from the header and Left from apply lead back to.
    platform::WeakRef<StoryButtonView> _focusRow;

    // Ends by calling UpdateHeaderNavigation, so there is no need to call both. Use the header
    // method alone when only the focused row or the tab has changed.
    void UpdateApplyNavigation();
    void UpdateHeaderNavigation();
};

}  // namespace game
