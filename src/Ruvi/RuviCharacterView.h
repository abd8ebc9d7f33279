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
    // Where she stands; her pose's anchor goes with her.
    void SetPosition(const platform::Vector3& position) {
        _position = position;
        _basePosition = position;
    }
    // The spot her pose is anchored to; the equipment offset is added on top.
    void SetEquipmentOffset(const platform::Vector3& offset) { _position = _basePosition + offset; }
    void ClearEquipmentOffset() { _position = _basePosition; }

    UnitDirection Direction() const { return _direction; }
    void SetDirection(UnitDirection direction) { _direction = direction; }

    const std::string& Animation() const { return _animation; }
    void Play(const std::string& animation) { _animation = animation; }
    EquipmentCharaAnimation EquipmentAnimation() const { return _equipmentAnimation; }
    void ClearEquipmentAnimation() { _equipmentAnimation = EquipmentCharaAnimation::None; }
    void PlayEquipmentAnimation(EquipmentCharaAnimation pose) {
        _equipmentAnimation = pose;
        _animation = "Equipment";
    }
    // Leaves the equipment's pose for standing.
    void StopEquipmentAnimation() {
        _equipmentAnimation = EquipmentCharaAnimation::None;
        if (_animation == "Equipment") _animation = Idle;
    }

    // On the live venue's stage she plays the stream's gestures instead of her map poses.
    bool IsOnStreamingStage() const { return _onStreamingStage; }
    void SetOnStreamingStage(bool onStage) {
        _onStreamingStage = onStage;
        if (!onStage) _streamingAnimation.clear();
    }
    const std::string& StreamingAnimation() const { return _streamingAnimation; }
    // Each trigger restarts its gesture.
    void PlayStreamingAnimation(const std::string& trigger) {
        _streamingAnimation = trigger;
        ++_streamingAnimationCount;
    }
    unsigned StreamingAnimationCount() const { return _streamingAnimationCount; }

    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }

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
    bool _onStreamingStage = false;
    std::string _streamingAnimation;
    unsigned _streamingAnimationCount = 0;
    float _scale = 1.0f;
    int _sortingOrder = 20;
};

}  // namespace game
