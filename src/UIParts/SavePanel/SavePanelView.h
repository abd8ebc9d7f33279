#pragma once

#include "UIParts/LoadPanel/LoadPanelView.h"

namespace game {

// The save screen: the load screen's page of five slots without the automatic slot, where every
// slot can be chosen, empty or not.
class SavePanelView : public LoadPanelView {
public:
    SavePanelView() { SetEmptySlotsChoosable(true); }
};

}  // namespace game
