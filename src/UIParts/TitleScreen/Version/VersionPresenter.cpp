/*
 * Passes the version from its own model to the view on Awake; a view that is unset or gone is
 * skipped.
 */
#include "UIParts/TitleScreen/Version/VersionPresenter.h"

#include "UIParts/TitleScreen/Version/VersionView.h"

namespace game {

void VersionPresenter::SetVersionView(VersionView* view) { _versionView = view ? view->Ref<VersionView>() : nullptr; }

void VersionPresenter::Awake() {
    if (VersionView* view = _versionView.Get()) view->SetVersionText(_versionModel.GetVersion());
}

}  // namespace game
