/*
 * Registers a builder that puts together the movie panel's object tree under a given root and
 * connects it to a VideoPanelView. The canvas group, display and skip button are passed to the
 * view directly, while the render texture, audio source and button text are left to the view's
 * initialization.
 */
#include "UIParts/VideoPanel/VideoPanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "Platform/Video/MovieImage.h"
#include "Platform/Video/VideoPlayer.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/VideoPanel/VideoPanelView.h"

namespace game {

namespace {

constexpr platform::Vector2 kSkipSize{200.0f, 64.0f};
// Distance from the corner: 40 units sideways and 36 upwards.
constexpr platform::Vector2 kSkipMargin{40.0f, 36.0f};

}  // namespace

void VideoPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Video), std::string(PanelNames::Video), [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // Black bars around a movie of another shape, and nothing beneath reacts to the pointer.
            PanelStyle::MakeFill(&root, "Backdrop", platform::Color::Black());

            platform::GameObject* displayObject = platform::UIFactory::CreateRect(&root, "VideoDisplay");
            platform::UILayout::Fill(*displayObject);
            auto* display = displayObject->AddComponent<platform::MovieImage>();
            // The picture takes no pointer input itself; that is left to the backdrop and the skip
            // button.
            display->SetRaycastTarget(false);

            // Must stay somewhere under the root, as the view searches its children when no player
            // has been set.
            platform::GameObject* playerObject = platform::GameObject::Create("VideoPlayer", &root);
            playerObject->AddComponent<platform::VideoPlayer>();

            CustomButtonView* skip =
                PanelStyle::MakeButton(&root, "SkipButton", PanelStyle::ButtonRole::Secondary, {0, 0}, kSkipSize);
            // Anchored to the corner, so the zero position given above does not decide where the
            // button ends up.
            platform::UILayout::AtCorner(skip->GetGameObject(), platform::Corner::BottomRight, kSkipSize, kSkipMargin);

            auto* view = root.AddComponent<VideoPanelView>();
            view->SetCanvasGroup(group);
            // The player is left for the view to find among the children, as a template may do.
            view->SetVideoDisplay(display);
            // The view adds the click handler and the localized text when it is initialized.
            view->SetSkipButton(skip);
        });
}

}  // namespace game
