/*
 * Starts one endless back-and-forth fade on each image child, delayed by child index so the dots
 * dim one after another.
 */
#include "UIParts/LoadingPanel/LoadingIndicatorView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Tween.h"

namespace game {

void LoadingIndicatorView::Start() {
    platform::GameObject& object = GetGameObject();
    // For three dots the delays are 0, 0.2 and 0.4 s; a skipped child still uses up its step.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        auto* dot = object.Child(i)->GetComponent<platform::Image>();
        if (!dot) continue;
        // Linked to the dot, so the loop ends with the panel.
        platform::Tween::Fade(*dot, DimAlpha, PulseSeconds)
            .SetDelay(StaggerSeconds * static_cast<float>(i))
            .SetEase(platform::Ease::InOutSine)
            .SetLoops(-1, platform::Tween::LoopType::Yoyo)
            .SetLink(dot->GetGameObject());
    }
}

}  // namespace game
