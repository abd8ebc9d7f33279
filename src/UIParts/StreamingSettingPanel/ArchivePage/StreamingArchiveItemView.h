#pragma once

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
class Image;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;

// One past stream in the archive: its title on a header button, and its rank, style, category,
// policy, viewers, fans, money and the four scores.
class StreamingArchiveItemView : public platform::Component {
public:
    struct Parts {
        CustomButtonView* header = nullptr;
        platform::Text* title = nullptr;
        platform::Image* rankIcon = nullptr;
        platform::Text* style = nullptr;
        platform::Text* category = nullptr;
        platform::Text* policy = nullptr;
        platform::Text* viewers = nullptr;
        platform::Text* fans = nullptr;
        platform::Text* money = nullptr;
        platform::Text* scores[4] = {};  // Planning, Voice, Game, Talk
    };

    void SetParts(const Parts& parts);
    void Setup(const StreamingArchiveData& data);

    const StreamingArchiveData& Data() const { return _data; }
    CustomButtonView* Header() const { return _header.Get(); }
    platform::Text* TitleText() const { return _title.Get(); }
    platform::Text* ViewerText() const { return _viewers.Get(); }
    platform::Text* MoneyText() const { return _money.Get(); }
    platform::Text* StyleText() const { return _style.Get(); }
    platform::Image* RankIcon() const { return _rankIcon.Get(); }
    platform::Observable<StreamingArchiveData> OnItemClicked() const { return _onItemClicked.AsObservable(); }

    static std::string RankIconAddress(StreamingRank rank);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    StreamingArchiveData _data;
    platform::WeakRef<CustomButtonView> _header;
    platform::WeakRef<platform::Text> _title, _style, _category, _policy, _viewers, _fans, _money;
    platform::WeakRef<platform::Text> _scores[4];
    platform::WeakRef<platform::Image> _rankIcon;
    platform::Subject<StreamingArchiveData> _onItemClicked;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
