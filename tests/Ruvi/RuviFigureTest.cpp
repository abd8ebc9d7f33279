/*
 * Checks how the state of her view becomes a drawn sprite: the sheet column, cell, layer, size and
 * alpha for a given pose, facing and clock. The pose lookups are called directly with a clock
 * value, so they need no frames. The other tests change the view or the world clock, step the
 * frame loop and then read the figure, which picks the changes up as frames run. The last test
 * goes one stage further, to the camera that tracks the figure.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Repository/Stores/StateStore.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Ruvi/RuviCharacterView.h"
#include "Ruvi/RuviFigure.h"
#include "Ruvi/RuviRenderCamera.h"
#include "Wander/CharacterSheet.h"
#include "support/Game/GameTestFixture.h"

namespace game {
namespace {

class RuviFigureTest : public testing::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        Start(testing::TestMasterData{});
        State().SetIsWorldTimeRunning(true);
        // The sheet is shared between tests, so it is reset before it is fetched and a copy left
        // by an earlier test is not reused.
        CharacterSheet::ResetShared();
        _sheet = CharacterSheet::Shared();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can dereference
        // the sheet without checking it again.
        ASSERT_NE(_sheet, nullptr);
        _figure = platform::GameObject::Create("RuviFigure")->AddComponent<RuviFigure>();
        // The source hands out the address of the fixture's own view, so a test writes to _view
        // and the figure sees the change without being given the view again.
        _figure->SetViewSource([this] { return &_view; });
        _figure->Refresh();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) platform::FrameLoop::Instance().Tick(1.0f / 60.0f);
    }
    platform::SpriteRenderer& Sprite() { return *_figure->Sprite(); }

    std::shared_ptr<const CharacterSheet> _sheet;
    RuviCharacterView _view;
    RuviFigure* _figure = nullptr;
};

// Walking runs at eight columns a second and wraps after four: 0.26 s gives 2.08, so Walk_2, and
// 0.51 s gives 4.08, which wraps to Walk_0. At the desk 0.6 s is on the second column and 1.1 s is
// back on the first.
TEST_F(RuviFigureTest, EachPoseShowsItsSheetColumn) {
    struct Case {
        const char* name;
        const char* animation;  // empty: an equipment pose
        EquipmentCharaAnimation pose;
        // An animation name that replaces the pose's own if the sheet has it. For the TV,
        // Watching02 is used as given, while Dancing is not on the sheet and falls back to
        // Watching01.
        const char* key;
        double clock;
        const char* column;
    };
    const Case cases[] = {
        {"standing", RuviCharacterView::Idle, EquipmentCharaAnimation::None, "", 5.0, "Idle_0"},
        {"first stride", RuviCharacterView::Walk, EquipmentCharaAnimation::None, "", 0.0, "Walk_0"},
        {"third stride", RuviCharacterView::Walk, EquipmentCharaAnimation::None, "", 0.26, "Walk_2"},
        {"strides loop", RuviCharacterView::Walk, EquipmentCharaAnimation::None, "", 0.51, "Walk_0"},
        {"asleep", RuviCharacterView::Sleep, EquipmentCharaAnimation::None, "", 3.0, "Sleep_0"},
        {"at the desk", "", EquipmentCharaAnimation::Desk, "", 0.0, "Working_0"},
        {"desk loop", "", EquipmentCharaAnimation::Desk, "", 0.6, "Working_1"},
        {"desk loop back", "", EquipmentCharaAnimation::Desk, "", 1.1, "Working_0"},
        {"bed as equipment", "", EquipmentCharaAnimation::Bed, "", 0.6, "Sleep_0"},
        {"shelf", "", EquipmentCharaAnimation::Bookshelf, "", 0.6, "Reading_1"},
        {"arcade", "", EquipmentCharaAnimation::ArcadeMachine, "", 0.0, "Gaming01_0"},
        {"the point's own animation", "", EquipmentCharaAnimation::TV, "Watching02", 0.6, "Watching02_1"},
        {"a key the sheet lacks", "", EquipmentCharaAnimation::TV, "Dancing", 0.0, "Watching01_0"},
        {"a cleared pose stands", "", EquipmentCharaAnimation::None, "Working", 0.6, "Idle_0"},
    };
    for (const Case& c : cases) {
        RuviCharacterView view;
        if (*c.animation) {
            view.Play(c.animation);
        } else {
            view.PlayEquipmentAnimation(c.pose);
            // This row still passes the key Working to ColumnFor, and the cleared pose wins over
            // it with Idle_0.
            if (c.pose == EquipmentCharaAnimation::None) view.ClearEquipmentAnimation();
        }
        EXPECT_EQ(RuviFigure::ColumnFor(view, *_sheet, c.clock, c.key), c.column) << c.name;
    }
}

TEST_F(RuviFigureTest, TheSpriteShowsHerCellFacingPositionAndAlpha) {
    _view.SetPosition({2.0f, 1.0f, 0.0f});
    // An alpha above 1 is drawn as 1, which the colour check after the loop expects.
    _view.SetAlpha(1.5f);
    for (UnitDirection facing :
         {UnitDirection::BottomLeft, UnitDirection::BottomRight, UnitDirection::TopLeft, UnitDirection::TopRight}) {
        _view.SetDirection(facing);
        Frames(1);
        // The cell is optional and is dereferenced on the next line, so a missing one has to end
        // the test here.
        ASSERT_TRUE(Sprite().cell.has_value());
        EXPECT_EQ(*Sprite().cell, _sheet->Cell(RuviFigure::CharacterKey, facing, "Idle_0"));
    }
    EXPECT_EQ(Sprite().sprite, CharacterSheet::ImageAddress(RuviFigure::CharacterKey));
    EXPECT_FLOAT_EQ(Sprite().color.a, 1.0f);
    // Her feet on the middle of her cell, the frame lowered by the height of its feet.
    const platform::Vector3 pivot = _figure->GetGameObject().WorldPosition();
    EXPECT_FLOAT_EQ(pivot.x, 2.0f);
    EXPECT_FLOAT_EQ(pivot.y + _sheet->FootOffset(), 1.0f + platform::Tilemap::CellHeight * 0.5f);
    EXPECT_FLOAT_EQ(Sprite().size.y, _sheet->WorldSize().y);

    _view.SetAlpha(0.25f);
    _view.SetInOffice(false);
    _view.SetScale(RuviCharacterManager::c_worldScale);
    Frames(1);
    EXPECT_FLOAT_EQ(Sprite().color.a, 0.25f);
    EXPECT_FLOAT_EQ(Sprite().size.y, _sheet->WorldSize().y * RuviCharacterManager::c_worldScale);

    _view.SetVisible(false);
    Frames(1);
    // Hiding her switches the renderer off instead of fading it.
    EXPECT_FALSE(Sprite().IsActiveAndEnabled());
    _view.SetVisible(true);
    Frames(1);
    EXPECT_TRUE(Sprite().IsActiveAndEnabled());
}

// A plain TEST is enough because the pose depends on nothing but a gesture name and a time. The
// wave and the jump share the Cheer columns, and an empty name gives the seated column.
TEST(RuviStagePoseTest, HerGesturesOnTheStageMoveAndTheRestOfTheStreamSheSits) {
    EXPECT_EQ(RuviFigure::StreamingPoseOf("", 0.0f), "Sit_0");
    EXPECT_EQ(RuviFigure::StreamingPoseOf("sitting_idol", 0.0f), "Sit_0");
    EXPECT_EQ(RuviFigure::StreamingPoseOf("sitting_talk", 0.7f), "Sit_0");
    EXPECT_EQ(RuviFigure::StreamingPoseOf("sitting_wavehand", 0.0f), "Cheer_0");
    EXPECT_EQ(RuviFigure::StreamingPoseOf("sitting_wavehand", 0.25f), "Cheer_1");
    EXPECT_EQ(RuviFigure::StreamingPoseOf("sitting_jump", 0.45f), "Cheer_0");
}

TEST_F(RuviFigureTest, HerStrideAdvancesOnlyWhileWorldTimeRuns) {
    _view.Play(RuviCharacterView::Walk);
    State().SetIsWorldTimeRunning(false);
    Frames(60);
    EXPECT_EQ(_figure->Column(), "Walk_0");
    State().SetIsWorldTimeRunning(true);
    // Eight frames are 8/60 s, and at eight strides a second that is 1.07 strides, so column 1.
    Frames(8);  // one stride at eight strides a second
    EXPECT_EQ(_figure->Column(), "Walk_1");
    // With the eight before, 24 frames make 0.4 s or 3.2 strides, so column 3.
    Frames(16);
    EXPECT_EQ(_figure->Column(), "Walk_3");
}

TEST_F(RuviFigureTest, WithoutAFieldManagerTheOfficeCountsAsShown) {
    _view.SetInOffice(true);
    Frames(1);
    EXPECT_EQ(Sprite().renderLayer, RuviFigure::c_visibleLayer);
    _view.SetInOffice(false);
    Frames(1);
    EXPECT_EQ(Sprite().renderLayer, RuviFigure::c_hiddenLayer);
}

TEST_F(RuviFigureTest, TheRenderCameraFollowsHerAndSeesTheLayerSheIsOn) {
    auto* camera = platform::GameObject::Create("RuviRenderCamera")->AddComponent<RuviRenderCamera>();
    // Adding the component is enough to make it the current camera; destroying its object at the
    // end clears that again.
    EXPECT_EQ(RuviRenderCamera::Current(), camera);
    ASSERT_TRUE(camera->Camera().targetTexture.has_value());
    EXPECT_EQ(camera->RenderTexture(), RuviRenderCamera::TextureAddress);
    EXPECT_FLOAT_EQ(camera->Camera().orthographicSize, 1.0f);

    camera->SetTarget(&_figure->GetGameObject());
    _view.SetPosition({3.0f, -1.0f, 0.0f});
    Frames(1);
    const platform::Vector3 pivot = _figure->GetGameObject().WorldPosition();
    EXPECT_FLOAT_EQ(camera->Camera().position.x, pivot.x);
    EXPECT_FLOAT_EQ(camera->Camera().position.y, pivot.y + 0.5f);

    struct Case {
        bool inOffice;
        bool worldShown;
        int layer;
    };
    // The expected layer is 31 when the two flags agree and 0 when they differ.
    for (const Case& c : {Case{true, true, 31}, Case{false, false, 31}, Case{true, false, 0}, Case{false, true, 0}}) {
        camera->SetRuviFieldLocation(c.inOffice, c.worldShown);
        // The mask holds one bit per layer. The 1 is unsigned because bit 31 is the sign bit of a
        // 32-bit int.
        EXPECT_EQ(camera->Camera().cullingMask, 1u << c.layer) << c.inOffice << c.worldShown;
    }
    // Without a target the camera stays where it is.
    camera->SetTarget(nullptr);
    // The pivot is a copy taken at the earlier position, so a camera that still followed her would
    // show a different x.
    _view.SetPosition({9.0f, 9.0f, 0.0f});
    Frames(1);
    EXPECT_FLOAT_EQ(camera->Camera().position.x, pivot.x);
    platform::GameObject::DestroyImmediate(&camera->GetGameObject());
    EXPECT_EQ(RuviRenderCamera::Current(), nullptr);
}

}  // namespace
}  // namespace game
