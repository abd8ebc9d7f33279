#pragma once

#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIGeometry.h"

namespace game::platform {

class Button;
class EventSystem;
class GameObject;
class IUIInputSource;
class Image;
class RectTransform;
class ScrollRect;
class Slider;
class Text;

// Builds the usual UI objects in code (templates are build functions that call these).
class UIFactory {
public:
    static GameObject* CreateCanvas(std::string name, int sortOrder);
    static EventSystem* CreateEventSystem(IUIInputSource* input);
    // An object with a rectangle (100 x 100 at the parent's centre until placed).
    static GameObject* CreateRect(GameObject* parent, std::string name);
    static Image* CreateImage(GameObject* parent, std::string name, std::string sprite = {}, Color color = Color::White());
    static Text* CreateText(GameObject* parent, std::string name, std::string text, float fontSize = 24.0f);
    // An image with a button and a label that fills it (the label takes no rays).
    static Button* CreateButton(GameObject* parent, std::string name, std::string label);
    // A horizontal slider: background track, fill area with its fill, handle.
    static Slider* CreateSlider(GameObject* parent, std::string name);
    // A vertical scroll view: a masked viewport filling it, and a content rectangle anchored at its top.
    static ScrollRect* CreateScrollView(GameObject* parent, std::string name);
    // A full-screen, invisible, ray-catching modal layer.
    static GameObject* CreateModalBlocker(GameObject* parent, Color color = Color::Clear());

    static RectTransform& Rect(GameObject& object);
};

}  // namespace game::platform
