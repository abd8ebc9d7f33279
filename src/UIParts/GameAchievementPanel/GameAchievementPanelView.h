#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "UIParts/Common/BasePanelView.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelModel.h"

namespace game::platform {
class GameObject;
class Image;
class LayoutGroup;
class ScrollRect;
class Text;
}

namespace game {

class AchievementItemButtonView;
class CustomButtonView;
class CustomDropdown;
class GameAchievementCounterView;

// The achievement list: a filter by status, a counter per status, one row per achievement with
// its status mark, and the detail of the selected one with its first reward and the claim button.
class GameAchievementPanelView : public BasePanelView {
public:
    // Builds one list row under the given parent.
    using RowTemplate = std::function<AchievementItemButtonView*(platform::GameObject& parent)>;

    // One reward group shown or hidden as a whole, with what it writes into.
    struct RewardGroups {
        platform::GameObject* statusReward = nullptr;
        platform::Image* statusRewardIcon = nullptr;
        platform::Text* statusRewardValue = nullptr;
        platform::GameObject* projectCountReward = nullptr;
        platform::Text* projectCountRewardValue = nullptr;
        platform::GameObject* projectAddReward = nullptr;
        platform::Text* projectAddRewardValue = nullptr;
        platform::GameObject* buildingReward = nullptr;
        platform::Image* buildingRewardThumbnail = nullptr;
        platform::Text* buildingRewardValue = nullptr;
        platform::GameObject* areaUnlockReward = nullptr;
        platform::GameObject* adviceEventUnlockReward = nullptr;
        platform::Text* adviceEventUnlockRewardValue = nullptr;
        platform::GameObject* streamingPolicyUnlockReward = nullptr;
        platform::Text* streamingPolicyUnlockRewardValue = nullptr;
    };
    struct RewardSprites {
        std::string money, fan, power, heart;
    };

    // Template set-up.
    void SetList(platform::GameObject* container, platform::ScrollRect* scroll, platform::LayoutGroup* layout,
                 RowTemplate rowTemplate, platform::GameObject* noData);
    void SetCounters(GameAchievementCounterView* locked, GameAchievementCounterView* completed,
                     GameAchievementCounterView* claimed);
    void SetFilterDropdown(CustomDropdown* dropdown);
    void SetDetail(platform::Text* title, platform::Text* description, CustomButtonView* claim);
    void SetRewardGroups(const RewardGroups& groups);
    void SetRewardSprites(const RewardSprites& sprites);
    void SetClaimButtonIcons(platform::GameObject* locked, platform::GameObject* completed, platform::GameObject* claimed);
    void SetCloseButtonView(CustomButtonView* close);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;

    platform::Observable<GameAchievementName> OnAchievementSelected() const { return _onAchievementSelected.AsObservable(); }
    // A row pressed (pointer click or Submit), after its selection was announced.
    platform::Observable<GameAchievementName> OnListButtonClicked() const { return _onListButtonClicked.AsObservable(); }
    platform::Observable<AchievementStatus> ChangeSortAchievementStatus() const {
        return _changeSortAchievementStatus.AsObservable();
    }
    platform::Observable<platform::Unit> OnClaimRewardButtonClicked() const;

    void UpdateAchievementList(const std::vector<AchievementData>* achievementList);
    void ClearAchievementList();
    void SetupNavigation();
    void UpdateDetailView(const AchievementData& achievementData);
    void ClearDetailView();
    void HideAllRewards();
    void SetRewardDisplay(const std::vector<GameAchievementClearReward>& rewardList);
    void UpdateClaimButtonState(AchievementStatus status);
    void SetCounterValue(AchievementStatus status, int currentValue, int maxValue);
    void UpdateCounterValue(AchievementStatus status, int currentValue);
    // A claim changes its row's mark in place: the row stays until the filter changes.
    void UpdateAchievementItemButtonView(GameAchievementName gameAchievementName, AchievementStatus status);
    void SelectButton(std::optional<GameAchievementName> achievementName);
    void SelectClaimButton();
    platform::Task<> SelectFirstButtonDelayedAsync();
    void SetClaimButtonInteractable(bool interactable);
    bool IsClaimButtonInteractable() const;
    void UpdateClaimButtonNavigation(GameAchievementName achievementName);
    void UpdateListNavigationToClaimButton(bool claimButtonEnabled);
    void OpenFilterDropdown();
    bool IsFilterDropdownOpen() const;
    bool WasFilterDropdownClosedByCancelThisFrame() const;
    void SetFilterNotificationBadge(bool active);
    // However the focus got there: by Submit on a row, by the arrows or by the pointer.
    bool IsDetailButtonSelected() const;

    // What the panel shows, for tests and the screenshots' checks.
    const std::vector<AchievementItemButtonView*>& Rows() const { return _achievementItemButtonViewList; }
    CustomDropdown* FilterDropdown() const { return _filterDropdown.Get(); }
    CustomButtonView* ClaimButton() const { return _claimRewardButton.Get(); }
    std::string DetailTitle() const;
    // The value of the reward group shown, empty when none is.
    std::string RewardText() const;
    // The reward group shown: "status", "projectCount", "projectAdd", "building", "areaUnlock",
    // "adviceEventUnlock", "streamingPolicyUnlock", or empty.
    std::string ShownRewardGroup() const;
    std::string StatusRewardSprite() const;
    std::string CounterText(AchievementStatus status) const;
    bool IsNoDataShown() const;
    bool IsFilterBadgeShown() const { return _filterBadge; }

protected:
    // Cancel is the handler's: it first takes the focus back from the claim button.
    bool CloseOnCancel() const override { return false; }
    bool UseFadeAnimation() const override { return true; }
    void OnDestroy() override;

private:
    void InitializeDropDown();
    GameAchievementCounterView* CounterOf(AchievementStatus status) const;
    void ShowRewardGroup(const platform::WeakRef<platform::GameObject>& group);

    platform::WeakRef<platform::GameObject> _achievementListContainer;
    platform::WeakRef<platform::ScrollRect> _achievementListScrollRect;
    platform::WeakRef<platform::LayoutGroup> _achievementListLayoutGroup;
    RowTemplate _achievementItemTemplate;
    platform::WeakRef<GameAchievementCounterView> _lockedCounter, _completedCounter, _claimedCounter;
    platform::WeakRef<CustomDropdown> _filterDropdown;
    platform::WeakRef<platform::GameObject> _noDataObject;
    platform::WeakRef<platform::Text> _titleText, _descriptionText;
    platform::WeakRef<CustomButtonView> _claimRewardButton;
    platform::WeakRef<platform::GameObject> _statusReward;
    platform::WeakRef<platform::Image> _statusRewardIcon;
    platform::WeakRef<platform::Text> _statusRewardValue;
    platform::WeakRef<platform::GameObject> _projectCountReward;
    platform::WeakRef<platform::Text> _projectCountRewardValue;
    platform::WeakRef<platform::GameObject> _projectAddReward;
    platform::WeakRef<platform::Text> _projectAddRewardValue;
    platform::WeakRef<platform::GameObject> _buildingReward;
    platform::WeakRef<platform::Image> _buildingRewardThumbnail;
    platform::WeakRef<platform::Text> _buildingRewardValue;
    platform::WeakRef<platform::GameObject> _areaUnlockReward;
    platform::WeakRef<platform::GameObject> _adviceEventUnlockReward;
    platform::WeakRef<platform::Text> _adviceEventUnlockRewardValue;
    platform::WeakRef<platform::GameObject> _streamingPolicyUnlockReward;
    platform::WeakRef<platform::Text> _streamingPolicyUnlockRewardValue;
    platform::WeakRef<platform::GameObject> _claimButtonLockedIcon, _claimButtonCompletedIcon, _claimButtonClaimedIcon;
    std::string _moneySprite, _fanSprite, _powerSprite, _heartSprite;

    std::vector<AchievementItemButtonView*> _achievementItemButtonViewList;
    platform::CompositeDisposable _listDisposable;
    platform::CompositeDisposable _dropDownDisposable;
    bool _isDetailButtonSelected = false;
    bool _filterBadge = false;
    platform::Subject<GameAchievementName> _onAchievementSelected;
    platform::Subject<GameAchievementName> _onListButtonClicked;
    platform::Subject<AchievementStatus> _changeSortAchievementStatus;
};

}  // namespace game
