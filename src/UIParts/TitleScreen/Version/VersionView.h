#pragma once

#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Text;
}

namespace game {

// The version label: "ver" and the version, with no blank between them.
class VersionView : public platform::Component {
public:
    static constexpr const char* Prefix = "ver";

    void SetVersionTextElement(platform::Text* text);
    void SetVersionText(const std::string& version);

private:
    platform::WeakRef<platform::Text> _versionText;
};

}  // namespace game
