#pragma once

#include <array>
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
class ScrollRect;
class Text;
}

namespace game {

class CustomButtonView;

// The achievement list: a filter by status, a counter per status, one row per achievement with
// its status mark, and the detail of the selected one with its first reward and the claim button.
class GameAchievementPanelView : public BasePanelView {
public:
    static constexpr float RowHeight = 64.0f;
    // The filter tabs, in order: all, not reached, reached, claimed.
    static constexpr std::array<AchievementStatus, 4> Filters{AchievementStatus::None, AchievementStatus::Locked,
                                                              AchievementStatus::Completed, AchievementStatus::Claimed};

    void SetList(platform::ScrollRect* scroll, platform::GameObject* noData);
    void SetFilterButtons(const std::array<CustomButtonView*, 4>& buttons);
    // Locked, Completed, Claimed.
    void SetCounters(const std::array<platform::Text*, 3>& counters);
    void SetDetail(platform::Text* title, platform::Text* description, platform::Text* reward, CustomButtonView* claim);
    void SetCloseButtonView(CustomButtonView* close);

    platform::Observable<AchievementStatus> OnFilterSelected() const { return _onFilterSelected.AsObservable(); }
    platform::Observable<GameAchievementName> OnAchievementSelected() const { return _onAchievementSelected.AsObservable(); }
    platform::Observable<platform::Unit> OnClaimButtonClicked() const;
    // A row pressed (pointer click or Submit), after its selection was announced.
    platform::Observable<GameAchievementName> OnListButtonClicked() const { return _onListButtonClicked.AsObservable(); }

    void UpdateAchievementList(const std::vector<AchievementData>& rows, AchievementStatus filter);
    void SetCounterValue(AchievementStatus status, int current, int total);
    void UpdateDetailView(const AchievementData* row);
    // Puts the selection on the row of that name, or the first row.
    void SelectButton(std::optional<GameAchievementName> name);
    void SetFilterBadge(bool active);
    // A claim changes its row's mark in place: the row stays until the filter changes.
    void UpdateAchievementItemButtonView(GameAchievementName name, AchievementStatus status);
    void SelectClaimButton();
    bool IsDetailButtonSelected() const { return _isDetailButtonSelected; }
    bool IsClaimButtonInteractable() const;

    const std::vector<CustomButtonView*>& Rows() const { return _rowViews; }
    CustomButtonView* FilterButton(std::size_t i) const { return _filterButtons[i].Get(); }
    CustomButtonView* ClaimButton() const { return _claimButton.Get(); }
    std::string DetailTitle() const;
    std::string RewardText() const;
    std::string CounterText(AchievementStatus status) const;
    bool IsNoDataShown() const;

    static std::string RewardTextOf(const GameAchievementData& data);
    static std::string StatusMarkSprite(AchievementStatus status);

protected:
    // Cancel is the handler's: it first takes the focus back from the claim button.
    bool CloseOnCancel() const override { return false; }
    void Start() override;
    void OnDestroy() override;

private:
    void ClearRows();
    void UpdateNavigation();

    platform::WeakRef<platform::ScrollRect> _scroll;
    platform::WeakRef<platform::GameObject> _noData;
    std::array<platform::WeakRef<CustomButtonView>, 4> _filterButtons;
    std::array<platform::WeakRef<platform::Text>, 3> _counters;
    platform::WeakRef<platform::Text> _detailTitle, _detailDescription, _rewardText;
    platform::WeakRef<CustomButtonView> _claimButton;
    std::vector<CustomButtonView*> _rowViews;
    std::vector<GameAchievementName> _rowNames;
    platform::Subject<AchievementStatus> _onFilterSelected;
    platform::Subject<GameAchievementName> _onAchievementSelected;
    platform::Subject<GameAchievementName> _onListButtonClicked;
    bool _isDetailButtonSelected = false;
    platform::CompositeDisposable _rowDisposables;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
