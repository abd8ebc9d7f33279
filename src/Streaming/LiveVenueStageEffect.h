#pragma once

#include <string>

#include "Platform/Math/Vector2.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class SpriteRenderer;
}

namespace game {

// The summon effect on the live venue's stage: a ring of light opens under her seat and a column
// of light rises from it. Its template is built in code; each frame of scaled time shows the next
// cell of its sheet once the "appearance" trigger has started it.
class LiveVenueStageEffect : public platform::Component {
public:
    static constexpr const char* TemplateAddress = "Assets/Project/Appearance.prefab";
    static constexpr const char* SheetAddress = "Assets/Project/Images/Effects/Appearance.png";
    static constexpr const char* AppearanceTrigger = "appearance";
    // The sheet: its frames side by side (tools/art/effects.py draws it with the same numbers).
    static constexpr int FrameCount = 12;
    static constexpr int FrameWidth = 192;
    static constexpr int FrameHeight = 256;
    // 1.5 s in all: the second before she shows and the half second of her fade.
    static constexpr float FrameSeconds = 0.125f;
    static constexpr platform::Vector2 WorldSize{1.5f, 2.0f};
    // The ring's middle stands this high over the frame's bottom edge, in world units.
    static constexpr float RingHeight = 24.0f / 128.0f;

    // Registers the template under its address (a later call replaces it).
    static void RegisterTemplate();

    // "appearance" plays the effect from its first frame; other triggers are not the effect's.
    void SetTrigger(const std::string& trigger);
    // The outro plays it mirrored.
    void SetMirrored(bool mirrored);
    bool IsPlaying() const { return _playing; }
    int CurrentFrame() const { return _frame; }
    platform::SpriteRenderer* Sprite() const { return _sprite.Get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void Draw();

    platform::WeakRef<platform::SpriteRenderer> _sprite;
    float _clock = 0.0f;
    int _frame = 0;
    bool _playing = false;
};

}  // namespace game
