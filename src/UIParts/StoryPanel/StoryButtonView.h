/*
 * Declares a list row that shows an episode and reports presses and selections by its key. The
 * setters connect the child objects, Initialize then fills them, and BindCustomEvent feeds the two
 * streams from the button. The subjects belong to the row itself, so the streams can be subscribed
 * to before the button is bound.
 */
#pragma once

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/GameObject.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StoryPanel/UnionStoryData.h"

namespace game {

// One episode of the story list: its number, its title or the locked mark, and NEW while it is
// unlocked and unread. Locked episodes are pressed and selected like the others.
class StoryButtonView : public CustomButtonView {
public:
    explicit StoryButtonView(CustomButton* button = nullptr, platform::Image* image = nullptr,
                             platform::Text* label = nullptr)
        : CustomButtonView(button, image, label) {}

    void SetTitleText(platform::Text* text);
    void SetNumberText(platform::Text* text);
    // Null drops the current reference, after which Initialize skips the badge.
    void SetNewIconObject(platform::GameObject* object) { _newIconObject = object ? object->Ref() : platform::WeakRef<platform::GameObject>(); }
    void SetNotUnlockObject(platform::GameObject* object) {
        _notUnlockObject = object ? object->Ref() : platform::WeakRef<platform::GameObject>();
    }

    void Initialize(const UnionStoryData& record);
    // None until Initialize has stored a record. The type is written with its namespace because
    // this method's name hides it inside the class.
    game::StoryEpisodeKey StoryEpisodeKey() const { return _storyData ? _storyData->StoryData.StoryEpisodeKey : game::StoryEpisodeKey::None; }
    // Handing out an observable rather than the subject keeps publishing inside the row.
    platform::Observable<game::StoryEpisodeKey> OnStoryClicked() const { return _onStoryClicked.AsObservable(); }
    platform::Observable<game::StoryEpisodeKey> OnStorySelected() const { return _onStorySelected.AsObservable(); }

    platform::Text* TitleText() const { return _titleText.Get(); }
    platform::Text* NumberText() const { return _numberText.Get(); }
    platform::GameObject* NewIconObject() const { return _newIconObject.Get(); }
    platform::GameObject* NotUnlockObject() const { return _notUnlockObject.Get(); }

protected:
    void BindCustomEvent() override;
    void OnDestroy() override;

private:
    // Weak references: the row does not keep its child objects alive, and each use has to check
    // for null.
    platform::WeakRef<platform::Text> _titleText;
    platform::WeakRef<platform::Text> _numberText;
    platform::WeakRef<platform::GameObject> _newIconObject;
    platform::WeakRef<platform::GameObject> _notUnlockObject;
    std::optional<UnionStoryData> _storyData;
    platform::CompositeDisposable _disposable;
    platform::Subject<game::StoryEpisodeKey> _onStoryClicked;
    platform::Subject<game::StoryEpisodeKey> _onStorySelected;
};

}  // namespace game
