/*
 * Plays one pooled popup: Initialize fills in the icon and amount and resets the fade, then
 * ShowAsync moves the object up and fades it over time. The icon is in the world and the label on
 * an overlay, so SetAlpha keeps both at the same opacity. Initialize must come before each
 * ShowAsync, since a finished run leaves the alpha at 0.
 */
#include "UIParts/ProductionResultPopup/ProductionResultPopupView.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Platform/World/SpriteRenderer.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"

namespace game {

void ProductionResultPopupView::SetIcon(platform::SpriteRenderer* icon) { _icon = platform::RefOf(icon); }

void ProductionResultPopupView::SetLabel(platform::Text* label) { _label = platform::RefOf(label); }

// A popup back in the pool takes its label off the screen with it.
void ProductionResultPopupView::OnDisable() {
    if (platform::Text* label = _label.Get()) label->GetGameObject().SetActive(false);
}

// The label is not a child of the popup, so it has to be destroyed explicitly.
void ProductionResultPopupView::OnDestroy() {
    if (platform::Text* label = _label.Get()) platform::GameObject::Destroy(&label->GetGameObject());
}

void ProductionResultPopupView::Initialize(const std::string& sprite, int amount, platform::Color color) {
    if (platform::SpriteRenderer* icon = _icon.Get()) {
        icon->sprite = sprite;
        icon->color = platform::Color::White();
        icon->GetGameObject().SetActive(true);
    }
    // Grouped like every figure the game shows.
    _text = "+" + MainMenuPanelView::FormatNumber(amount);
    _textColor = color;
    if (platform::Text* label = _label.Get()) {
        label->SetText(_text);
        label->GetGameObject().SetActive(true);
    }
    // Comes last because it also pushes _textColor to the label; the alpha of the colour passed in
    // is replaced by 1.
    SetAlpha(1.0f);
}

std::string ProductionResultPopupView::Sprite() const { return _icon ? _icon->sprite : std::string(); }

void ProductionResultPopupView::SetAlpha(float alpha) {
    _alpha = alpha;
    _textColor.a = alpha;
    if (platform::SpriteRenderer* icon = _icon.Get()) icon->color.a = alpha;
    if (platform::Text* label = _label.Get()) label->SetColor(_textColor);
}

platform::Task<> ProductionResultPopupView::ShowAsync(float displayDuration, float riseSpeed, float fadeStartTime,
                                                      std::function<bool()> isCurrent) {
    auto self = Ref<ProductionResultPopupView>();
    if (!self) co_return;
    float elapsed = 0.0f;
    const platform::Vector3 start = GetGameObject().GetTransform().localPosition;
    // Asked for in the middle of a frame: its time starts with the next one.
    co_await platform::Yield();
    while (elapsed < displayDuration) {
        // Looked up again after every wait, as the popup may have been destroyed meanwhile and
        // `this` would then dangle.
        ProductionResultPopupView* view = self.Get();
        if (!view || (isCurrent && !isCurrent())) co_return;
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        platform::Vector3 position = start;
        position.y += riseSpeed * elapsed;
        view->GetGameObject().GetTransform().localPosition = position;
        // With a duration of 1.5 and a fade start of 0.8, the alpha at 1.15 is 1 - 0.35 / 0.7 =
        // 0.5. The second test avoids dividing by zero or a negative span; such a popup stays
        // opaque until the end.
        if (elapsed > fadeStartTime && displayDuration > fadeStartTime) {
            view->SetAlpha(std::max(0.0f, 1.0f - (elapsed - fadeStartTime) / (displayDuration - fadeStartTime)));
        }
        co_await platform::Yield();
    }
    if (ProductionResultPopupView* view = self.Get(); view && (!isCurrent || isCurrent())) view->SetAlpha(0.0f);
}

}  // namespace game
