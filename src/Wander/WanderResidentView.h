#pragma once

#include <memory>
#include <string>

#include "Platform/Async/Task.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Repository/Enums/GameEnums.h"
#include "Wander/ResidentAnimator.h"
#include "Wander/WanderTypes.h"

namespace game::platform {
class SpriteRenderer;
}

namespace game {

class CharacterSheet;

// A resident's figure in the town: where it stands, which way it faces, the pose it plays, drawn
// from its character's sprite sheet.
class WanderResidentView : public platform::Component {
public:
    static constexpr int DEFAULT_SORTING_ORDER = 10;

    // Builds a figure object for the character under `parent`: a view with its sheet's triggers
    // and a sprite child that stands on the object's position.
    static platform::GameObject* CreateFigure(game::ResidentKey key, platform::GameObject* parent);

    void Initialize(int residentId);
    void UpdatePosition(const platform::Vector3& position);
    void SetFacingDirection(const platform::Vector3& direction);
    // Sets the facing alone; the next animation writes it to the animator.
    void SetDirection(UnitDirection direction) { _direction = direction; }
    UnitDirection Direction() const { return _direction; }
    void PlayAnimation(ResidentAnimationToggle animation);
    ResidentAnimationToggle CurrentAnimation() const { return _currentAnimation; }
    void SetAlpha(float alpha);
    float Alpha() const;
    void SetRendererVisible(bool visible);
    bool IsRendererVisible() const;
    // Ends when the bubble is gone or was refused; at once without a bubble canvas.
    platform::Task<> ShowSoliloquyAsync(std::string soliloquyKey, std::string text);

    int ResidentId = 0;
    game::ResidentKey Key = game::ResidentKey::Resident_None;
    ResidentAnimator& Animator() { return _animator; }
    platform::SpriteRenderer* Sprite() const { return _spriteRenderer; }
    void SetSprite(platform::SpriteRenderer* sprite) { _spriteRenderer = sprite; }

    void Update() override;
    void OnDestroy() override;

private:
    void RefreshCell();

    ResidentAnimator _animator;
    platform::SpriteRenderer* _spriteRenderer = nullptr;
    std::shared_ptr<const CharacterSheet> _sheet;
    ResidentAnimationToggle _currentAnimation = ResidentAnimationToggle::Idle;
    UnitDirection _direction = UnitDirection::BottomRight;
};

}  // namespace game
