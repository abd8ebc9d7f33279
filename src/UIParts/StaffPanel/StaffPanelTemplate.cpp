/*
 * Registers a builder that turns a bare root object into the staff panel: a background image, a
 * clear click layer over it, a close button, and last the view, which receives them through its
 * setters. The order of the children counts, because later siblings are drawn and clicked above
 * earlier ones. The view puts its credits at the front of the child list, so they end up behind
 * both the click layer and the close button.
 */
#include "UIParts/StaffPanel/StaffPanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StaffPanel/StaffPanelView.h"

namespace game {

void StaffPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Staff), std::string(PanelNames::Staff), [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // On the root itself, so the credits built as its first children are drawn over it.
            auto* background = root.AddComponent<platform::Image>();
            background->SetColor(platform::Color::White());
            // Clicks are meant for the clear layer, so the background is drawn without taking
            // them.
            background->SetRaycastTarget(false);
            // A clear layer over it is the background button: a click anywhere ends the roll.
            platform::Image* catcher = PanelStyle::MakeFill(&root, "BackgroundButton", platform::Color::Clear());
            auto* button = catcher->GetGameObject().AddComponent<CustomButton>();
            button->SetTargetGraphic(catcher);
            button->SetNavigationMode(platform::Navigation::Mode::None);
            auto* backgroundView = catcher->GetGameObject().AddComponent<CustomButtonView>(button, nullptr, nullptr);
            CustomButtonView::Style& look = backgroundView->GetStyle();
            // With all five states clear, the layer stays invisible while it is hovered, selected
            // or pressed.
            look.normalColor = look.hoverColor = look.selectedColor = look.pressedColor = look.disabledColor =
                platform::Color::Clear();
            look.enablePressAnimation = false;

            CustomButtonView* close = PanelStyle::MakeButton(&root, "CloseButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {64, 64});
            platform::UILayout::AtCorner(close->GetGameObject(), platform::Corner::TopRight, {64, 64}, {28, 28});
            close->SetText("×");
            if (CustomButton* b = close->GetCustomButton()) b->SetNavigationMode(platform::Navigation::Mode::None);

            auto* view = root.AddComponent<StaffPanelView>();
            view->SetCanvasGroup(group);
            view->SetCloseButton(close);
            view->SetPanelBackgroundButton(backgroundView);
            view->SetBackgroundImage(background);
            // The first colour belongs to the title mode and the second to the story-clear mode;
            // SetBackground picks between them.
            view->SetBackgroundColors(PanelStyle::Screen, platform::Color::Black());
        });
}

}  // namespace game
