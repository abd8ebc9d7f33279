#pragma once

#include <functional>
#include <map>
#include <memory>

#include "GameFlow/ISubPanelHandler.h"
#include "Repository/Stores/CommissionCompletedData.h"

namespace game {

// The sub-panels the main screen opens, by what opens them.
enum class SubPanelKind { Building, StreamingSetting, Story, Achievement, SystemMenu, MentalBreak };

const char* ToString(SubPanelKind kind);

// Where the main screen finds the handler behind each of its buttons. The screens of other areas
// register their factory here; a kind with none is logged and left closed by the caller.
class SubPanelRegistry {
public:
    using Factory = std::function<std::shared_ptr<ISubPanelHandler>()>;
    using CompletionFactory = std::function<std::shared_ptr<ISubPanelHandler>(const CommissionCompletedData&)>;

    static SubPanelRegistry& Instance();
    // Forgets every registration (tests, the return to a fresh process state).
    static void ResetForTesting();

    void Register(SubPanelKind kind, Factory factory) { _factories[kind] = std::move(factory); }
    void Unregister(SubPanelKind kind) { _factories.erase(kind); }
    bool Has(SubPanelKind kind) const { return _factories.contains(kind); }
    // None when nothing is registered or the factory made none.
    std::shared_ptr<ISubPanelHandler> Create(SubPanelKind kind) const;

    void RegisterCommissionComplete(CompletionFactory factory) { _completion = std::move(factory); }
    std::shared_ptr<ISubPanelHandler> CreateCommissionComplete(const CommissionCompletedData& data) const;

private:
    std::map<SubPanelKind, Factory> _factories;
    CompletionFactory _completion;
};

}  // namespace game
