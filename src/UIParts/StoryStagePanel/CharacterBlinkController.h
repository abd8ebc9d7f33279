#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Image;
}

namespace game {

// Closes a story character's eyes for a tenth of a second at random intervals by swapping its
// face for the eyes-closed picture of the same face. Faces are image addresses; an empty one is none.
class CharacterBlinkController : public platform::Component {
public:
    static constexpr float MinFirstBlinkDelay = 0.7f;
    static constexpr float MaxFirstBlinkDelay = 1.3f;
    static constexpr float MinBlinkInterval = 2.5f;
    static constexpr float MaxBlinkInterval = 5.5f;
    static constexpr float BlinkDuration = 0.1f;

    void Initialize(platform::Image* characterImage, std::string normalSprite, std::string blinkSprite);
    void UpdateFace(std::string normalSprite, std::string blinkSprite);
    void StopBlink();
    bool IsBlinkEnabled() const { return !_blinkSprite.empty(); }

protected:
    void OnDestroy() override { StopBlink(); }

private:
    void StartBlink();
    static platform::Task<> BlinkLoopAsync(platform::WeakRef<CharacterBlinkController> self,
                                           platform::CancellationToken token);
    void ShowOpenEyes();

    platform::WeakRef<platform::Image> _characterImage;
    std::string _normalSprite;
    std::string _blinkSprite;
    std::unique_ptr<platform::CancellationTokenSource> _blinkCts;
    bool _isBlinking = false;
};

}  // namespace game
