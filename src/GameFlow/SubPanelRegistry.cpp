/*
 * Keeps one table for the process from sub-panel kind to handler factory and makes a handler on
 * request. Instance builds the registry on first use; ResetForTesting drops it, so the next call
 * starts with an empty one and references taken earlier must not be used again.
 */
#include "GameFlow/SubPanelRegistry.h"

namespace game {

namespace {
std::unique_ptr<SubPanelRegistry>& Slot() {
    static std::unique_ptr<SubPanelRegistry> registry;
    return registry;
}
}  // namespace

const char* ToString(SubPanelKind kind) {
    switch (kind) {
        case SubPanelKind::Building:
            return "Building";
        case SubPanelKind::StreamingSetting:
            return "StreamingSetting";
        case SubPanelKind::Story:
            return "Story";
        case SubPanelKind::Achievement:
            return "Achievement";
        case SubPanelKind::SystemMenu:
            return "SystemMenu";
        case SubPanelKind::MentalBreak:
            return "MentalBreak";
    }
    return "Unknown";
}

SubPanelRegistry& SubPanelRegistry::Instance() {
    if (!Slot()) Slot() = std::make_unique<SubPanelRegistry>();
    return *Slot();
}

void SubPanelRegistry::ResetForTesting() { Slot().reset(); }

std::shared_ptr<ISubPanelHandler> SubPanelRegistry::Create(SubPanelKind kind) const {
    auto it = _factories.find(kind);
    // A kind can be registered with an empty std::function, and calling that would throw, so it
    // counts as not registered.
    if (it == _factories.end() || !it->second) return nullptr;
    return it->second();
}

std::shared_ptr<ISubPanelHandler> SubPanelRegistry::CreateCommissionComplete(const CommissionCompletedData& data) const {
    return _completion ? _completion(data) : nullptr;
}

}  // namespace game
