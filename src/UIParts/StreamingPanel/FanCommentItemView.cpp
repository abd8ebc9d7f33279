#include "UIParts/StreamingPanel/FanCommentItemView.h"

#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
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
    _remaining = displayTime > 0.0f ? displayTime : 0.0f;
    _isShowing = true;
    GetGameObject().SetActive(true);
}

void FanCommentItemView::HideImmediate() {
    _isShowing = false;
    _remaining = 0.0f;
    if (!IsDestroyed()) platform::GameObject::Destroy(&GetGameObject());
}

void FanCommentItemView::Update() {
    if (!_isShowing) return;
    _remaining -= platform::FrameLoop::Instance().UnscaledDeltaTime();
    if (_remaining <= 0.0f) HideImmediate();
}

void RuviCommentItemView::SetText(platform::Text* text) { _text = platform::RefOf(text); }

void RuviCommentItemView::UpdateComment(const std::string& text) {
    if (platform::Text* label = _text.Get()) label->SetText(text);
    _remaining = DisplaySeconds;
    _isShowing = !text.empty();
    GetGameObject().SetActive(_isShowing);
}

void RuviCommentItemView::HideImmediate() {
    _isShowing = false;
    _remaining = 0.0f;
    GetGameObject().SetActive(false);
}

void RuviCommentItemView::Update() {
    if (!_isShowing) return;
    _remaining -= platform::FrameLoop::Instance().UnscaledDeltaTime();
    if (_remaining <= 0.0f) HideImmediate();
}

}  // namespace game
