#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/TitleScreen/Version/VersionModel.h"

namespace game {

class VersionView;

// Writes the application's version into its label once, when it first becomes active (its view is set before that).
class VersionPresenter : public platform::Component {
public:
    void SetVersionView(VersionView* view);

protected:
    void Awake() override;

private:
    platform::WeakRef<VersionView> _versionView;
    VersionModel _versionModel;
};

}  // namespace game
