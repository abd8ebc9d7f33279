#pragma once

#include <string>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/ReactiveProperty.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

class ObjectiveView;
class UnlockManager;

// The objective line's text: what to do next to open the next episode of the story.
class ObjectiveModel {
public:
    ObjectiveModel();
    ~ObjectiveModel() { Dispose(); }
    ObjectiveModel(const ObjectiveModel&) = delete;
    ObjectiveModel& operator=(const ObjectiveModel&) = delete;

    platform::ReadOnlyReactiveProperty<std::string> DisplayText() const { return _displayText; }
    void UpdateDisplayText();
    static std::string GetDisplayText(const UnlockManager& unlock, StoryEpisodeKey key);
    static std::string GetCondition2GoalText(StoryUnlockCondition2Type type, const std::string& param);
    // An equipment's shown name for its building's member name; any other text as it stands.
    static std::string GetEquipmentDisplayName(const std::string& buildingNameKey);
    // "Bed" and "Desk" name a whole kind of equipment; anything else one equipment.
    static std::string GetEquipmentOrCategoryDisplayName(const std::string& param);
    void Dispose() { _disposables.Dispose(); }

private:
    platform::ReactiveProperty<std::string> _displayText{std::string()};
    platform::CompositeDisposable _disposables;
};

// Binds the objective line of the frame to its model; one per main-state entry.
class ObjectiveHandler {
public:
    ObjectiveHandler() = default;
    ~ObjectiveHandler() { Dispose(); }
    ObjectiveHandler(const ObjectiveHandler&) = delete;
    ObjectiveHandler& operator=(const ObjectiveHandler&) = delete;

    void Initialize(ObjectiveView* view);
    void BindModelToView();
    void Dispose();
    const ObjectiveModel* Model() const { return _model.get(); }

private:
    std::unique_ptr<ObjectiveModel> _model;
    platform::WeakRef<ObjectiveView> _view;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
