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
    for (std::size_t i = 0; i < slots.size(); ++i) {
        platform::Image* slot = slots[i].Get();
        if (!slot) continue;
        std::string sprite = ready && i < actionTypes.size() ? service->GetSprite(actionTypes[i], deviceType) : std::string();
        if (sprite.empty()) {
            Show(*slot, false);
            continue;
        }
        slot->SetSprite(std::move(sprite));
        Show(*slot, true);
    }
}

void InputGlyphSlots::HideAll(const std::vector<platform::WeakRef<platform::Image>>& slots) {
    for (const auto& ref : slots) {
        if (platform::Image* slot = ref.Get()) Show(*slot, false);
    }
}

}  // namespace game
