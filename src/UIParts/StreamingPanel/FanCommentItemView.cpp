/*
 * Drives two kinds of chat line by frame time. A fan line is filled by Show, which sets its
 * content, look and sound and restarts its clock; Update then derives the opacity from the elapsed
 * seconds and switches the object off at the end. The protagonist's line has no clock:
 * UpdateComment sets fade flags, and Update moves the current opacity a step per frame until the
 * fade is done. Elements are held as weak references, and a missing one is skipped.
 */
#include "UIParts/StreamingPanel/FanCommentItemView.h"

#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"

namespace game {

namespace {

// The opacity group a line fades with, added the first time it is needed.
platform::CanvasGroup& FadeGroup(platform::GameObject& object) {
    auto* group = object.GetComponent<platform::CanvasGroup>();
    return group ? *group : *object.AddComponent<platform::CanvasGroup>();
}

}  // namespace

// Must run before the first Show: it records the background's sprite and colour while they are
// still untouched, and ResetStyle later restores them. It leaves the line invisible, with its
// price section off.
void FanCommentItemView::SetParts(Parts parts) {
    _commentText = platform::RefOf(parts.commentText);
    _iconImage = platform::RefOf(parts.iconImage);
    _backgroundImage = platform::RefOf(parts.backgroundImage);
    if (parts.backgroundImage) {
        _madeBackgroundSprite = parts.backgroundImage->Sprite();
        _madeBackgroundColor = parts.backgroundImage->GetColor();
    }
    _hyperChatSection = platform::RefOf(parts.hyperChatSection);
    _hyperChatAmountText = platform::RefOf(parts.hyperChatAmountText);
    _hyperChatAmountBgImage = platform::RefOf(parts.hyperChatAmountBgImage);
    Group().SetAlpha(0.0f);
    if (platform::GameObject* section = _hyperChatSection.Get()) section->SetActive(false);
}

platform::CanvasGroup& FanCommentItemView::Group() {
    if (platform::CanvasGroup* group = _canvasGroup.Get()) return *group;
    platform::CanvasGroup& group = FadeGroup(GetGameObject());
    _canvasGroup = platform::RefOf(&group);
    return group;
}

// Red and Yellow are picked by name and everything else takes the blue look, so a new tier would
// show as blue until it gets its own branch here.
void FanCommentItemView::ApplyHyperChatStyle(HyperChatType type, int amount) {
    const std::string& sprite = type == HyperChatType::Red      ? _redHyperChatSprite
                                : type == HyperChatType::Yellow ? _yellowHyperChatSprite
                                                                : _blueHyperChatSprite;
    if (platform::Image* background = _backgroundImage.Get(); background && !sprite.empty()) {
        background->SetSprite(sprite);
        background->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
    }
    if (platform::GameObject* section = _hyperChatSection.Get()) section->SetActive(true);
    if (platform::Text* text = _hyperChatAmountText.Get()) {
        text->SetText(SaveDataButtonView::GroupDigits(amount) + " G");
        text->SetColor(type == HyperChatType::Red      ? _redHyperChatAmountTextColor
                       : type == HyperChatType::Yellow ? _yellowHyperChatAmountTextColor
                                                       : _blueHyperChatAmountTextColor);
    }
    if (platform::Image* bg = _hyperChatAmountBgImage.Get())
        bg->SetColor(type == HyperChatType::Red      ? _redHyperChatTextBgColor
                     : type == HyperChatType::Yellow ? _yellowHyperChatTextBgColor
                                                     : _blueHyperChatTextBgColor);
}

void FanCommentItemView::ResetStyle() {
    if (platform::Image* background = _backgroundImage.Get()) {
        if (!_defaultBackgroundSprite.empty()) {
            background->SetSprite(_defaultBackgroundSprite);
            background->SetColor({1.0f, 1.0f, 1.0f, 0.8f});
        } else {
            // A line shown again after a hyper chat gets back the look it was made with.
            background->SetSprite(_madeBackgroundSprite);
            background->SetColor(_madeBackgroundColor);
        }
    }
    if (platform::GameObject* section = _hyperChatSection.Get()) section->SetActive(false);
}

// Calling this on a line still on screen restarts it: the clock returns to zero and the new
// content fades in from nothing.
void FanCommentItemView::Show(const std::string& text, float displayTime, const std::string& iconSprite,
                              int hyperChatType, int hyperChatAmount) {
    _isShowing = true;
    // A comment without an avatar shows none rather than an empty square.
    if (platform::Image* icon = _iconImage.Get()) {
        if (!iconSprite.empty()) icon->SetSprite(iconSprite);
        icon->SetEnabled(!iconSprite.empty());
    }
    if (platform::Text* label = _commentText.Get()) label->SetText(text);
    const auto type = static_cast<HyperChatType>(hyperChatType);
    if (type != HyperChatType::None) ApplyHyperChatStyle(type, hyperChatAmount);
    else ResetStyle();
    const char* sound = "Audio/SE/SE_Stream_FanComment";
    switch (type) {
        case HyperChatType::Blue: sound = "Audio/SE/SE_Stream_HyperChatBlue"; break;
        case HyperChatType::Yellow: sound = "Audio/SE/SE_Stream_HyperChatYellow"; break;
        case HyperChatType::Red: sound = "Audio/SE/SE_Stream_HyperChatRed"; break;
        default: break;
    }
    platform::AudioManager::Instance().PlaySe(sound);
    // A negative time counts as zero; the line then fades in and straight out again, 0.45 seconds
    // in all.
    _displayTime = displayTime > 0.0f ? displayTime : 0.0f;
    _elapsed = 0.0f;
    GetGameObject().SetActive(true);
    // Update sets the opacity only on its next run, so zero here keeps the new text from appearing
    // at the old opacity first.
    Group().SetAlpha(0.0f);
}

float FanCommentItemView::Alpha() const {
    const auto* group = GetGameObject().GetComponent<platform::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

void FanCommentItemView::HideImmediate() {
    _isShowing = false;
    // Switched off, not destroyed: the panel shows the next comment with it.
    if (!IsDestroyed()) GetGameObject().SetActive(false);
}

void FanCommentItemView::Update() {
    if (!_isShowing) return;
    _elapsed += platform::FrameLoop::Instance().DeltaTime();
    // For a display time of 2 seconds the hold ends at 2.15 and the line goes at 2.45; at 2.30 the
    // opacity is 1 - 0.15 / 0.3 = 0.5.
    const float holdEnd = FadeInDuration + _displayTime;
    float alpha = 1.0f;
    if (_elapsed < FadeInDuration) alpha = _elapsed / FadeInDuration;
    else if (_elapsed > holdEnd) alpha = 1.0f - (_elapsed - holdEnd) / FadeOutDuration;
    Group().SetAlpha(alpha);
    if (_elapsed >= holdEnd + FadeOutDuration) HideImmediate();
}

void RuviCommentItemView::SetText(platform::Text* text) { _text = platform::RefOf(text); }

void RuviCommentItemView::SetAlpha(float alpha) { FadeGroup(GetGameObject()).SetAlpha(alpha); }

float RuviCommentItemView::Alpha() const {
    const auto* group = GetGameObject().GetComponent<platform::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

// When several lines arrive during one fade-out the last one wins, since each overwrites the
// pending text. A line that is hidden or at zero opacity has nothing to fade out, so the new text
// is set at once and only fades in.
void RuviCommentItemView::UpdateComment(const std::string& text) {
    GetGameObject().SetActive(true);
    if (_isShowing && Alpha() > 0.0f) {
        // The line on screen fades out first; the new one takes its place after.
        _pendingText = text;
        _fadingOut = true;
        _fadingIn = false;
    } else {
        if (platform::Text* label = _text.Get()) label->SetText(text);
        SetAlpha(0.0f);
        _fadingOut = false;
        _fadingIn = true;
    }
    _isShowing = true;
}

// Clearing both flags stops Update from bringing a pending line in. The object stays active at
// zero opacity, and the next UpdateComment goes straight to a fade-in.
void RuviCommentItemView::HideImmediate() {
    _isShowing = false;
    _fadingOut = _fadingIn = false;
    SetAlpha(0.0f);
}

void RuviCommentItemView::Update() {
    const float dt = platform::FrameLoop::Instance().DeltaTime();
    if (_fadingOut) {
        // The step is a share of the full range, so a fade from partial opacity is shorter: from
        // 0.5 it lasts 0.075 seconds rather than 0.15.
        const float alpha = Alpha() - dt / FadeOutDuration;
        if (alpha > 0.0f) {
            SetAlpha(alpha);
            return;
        }
        // The text is swapped only at zero opacity, so the change is not seen. The fade-in starts
        // on the next frame.
        SetAlpha(0.0f);
        if (platform::Text* label = _text.Get()) label->SetText(_pendingText);
        _fadingOut = false;
        _fadingIn = true;
        return;
    }
    if (_fadingIn) {
        const float alpha = Alpha() + dt / FadeInDuration;
        SetAlpha(alpha);
        if (alpha >= 1.0f) _fadingIn = false;
    }
}

}  // namespace game
