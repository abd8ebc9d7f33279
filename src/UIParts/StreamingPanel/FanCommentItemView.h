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
    void SetParts(platform::Text* text, platform::Image* icon, platform::Image* background, platform::Text* amount);

    void Show(const std::string& text, float displayTime, const std::string& iconSprite, int hyperChatType,
              int hyperChatAmount);
    void HideImmediate();
    bool IsShowing() const { return _isShowing; }
    platform::Text* TextElement() const { return _text.Get(); }
    platform::Text* AmountElement() const { return _amount.Get(); }
    platform::Image* Background() const { return _background.Get(); }

protected:
    void Update() override;

private:
    platform::WeakRef<platform::Text> _text;
    platform::WeakRef<platform::Image> _icon;
    platform::WeakRef<platform::Image> _background;
    platform::WeakRef<platform::Text> _amount;
    float _remaining = 0.0f;
    bool _isShowing = false;
};

// The protagonist's own line under the chat: replaced by each new line, hidden after a while.
class RuviCommentItemView : public platform::Component {
public:
    static constexpr float DisplaySeconds = 4.0f;

    void SetText(platform::Text* text);
    void UpdateComment(const std::string& text);
    void HideImmediate();
    bool IsShowing() const { return _isShowing; }
    platform::Text* TextElement() const { return _text.Get(); }

protected:
    void Update() override;

private:
    platform::WeakRef<platform::Text> _text;
    float _remaining = 0.0f;
    bool _isShowing = false;
};

}  // namespace game
