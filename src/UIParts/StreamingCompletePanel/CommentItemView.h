#pragma once

#include <optional>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One comment line of the result panel: a fan's icon and what the fan says.
class CommentItemView : public platform::Component {
public:
    void SetParts(platform::Image* icon, platform::Text* comment);
    void SetComment(const std::optional<std::string>& text);
    void SetIcon(const std::string& sprite);
    void SetActive(bool active);
    platform::Text* CommentText() const { return _commentText.Get(); }
    platform::Image* IconImage() const { return _iconImage.Get(); }

private:
    platform::WeakRef<platform::Image> _iconImage;
    platform::WeakRef<platform::Text> _commentText;
};

}  // namespace game
