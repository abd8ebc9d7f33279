/*
 * Fills one archive row from a record and animates it between a collapsed and an expanded height.
 * The open flag is the single source of truth: ToggleOpen flips it and starts tweens towards the
 * matching values, while ApplyOpenStateImmediate jumps straight to them. The row only stores its
 * height and announces each change through a callback; the owner of that callback reads Height()
 * and does the placing. Presses and focus on the header button leave the row as two separate event
 * streams.
 */
#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"

#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"
#include "Utilities/RankIcon.h"

namespace game {

namespace {
// Labels that were not bound or are already destroyed are skipped, so a template may leave some
// out.
void Write(const platform::WeakRef<platform::Text>& ref, std::string text) {
    if (platform::Text* t = ref.Get()) t->SetText(std::move(text));
}
}  // namespace

CustomButton* StreamingArchiveItemView::HeaderSelectable() const {
    CustomButtonView* header = _header.Get();
    return header ? header->GetCustomButton() : nullptr;
}

// Call this before SetHeights, which writes the detail's opacity and the marker through these
// references, and before Start, which looks up the header only once.
void StreamingArchiveItemView::SetParts(const Parts& parts) {
    _headerRankImage = parts.headerRankImage ? parts.headerRankImage->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
    _header = platform::RefOf(parts.header);
    _title = platform::RefOf(parts.title);
    _rankIcon = platform::RefOf(parts.rankIcon);
    _style = platform::RefOf(parts.style);
    _category = platform::RefOf(parts.category);
    _policy = platform::RefOf(parts.policy);
    _viewers = platform::RefOf(parts.viewers);
    _fans = platform::RefOf(parts.fans);
    _money = platform::RefOf(parts.money);
    for (int i = 0; i < 4; ++i) _scores[i] = platform::RefOf(parts.scores[i]);
    _detail = platform::RefOf(parts.detail);
    _marker = platform::RefOf(parts.marker);
}

// Applies the new heights at once according to the open flag, ending any running animation, and
// notifies the height callback if one is set.
void StreamingArchiveItemView::SetHeights(float collapsed, float expanded) {
    _collapsedHeight = collapsed;
    _expandedHeight = expanded;
    ApplyOpenStateImmediate();
}

float StreamingArchiveItemView::DetailAlpha() const {
    const platform::CanvasGroup* detail = _detail.Get();
    return detail ? detail->Alpha() : 0.0f;
}

// The flag changes before the event goes out, so a subscriber that asks IsOpen gets the new state.
// The event is sent on closing as well as on opening.
void StreamingArchiveItemView::ToggleOpen() {
    _isOpen = !_isOpen;
    UpdateOpenState();
    _onItemClicked.OnNext(_data);
}

void StreamingArchiveItemView::UpdateOpenState() {
    // A second press mid-way turns back from where the first one got to.
    _toggleTween.Kill();
    _fadeTween.Kill();
    // The tween steps hold a weak reference instead of this, so a step that comes after the row is
    // gone does nothing.
    const platform::WeakRef<StreamingArchiveItemView> self = Ref<StreamingArchiveItemView>();
    if (platform::CanvasGroup* detail = _detail.Get()) {
        _fadeTween = platform::Tween::Fade(*detail, _isOpen ? 1.0f : 0.0f, ToggleDuration)
                         .SetEase(platform::Ease::OutCubic)
                         .SetLink(GetGameObject());
    }
    _markerTween = platform::Tween::To(_markerAngle, _isOpen ? OpenMarkerAngle : ClosedMarkerAngle, ToggleDuration,
                                       [self](float angle) {
                                           if (StreamingArchiveItemView* live = self.Get()) live->SetMarkerAngle(angle);
                                       })
                       .SetEase(platform::Ease::OutCubic)
                       .SetLink(GetGameObject());
    // Starts from the current height, not from the opposite end. With the default heights, a row
    // caught at 100 while opening closes from 100 to 48, still over the full ToggleDuration.
    _toggleTween = platform::Tween::To(_height, _isOpen ? _expandedHeight : _collapsedHeight, ToggleDuration,
                                       [self](float height) {
                                           if (StreamingArchiveItemView* live = self.Get()) live->SetHeight(height);
                                       })
                       .SetEase(platform::Ease::OutCubic)
                       .SetLink(GetGameObject());
}

// Running tweens are stopped first, as their next step would overwrite the values set here.
void StreamingArchiveItemView::ApplyOpenStateImmediate() {
    _toggleTween.Kill();
    _fadeTween.Kill();
    _markerTween.Kill();
    if (platform::CanvasGroup* detail = _detail.Get()) detail->SetAlpha(_isOpen ? 1.0f : 0.0f);
    SetMarkerAngle(_isOpen ? OpenMarkerAngle : ClosedMarkerAngle);
    // The height comes last because it fires the callback, so whoever listens finds the opacity
    // and the marker already final.
    SetHeight(_isOpen ? _expandedHeight : _collapsedHeight);
}

// The field is written before the callback runs, because the listener reads the new value through
// Height().
void StreamingArchiveItemView::SetHeight(float height) {
    _height = height;
    if (_onHeightChanged) _onHeightChanged();
}

// The angle is not applied as a rotation; it only picks one of two glyphs. The turning point is
// (90 + 180) / 2 = 135, and 135 itself already counts as open.
void StreamingArchiveItemView::SetMarkerAngle(float angle) {
    _markerAngle = angle;
    // The marker points right when closed and down when open; it turns at the half-way angle.
    if (platform::Text* marker = _marker.Get())
        marker->SetText(angle >= (ClosedMarkerAngle + OpenMarkerAngle) / 2.0f ? "\u25BC" : "\u25B6");
}

std::string StreamingArchiveItemView::RankIconAddress(StreamingRank rank) {
    // The game:: prefix is required: inside the class the plain name finds this one-argument
    // member and hides the free function.
    return game::RankIconAddress(rank, RankIconSize::Small);
}

// Links the header button to the row. The handlers capture this, so they are kept in _disposables
// and end with the row.
void StreamingArchiveItemView::Start() {
    if (CustomButtonView* header = _header.Get())
        if (CustomButton* button = header->GetCustomButton()) {
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { ToggleOpen(); }).AddTo(_disposables);
            button->OnSelectAsObservable().Subscribe([this](platform::Unit) { _onItemSelected.OnNext({}); }).AddTo(_disposables);
        }
}

void StreamingArchiveItemView::OnDestroy() {
    // Animation stops before the callback is dropped, and the two subjects complete last, once no
    // button press can send through them any more.
    _toggleTween.Kill();
    _fadeTween.Kill();
    _markerTween.Kill();
    _onHeightChanged = nullptr;
    _disposables.Dispose();
    _onItemClicked.OnCompleted();
    _onItemSelected.OnCompleted();
}

// Changes only the content. The open state and the height stay as they are, so a row can be filled
// again while it is open.
void StreamingArchiveItemView::Setup(const StreamingArchiveData& data) {
    // A copy is kept because each later press sends the record out again.
    _data = data;
    if (platform::Text* title = _title.Get()) {
        // Rich text is off so that markup typed into a title shows as plain characters.
        title->SetRichText(false);
        title->SetText(data.Title);
    }
    Write(_style, StreamingTextFormat::StyleName(data.Style));
    Write(_category, StreamingTextFormat::CategoryName(data.Category));
    Write(_policy, StreamingTextFormat::PolicyName(data.Policy));
    Write(_viewers, StreamingTextFormat::FormatPersonCount(data.ViewerCount));
    Write(_fans, StreamingTextFormat::FormatPersonCount(data.FanCount));
    Write(_money, StreamingTextFormat::FormatNumber(data.Money) + "G");
    // This order has to match the order of the labels in Parts::scores, since the two are paired
    // by index alone.
    const std::int32_t scores[4] = {data.ScorePlanning, data.ScoreVoice, data.ScoreGame, data.ScoreTalk};
    for (int i = 0; i < 4; ++i) Write(_scores[i], StreamingTextFormat::FormatNumber(scores[i]));
    if (platform::Image* icon = _rankIcon.Get()) icon->SetSprite(RankIconAddress(data.Rank));
    if (platform::Image* icon = _headerRankImage.Get()) icon->SetSprite(RankIconAddress(data.Rank));
}

}  // namespace game
