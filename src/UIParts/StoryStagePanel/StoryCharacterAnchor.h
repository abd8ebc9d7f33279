#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectRef.h"

namespace game {

class CharacterBlinkController;
class CharacterBreathController;
class StoryEmoteIconPlayer;

// The root of a story character: where its bust and face are (for the zooms) and its blink,
// breath and emote parts. Set by the template, never changed at run time.
class StoryCharacterAnchor : public platform::Component {
public:
    static constexpr float NoAnchor = -1.0f;

    void SetBustUpAnchor(platform::GameObject* marker) { _bustUpAnchor = marker ? marker->Ref() : nullptr; }
    void SetFaceUpAnchor(platform::GameObject* marker) { _faceUpAnchor = marker ? marker->Ref() : nullptr; }
    void SetBlinkController(CharacterBlinkController* controller);
    void SetBreathController(CharacterBreathController* controller);
    void SetEmoteIconPlayer(StoryEmoteIconPlayer* player);

    bool HasBustUpAnchor() const { return static_cast<bool>(_bustUpAnchor); }
    bool HasFaceUpAnchor() const { return static_cast<bool>(_faceUpAnchor); }
    // The marker's height above the root's pivot in unscaled character units; -1 without one.
    float BustUpAnchorY() const { return LocalY(_bustUpAnchor); }
    float FaceUpAnchorY() const { return LocalY(_faceUpAnchor); }
    CharacterBlinkController* BlinkController() const { return _blinkController.Get(); }
    CharacterBreathController* BreathController() const { return _breathController.Get(); }
    StoryEmoteIconPlayer* EmoteIconPlayer() const { return _emoteIconPlayer.Get(); }

private:
    static float LocalY(const platform::WeakRef<platform::GameObject>& marker);

    platform::WeakRef<platform::GameObject> _bustUpAnchor;
    platform::WeakRef<platform::GameObject> _faceUpAnchor;
    platform::WeakRef<CharacterBlinkController> _blinkController;
    platform::WeakRef<CharacterBreathController> _breathController;
    platform::WeakRef<StoryEmoteIconPlayer> _emoteIconPlayer;
};

}  // namespace game
