/*
 * Writes a text and an icon into UI parts that it refers to weakly. SetParts must come first;
 * without a part, or once it is destroyed, its setter does nothing.
 */
#include "UIParts/StreamingCompletePanel/CommentItemView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"

namespace game {

void CommentItemView::SetParts(platform::Image* icon, platform::Text* comment) {
    _iconImage = icon ? icon->Ref<platform::Image>() : platform::WeakRef<platform::Image>();
    _commentText = comment ? comment->Ref<platform::Text>() : platform::WeakRef<platform::Text>();
}

void CommentItemView::SetComment(const std::optional<std::string>& text) {
    // No text clears the label, so a reused row never shows its old comment.
    if (platform::Text* t = _commentText.Get()) t->SetText(text.value_or(std::string()));
}

void CommentItemView::SetIcon(const std::string& sprite) {
    if (platform::Image* image = _iconImage.Get()) image->SetSprite(sprite);
}

void CommentItemView::SetActive(bool active) { GetGameObject().SetActive(active); }

}  // namespace game
