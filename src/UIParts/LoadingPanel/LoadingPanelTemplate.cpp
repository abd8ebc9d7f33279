#include "UIParts/LoadingPanel/LoadingPanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Tween.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"

namespace game {

using platform::UIFactory;

namespace {

constexpr float kMargin = 160.0f;
constexpr float kBarHeight = 12.0f;
constexpr float kBarBottom = 120.0f;

// Three dots that breathe one after another while the panel is up.
class LoadingDots : public platform::Component {
protected:
    void Start() override {
        platform::GameObject& object = GetGameObject();
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            auto* dot = object.Child(i)->GetComponent<platform::Image>();
            if (!dot) continue;
            platform::Tween::Fade(*dot, 0.25f, 0.6f)
                .SetDelay(0.2f * static_cast<float>(i))
                .SetEase(platform::Ease::InOutSine)
                .SetLoops(-1, platform::Tween::LoopType::Yoyo)
                .SetLink(dot->GetGameObject());
        }
    }
};

platform::Slider* MakeBar(platform::GameObject* parent) {
    platform::GameObject* root = UIFactory::CreateRect(parent, "ProgressBar");
    auto& rect = UIFactory::Rect(*root);
    rect.SetAnchors({0, 0}, {1, 0});
    rect.SetPivot({0.5f, 0});
    rect.SetOffsets({kMargin, kBarBottom}, {-kMargin, kBarBottom + kBarHeight});

    PanelStyle::MakeFill(root, "Track", {1.0f, 1.0f, 1.0f, 0.10f})->SetRaycastTarget(false);
    platform::GameObject* fillArea = UIFactory::CreateRect(root, "Fill Area");
    UIFactory::Rect(*fillArea).Stretch();
    platform::Image* fill = UIFactory::CreateImage(fillArea, "Fill", {}, PanelStyle::Accent);
    fill->SetRaycastTarget(false);
    // A brighter tip on the fill's leading edge.
    platform::Image* tip = UIFactory::CreateImage(&fill->GetGameObject(), "Tip", {}, {1.0f, 0.78f, 0.87f, 1.0f});
    tip->SetRaycastTarget(false);
    auto& tipRect = UIFactory::Rect(tip->GetGameObject());
    tipRect.SetAnchors({1, 0}, {1, 1});
    tipRect.SetOffsets({-4, 0}, {0, 0});

    auto* slider = root->AddComponent<platform::Slider>();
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
            PanelStyle::MakeFill(&root, "Background", PanelStyle::Screen);
            // A soft band of colour behind the lower third keeps the screen from looking empty.
            platform::Image* glow = PanelStyle::MakeFill(&root, "Glow", {0.16f, 0.14f, 0.32f, 0.55f});
            auto& glowRect = UIFactory::Rect(glow->GetGameObject());
            glowRect.SetAnchors({0, 0}, {1, 0.36f});
            glowRect.SetOffsets({0, 0}, {0, 0});
            platform::Image* rule = PanelStyle::MakeFill(&root, "Rule", {1.0f, 0.435f, 0.639f, 0.35f});
            auto& ruleRect = UIFactory::Rect(rule->GetGameObject());
            ruleRect.SetAnchors({0, 0.36f}, {1, 0.36f});
            ruleRect.SetOffsets({0, 0}, {0, 2});

            platform::Slider* bar = MakeBar(&root);

            platform::Text* message =
                PanelStyle::MakeText(&root, "Message", 30.0f, PanelStyle::BodyText, platform::TextAnchor::LowerLeft);
            auto& messageRect = UIFactory::Rect(message->GetGameObject());
            messageRect.SetAnchors({0, 0}, {1, 0});
            messageRect.SetOffsets({kMargin, kBarBottom + 28}, {-kMargin - 200, kBarBottom + 78});

            platform::Text* percent =
                PanelStyle::MakeText(&root, "Percent", 44.0f, PanelStyle::TitleText, platform::TextAnchor::LowerRight);
            percent->SetBold(true);
            auto& percentRect = UIFactory::Rect(percent->GetGameObject());
            percentRect.SetAnchors({1, 0}, {1, 0});
            percentRect.SetOffsets({-kMargin - 240, kBarBottom + 24}, {-kMargin, kBarBottom + 84});

            platform::GameObject* dots = UIFactory::CreateRect(&root, "Indicator");
            UIFactory::Rect(*dots).Place({1, 0}, {-kMargin - 30, kBarBottom - 40}, {60, 12});
            for (int i = 0; i < 3; ++i)
                PanelStyle::MakeRect(dots, "Dot" + std::to_string(i), PanelStyle::Accent, {0, 0.5f},
                                     {6.0f + 24.0f * static_cast<float>(i), 0}, {12, 12})
                    ->SetRaycastTarget(false);
            dots->AddComponent<LoadingDots>();

            auto* view = root.AddComponent<LoadingPanelView>();
            view->SetCanvasGroup(group);
            view->SetProgressBar(bar);
            view->SetProgressText(percent);
            view->SetLoadingMessageText(message);
            view->SetLoadingIndicator(dots);
        });
}

}  // namespace game
