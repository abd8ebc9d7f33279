/*
 * Fills one row of the story list from its record and turns the row's button events into streams
 * that carry the episode key. Initialize keeps a copy of the record, and the handlers read the key
 * from it when the event arrives, so an event before Initialize carries None.
 */
#include "UIParts/StoryPanel/StoryButtonView.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/Common/CustomButton.h"

namespace game {

void StoryButtonView::SetTitleText(platform::Text* text) { _titleText = platform::RefOf(text); }
void StoryButtonView::SetNumberText(platform::Text* text) { _numberText = platform::RefOf(text); }

void StoryButtonView::Initialize(const UnionStoryData& record) {
    _storyData = record;
    if (auto* number = _numberText.Get()) number->SetText(EnumUtility::ToString(record.StoryData.StoryEpisodeKey));
    if (auto* title = _titleText.Get()) {
        title->GetGameObject().SetActive(record.IsUnlocked);
        if (record.IsUnlocked) title->SetText(LocalizationHelper::GetString("StringStoryTitleTable", record.StoryData.TitleKey));
        if (auto* locked = _notUnlockObject.Get()) locked->SetActive(!record.IsUnlocked);
    }
    if (auto* badge = _newIconObject.Get()) badge->SetActive(record.IsUnlocked && !record.IsRead);
}

void StoryButtonView::BindCustomEvent() {
    CustomButtonView::BindCustomEvent();
    // Drops earlier subscriptions first, so a second bind does not send each press twice.
    _disposable.Clear();
    CustomButton* button = GetCustomButton();
    // Without a button the row still shows its data but reports no presses or selections.
    if (!button) return;
    _disposable += button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onStoryClicked.OnNext(StoryEpisodeKey()); });
    _disposable += button->OnSelectAsObservable().Subscribe([this](platform::Unit) { _onStorySelected.OnNext(StoryEpisodeKey()); });
}

void StoryButtonView::OnDestroy() {
    CustomButtonView::OnDestroy();
    // The subscriptions end before the subjects they feed are disposed.
    _disposable.Dispose();
    _onStoryClicked.Dispose();
    _onStorySelected.Dispose();
}

}  // namespace game
