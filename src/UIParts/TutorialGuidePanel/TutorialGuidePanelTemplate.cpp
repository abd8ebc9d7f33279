#include "UIParts/TutorialGuidePanel/TutorialGuidePanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/TutorialGuidePanel/TutorialGuideView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// The movie above, the dialog below it and clear of the main menu's bar and of the input guide
// over its right end, so an instruction never hides the button or the keys it asks for.
constexpr platform::Vector2 kMovieSize{864.0f, 486.0f};
constexpr platform::Vector2 kMovieOffset{0.0f, 160.0f};
constexpr float kDialogHeight = 164.0f;
constexpr float kDialogInset = 160.0f;
constexpr float kDialogBottom = 196.0f;
// An instruction sits on the right half, clear of the commission and equipment panels on the
// left where the player acts on it.
constexpr float kActionDialogLeft = 850.0f;
constexpr platform::Vector2 kPointerSize{28.0f, 22.0f};

}  // namespace

void TutorialGuidePanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::TutorialGuide), std::string(PanelNames::TutorialGuide),
        [](platform::GameObject& root) {
            const platform::UIStyle& ui = PanelStyle::Metrics();
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);

            // The dimmed screen takes every click of guide mode: a tap anywhere goes to the guide.
            platform::Image* background = PanelStyle::MakeFill(&root, "Background", PanelStyle::Backdrop);

            platform::GameObject* videoRoot = UIFactory::CreateRect(&root, "VideoRoot");
            UILayout::CentreBox(*videoRoot, {kMovieSize.x + 8, kMovieSize.y + 8}, kMovieOffset);
            platform::Image* frame = UIFactory::CreateImage(videoRoot, "VideoFrame", {}, PanelStyle::SurfaceEdge);
            UILayout::Fill(frame->GetGameObject());
            frame->SetRaycastTarget(false);
            platform::Image* display = UIFactory::CreateImage(videoRoot, "VideoDisplay", {}, {0, 0, 0, 1});
            UILayout::CentreBox(display->GetGameObject(), kMovieSize);
            display->SetRaycastTarget(false);

            platform::GameObject* dialogRoot = UIFactory::CreateRect(&root, "DialogRoot");
            UILayout::BottomStrip(*dialogRoot, kDialogHeight, {kDialogInset, kDialogInset, 0, kDialogBottom});
            platform::Image* edge = UIFactory::CreateImage(dialogRoot, "DialogEdge", {}, PanelStyle::Accent);
            UILayout::Fill(edge->GetGameObject());
            edge->SetRaycastTarget(false);
            platform::Image* box = UIFactory::CreateImage(dialogRoot, "DialogBox", {}, PanelStyle::Surface);
            UILayout::Fill(box->GetGameObject(), {3, 3, 3, 3});
            box->SetRaycastTarget(false);

            // Wrapped over up to four lines; a long translation shrinks before it is cut.
            platform::Text* message = PanelStyle::MakeText(dialogRoot, "MessageText", ui.bodyFontSize,
                                                           PanelStyle::TitleText, TextAnchor::UpperLeft);
            message->SetLineSpacing(1.25f);
            message->SetBestFit(true, ui.minFontSize + 2);
            message->SetEllipsis(true);
            message->SetRaycastTarget(false);
            UILayout::Fill(message->GetGameObject(), {ui.padding + 12, ui.padding + 12, ui.padding, ui.padding + 18});

            platform::Image* pointer = UIFactory::CreateImage(dialogRoot, "NextIndicator", {}, PanelStyle::Focus);
            UILayout::AtCorner(pointer->GetGameObject(), platform::Corner::BottomRight, kPointerSize, {28, 18});
            pointer->SetRaycastTarget(false);

            auto* view = root.AddComponent<TutorialGuideView>();
            view->SetCanvasGroup(group);
            view->SetBackgroundRoot(&background->GetGameObject());
            view->SetVideoRoot(videoRoot);
            view->SetVideoDisplay(display);
            view->SetDialogRoot(dialogRoot);
            view->SetDialogPlacements(
                [](platform::GameObject& dialog) {
                    UILayout::BottomStrip(dialog, kDialogHeight, {kDialogInset, kDialogInset, 0, kDialogBottom});
                },
                [](platform::GameObject& dialog) {
                    UILayout::BottomStrip(dialog, kDialogHeight, {kActionDialogLeft, kDialogInset, 0, kDialogBottom});
                });
            view->SetMessageText(message);
            view->SetNextIndicator(&UIFactory::Rect(pointer->GetGameObject()));
        });
}

}  // namespace game
