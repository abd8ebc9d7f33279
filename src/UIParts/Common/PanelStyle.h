#pragma once

#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/UI/UIGeometry.h"
#include "Platform/UI/UIStyle.h"

namespace game::platform {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}

namespace game {

class CustomButton;
class CustomButtonView;

// The look shared by the framework's panels: a night-sky navy with a warm pink accent, white
// titles, and a bright focus ring on whatever keyboard or pad has selected.
class PanelStyle {
public:
    static constexpr platform::Color Backdrop{0.03f, 0.04f, 0.09f, 0.66f};
    static constexpr platform::Color Surface{0.118f, 0.133f, 0.251f, 1.0f};
    static constexpr platform::Color SurfaceEdge{0.235f, 0.262f, 0.435f, 1.0f};
    static constexpr platform::Color Accent{1.0f, 0.435f, 0.639f, 1.0f};
    static constexpr platform::Color AccentHover{1.0f, 0.545f, 0.714f, 1.0f};
    static constexpr platform::Color AccentPressed{0.835f, 0.33f, 0.514f, 1.0f};
    static constexpr platform::Color Secondary{0.224f, 0.251f, 0.420f, 1.0f};
    static constexpr platform::Color SecondaryHover{0.290f, 0.325f, 0.533f, 1.0f};
    static constexpr platform::Color SecondaryPressed{0.169f, 0.188f, 0.329f, 1.0f};
    static constexpr platform::Color Disabled{0.30f, 0.32f, 0.40f, 1.0f};
    static constexpr platform::Color Focus{1.0f, 0.851f, 0.353f, 1.0f};
    static constexpr platform::Color TitleText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color BodyText{0.835f, 0.855f, 0.961f, 1.0f};
    static constexpr platform::Color MutedText{0.60f, 0.63f, 0.76f, 1.0f};
    static constexpr platform::Color Divider{1.0f, 1.0f, 1.0f, 0.08f};
    static constexpr platform::Color Screen{0.055f, 0.063f, 0.125f, 1.0f};
    static constexpr platform::Color Field{0.078f, 0.090f, 0.180f, 1.0f};  // the well behind a value
    static constexpr platform::Color Gold{1.0f, 0.80f, 0.30f, 1.0f};

    enum class ButtonRole { Primary, Secondary };

    // The game's measures (spacing, padding, font sizes); `Use` makes them the UI's own.
    static const platform::UIStyle& Metrics();
    static void Use() { platform::UIStyle::Set(Metrics()); }

    // The root of a panel: it fills its canvas and carries the opacity group, saved hidden
    // (transparent, taking no input), so a prepared panel is not seen before it is shown.
    static platform::CanvasGroup* MakePanelRoot(platform::GameObject& root);
    static platform::Image* MakeRect(platform::GameObject* parent, const std::string& name, platform::Color color,
                                     platform::Vector2 anchor, platform::Vector2 position, platform::Vector2 size);
    static platform::Image* MakeFill(platform::GameObject* parent, const std::string& name, platform::Color color);
    // A full-screen sky in fine horizontal bands from `bottom` to `top`; the lowest band may catch the
    // pointer, so nothing beneath the screen reacts.
    static void MakeSkyBands(platform::GameObject* parent, const std::string& namePrefix, int bands, platform::Color top,
                             platform::Color bottom, bool catchPointer);
    static platform::Text* MakeText(platform::GameObject* parent, const std::string& name, float fontSize,
                                    platform::Color color, platform::TextAnchor alignment);
    // A one-line text placed by anchor, position and box; a long one shrinks to fit, down to 14 px.
    static platform::Text* MakeLabel(platform::GameObject* parent, const std::string& name, float fontSize,
                                     platform::Color color, platform::Vector2 anchor, platform::Vector2 position,
                                     platform::Vector2 box,
                                     platform::TextAnchor alignment = platform::TextAnchor::MiddleLeft);
    // A button with its view: body, centred label and a focus ring that shows while selected.
    // The label stays on one line: a long one shrinks to fit and is cut with "…" past that.
    // `makeView` adds a view of a kind derived from CustomButtonView in place of the plain one.
    using ButtonViewMaker = CustomButtonView* (*)(platform::GameObject& object, CustomButton* button,
                                                  platform::Image* body, platform::Text* label);
    static CustomButtonView* MakeButton(platform::GameObject* parent, const std::string& name, ButtonRole role,
                                        platform::Vector2 position, platform::Vector2 size,
                                        ButtonViewMaker makeView = nullptr);
    static platform::Text* LabelOf(CustomButtonView& button);
};

}  // namespace game
