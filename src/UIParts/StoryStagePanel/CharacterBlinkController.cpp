/*
 * Runs the blink as a detached coroutine that waits, shows the closed eyes, waits briefly and
 * shows the open ones again. Initialize and UpdateFace both stop the running loop, swap the
 * pictures and start a new loop if there is a blink picture. The loop and the public methods share
 * _isBlinking, which is true while the closed picture is up, so that StopBlink knows whether it
 * has to put the open face back.
 */
#include "UIParts/StoryStagePanel/CharacterBlinkController.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Random.h"
#include "Platform/UI/Image.h"

namespace game {

void CharacterBlinkController::Initialize(platform::Image* characterImage, std::string normalSprite,
                                          std::string blinkSprite) {
    // Has to come before the fields change: it restores the old open face on the old image.
    StopBlink();
    _characterImage = platform::RefOf(characterImage);
    _normalSprite = std::move(normalSprite);
    _blinkSprite = std::move(blinkSprite);
    // StopBlink leaves the flag set when the image is gone or the open face is empty, so it is
    // cleared here for the new character.
    _isBlinking = false;
    if (IsBlinkEnabled()) StartBlink();
}

void CharacterBlinkController::UpdateFace(std::string normalSprite, std::string blinkSprite) {
    StopBlink();
    _normalSprite = std::move(normalSprite);
    _blinkSprite = std::move(blinkSprite);
    if (platform::Image* image = _characterImage.Get(); image && !_normalSprite.empty()) image->SetSprite(_normalSprite);
    // The new face is showing: whatever the loop had closed is open again.
    _isBlinking = false;
    if (IsBlinkEnabled()) StartBlink();
}

void CharacterBlinkController::StopBlink() {
    // The loop holds its own token, so the source can be dropped right after cancelling.
    if (_blinkCts) {
        _blinkCts->Cancel();
        _blinkCts.reset();
    }
    if (_isBlinking) {
        platform::Image* image = _characterImage.Get();
        if (image && !_normalSprite.empty()) {
            image->SetSprite(_normalSprite);
            _isBlinking = false;
        }
    }
}

void CharacterBlinkController::ShowOpenEyes() {
    if (platform::Image* image = _characterImage.Get(); image && !_normalSprite.empty()) image->SetSprite(_normalSprite);
    _isBlinking = false;
}

void CharacterBlinkController::StartBlink() {
    // Keeps it to one loop at a time.
    StopBlink();
    _blinkCts = std::make_unique<platform::CancellationTokenSource>();
    // The weak reference lets the controller be destroyed while the loop is waiting.
    platform::Forget(BlinkLoopAsync(Ref<CharacterBlinkController>(), _blinkCts->Token()));
}

platform::Task<> CharacterBlinkController::BlinkLoopAsync(platform::WeakRef<CharacterBlinkController> self,
                                                          platform::CancellationToken token) {
    bool first = true;
    // Asked after each wait, because the controller or its image may have gone in the meantime.
    auto ended = [&] {
        CharacterBlinkController* controller = self.Get();
        return token.IsCancellationRequested() || !controller || !controller->_characterImage;
    };
    while (!token.IsCancellationRequested()) {
        auto& random = platform::Random::Instance();
        const float wait = first ? random.Range(MinFirstBlinkDelay, MaxFirstBlinkDelay)
                                 : random.Range(MinBlinkInterval, MaxBlinkInterval);
        first = false;
        co_await platform::Delay(wait, token);
        if (ended()) co_return;
        CharacterBlinkController* controller = self.Get();
        controller->_isBlinking = true;
        controller->_characterImage->SetSprite(controller->_blinkSprite);
        co_await platform::Delay(BlinkDuration, token);
        // A stop during the closed phase needs no restoring here, as StopBlink has already done
        // it.
        if (ended()) co_return;
        self.Get()->ShowOpenEyes();
    }
}

}  // namespace game
