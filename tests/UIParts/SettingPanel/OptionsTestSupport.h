#pragma once

#include "Platform/Screen/Screen.h"
#include "Platform/Storage/DataFolder.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StateStore.h"
#include "UIParts/LoadPanel/LoadPanelTestSupport.h"

namespace game::testing {

// The option screens over real save files in the test's own folder, which is also the data
// folder, so a start-up reads what the screens wrote. The game store holds the test's stores.
class OptionsFixture : public LoadPanelFixture {
protected:
    void SetUp() override {
        LoadPanelFixture::SetUp();
        platform::DataFolder::SetRoot(files->Root());
        platform::Screen::Instance().Reset();
        GameStore::Instance()->SetStoresForTesting(statics, store, std::make_shared<StateStore>());
    }
    void TearDown() override {
        if (GameStore* game = GameStore::ExistingInstance()) game->SetStoresForTesting(nullptr, nullptr, nullptr);
        platform::Screen::Instance().Reset();
        LoadPanelFixture::TearDown();
    }
    // Waits until the panel of that name is shown and its fade-in is over.
    template <typename View>
    View* WaitForPanel(std::string_view name) {
        auto shown = [&] {
            auto* view = manager->GetPanel<View>(name);
            return view && view->Group() && view->Group()->Alpha() >= 1.0f;
        };
        FramesUntil(shown, 180);
        Frames(2);
        return manager->GetPanel<View>(name);
    }
    void WaitFor(const Running<bool>& running, int frames = 240) {
        FramesUntil([&] { return running.Done(); }, frames);
    }
};

}  // namespace game::testing
