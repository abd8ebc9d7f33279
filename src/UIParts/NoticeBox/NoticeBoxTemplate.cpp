/*
 * Hands PanelTemplate a builder for the notice strip: a box with an accent line, an icon and a
 * message, all under one panel root. The box starts at the hidden height, and the view added at
 * the end receives the parts, the icon paths and the heights between which it slides. The root
 * stays in place while the box moves, so the icon and message are children of the box and travel
 * with it.
 */
#include "UIParts/NoticeBox/NoticeBoxTemplate.h"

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
#include "UIParts/NoticeBox/NoticeBoxView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// Narrow enough to pass between her camera window and the stream power card when it rests low.
constexpr platform::Vector2 kBoxSize{640.0f, 88.0f};
constexpr float kIconSize = 56.0f;

}  // namespace

void NoticeBoxTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::NoticeBox), std::string(PanelNames::NoticeBox),
        [](platform::GameObject& root) {
            const platform::UIStyle& ui = PanelStyle::Metrics();
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);

            platform::Image* box = UIFactory::CreateImage(&root, "Box", {}, PanelStyle::Surface);
            // The anchor is the root's top centre and positive offsets go up. At 110 the box, 88
            // high, lies wholly above the edge until the view slides it down.
            UIFactory::Rect(box->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, HiddenPosY}, kBoxSize);
            // Only the box catches the pointer; the rest of the layer lets clicks through.
            box->SetRaycastTarget(false);
            platform::Image* edge = UIFactory::CreateImage(&box->GetGameObject(), "Accent", {}, PanelStyle::Accent);
            UILayout::BottomStrip(edge->GetGameObject(), 4.0f);
            edge->SetRaycastTarget(false);

            platform::Image* icon = UIFactory::CreateImage(&box->GetGameObject(), "Icon", {}, platform::Color::White());
            UIFactory::Rect(icon->GetGameObject()).Place({0.0f, 0.5f}, {18.0f, 0.0f}, {kIconSize, kIconSize});
            icon->SetRaycastTarget(false);
            // Pictures that are not square are fitted inside the 56 by 56 area instead of being
            // stretched to it.
            icon->SetPreserveAspect(true);

            platform::Text* message =
                PanelStyle::MakeText(&box->GetGameObject(), "Message", ui.bodyFontSize, PanelStyle::TitleText,
                                     TextAnchor::MiddleLeft);
            // Long messages first shrink, down to the minimum font size; what still does not fit
            // ends in an ellipsis.
            message->SetBestFit(true, ui.minFontSize);
            message->SetEllipsis(true);
            message->SetLineSpacing(1.1f);
            // The left inset is the icon's margin, its size and a gap: 18 + 56 + 18 = 92, so the
            // text clears the icon and follows a change of kIconSize.
            UILayout::Fill(message->GetGameObject(), {18.0f + kIconSize + 18.0f, 24.0f, 8.0f, 8.0f});

            auto* view = root.AddComponent<NoticeBoxView>();
            view->SetCanvasGroup(group);
            view->SetMessageText(message);
            // The view also takes its sliding rectangle and default background colour from this
            // image.
            view->SetBackgroundImage(box);
            view->SetIconImage(icon);
            // The order is info, story unlock, achievement, equipment break; all are plain
            // strings, so a wrong order would compile.
            view->SetIcons("UI/Notice/Icon_Info", "UI/Notice/Icon_StoryUnlock", "UI/Notice/Icon_Achievement",
                           "UI/Notice/Icon_EquipmentBreak");
            view->SetSlidePositions(HiddenPosY, VisiblePosY);
            // Further places are tried in list order, after the visible position.
            view->SetOtherRestingPositions({LowerPosY});
        });
}

}  // namespace game
