/*
 * Builds the HUD's cards, dialog cards and labels out of plain images and texts. A rim is not
 * drawn as a line: a larger image in the edge colour lies behind a smaller body, and callers hang
 * their content on the body they get back while the rim stays its parent. Nothing is kept between
 * calls.
 */
#include "UIParts/BaseFrame/HudStyle.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UIParts/Common/PanelStyle.h"

namespace game {

using platform::UIFactory;
using platform::UILayout;

platform::GameObject* HudStyle::Card(platform::GameObject* parent, const std::string& name, platform::Vector2 anchor,
                                     platform::Vector2 position, platform::Vector2 size, platform::Color fill) {
    platform::Image* edge = UIFactory::CreateImage(parent, name, {}, GlassEdge);
    UIFactory::Rect(edge->GetGameObject()).Place(anchor, position, size);
    // Rim and body both let pointer rays through, so the card itself takes no clicks meant for
    // what lies behind it.
    edge->SetRaycastTarget(false);
    platform::Image* body = UIFactory::CreateImage(&edge->GetGameObject(), "Body", {}, fill);
    // Two units off each side leave the rim visible: a 200 by 60 card has a 196 by 56 body.
    UILayout::Fill(body->GetGameObject(), {2, 2, 2, 2});
    body->SetRaycastTarget(false);
    return &body->GetGameObject();
}

platform::GameObject* HudStyle::DialogCard(platform::GameObject& root, platform::Vector2 size, platform::Vector2 offset,
                                           platform::Image** backdrop) {
    platform::Image* dim = PanelStyle::MakeFill(&root, "Backdrop", PanelStyle::Backdrop);
    if (backdrop) *backdrop = dim;
    // Three shadows, 30, 20 and 10 units larger than the card, are made largest first. Where all
    // three overlap, their 0.10 layers add up to about 0.27, so the shadow is darkest next to the
    // card and softens outwards.
    for (int i = 3; i >= 1; --i) {
        const float spread = 10.0f * static_cast<float>(i);
        platform::Image* shadow = UIFactory::CreateImage(&root, "Shadow" + std::to_string(i), {}, {0, 0, 0, 0.10f});
        UILayout::CentreBox(shadow->GetGameObject(), {size.x + spread, size.y + spread}, {offset.x, offset.y - 8});
    }
    platform::Image* edge = UIFactory::CreateImage(&root, "CardEdge", {}, PanelStyle::SurfaceEdge);
    // Four units over the card's size give a rim of two on each side. Only the edge takes the
    // offset; the card is centred inside it and moves along.
    UILayout::CentreBox(edge->GetGameObject(), {size.x + 4, size.y + 4}, offset);
    platform::Image* card = UIFactory::CreateImage(&edge->GetGameObject(), "Card", {}, PanelStyle::Surface);
    UILayout::CentreBox(card->GetGameObject(), size);
    platform::Image* accent = UIFactory::CreateImage(&card->GetGameObject(), "Accent", {}, PanelStyle::Accent);
    UILayout::TopStrip(accent->GetGameObject(), 6.0f);
    return &card->GetGameObject();
}

platform::Text* HudStyle::Label(platform::GameObject* parent, const std::string& name, float fontSize,
                                platform::Color color, platform::Vector2 anchor, platform::Vector2 position,
                                platform::Vector2 size, platform::TextAnchor alignment) {
    platform::Text* text = PanelStyle::MakeText(parent, name, fontSize, color, alignment);
    UIFactory::Rect(text->GetGameObject()).Place(anchor, position, size);
    text->FitOneLine(PanelStyle::Metrics().minFontSize);
    text->SetRaycastTarget(false);
    return text;
}

}  // namespace game
