/*
 * Slides a notice box into view, dresses it for its type of notice and keeps it off the controls
 * on screen. ShowAsync picks a resting height and slides there, LateUpdate looks again from time
 * to time and moves the box if another height is better, and HideAsync slides it out and
 * deactivates the object. All these movements go through SlideAsync, where a shared version number
 * makes the newest slide the only one that moves the box. The parts must be set before Awake,
 * which takes the rectangle and default colours from them.
 */
#include "UIParts/NoticeBox/NoticeBoxView.h"
#include "UIParts/Common/ShownControls.h"

#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/UIGeometry.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace game {

void NoticeBoxView::SetMessageText(platform::Text* text) {
    _messageText = text ? text->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}
void NoticeBoxView::SetBackgroundImage(platform::Image* image) {
    _backgroundImage = image ? image->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
}
void NoticeBoxView::SetIconImage(platform::Image* image) {
    _iconImage = image ? image->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
}
void NoticeBoxView::SetIcons(std::string info, std::string storyUnlock, std::string achievement,
                             std::string equipmentBreak) {
    _infoIcon = std::move(info);
    _storyUnlockIcon = std::move(storyUnlock);
    _achievementIcon = std::move(achievement);
    _equipmentBreakIcon = std::move(equipmentBreak);
}
void NoticeBoxView::SetSlidePositions(float hiddenPosY, float visiblePosY) {
    _hiddenPosY = hiddenPosY;
    _visiblePosY = visiblePosY;
}

void NoticeBoxView::Awake() {
    BasePanelView::Awake();
    // The sliding rectangle is the background's; the root fills the layer.
    if (platform::Image* background = _backgroundImage.Get()) {
        if (auto* rect = background->GetGameObject().GetComponent<platform::RectTransform>())
            _boxRect = rect->Ref<platform::RectTransform>();
        // These colours are kept because ApplyStyle overwrites them for special notices and needs
        // them to return to the default look.
        _defaultBackgroundColor = background->GetColor();
    }
    if (platform::Text* text = _messageText.Get()) _defaultTextColor = text->GetColor();
}

// Puts the box back at its hidden height and clears the visible flag; with the flag still set, the
// next ShowAsync would return at once.
platform::Task<> NoticeBoxView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    if (platform::RectTransform* rect = _boxRect.Get())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, _hiddenPosY});
    _isVisible = false;
}

void NoticeBoxView::SetNotice(const std::string& message, NoticeType type) {
    SetMessage(message);
    ApplyStyle(type);
}

// Only the end is trimmed: "A\nB \n" becomes "A\nB", with the inner break kept. A message of
// nothing but spaces and line breaks becomes empty.
void NoticeBoxView::SetMessage(const std::string& message) {
    // An achievement's title comes with a line break after it; at the end of a text that would be
    // an empty line the box centres too.
    std::string shown = message;
    while (!shown.empty() && (shown.back() == '\n' || shown.back() == '\r' || shown.back() == ' ')) shown.pop_back();
    if (platform::Text* text = _messageText.Get()) text->SetText(shown);
}

// Each case sets both colours and the icon, since the box is reused and would otherwise keep parts
// of the previous notice's look. Types without a case of their own get the default look.
void NoticeBoxView::ApplyStyle(NoticeType type) {
    switch (type) {
        case NoticeType::StoryUnlock:
            SetColors(StoryUnlockBackground, StoryUnlockText);
            SetIcon(_storyUnlockIcon);
            break;
        case NoticeType::Achievement:
            SetColors(AchievementBackground, LightText);
            SetIcon(_achievementIcon);
            break;
        case NoticeType::EquipmentBreak:
            SetColors(EquipmentBreakBackground, LightText);
            SetIcon(_equipmentBreakIcon);
            break;
        default:
            SetColors(_defaultBackgroundColor, _defaultTextColor);
            SetIcon(_infoIcon);
            break;
    }
}

void NoticeBoxView::SetColors(platform::Color background, platform::Color text) {
    if (platform::Image* image = _backgroundImage.Get()) image->SetColor(background);
    if (platform::Text* label = _messageText.Get()) label->SetColor(text);
}

void NoticeBoxView::SetIcon(const std::string& sprite) {
    platform::Image* icon = _iconImage.Get();
    if (!icon) return;
    // Without a sprite the whole icon object is switched off, which is why the path below has to
    // switch it on again.
    if (sprite.empty()) {
        icon->GetGameObject().SetActive(false);
        return;
    }
    icon->SetSprite(sprite);
    icon->GetGameObject().SetActive(true);
}

// Moves the box from where it stands to the target height, so a new slide can take over from a
// running one without a jump. Cancelling does not throw: the box stops where it is and the
// awaiting caller carries on.
platform::Task<> NoticeBoxView::SlideAsync(float to, float duration, bool easeOut, platform::CancellationToken ct) {
    const int version = ++_slideVersion;
    auto self = Ref<NoticeBoxView>();
    platform::RectTransform* rect = _boxRect.Get();
    if (!rect) co_return;
    _isSliding = true;
    const float from = rect->AnchoredPosition().y;
    float elapsed = 0.0f;
    bool stopped = false;
    while (elapsed < duration) {
        co_await platform::Yield();
        // The order matters: the view may have been destroyed during the yield, so it is checked
        // before any member is read. A slide that has been overtaken then leaves without clearing
        // _isSliding, which now belongs to the newer one.
        if (!self) co_return;
        if (version != _slideVersion) co_return;
        if (ct.IsCancellationRequested() || !_boxRect) {
            stopped = true;
            break;
        }
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
        const float u = 1.0f - t;
        // Easing out starts fast and easing in starts slowly. Halfway in time, easing out has
        // covered 1 - 0.125 = 0.875 of the way: from 110 to -28 the box is then at -10.75. Easing
        // in has covered only 0.125.
        const float e = easeOut ? 1.0f - u * u * u : t * t * t;
        _boxRect->SetAnchoredPosition({_boxRect->AnchoredPosition().x, from + (to - from) * e});
    }
    _isSliding = false;
    // Sets the exact target at the end. With a duration of zero the loop is skipped and the box
    // lands here at once.
    if (!stopped && _boxRect) _boxRect->SetAnchoredPosition({_boxRect->AnchoredPosition().x, to});
}

platform::Task<> NoticeBoxView::ShowAsync(platform::CancellationToken ct) {
    if (_isVisible) co_return;
    // Set before the first wait, so a second call during the slide returns at once instead of
    // starting another.
    _isVisible = true;
    GetGameObject().SetActive(true);
    if (platform::CanvasGroup* group = Group()) {
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    if (platform::RectTransform* rect = _boxRect.Get())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, _hiddenPosY});
    // Chosen once the object is active and stored, as LateUpdate compares later choices with it.
    _restingPosY = ChooseRestingPosY();
    co_await SlideAsync(_restingPosY, _slideInDuration, true, ct);
}

// Returns the first height at which the box would overlap no shown control, trying the usual one
// before the others. With no other heights to choose from, the search is skipped.
float NoticeBoxView::ChooseRestingPosY() const {
    platform::RectTransform* rect = _boxRect.Get();
    if (!rect || _otherRestingPosY.empty()) return _visiblePosY;
    const platform::RectF now = rect->ScreenRect();
    const platform::RectTransform* parent = platform::RectTransform::ParentOf(rect->GetGameObject());
    const platform::RectF parentRect = parent ? parent->ScreenRect() : platform::RectF{};
    // Screen units per layout unit: a parent 1080 units high drawn 540 high on screen gives 0.5.
    // Without a parent, or with one of no height, 1 is used.
    const float scale = parent && parent->Size().y > 0.0f ? parentRect.height / parent->Size().y : 1.0f;
    std::vector<float> places{_visiblePosY};
    places.insert(places.end(), _otherRestingPosY.begin(), _otherRestingPosY.end());
    const float at = rect->AnchoredPosition().y;
    // Predicts the box's screen rectangle at another height without moving it. Anchored y grows
    // upwards and screen y downwards, hence the minus: going from -28 to -272 at scale 0.5 adds
    // 122 to the screen y.
    const auto placed = [&](float y) { return platform::RectF{now.x, now.y - (y - at) * scale, now.width, now.height}; };
    // This runs while the box shows: only controls near one of the places are looked at closely.
    const std::vector<platform::RectF> controls = ShownControlRects(false, nullptr, [&](const platform::RectF& c) {
        return std::any_of(places.begin(), places.end(), [&](float y) { return platform::Overlaps(placed(y), c); });
    });
    for (float y : places) {
        const platform::RectF r = placed(y);
        if (std::none_of(controls.begin(), controls.end(), [&](const platform::RectF& c) { return platform::Overlaps(r, c); }))
            return y;
    }
    // When every place is taken, the usual one is used and the overlap is accepted.
    return _visiblePosY;
}

void NoticeBoxView::LateUpdate() {
    // What the box keeps clear of can change while it shows (a panel opens or closes, the field
    // switches, the window takes a new shape): a look every few frames moves it to a clear place.
    if (!_isVisible || _isSliding) return;
    if (_framesUntilKeepClear-- > 0) return;
    // One less than the interval, because the frame that looks counts too: with an interval of 10,
    // nine frames pass and the tenth looks again. Frames spent hidden or sliding are not counted.
    _framesUntilKeepClear = KeepClearEveryFrames - 1;
    const float place = ChooseRestingPosY();
    // Exact comparison works here because both values are copies of the configured heights, not
    // results of arithmetic.
    if (place == _restingPosY) return;
    _restingPosY = place;
    // Nobody waits for this slide and it has no token to cancel it; a newer slide, such as the one
    // in HideAsync, overtakes it by version.
    platform::Forget(SlideAsync(place, _slideInDuration, true, platform::CancellationToken::None()));
}

// Input is turned off before the slide, so the leaving box takes no clicks, while the alpha and
// the object are switched off after it, so the exit can be seen. Clearing the visible flag first
// keeps LateUpdate from choosing a new place meanwhile.
platform::Task<> NoticeBoxView::HideAsync(platform::CancellationToken ct) {
    if (!_isVisible) co_return;
    _isVisible = false;
    auto self = Ref<NoticeBoxView>();
    if (platform::CanvasGroup* group = Group()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    co_await SlideAsync(_hiddenPosY, _slideOutDuration, false, ct);
    // The view can be destroyed while the slide is awaited, so nothing of it may be used before
    // this check.
    if (!self) co_return;
    if (platform::CanvasGroup* group = Group()) group->SetAlpha(0.0f);
    GetGameObject().SetActive(false);
}

}  // namespace game
