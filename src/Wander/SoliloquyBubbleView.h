#pragma once

#include <cstdint>
#include <string>

#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"

namespace game::platform {
class Text;
class Image;
class CanvasGroup;
}  // namespace game::platform

namespace game {

// One pooled speech bubble: fades in, holds and fades out. Every show is its own request; once
// the bubble is taken back or handed out again, an older show stops touching it.
class SoliloquyBubbleView : public platform::Component {
public:
    static platform::GameObject* Build(platform::GameObject* parent);

    void Initialize(std::string text);
    platform::Task<> ShowAsync(float displayDuration, float fadeInDuration, float fadeOutDuration);
    platform::Task<> FadeAsync(float from, float to, float duration);

    // The pool's notices.
    void OnTakenFromPool();
    void OnReturnedToPool();

    bool IsCancelled() const { return _isCancelled; }
    // Raised by every hand-out and every new text.
    std::uint64_t Request() const { return _request; }
    float Alpha() const;
    const std::string& Text() const;

    platform::Text* _text = nullptr;
    platform::Image* _backgroundImage = nullptr;
    platform::CanvasGroup* _canvasGroup = nullptr;

private:
    bool IsCurrent(std::uint64_t request) const { return !_isCancelled && request == _request; }
    platform::Task<> FadeAsync(float from, float to, float duration, std::uint64_t request);

    bool _isCancelled = false;
    std::uint64_t _request = 0;
};

}  // namespace game
