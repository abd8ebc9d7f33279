#include "UIParts/ConfirmPanel/ConfirmPanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/ConfirmPanel/ConfirmPanelView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;

namespace {

constexpr float kCardWidth = 800.0f;
constexpr float kCardHeight = 400.0f;
constexpr float kButtonWidth = 280.0f;
constexpr float kButtonHeight = 68.0f;

}  // namespace

void ConfirmPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Confirm), std::string(PanelNames::Confirm), [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // The dimmed screen catches every click, so nothing beneath the dialog reacts.
            PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);

            // A soft shadow: a few faint layers, each wider than the last.
            for (int i = 3; i >= 1; --i) {
                const float spread = 10.0f * static_cast<float>(i);
                PanelStyle::MakeRect(&root, "Shadow" + std::to_string(i), {0.0f, 0.0f, 0.0f, 0.10f}, {0.5f, 0.5f},
                                     {0, -8}, {kCardWidth + spread, kCardHeight + spread});
            }
            platform::Image* edge = PanelStyle::MakeRect(&root, "CardEdge", PanelStyle::SurfaceEdge, {0.5f, 0.5f}, {0, 0},
                                                         {kCardWidth + 4, kCardHeight + 4});
            platform::Image* card =
                PanelStyle::MakeRect(&edge->GetGameObject(), "Card", PanelStyle::Surface, {0.5f, 0.5f}, {0, 0},
                                     {kCardWidth, kCardHeight});
            platform::GameObject* body = &card->GetGameObject();
            platform::Image* accent = PanelStyle::MakeFill(body, "Accent", PanelStyle::Accent);
            auto& accentRect = UIFactory::Rect(accent->GetGameObject());
            accentRect.SetAnchors({0, 1}, {1, 1});
            accentRect.SetOffsets({0, -6}, {0, 0});

            platform::Text* title = PanelStyle::MakeText(body, "Title", 36.0f, PanelStyle::TitleText, TextAnchor::MiddleCenter);
            title->SetBold(true);
            auto& titleRect = UIFactory::Rect(title->GetGameObject());
            titleRect.SetAnchors({0, 1}, {1, 1});
            titleRect.SetOffsets({48, -98}, {-48, -26});

            platform::Image* divider = PanelStyle::MakeFill(body, "Divider", PanelStyle::Divider);
            auto& dividerRect = UIFactory::Rect(divider->GetGameObject());
            dividerRect.SetAnchors({0, 1}, {1, 1});
            dividerRect.SetOffsets({48, -108}, {-48, -106});

            platform::Text* message = PanelStyle::MakeText(body, "Message", 27.0f, PanelStyle::BodyText, TextAnchor::MiddleCenter);
            message->SetLineSpacing(1.25f);
            auto& messageRect = UIFactory::Rect(message->GetGameObject());
            messageRect.SetAnchors({0, 0}, {1, 1});
            messageRect.SetOffsets({56, 132}, {-56, -118});

            const float buttonY = -kCardHeight / 2 + 30 + kButtonHeight / 2;
            CustomButtonView* confirm = PanelStyle::MakeButton(body, "ConfirmButton", PanelStyle::ButtonRole::Primary,
                                                               {-(kButtonWidth / 2 + 16), buttonY}, {kButtonWidth, kButtonHeight});
            CustomButtonView* cancel = PanelStyle::MakeButton(body, "CancelButton", PanelStyle::ButtonRole::Secondary,
                                                              {kButtonWidth / 2 + 16, buttonY}, {kButtonWidth, kButtonHeight});

            platform::Image* icon = PanelStyle::MakeRect(body, "Icon", platform::Color::White(), {0, 1}, {36, -36}, {56, 56});
            icon->SetRaycastTarget(false);
            icon->GetGameObject().SetActive(false);

            auto* view = root.AddComponent<ConfirmPanelView>();
            view->SetCanvasGroup(group);
            view->SetTitleText(title);
            view->SetMessageText(message);
            view->SetConfirmButton(confirm);
            view->SetCancelButton(cancel);
            view->SetConfirmButtonTextElement(PanelStyle::LabelOf(*confirm));
            view->SetCancelButtonTextElement(PanelStyle::LabelOf(*cancel));
            view->SetIconImage(icon);
        });
}

}  // namespace game
