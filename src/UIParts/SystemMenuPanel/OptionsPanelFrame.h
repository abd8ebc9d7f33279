#pragma once

#include <string>

#include "Platform/Math/Vector2.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace game::platform

namespace game {

class BasePanelView;
class CustomButtonView;

// The frame the option screens share: a dimmed backdrop that closes the screen when clicked, a
// card with its accent edge, a title and a close button in the corner.
struct OptionsPanelFrame {
    platform::CanvasGroup* group = nullptr;
    platform::GameObject* card = nullptr;
    platform::Text* title = nullptr;
    CustomButtonView* closeButton = nullptr;
    CustomButtonView* backgroundButton = nullptr;

    static constexpr float TitleHeight = 64.0f;
    static constexpr float TitleTop = 22.0f;
    // Below the title and its divider.
    static constexpr float BodyTop = TitleTop + TitleHeight + 24.0f;

    static OptionsPanelFrame Make(platform::GameObject& root, platform::Vector2 cardSize, const std::string& title,
                                  bool withCloseButton = true);
    // Hands the group, close and background buttons to the view.
    void Attach(BasePanelView& view) const;
};

}  // namespace game
