#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class GameObject;
class SpriteRenderer;
}

namespace game {

class CharacterSheet;
class RuviCharacterView;
class WorldController;

// Her figure on the fields: each frame it shows the cell of her sheet for the pose and facing her
// view holds, at her position, on the render layer of the field she is in, sorted among the
// office's furniture so she sits at a desk and lies in her bed in front of them.
class RuviFigure : public platform::Component {
public:
    static constexpr const char* CharacterKey = "Resident_Ruvi";
    static constexpr int c_visibleLayer = 0;
    static constexpr int c_hiddenLayer = 31;
    // Frames a second of world time: a stride, and a pose's two-frame loop.
    static constexpr double WalkFramesPerSecond = 8.0;
    static constexpr double PoseFramesPerSecond = 2.0;

    using ViewSource = std::function<const RuviCharacterView*()>;

    // Adds her figure and the render camera that follows it to the world's build (after her walk,
    // which must be added first) and takes them away again when the world is released.
    static void AddToWorld(WorldController& world);
    // The figure of the world built now, or none.
    static RuviFigure* InWorld();

    // The sheet column that shows her view after `clock` seconds of world time. An equipment pose
    // shows the interaction's own animation when the sheet has it, else the pose's, else standing.
    static std::string ColumnFor(const RuviCharacterView& view, const CharacterSheet& sheet, double clock,
                                 std::string_view equipmentAnimationKey = {});
    // The sheet cell shown on the live venue's stage for a stream's gesture after `clock` seconds:
    // greetings and cheers move between the two cheering frames, the rest of the stream she sits.
    static std::string StreamingPoseOf(const std::string& trigger, float clock);
    // The sheet animation an equipment pose is drawn with ("Working" for a desk); empty for none.
    static std::string_view PoseAnimation(EquipmentCharaAnimation pose);

    // Where the view comes from; by default the figure of the world built now.
    void SetViewSource(ViewSource source) { _viewSource = std::move(source); }
    // Applies the view at once (the frame does it after every update).
    void Refresh();

    // Her object and everything under it on the render layer of the field shown (0) or not (31).
    void UpdateRuviLayer(bool isRuviInOffice, bool isWorldMode);
    void SetRuviLayer(int layer);

    platform::SpriteRenderer* Sprite() const { return _sprite.Get(); }
    const std::string& Column() const { return _column; }
    double Clock() const { return _clock; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    const RuviCharacterView* CurrentView() const;

    ViewSource _viewSource;
    platform::WeakRef<platform::SpriteRenderer> _sprite;
    std::shared_ptr<const CharacterSheet> _sheet;
    std::string _image;
    std::string _column;
    std::string _lastAnimation;
    double _clock = 0.0;
    // The stage's gestures run on the stream's time, while the world's time stands still.
    float _stageClock = 0.0f;
    unsigned _stageGesture = 0;
};

}  // namespace game
