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

// Hyper chats are coloured by their tier, so a large one stands out in the column.
platform::Color HyperChatColor(int type) {
    switch (static_cast<HyperChatType>(type)) {
        case HyperChatType::Blue: return {0.20f, 0.45f, 0.95f, 0.92f};
        case HyperChatType::Yellow: return {0.92f, 0.72f, 0.10f, 0.92f};
        case HyperChatType::Red: return {0.88f, 0.18f, 0.22f, 0.92f};
        default: return {0.10f, 0.11f, 0.22f, 0.78f};
    }
}

// The opacity group a line fades with, added the first time it is needed.
platform::CanvasGroup& FadeGroup(platform::GameObject& object) {
    auto* group = object.GetComponent<platform::CanvasGroup>();
    return group ? *group : *object.AddComponent<platform::CanvasGroup>();
}

}  // namespace

void FanCommentItemView::SetParts(platform::Text* text, platform::Image* icon, platform::Image* background,
                                  platform::Text* amount) {
    _text = platform::RefOf(text);
    _icon = platform::RefOf(icon);
    _background = platform::RefOf(background);
    _amount = platform::RefOf(amount);
}

void FanCommentItemView::Show(const std::string& text, float displayTime, const std::string& iconSprite,
                              int hyperChatType, int hyperChatAmount) {
    if (platform::Text* label = _text.Get()) label->SetText(text);
    if (platform::Image* icon = _icon.Get()) {
        icon->SetSprite(iconSprite);
        icon->GetGameObject().SetActive(!iconSprite.empty());
    }
    const bool isHyperChat = hyperChatType != static_cast<int>(HyperChatType::None);
    if (platform::Image* background = _background.Get()) background->SetColor(HyperChatColor(hyperChatType));
    if (platform::Text* amount = _amount.Get()) {
        amount->SetText(isHyperChat ? SaveDataButtonView::GroupDigits(hyperChatAmount) + " G" : std::string());
        amount->GetGameObject().SetActive(isHyperChat);
    }
    const char* sound = "Audio/SE/SE_Stream_FanComment";
    switch (static_cast<HyperChatType>(hyperChatType)) {
        case HyperChatType::Blue: sound = "Audio/SE/SE_Stream_HyperChatBlue"; break;
        case HyperChatType::Yellow: sound = "Audio/SE/SE_Stream_HyperChatYellow"; break;
        case HyperChatType::Red: sound = "Audio/SE/SE_Stream_HyperChatRed"; break;
        default: break;
    }
    platform::AudioManager::Instance().PlaySe(sound);
    _displayTime = displayTime > 0.0f ? displayTime : 0.0f;
    _elapsed = 0.0f;
    _isShowing = true;
    GetGameObject().SetActive(true);
    FadeGroup(GetGameObject()).SetAlpha(0.0f);
}

float FanCommentItemView::Alpha() const {
    const auto* group = GetGameObject().GetComponent<platform::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

void FanCommentItemView::HideImmediate() {
    _isShowing = false;
    if (!IsDestroyed()) platform::GameObject::Destroy(&GetGameObject());
}

void FanCommentItemView::Update() {
    if (!_isShowing) return;
    _elapsed += platform::FrameLoop::Instance().DeltaTime();
    const float holdEnd = FadeInDuration + _displayTime;
    float alpha = 1.0f;
    if (_elapsed < FadeInDuration) alpha = _elapsed / FadeInDuration;
    else if (_elapsed > holdEnd) alpha = 1.0f - (_elapsed - holdEnd) / FadeOutDuration;
    FadeGroup(GetGameObject()).SetAlpha(alpha);
    if (_elapsed >= holdEnd + FadeOutDuration) HideImmediate();
}

void RuviCommentItemView::SetText(platform::Text* text) { _text = platform::RefOf(text); }

void RuviCommentItemView::SetAlpha(float alpha) { FadeGroup(GetGameObject()).SetAlpha(alpha); }

float RuviCommentItemView::Alpha() const {
    const auto* group = GetGameObject().GetComponent<platform::CanvasGroup>();
    return group ? group->Alpha() : 1.0f;
}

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

void RuviCommentItemView::HideImmediate() {
    _isShowing = false;
    _fadingOut = _fadingIn = false;
    SetAlpha(0.0f);
}

void RuviCommentItemView::Update() {
    const float dt = platform::FrameLoop::Instance().DeltaTime();
    if (_fadingOut) {
        const float alpha = Alpha() - dt / FadeOutDuration;
        if (alpha > 0.0f) {
            SetAlpha(alpha);
            return;
        }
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
