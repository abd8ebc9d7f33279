#pragma once

#include <memory>
#include <optional>

#include "Platform/Reactive/Subject.h"
#include "UIParts/ProjectInfoPanel/ProjectData.h"

namespace game {

// The commission on show in the info panel and the one question it turns on: may it start now?
class ProjectInfoModel {
public:
    ProjectInfoModel() = default;
    ProjectInfoModel(const ProjectInfoModel&) = delete;
    ProjectInfoModel& operator=(const ProjectInfoModel&) = delete;

    const std::shared_ptr<ProjectData>& CurrentProject() const { return _currentProject; }
    void SetProject(std::shared_ptr<ProjectData> project) { _currentProject = std::move(project); }
    platform::Observable<std::shared_ptr<ProjectData>> OnProjectStarted() const { return _onProjectStarted.AsObservable(); }

    bool CanStart() const;
    // On the record's snapshot; the mental cost is paid day by day and never blocks.
    bool AreAllCostsSatisfied() const;
    // Against the items owned now.
    bool AreCommissionCostsSatisfied() const;
    bool IsAnotherCommissionRunning() const;
    bool IsRuviAvailableForCommission() const;
    bool IsRuviResting() const;
    bool IsRuviMovingToCommission() const;
    bool IsRuviReturningToOffice() const;
    bool CanCancel() const { return _currentProject && _currentProject->Status == ProjectStatus::InProgress; }

    bool StartProject();
    void Reset() { _currentProject.reset(); }

private:
    std::shared_ptr<ProjectData> _currentProject;
    platform::Subject<std::shared_ptr<ProjectData>> _onProjectStarted;
};

}  // namespace game
