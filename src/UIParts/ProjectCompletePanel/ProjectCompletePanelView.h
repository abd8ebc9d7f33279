#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class GameObject;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;
class ProjectInfoPanel_RewardItemView;
using ProjectCompleteRewardItemView = ProjectInfoPanel_RewardItemView;

// The finished commission: where it came from, its title and the rewards granted, until confirmed.
class ProjectCompletePanelView : public BasePanelView {
public:
    // Builds one reward line under the container.
    using LineBuilder = std::function<ProjectCompleteRewardItemView*(platform::GameObject& container)>;

    void SetParts(platform::Text* fromValue, platform::Text* subjectValue, platform::GameObject* rewardListContainer,
                  CustomButtonView* confirmButton, LineBuilder lineBuilder);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;

    void SetFromValue(const std::string& text);
    void SetSubjectValue(const std::string& text);
    void SelectInitial();
    platform::Observable<platform::Unit> OnConfirmButtonClicked() const;

    // Every line removed; other children of the container stay.
    void ClearRewardLines();
    // A new line at the end; none without a container or a line builder.
    ProjectCompleteRewardItemView* AddRewardLine();
    std::vector<ProjectCompleteRewardItemView*> RewardLines() const;

    std::string FromValue() const;
    std::string SubjectValue() const;
    CustomButtonView* ConfirmButton() const { return _confirmButton.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    bool CloseOnCancel() const override { return false; }

private:
    platform::WeakRef<platform::Text> _fromValue, _subjectValue;
    platform::GameObject* _rewardListContainer = nullptr;
    platform::WeakRef<CustomButtonView> _confirmButton;
    LineBuilder _lineBuilder;
};

}  // namespace game
