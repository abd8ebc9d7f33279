/*
 * Plays a sprite-sheet animation once per trigger. RegisterTemplate describes how to build the
 * object, Awake finds its sprite, and OnEnable resets it for reuse from a pool. SetTrigger starts
 * the clock, Update turns elapsed time into a frame, and Draw shows that frame's cell or hides the
 * sprite.
 */
#include "Streaming/LiveVenueStageEffect.h"

#include <algorithm>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "UI/PanelSystem/PanelTemplate.h"

namespace game {

void LiveVenueStageEffect::RegisterTemplate() {
    PanelTemplate::Register(TemplateAddress, "Appearance", [](platform::GameObject& root) {
        auto* sprite = root.AddComponent<platform::SpriteRenderer>();
        sprite->sprite = SheetAddress;
        sprite->size = WorldSize;
        root.AddComponent<LiveVenueStageEffect>();
    });
}

void LiveVenueStageEffect::Awake() {
    auto* sprite = GetGameObject().GetComponent<platform::SpriteRenderer>();
    if (!sprite) sprite = GetGameObject().AddComponent<platform::SpriteRenderer>();
    _sprite = sprite->Ref<platform::SpriteRenderer>();
}

void LiveVenueStageEffect::OnEnable() {
    // A pooled effect taken again starts unlit and unmirrored until it is triggered.
    _playing = false;
    _clock = 0.0f;
    _frame = 0;
    SetMirrored(false);
    Draw();
}

void LiveVenueStageEffect::SetTrigger(const std::string& trigger) {
    if (trigger != AppearanceTrigger) return;
    _playing = true;
    _clock = 0.0f;
    _frame = 0;
    Draw();
}

void LiveVenueStageEffect::SetMirrored(bool mirrored) {
    if (platform::SpriteRenderer* sprite = _sprite.Get()) sprite->flipX = mirrored;
}

void LiveVenueStageEffect::Update() {
    if (!_playing) return;
    // A negative frame time counts as zero, so the animation cannot run backwards.
    _clock += std::max(0.0f, platform::FrameLoop::Instance().DeltaTime());
    // At 0.3 seconds, 0.3 / 0.125 = 2.4 gives frame 2; at 1.5 seconds the result is 12 and the
    // effect ends.
    _frame = static_cast<int>(_clock / FrameSeconds);
    // The last frame is empty light: the effect ends there and stays out of sight.
    if (_frame >= FrameCount) {
        _frame = FrameCount;
        _playing = false;
    }
    Draw();
}

void LiveVenueStageEffect::Draw() {
    platform::SpriteRenderer* sprite = _sprite.Get();
    if (!sprite) return;
    sprite->SetEnabled(_playing);
    // A finished effect rests on frame 12, one past the sheet, so the cell is held at 11.
    const int frame = std::clamp(_frame, 0, FrameCount - 1);
    sprite->cell = platform::RectI{frame * FrameWidth, 0, FrameWidth, FrameHeight};
}

}  // namespace game
