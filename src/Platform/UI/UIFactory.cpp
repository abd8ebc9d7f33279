/*
 * Builds UI objects in code, from a bare rectangle up to whole controls. The larger builders are
 * put together from the smaller ones: images and texts start from CreateRect, and buttons,
 * sliders, scroll views and modal blockers start from those. In the composite controls the
 * controlling component is handed pointers to parts that already exist. Sizes and colours set here
 * are starting values that callers can change through what is returned.
 */
#include "Platform/UI/UIFactory.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ModalBlocker.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"

namespace game::platform {

// Gets the rectangle or adds one, so it works on any object and never gives it a second.
RectTransform& UIFactory::Rect(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

// The object is created without a parent and stretched, and the sort order is given to its Canvas.
GameObject* UIFactory::CreateCanvas(std::string name, int sortOrder) {
    GameObject* object = GameObject::Create(std::move(name));
    object->AddComponent<RectTransform>()->Stretch();
    object->AddComponent<Canvas>()->SetSortOrder(sortOrder);
    return object;
}

EventSystem* UIFactory::CreateEventSystem(IUIInputSource* input) {
    auto* system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    system->SetInputSource(input);
    return system;
}

GameObject* UIFactory::CreateRect(GameObject* parent, std::string name) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>();
    return object;
}

Image* UIFactory::CreateImage(GameObject* parent, std::string name, std::string sprite, Color color) {
    auto* image = CreateRect(parent, std::move(name))->AddComponent<Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    return image;
}

Text* UIFactory::CreateText(GameObject* parent, std::string name, std::string text, float fontSize) {
    auto* label = CreateRect(parent, std::move(name))->AddComponent<Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    return label;
}

Button* UIFactory::CreateButton(GameObject* parent, std::string name, std::string label) {
    Image* image = CreateImage(parent, std::move(name));
    GameObject& object = image->GetGameObject();
    Rect(object).SetSizeDelta({240, 64});
    auto* button = object.AddComponent<Button>();
    // The image and the button share one object, and the button is given that image as its target
    // graphic.
    button->SetTargetGraphic(image);
    Text* text = CreateText(&object, "Label", std::move(label));
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->SetColor(Color::Black());
    // The label covers the whole button, so it must let rays through to the image beneath it.
    text->SetRaycastTarget(false);
    Rect(text->GetGameObject()).Stretch();
    return button;
}

// The root holds the background, a stretched area with the fill and a stretched area with the
// handle, in that order. Fill and handle each get an area of their own as parent, so they are
// placed relative to it and not to the root directly.
Slider* UIFactory::CreateSlider(GameObject* parent, std::string name) {
    GameObject* root = CreateRect(parent, std::move(name));
    Rect(*root).SetSizeDelta({400, 32});
    Image* background = CreateImage(root, "Background", {}, {0.25f, 0.25f, 0.25f, 1});
    Rect(background->GetGameObject()).Stretch();
    GameObject* fillArea = CreateRect(root, "Fill Area");
    Rect(*fillArea).Stretch();
    Image* fill = CreateImage(fillArea, "Fill", {}, {0.4f, 0.7f, 1.0f, 1});
    GameObject* handleArea = CreateRect(root, "Handle Slide Area");
    Rect(*handleArea).Stretch();
    Image* handle = CreateImage(handleArea, "Handle");
    Rect(handle->GetGameObject()).SetSizeDelta({24, 0});
    // Sits on the root, while the rectangles it is given belong to child objects; those children
    // must stay in place for as long as the slider uses them.
    auto* slider = root->AddComponent<Slider>();
    slider->SetTargetGraphic(handle);
    slider->SetFillRect(&Rect(fill->GetGameObject()));
    slider->SetHandleRect(&Rect(handle->GetGameObject()));
    return slider;
}

ScrollRect* UIFactory::CreateScrollView(GameObject* parent, std::string name) {
    GameObject* root = CreateRect(parent, std::move(name));
    Rect(*root).SetSizeDelta({400, 300});
    // Clear, so the viewport has a graphic over its whole area without showing a colour.
    Image* viewport = CreateImage(root, "Viewport", {}, Color::Clear());
    viewport->GetGameObject().AddComponent<RectMask2D>();
    Rect(viewport->GetGameObject()).Stretch();
    GameObject* content = CreateRect(&viewport->GetGameObject(), "Content");
    RectTransform& contentRect = Rect(*content);
    // Both anchors lie on the viewport's top edge, and the pivot is at the top too, so added
    // height extends downward: going from 300 to 900 leaves the top in place and adds 600 below.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    // With the anchors spread across the width, 0 means exactly as wide as the viewport; the
    // height is an absolute 300.
    contentRect.SetSizeDelta({0, 300});
    auto* scroll = root->AddComponent<ScrollRect>();
    scroll->SetViewport(&Rect(viewport->GetGameObject()));
    scroll->SetContent(&contentRect);
    return scroll;
}

// Stretched anchors make the size delta an addition to the parent's size, so the blocker is larger
// than its parent by four reference screens in each direction. It stays centred on the parent, and
// a small, off-centre panel still gets full cover.
GameObject* UIFactory::CreateModalBlocker(GameObject* parent, Color color) {
    Image* image = CreateImage(parent, "ModalBlocker", {}, color);
    GameObject& object = image->GetGameObject();
    RectTransform& rect = Rect(object);
    rect.Stretch();
    // Far larger than its parent, so it covers the screen wherever the panel sits.
    rect.SetSizeDelta({Canvas::ReferenceWidth * 4, Canvas::ReferenceHeight * 4});
    object.AddComponent<ModalBlocker>();
    return &object;
}

}  // namespace game::platform
