#include "Ruvi/RuviAutoModeManager.h"

namespace game {

namespace {
std::unique_ptr<RuviAutoModeManager>& Slot() {
    static std::unique_ptr<RuviAutoModeManager> instance;
    return instance;
}
}  // namespace

RuviAutoModeManager& RuviAutoModeManager::Instance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<RuviAutoModeManager>();
    return *slot;
}

RuviAutoModeManager* RuviAutoModeManager::ExistingInstance() { return Slot().get(); }

void RuviAutoModeManager::Reset() {
    if (auto& slot = Slot()) slot->StopAutoMode();
    Slot().reset();
}

void RuviAutoModeManager::StartAutoMode(std::unique_ptr<platform::CancellationTokenSource> activity) {
    StopAutoMode();
    _activity = std::move(activity);
    _isAutoMode.SetValue(true);
}

void RuviAutoModeManager::StopAutoMode() {
    if (!_isAutoMode.Value()) return;
    _isAutoMode.SetValue(false);
    if (auto activity = std::move(_activity)) activity->Cancel();
}

}  // namespace game
