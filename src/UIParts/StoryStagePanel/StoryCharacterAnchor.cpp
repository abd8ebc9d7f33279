/*
 * Keeps weak references to the character's blink, breath and emote parts, and turns a marker
 * object into a height for the zooms. The setters sit here because the header only
 * forward-declares the part classes.
 */
#include "UIParts/StoryStagePanel/StoryCharacterAnchor.h"

#include "Platform/UI/RectTransform.h"
#include "UIParts/StoryStagePanel/CharacterBlinkController.h"
#include "UIParts/StoryStagePanel/CharacterBreathController.h"
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"

namespace game {

void StoryCharacterAnchor::SetBlinkController(CharacterBlinkController* controller) {
    _blinkController = platform::RefOf(controller);
}
void StoryCharacterAnchor::SetBreathController(CharacterBreathController* controller) {
    _breathController = platform::RefOf(controller);
}
void StoryCharacterAnchor::SetEmoteIconPlayer(StoryEmoteIconPlayer* player) { _emoteIconPlayer = platform::RefOf(player); }

float StoryCharacterAnchor::LocalY(const platform::WeakRef<platform::GameObject>& marker) {
    platform::GameObject* object = marker.Get();
    // A marker one unit below the pivot would give the same -1, so callers ask HasBustUpAnchor or
    // HasFaceUpAnchor first.
    if (!object) return NoAnchor;
    // Markers are anchored at the root's pivot, so their anchored height is their height above it.
    if (platform::RectTransform* rect = platform::RectTransform::Of(*object)) return rect->AnchoredPosition().y;
    return object->GetTransform().localPosition.y;
}

}  // namespace game
