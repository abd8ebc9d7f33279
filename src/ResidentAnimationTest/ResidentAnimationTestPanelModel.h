#pragma once

#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

class ResidentAnimator;

// The animation viewer's state: the figure to spawn, its animator, the facing and the speed.
class ResidentAnimationTestPanelModel {
public:
    // What a resident key's name is followed by to name that resident's town figure.
    static constexpr const char* TownFigureSuffix = "_For_WorldTemplate";

    std::vector<std::string> GetResidentNameList() const;
    void SetSpawnedResidentName(const std::string& name);
    void SetSelectAnimator(ResidentAnimator* animator);
    float GetAnimatorSpeed() const;
    void SetAnimationSpeed(float speed);
    void PlayAnimation(const std::string& triggerName);
    void SetDirection(UnitDirection direction);
    void GetTriggerParameterNameList();
    void Dispose();

    UnitDirection ResidentDirection() const { return _residentDirection; }
    const platform::ReactiveProperty<std::string>& SpawnedResidentName() const { return _spawnedResidentName; }
    const platform::ReactiveProperty<std::vector<std::string>>& AnimationNameList() const { return _animationNameList; }

private:
    float _animatioNSpeed = 1.0f;
    ResidentAnimator* _selectedAnimator = nullptr;
    UnitDirection _residentDirection = UnitDirection::BottomLeft;
    platform::ReactiveProperty<std::string> _spawnedResidentName;
    platform::ReactiveProperty<std::vector<std::string>> _animationNameList;
    platform::CompositeDisposable _disposable;
};

}  // namespace game
