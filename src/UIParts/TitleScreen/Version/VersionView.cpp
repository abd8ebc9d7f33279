/*
 * Puts the prefix before the version, so "1.0" reads "ver1.0"; without a text element the call
 * does nothing.
 */
#include "UIParts/TitleScreen/Version/VersionView.h"

#include "Platform/UI/Text.h"

namespace game {

void VersionView::SetVersionTextElement(platform::Text* text) {
    _versionText = text ? text->Ref<platform::Text>() : nullptr;
}

void VersionView::SetVersionText(const std::string& version) {
    if (platform::Text* text = _versionText.Get()) text->SetText(Prefix + version);
}

}  // namespace game
