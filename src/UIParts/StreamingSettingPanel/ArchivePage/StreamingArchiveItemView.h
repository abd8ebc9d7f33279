#pragma once

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

#include <functional>

#include "Platform/UI/Tween.h"

namespace game::platform {
class CanvasGroup;
class Image;
class Text;
}  // namespace game::platform

namespace game {

class CustomButton;
class CustomButtonView;

// One past stream in the archive: its title on a header button, and its rank, style, category,
// policy, viewers, fans, money and the four scores in a detail part that the header opens and
// closes (height, opacity and marker animated; the page moves the rows below along).
class StreamingArchiveItemView : public platform::Component {
public:
    struct Parts {
        CustomButtonView* header = nullptr;
        platform::Text* title = nullptr;
        platform::Image* rankIcon = nullptr;
        // The same rank on the header, seen while the row is closed.
        platform::Image* headerRankImage = nullptr;
        platform::Text* style = nullptr;
        platform::Text* category = nullptr;
        platform::Text* policy = nullptr;
        platform::Text* viewers = nullptr;
        platform::Text* fans = nullptr;
        platform::Text* money = nullptr;
        platform::Text* scores[4] = {};  // Planning, Voice, Game, Talk
        platform::CanvasGroup* detail = nullptr;
        platform::Text* marker = nullptr;
    };
    static constexpr float ToggleDuration = 0.25f;
    static constexpr float ClosedMarkerAngle = 90.0f;
    static constexpr float OpenMarkerAngle = 180.0f;

    void SetParts(const Parts& parts);
    void Setup(const StreamingArchiveData& data);
    void SetHeights(float collapsed, float expanded);
    // Called on every height step, so the rows below follow.
    void SetHeightChangedCallback(std::function<void()> callback) { _onHeightChanged = std::move(callback); }

    void ToggleOpen();
    void ApplyOpenStateImmediate();
    bool IsOpen() const { return _isOpen; }
    float Height() const { return _height; }
    float DetailAlpha() const;
    float MarkerAngle() const { return _markerAngle; }

    const StreamingArchiveData& Data() const { return _data; }
    CustomButtonView* Header() const { return _header.Get(); }
    // The header's own button, the row's place in the keyboard navigation; none without a header.
    CustomButton* HeaderSelectable() const;
    platform::Text* TitleText() const { return _title.Get(); }
    platform::Text* ViewerText() const { return _viewers.Get(); }
    platform::Text* MoneyText() const { return _money.Get(); }
    platform::Image* RankIcon() const { return _rankIcon.Get(); }
    platform::Image* HeaderRankImage() const { return _headerRankImage.Get(); }
    platform::Observable<StreamingArchiveData> OnItemClicked() const { return _onItemClicked.AsObservable(); }
    // The header took the focus.
    platform::Observable<platform::Unit> OnItemSelected() const { return _onItemSelected.AsObservable(); }

    static std::string RankIconAddress(StreamingRank rank);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateOpenState();
    void SetHeight(float height);
    void SetMarkerAngle(float angle);

    StreamingArchiveData _data;
    platform::WeakRef<CustomButtonView> _header;
    platform::WeakRef<platform::Text> _title, _style, _category, _policy, _viewers, _fans, _money;
    platform::WeakRef<platform::Text> _scores[4];
    platform::WeakRef<platform::Image> _rankIcon;
    platform::WeakRef<platform::Image> _headerRankImage;
    platform::Subject<StreamingArchiveData> _onItemClicked;
    platform::Subject<platform::Unit> _onItemSelected;
    platform::WeakRef<platform::CanvasGroup> _detail;
    platform::WeakRef<platform::Text> _marker;
    std::function<void()> _onHeightChanged;
    platform::Tween _toggleTween, _fadeTween, _markerTween;
    float _collapsedHeight = 48.0f, _expandedHeight = 136.0f, _height = 48.0f, _markerAngle = ClosedMarkerAngle;
    bool _isOpen = false;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
