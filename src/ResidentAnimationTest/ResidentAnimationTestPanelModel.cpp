/*
 * Keeps the viewer's choices and passes them to the selected animator, which it borrows. Names
 * travel out through reactive properties, while speed and facing are kept here so that the next
 * figure takes them over.
 */
#include "ResidentAnimationTest/ResidentAnimationTestPanelModel.h"

#include "Repository/Enums/EnumUtility.h"
#include "Utilities/AnimationHelper.h"
#include "Wander/ResidentAnimator.h"

namespace game {

std::vector<std::string> ResidentAnimationTestPanelModel::GetResidentNameList() const {
    std::vector<std::string> names;
    // Walks the numeric values up to Guest5, so a key with a higher value would not be listed;
    // gaps in the numbering are skipped by IsDefined.
    for (int value = 0; value <= static_cast<int>(ResidentKey::Resident_Solvane_Guest5); ++value) {
        const auto key = static_cast<ResidentKey>(value);
        if (key == ResidentKey::Resident_None || !EnumUtility::IsDefined(key)) continue;
        names.emplace_back(EnumUtility::ToIdentifier(key));
    }
    return names;
}

void ResidentAnimationTestPanelModel::SetSpawnedResidentName(const std::string& name) {
    // The view's spawn cuts this suffix off again to find the key.
    _spawnedResidentName.SetValue(name + TownFigureSuffix);
}

void ResidentAnimationTestPanelModel::SetSelectAnimator(ResidentAnimator* animator) {
    _selectedAnimator = animator;
    // A speed chosen before any figure exists takes effect here.
    if (_selectedAnimator) _selectedAnimator->SetSpeed(_animatioNSpeed);
}

float ResidentAnimationTestPanelModel::GetAnimatorSpeed() const { return _selectedAnimator ? _selectedAnimator->Speed() : 0.0f; }

void ResidentAnimationTestPanelModel::SetAnimationSpeed(float speed) {
    _animatioNSpeed = speed;
    if (_selectedAnimator) _selectedAnimator->SetSpeed(speed);
}

void ResidentAnimationTestPanelModel::PlayAnimation(const std::string& triggerName) {
    if (!_selectedAnimator) return;
    // The facing is set before the trigger, so the animation starts in the current direction.
    _selectedAnimator->SetFloat("Direction", AnimationHelper::SetAnimationDirection(_residentDirection));
    _selectedAnimator->SetTrigger(triggerName);
}

void ResidentAnimationTestPanelModel::SetDirection(UnitDirection direction) {
    if (direction == _residentDirection || !_selectedAnimator) return;
    _residentDirection = direction;
    _selectedAnimator->SetFloat("Direction", AnimationHelper::SetAnimationDirection(direction));
}

void ResidentAnimationTestPanelModel::GetTriggerParameterNameList() {
    _animationNameList.SetValue(_selectedAnimator ? _selectedAnimator->TriggerParameterNames() : std::vector<std::string>{});
}

void ResidentAnimationTestPanelModel::Dispose() {
    _disposable.Dispose();
    // Only forgotten, not deleted: the animator belongs to the figure.
    _selectedAnimator = nullptr;
}

}  // namespace game
