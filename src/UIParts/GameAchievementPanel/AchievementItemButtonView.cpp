/*
 * Shows one achievement's status by switching mark objects on and off, and passes the button's
 * clicks and selections on with the achievement's name. No status field exists: UpdateIcon writes
 * the status into the marks and ShownStatus reads it back from them. SetParts has to come before
 * Initialize, because absent parts are skipped silently and the title and marks would stay as they
 * were.
 */
#include "UIParts/GameAchievementPanel/AchievementItemButtonView.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"

namespace game {

namespace {
void ShowAchievementMark(const platform::WeakRef<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
}
// A mark that is unset or already destroyed counts as not shown.
bool IsAchievementMarkShown(const platform::WeakRef<platform::GameObject>& object) {
    return object && object->ActiveSelf();
}
}  // namespace

AchievementItemButtonView::~AchievementItemButtonView() = default;

void AchievementItemButtonView::SetParts(platform::GameObject* lockedIcon, platform::GameObject* gotRewardIcon,
                                         platform::GameObject* presentIcon, platform::GameObject* unlockedObject,
                                         platform::Text* titleText) {
    _lockedIcon = platform::RefOf(lockedIcon);
    _gotRewardIcon = platform::RefOf(gotRewardIcon);
    _presentIcon = platform::RefOf(presentIcon);
    _unlockedObject = platform::RefOf(unlockedObject);
    _titleText = platform::RefOf(titleText);
}

void AchievementItemButtonView::Initialize(const AchievementData& achievementData) {
    _gameAchievementName = achievementData.Data.GameAchievementName;
    SetTitleText(achievementData.Data.TitleKey);
    UpdateIcon(achievementData.Status);
}

void AchievementItemButtonView::SetTitleText(const std::string& titleKey) {
    if (platform::Text* text = _titleText.Get())
        text->SetText(LocalizationHelper::GetString("StringGameAchievementTitleTable", titleKey));
}

void AchievementItemButtonView::UpdateIcon(AchievementStatus status) {
    // None matches no comparison below, so without this return all the marks would be switched
    // off; instead they keep their last state.
    if (status == AchievementStatus::None) return;
    ShowAchievementMark(_lockedIcon, status == AchievementStatus::Locked);
    ShowAchievementMark(_presentIcon, status == AchievementStatus::Completed);
    ShowAchievementMark(_unlockedObject, status == AchievementStatus::Completed);
    ShowAchievementMark(_gotRewardIcon, status == AchievementStatus::Claimed);
}

AchievementStatus AchievementItemButtonView::ShownStatus() const {
    // _unlockedObject is not asked, since UpdateIcon switches it together with _presentIcon.
    if (IsAchievementMarkShown(_gotRewardIcon)) return AchievementStatus::Claimed;
    if (IsAchievementMarkShown(_presentIcon)) return AchievementStatus::Completed;
    if (IsAchievementMarkShown(_lockedIcon)) return AchievementStatus::Locked;
    return AchievementStatus::None;
}

std::string AchievementItemButtonView::TitleText() const { return _titleText ? _titleText->GetText() : std::string(); }

void AchievementItemButtonView::BindCustomEvent() {
    CustomButton* button = GetCustomButton();
    if (!button) return;
    // The name is read when the event fires, so a row initialized again announces its new
    // achievement without a new binding.
    button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onClickedButton.OnNext(_gameAchievementName); }).AddTo(_disposable);
    button->OnSelectAsObservable().Subscribe([this](platform::Unit) { _onSelectedButton.OnNext(_gameAchievementName); }).AddTo(_disposable);
}

void AchievementItemButtonView::OnDestroy() {
    // Subscriptions end before the subjects they feed are disposed.
    _disposable.Dispose();
    _onClickedButton.Dispose();
    _onSelectedButton.Dispose();
    CustomButtonView::OnDestroy();
}

}  // namespace game
