#pragma once

#include <string>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelModel.h"

namespace game::platform {
class GameObject;
class Text;
}

namespace game {

// One row of the achievement list: the title and the mark of its status. Its clicks and its
// selection are announced with the row's achievement.
class AchievementItemButtonView : public CustomButtonView {
public:
    using CustomButtonView::CustomButtonView;
    ~AchievementItemButtonView() override;

    // Template set-up.
    void SetParts(platform::GameObject* lockedIcon, platform::GameObject* gotRewardIcon, platform::GameObject* presentIcon,
                  platform::GameObject* unlockedObject, platform::Text* titleText);

    void Initialize(const AchievementData& achievementData);
    void SetTitleText(const std::string& titleKey);
    void UpdateIcon(AchievementStatus achievementStatus);

    GameAchievementName GetGameAchievementName() const { return _gameAchievementName; }
    platform::Observable<GameAchievementName> OnClickedButton() const { return _onClickedButton.AsObservable(); }
    platform::Observable<GameAchievementName> OnSelectedButton() const { return _onSelectedButton.AsObservable(); }
    // Which mark shows, for tests and screenshots' checks.
    AchievementStatus ShownStatus() const;
    std::string TitleText() const;

protected:
    void BindCustomEvent() override;
    void OnDestroy() override;

private:
    platform::WeakRef<platform::GameObject> _lockedIcon, _gotRewardIcon, _presentIcon, _unlockedObject;
    platform::WeakRef<platform::Text> _titleText;
    GameAchievementName _gameAchievementName = GameAchievementName::Invalid;
    platform::CompositeDisposable _disposable;
    platform::Subject<GameAchievementName> _onClickedButton;
    platform::Subject<GameAchievementName> _onSelectedButton;
};

}  // namespace game
