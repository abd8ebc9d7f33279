#pragma once

#include <cstdint>
#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One line of the chat column: the fan's avatar and text, tinted and priced for a hyper chat.
// It stays for its display time of frame time, then hides itself and frees its place.
class FanCommentItemView : public platform::Component {
public:
    static constexpr float FadeInDuration = 0.15f;
    static constexpr float FadeOutDuration = 0.3f;

    struct Parts {
        platform::Text* commentText = nullptr;
        platform::Image* iconImage = nullptr;
        platform::Image* backgroundImage = nullptr;
        // Shown only for a hyper chat: its price on its own background.
        platform::GameObject* hyperChatSection = nullptr;
        platform::Text* hyperChatAmountText = nullptr;
        platform::Image* hyperChatAmountBgImage = nullptr;
    };
    void SetParts(Parts parts);

    void Show(const std::string& text, float displayTime, const std::string& iconSprite, int hyperChatType,
              int hyperChatAmount);
    void HideImmediate();
    bool IsShowing() const { return _isShowing; }
    platform::Text* TextElement() const { return _commentText.Get(); }
    platform::Text* AmountElement() const { return _hyperChatAmountText.Get(); }
    platform::Image* Background() const { return _backgroundImage.Get(); }
    platform::GameObject* HyperChatSection() const { return _hyperChatSection.Get(); }
    float Alpha() const;

    // The look of each tier, and of a normal comment; a sprite left empty keeps the background's
    // own tint for that tier.
    std::string _blueHyperChatSprite;
    std::string _yellowHyperChatSprite;
    std::string _redHyperChatSprite;
    std::string _defaultBackgroundSprite;
    platform::Color _blueHyperChatTextBgColor{0.0f, 0.0f, 1.0f, 1.0f};
    platform::Color _yellowHyperChatTextBgColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
    platform::Color _redHyperChatTextBgColor{1.0f, 0.0f, 0.0f, 1.0f};
    platform::Color _blueHyperChatAmountTextColor = platform::Color::White();
    platform::Color _yellowHyperChatAmountTextColor = platform::Color::White();
    platform::Color _redHyperChatAmountTextColor = platform::Color::White();

protected:
    void Update() override;

private:
    void ApplyHyperChatStyle(HyperChatType type, int amount);
    void ResetStyle();
    // The opacity group it fades with, found or added once.
    platform::CanvasGroup& Group();

    platform::WeakRef<platform::Text> _commentText;
    std::string _madeBackgroundSprite;
    platform::Color _madeBackgroundColor = platform::Color::White();
    platform::WeakRef<platform::Image> _iconImage;
    platform::WeakRef<platform::Image> _backgroundImage;
    platform::WeakRef<platform::GameObject> _hyperChatSection;
    platform::WeakRef<platform::Text> _hyperChatAmountText;
    platform::WeakRef<platform::Image> _hyperChatAmountBgImage;
    platform::WeakRef<platform::CanvasGroup> _canvasGroup;
    // Fading in, held, then fading out: seconds into the showing.
    float _elapsed = 0.0f;
    float _displayTime = 0.0f;
    bool _isShowing = false;
};

// The protagonist's own line under the chat: it stays until the next line replaces it, the old
// one fading out before the new one fades in.
class RuviCommentItemView : public platform::Component {
public:
    static constexpr float FadeInDuration = 0.2f;
    static constexpr float FadeOutDuration = 0.15f;

    void SetText(platform::Text* text);
    void UpdateComment(const std::string& text);
    void HideImmediate();
    bool IsShowing() const { return _isShowing; }
    platform::Text* TextElement() const { return _text.Get(); }

protected:
    void Update() override;

private:
    void SetAlpha(float alpha);
    float Alpha() const;

    platform::WeakRef<platform::Text> _text;
    std::string _pendingText;
    bool _fadingOut = false;
    bool _fadingIn = false;
    bool _isShowing = false;
};

}  // namespace game
