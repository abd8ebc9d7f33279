#pragma once

#include "Platform/Scene/Component.h"

namespace game {

// The loading screen's three dots: each image child breathes in turn while the panel is up.
class LoadingIndicatorView : public platform::Component {
public:
    static constexpr float PulseSeconds = 0.6f;
    static constexpr float StaggerSeconds = 0.2f;
    static constexpr float DimAlpha = 0.25f;

protected:
    void Start() override;
};

}  // namespace game
