/*
 * Registers a builder function that turns an empty root object into the loading screen. The
 * builder lays out the sky, the bar, the texts and the dots as children of the root, then adds the
 * view component and hands it the pieces it changes later. The texts and dots above the bar take
 * their height from the bar's constants, so they move with it.
 */
#include "UIParts/LoadingPanel/LoadingPanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/LoadingPanel/LoadingIndicatorView.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

namespace game {

using platform::Corner;
using platform::UIFactory;
using platform::UILayout;

namespace {

// The bar spans 120 to 132 above the bottom edge; what stands above it adds to kBarBottom: the
// percentage starts at 144, the message at 148 and the dots at 162.
constexpr float kMargin = 160.0f;
constexpr float kDotSize = 12.0f;
constexpr float kBarHeight = 12.0f;
constexpr float kBarBottom = 120.0f;

// A night sky from near black at the top to deep violet at the bottom, in fine bands.
void MakeGradient(platform::GameObject* root) {
    // The sky is the one part here that asks to catch the pointer, so clicks stop at this screen
    // instead of reaching what lies beneath.
    PanelStyle::MakeSkyBands(root, "Band", 48, {0.043f, 0.047f, 0.098f, 1.0f}, {0.118f, 0.102f, 0.251f, 1.0f},
                             /*catchPointer=*/true);
}

// Builds the bar as a track, a fill area and a fill, with the slider on their common root. The
// track is made before the fill area so that the fill is drawn over it.
platform::Slider* MakeBar(platform::GameObject* parent) {
    platform::GameObject* root = UIFactory::CreateRect(parent, "ProgressBar");
    UILayout::BottomStrip(*root, kBarHeight, {kMargin, kMargin, 0, kBarBottom});

    PanelStyle::MakeFill(root, "Track", {1.0f, 1.0f, 1.0f, 0.10f})->SetRaycastTarget(false);
    platform::GameObject* fillArea = UIFactory::CreateRect(root, "Fill Area");
    UILayout::Fill(*fillArea);
    platform::Image* fill = UIFactory::CreateImage(fillArea, "Fill", {}, PanelStyle::Accent);
    fill->SetRaycastTarget(false);
    // A brighter tip on the fill's leading edge.
    platform::Image* tip = UIFactory::CreateImage(&fill->GetGameObject(), "Tip", {}, {1.0f, 0.78f, 0.87f, 1.0f});
    tip->SetRaycastTarget(false);
    auto& tipRect = UIFactory::Rect(tip->GetGameObject());
    // Anchored to the fill's right edge over its full height, 4 units wide and lying inside the
    // fill. As a child of the fill, it follows that edge whenever the slider resizes it.
    tipRect.SetAnchors({1, 0}, {1, 1});
    tipRect.SetOffsets({-4, 0}, {0, 0});

    auto* slider = root->AddComponent<platform::Slider>();
    // The slider sizes this rect from its value. The range matches the 0 to 1 progress that the
    // view passes on without scaling.
    slider->SetFillRect(&UIFactory::Rect(fill->GetGameObject()));
    slider->SetRange(0.0f, 1.0f);
    // A display, not a control: it takes neither pointer nor navigation.
    slider->SetInteractable(false);
    slider->SetNavigationMode(platform::Navigation::Mode::None);
    slider->SetTransition(platform::Selectable::Transition::None);
    return slider;
}

}  // namespace

void LoadingPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Loading), std::string(PanelNames::Loading), [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // Made first, so that the bar, texts and dots are drawn over it.
            MakeGradient(&root);
            platform::Slider* bar = MakeBar(&root);

            const platform::UIStyle& ui = PanelStyle::Metrics();
            // Beside the dots, left of the percentage: one line that shrinks, then ends with "…".
            platform::Text* message =
                PanelStyle::MakeText(&root, "Message", 30.0f, PanelStyle::BodyText, platform::TextAnchor::LowerLeft);
            message->FitOneLine(ui.smallFontSize);
            // The left inset of 86 beyond the margin is the 66 of the dots plus a gap of 20. A
            // change to the width of the dots needs a change here.
            UILayout::BottomStrip(message->GetGameObject(), 50, {kMargin + 86, kMargin + 200, 0, kBarBottom + 28});

            // Beneath the bar: why the start failed, when the player can do something about it.
            platform::Text* detail =
                PanelStyle::MakeText(&root, "Detail", ui.smallFontSize, PanelStyle::BodyText, platform::TextAnchor::UpperLeft);
            // A long path wraps; the lines shrink rather than leave part of it out.
            detail->SetBestFit(true, 16.0f);
            // The height is 120 - 16 = 104 from a bottom inset of 8, so the strip ends at 112 and
            // leaves 8 free below the bar.
            UILayout::BottomStrip(detail->GetGameObject(), kBarBottom - 16, {kMargin, kMargin, 0, 8});

            platform::Text* percent =
                PanelStyle::MakeText(&root, "Percent", 44.0f, PanelStyle::TitleText, platform::TextAnchor::LowerRight);
            percent->SetBold(true);
            UILayout::AtCorner(percent->GetGameObject(), Corner::BottomRight, {240, 60}, {kMargin, kBarBottom + 24});

            platform::GameObject* dots = UIFactory::CreateRect(&root, "Indicator");
            // The width of 66 is the row's contents: 6 of left padding, three dots of 12 and two
            // gaps of 12. Another number of dots needs another width.
            UILayout::AtCorner(*dots, Corner::BottomLeft, {66, kDotSize}, {kMargin, kBarBottom + 42});
            UILayout::Row(*dots, kDotSize, platform::TextAnchor::MiddleLeft, {6, 0, 0, 0});
            for (int i = 0; i < 3; ++i) {
                platform::Image* dot = UIFactory::CreateImage(dots, "Dot" + std::to_string(i), {}, PanelStyle::Accent);
                UILayout::FixedSize(dot->GetGameObject(), {kDotSize, kDotSize});
                dot->SetRaycastTarget(false);
            }
            // The indicator animates the image children of the object it sits on, so it belongs on
            // the row and the dots must be its direct children.
            dots->AddComponent<LoadingIndicatorView>();

            auto* view = root.AddComponent<LoadingPanelView>();
            // The view keeps only weak references to these widgets; the scene tree under the root
            // goes on owning them.
            view->SetCanvasGroup(group);
            view->SetProgressBar(bar);
            view->SetProgressText(percent);
            view->SetLoadingMessageText(message);
            view->SetLoadingIndicator(dots);
            view->SetDetailText(detail);
        });
}

}  // namespace game
