#pragma once

#include <string>

#include "Platform/Math/Vector3.h"
#include "Repository/Enums/GameEnums.h"
#include "Utilities/AnimationHelper.h"

namespace game {

// What is seen of the protagonist: where her figure stands, which way she faces, the pose she plays
// and whether she is shown. Her movement writes it; the drawing reads it every frame.
class RuviCharacterView {
public:
    static constexpr const char* Idle = "Idle";
    static constexpr const char* Walk = "Walk";
    static constexpr const char* Sleep = "Sleep";

    const platform::Vector3& Position() const { return _position; }
    void SetPosition(const platform::Vector3& position) { _position = position; }
    // The spot her pose is anchored to; the equipment offset is added on top.
    void SetBasePosition(const platform::Vector3& position) { _basePosition = position; }
    void SetEquipmentOffset(const platform::Vector3& offset) { _position = _basePosition + offset; }

    UnitDirection Direction() const { return _direction; }
    void SetDirection(UnitDirection direction) { _direction = direction; }
    // The animator's blend value for her facing.
    float DirectionBlend() const { return AnimationHelper::SetAnimationDirection(_direction); }

    const std::string& Animation() const { return _animation; }
    void Play(const std::string& animation) { _animation = animation; }
    EquipmentCharaAnimation EquipmentAnimation() const { return _equipmentAnimation; }
    void ClearEquipmentAnimation() { _equipmentAnimation = EquipmentCharaAnimation::None; }
    void PlayEquipmentAnimation(EquipmentCharaAnimation pose) {
        _equipmentAnimation = pose;
        _animation = "Equipment";
    }

    bool IsVisible() const { return _visible; }
    void SetVisible(bool visible) { _visible = visible; }
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool IsInOffice() const { return _inOffice; }
    void SetInOffice(bool inOffice) { _inOffice = inOffice; }

private:
    platform::Vector3 _position{};
    platform::Vector3 _basePosition{};
    UnitDirection _direction = UnitDirection::BottomRight;
    std::string _animation = Idle;
    EquipmentCharaAnimation _equipmentAnimation = EquipmentCharaAnimation::None;
    bool _visible = true;
    float _alpha = 1.0f;
    bool _inOffice = true;
    int _sortingOrder = 20;
};

}  // namespace game
