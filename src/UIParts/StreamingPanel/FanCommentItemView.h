#pragma once

#include <cstdint>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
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

    void SetParts(platform::Text* text, platform::Image* icon, platform::Image* background, platform::Text* amount);

    void Show(const std::string& text, float displayTime, const std::string& iconSprite, int hyperChatType,
              int hyperChatAmount);
    void HideImmediate();
    bool IsShowing() const { return _isShowing; }
    platform::Text* TextElement() const { return _text.Get(); }
    platform::Text* AmountElement() const { return _amount.Get(); }
    platform::Image* Background() const { return _background.Get(); }
    float Alpha() const;

protected:
    void Update() override;

private:
    platform::WeakRef<platform::Text> _text;
    platform::WeakRef<platform::Image> _icon;
    platform::WeakRef<platform::Image> _background;
    platform::WeakRef<platform::Text> _amount;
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
