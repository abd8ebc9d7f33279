/*
 * Runs the field switch between town and office against a fade that the test holds open, so each
 * stage can be looked at while it lasts. A switch fades out, changes the shown field, then fades
 * in; the tests end or cancel one of those fades and advance frames to let the coroutine go on.
 * The fixture lends its fade to the field manager after the world is built and takes it back
 * before teardown. The last test checks which render layers the two fields occupy.
 */
#include "World/WorldTestSupport.h"

#include <set>

#include "Platform/Async/CompletionSource.h"
#include "support/Game/PanelTestSupport.h"

using namespace game;
using namespace game::testing;

namespace {

// A frame whose fades end only when the test says so.
class HeldFade final : public IFieldFadeView {
public:
    platform::Task<> FadeOutAsync(float, platform::CancellationToken ct) override {
        ++fadeOuts;
        co_await Hold(ct);
    }
    platform::Task<> FadeInAsync(float, platform::CancellationToken ct) override {
        ++fadeIns;
        co_await Hold(ct);
    }
    void Release() {
        if (_pending) _pending->TrySetResult(true);
    }

    int fadeOuts = 0;
    int fadeIns = 0;

private:
    // Each fade gets a completion source of its own in _pending, so Release ends just the latest
    // one. The local copy keeps the source alive while this coroutine waits, even if another fade
    // replaces the member.
    platform::Task<> Hold(platform::CancellationToken ct) {
        _pending = std::make_shared<platform::CompletionSource<bool>>();
        auto pending = _pending;
        co_await pending->Task(ct);
    }
    std::shared_ptr<platform::CompletionSource<bool>> _pending;
};

class FieldSwitchTest : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Build();
        Fields().SetBaseFrameView(&_fade);
    }
    void TearDown() override {
        // The manager points at a member of this fixture, so the pointer is cleared before that
        // member goes away.
        if (FieldManager* fields = FieldManager::ExistingInstance()) fields->SetBaseFrameView(nullptr);
        WorldFixture::TearDown();
    }
    HeldFade _fade;
};

TEST_F(FieldSwitchTest, ASwitchIsRefusedWhileOneRunsAndInTheBuildModes) {
    auto first = game::testing::Start(Fields().SwitchFieldAsync(CameraViewType::Office, {}));
    Frames(1);
    EXPECT_TRUE(Fields().IsSwitching());
    // Office is asked for while World is still shown, so the refusal comes from the running switch
    // and not from the target being shown already.
    auto second = game::testing::Start(Fields().SwitchFieldAsync(CameraViewType::Office, {}));
    Frames(1);
    EXPECT_TRUE(second.Done());
    EXPECT_EQ(_fade.fadeOuts, 1);
    _fade.Release();
    Frames(1);
    // The frame in between lets the fade-in start and put its own source in _pending; without it
    // this call would complete the fade-out's source a second time and the fade-in would stay
    // held.
    _fade.Release();
    Frames(1);
    EXPECT_TRUE(first.Done());
    EXPECT_FALSE(Fields().IsSwitching());
    EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office);
    EXPECT_EQ(System().CurrentFieldType(), CameraViewType::Office);

    struct Case {
        BuildingMode mode;
        bool switches;
    };
    for (Case c : {Case{BuildingMode::Build, false}, Case{BuildingMode::Removal, false}, Case{BuildingMode::View, true}}) {
        Fields().SwitchFieldImmediate(CameraViewType::Office);
        State().SetBuildingMode(c.mode);
        // With no frame view there is no held fade, so Run can finish without a Release.
        Fields().SetBaseFrameView(nullptr);
        Run(Fields().SwitchFieldAsync(CameraViewType::World, {}));
        EXPECT_EQ(Fields().CurrentFieldType().Value() == CameraViewType::World, c.switches) << static_cast<int>(c.mode);
    }
}

TEST_F(FieldSwitchTest, ASwitchToTheShownFieldDoesNotFade) {
    Run(Fields().SwitchFieldAsync(CameraViewType::World, {}));
    EXPECT_EQ(_fade.fadeOuts, 0);
}

TEST_F(FieldSwitchTest, CancellingDuringTheFadeInKeepsTheNewFieldAndUncoversIt) {
    platform::CancellationTokenSource cancel;
    bool fadedOutStep = false;
    auto running = game::testing::Start(Fields().SwitchFieldAsync(CameraViewType::Office, cancel.Token(), [&] { fadedOutStep = true; }));
    Frames(1);
    _fade.Release();  // fade-out done: now fading in
    Frames(1);
    EXPECT_TRUE(fadedOutStep);
    cancel.Cancel();
    Frames(2);
    // Nothing releases the second fade-in, so the switch has to finish without it being completed.
    EXPECT_TRUE(running.Done());
    EXPECT_FALSE(Fields().IsSwitching());
    EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::Office);
    EXPECT_EQ(System().CurrentFieldType(), CameraViewType::Office);
    EXPECT_EQ(_fade.fadeIns, 2);  // the cancelled one and the one that uncovers the screen
}

TEST_F(FieldSwitchTest, CancellingDuringTheFadeOutKeepsTheOldField) {
    platform::CancellationTokenSource cancel;
    auto running = game::testing::Start(Fields().SwitchFieldAsync(CameraViewType::Office, cancel.Token()));
    Frames(1);
    cancel.Cancel();
    Frames(2);
    EXPECT_TRUE(running.Done());
    EXPECT_FALSE(Fields().IsSwitching());
    EXPECT_EQ(Fields().CurrentFieldType().Value(), CameraViewType::World);
    EXPECT_EQ(_fade.fadeIns, 0);
}

TEST_F(FieldSwitchTest, TheHiddenFieldMovesToALayerTheMainCameraLeavesOut) {
    auto layersOf = [](ITilemapManager& manager) {
        std::set<int> layers;
        for (platform::Tilemap* map : manager.Tilemaps()) layers.insert(map->renderLayer);
        return layers;
    };
    EXPECT_EQ(layersOf(Town()), (std::set<int>{0}));
    EXPECT_EQ(layersOf(Office()), (std::set<int>{31}));
    EXPECT_FALSE(_world->MainCamera().SeesLayer(31));
    EXPECT_TRUE(_world->MainCamera().SeesLayer(0));
    // A highlighted town tile is set up first, so the count of 0 below comes from the switch
    // clearing it.
    Town().GetTileCursorTilemapView().HighlightCursorTile({1, 1, 0}, false);
    Fields().SwitchFieldImmediate(CameraViewType::Office);
    EXPECT_EQ(layersOf(Town()), (std::set<int>{31}));
    EXPECT_EQ(layersOf(Office()), (std::set<int>{0}));
    EXPECT_EQ(Town().GetTileCursorTilemapView().Tilemap().TileCount(), 0u);  // both cursors cleared
    EXPECT_EQ(Fields().CurrentTilemapManager(), static_cast<ITilemapManager*>(&Office()));
}

}  // namespace
