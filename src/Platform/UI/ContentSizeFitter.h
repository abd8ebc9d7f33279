#pragma once

#include "Platform/Scene/Component.h"

namespace game::platform {

// Sizes its own rectangle to what its layout elements ask for (a scroll view's content).
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    void SetFit(int axis, FitMode mode);
    void SetHorizontalFit(FitMode mode) { SetFit(0, mode); }
    void SetVerticalFit(FitMode mode) { SetFit(1, mode); }

    void SetLayout(int axis);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace game::platform
