/*
 * Fills a row of image slots in two passes: the actions are first flattened into one list of
 * sprite names, then slot i takes name i. Slots past the end of the list, or facing an empty name,
 * are hidden.
 */
#include "UIParts/InputGlyph/InputGlyphSlots.h"

#include "GameInputs/InputGlyphService.h"
#include "Platform/Scene/GameObject.h"

namespace game {

namespace {
void Show(platform::Image& slot, bool visible) {
    platform::GameObject& object = slot.GetGameObject();
    if (object.ActiveSelf() != visible) object.SetActive(visible);
}
}  // namespace

void InputGlyphSlots::Refresh(const std::vector<platform::WeakRef<platform::Image>>& slots,
                              const std::vector<std::string>& actionTypes, InputDeviceType deviceType) {
    const InputGlyphService* service = InputGlyphService::Instance();
    const bool ready = service && service->IsInitialized();
    // Each action takes the next slot, or as many as it has icons (four keys rebound apart).
    std::vector<std::string> sprites;
    for (const std::string& action : actionTypes) {
        std::vector<std::string> icons = ready ? service->GetSprites(action, deviceType) : std::vector<std::string>{};
        // An action without icons still takes one slot, through an empty name, so the actions
        // after it keep their places. Without a ready service every action goes this way and all
        // slots end up hidden.
        if (icons.empty()) icons.emplace_back();
        for (std::string& icon : icons) sprites.push_back(std::move(icon));
    }
    for (std::size_t i = 0; i < slots.size(); ++i) {
        platform::Image* slot = slots[i].Get();
        // A destroyed image still uses up its index; the later slots do not shift.
        if (!slot) continue;
        if (i >= sprites.size() || sprites[i].empty()) {
            Show(*slot, false);
            continue;
        }
        slot->SetSprite(std::move(sprites[i]));
        Show(*slot, true);
    }
}

void InputGlyphSlots::HideAll(const std::vector<platform::WeakRef<platform::Image>>& slots) {
    for (const auto& ref : slots) {
        if (platform::Image* slot = ref.Get()) Show(*slot, false);
    }
}

}  // namespace game
