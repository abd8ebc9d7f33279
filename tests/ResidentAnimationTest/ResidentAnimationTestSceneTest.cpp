/*
 * Exercises the resident animation viewer as a user would: each test opens the scene, presses its
 * buttons or sends keys, lets frames pass, and then reads the animator of the spawned figure. A
 * choice made in the panel leads to a spawn that needs frames to finish, so the figure is looked
 * at only after those frames have run. Facing and playback speed go from the panel to that same
 * figure, where they show up as the animator's Direction value and its speed. The last test
 * renders the scene to image files and compares their pixels.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform/App/CommandLine.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Input/InputSystem.h"
#include "Platform/Input/Keyboard.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Repository/Enums/EnumUtility.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelModel.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelView.h"
#include "ResidentAnimationTest/ResidentAnimationTestSceneEntryPoint.h"
#include "ResidentAnimationTest/ResidentNameButtonView.h"
#include "Wander/ResidentAnimator.h"
#include "Wander/WanderResidentView.h"
#include "support/Game/GameTestFixture.h"

using namespace game;

namespace {

class ResidentAnimationTestSceneTest : public game::testing::GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // Open has to follow the base SetUp, and the view is reached through the entry point it
        // returns.
        _entry = ResidentAnimationTestSceneEntryPoint::Open();
        _view = _entry->_animationTestPanelView;
    }
    // Clicks the row whose name matches exactly. An unknown name clicks nothing and reports
    // nothing, so a misspelling shows up only later, as a missing figure. The spawn is not
    // finished on return, so callers run frames before using Figure().
    void Choose(const std::string& resident) {
        for (ResidentNameButtonView* row : _view->ResidentRows())
            if (row->Name() == resident) row->_button->OnClick().Invoke();
    }
    void Play(const std::string& trigger) {
        for (ResidentNameButtonView* row : _view->AnimationRows())
            if (row->Name() == trigger) row->_button->OnClick().Invoke();
    }
    // Null until a spawn has finished, so tests assert on it first. Fetch it again after choosing
    // another resident, because it belongs to the object spawned at that moment.
    ResidentAnimator* Figure() {
        platform::GameObject* spawned = _view->SpawnedResident();
        return spawned ? &spawned->GetComponent<WanderResidentView>()->Animator() : nullptr;
    }
    // Any tint other than white counts as selected, so the tests do not depend on the exact
    // highlight colour.
    static bool IsSelected(platform::Image* image) { return image->GetColor() != platform::Color::White(); }

    // Plain pointers into the opened scene, set anew by SetUp for each test and not freed here.
    ResidentAnimationTestSceneEntryPoint* _entry = nullptr;
    ResidentAnimationTestPanelView* _view = nullptr;
};

TEST_F(ResidentAnimationTestSceneTest, StartsWithEveryResidentListedAndNoFigure) {
    const auto& rows = _view->ResidentRows();
    // The count and the two end names pin both the size and the order of the list, so adding a
    // resident means updating them.
    ASSERT_EQ(rows.size(), 29u);
    EXPECT_EQ(rows.front()->Name(), "Resident_Emigrant");
    EXPECT_EQ(rows.back()->Name(), "Resident_Solvane_Guest5");
    EXPECT_EQ(_view->SpawnedResident(), nullptr);
    EXPECT_TRUE(_view->AnimationRows().empty());
    EXPECT_TRUE(IsSelected(_view->DirectionButtonImage(UnitDirection::BottomLeft)));
    EXPECT_FALSE(IsSelected(_view->DirectionButtonImage(UnitDirection::TopRight)));
    // The viewer is opened from its own flag, which the help text names.
    EXPECT_TRUE(platform::CommandLine::Parse({"--resident-animation-test"}).options->residentAnimationTest);
    EXPECT_NE(platform::CommandLine::Usage("ruvi").find("--resident-animation-test"), std::string::npos);
}

TEST_F(ResidentAnimationTestSceneTest, AChosenResidentIdlesInTheCurrentFacingAndPlaysItsTriggers) {
    Choose("Resident_Engineer");
    Frames(2);
    ResidentAnimator* figure = Figure();
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->CurrentState(), "Idle");
    // Direction is a blend value: 0.3 is bottom left, 0.6 top left and 1.0 top right. Bottom left
    // is what a figure gets when no facing button was pressed before.
    EXPECT_FLOAT_EQ(figure->GetFloat("Direction"), 0.3f);  // bottom left
    ASSERT_FALSE(_view->AnimationRows().empty());
    EXPECT_EQ(_view->AnimationRows().front()->Name(), "Idle");
    // Facings: the pressed button is coloured; top left and top right blend as everywhere else.
    _view->DirectionButton(UnitDirection::TopLeft)->OnClick().Invoke();
    EXPECT_FLOAT_EQ(figure->GetFloat("Direction"), 0.6f);
    EXPECT_TRUE(IsSelected(_view->DirectionButtonImage(UnitDirection::TopLeft)));
    EXPECT_FALSE(IsSelected(_view->DirectionButtonImage(UnitDirection::BottomLeft)));
    // The facing is set before the trigger so that the check below shows Walk keeping 1.0 rather
    // than going back to the starting 0.3.
    _view->DirectionButton(UnitDirection::TopRight)->OnClick().Invoke();
    Play("Walk");
    EXPECT_EQ(figure->CurrentState(), "Walk");
    EXPECT_FLOAT_EQ(figure->GetFloat("Direction"), 1.0f);
    // Choosing the same resident again spawns nothing new.
    platform::GameObject* first = _view->SpawnedResident();
    Choose("Resident_Engineer");
    Frames(2);
    // Comparing addresses shows that the old object was kept, not replaced by an equal one.
    EXPECT_EQ(_view->SpawnedResident(), first);
}

TEST_F(ResidentAnimationTestSceneTest, ANewerChoiceCancelsASpawnStillUnderWay) {
    Choose("Resident_Engineer");
    Choose("Resident_Craftsman");  // before the first has loaded
    Frames(3);
    int figures = 0;
    // The view exposes just one figure, so a leftover from the first choice would go unnoticed
    // there. Counting through the whole scene finds it; objects already marked for destruction are
    // left out.
    platform::SceneManager::Instance().ForEachObject([&figures](platform::GameObject& object) {
        if (!object.IsPendingDestroy() && object.GetComponent<WanderResidentView>()) ++figures;
        return true;
    });
    EXPECT_EQ(figures, 1);
    ASSERT_TRUE(_view->SpawnedResident());
    EXPECT_EQ(_view->SpawnedResident()->GetComponent<WanderResidentView>()->Key, ResidentKey::Resident_Craftsman);
}

TEST_F(ResidentAnimationTestSceneTest, SpeedIsTakenOnlyFromNumbersAndKeptForTheNextFigure) {
    _view->OnSpeedTextChanged("0.5");  // before any figure
    _view->DirectionButton(UnitDirection::TopRight)->OnClick().Invoke();  // no figure: ignored
    Choose("Resident_Emigrant");
    Frames(2);
    ASSERT_TRUE(Figure());
    EXPECT_FLOAT_EQ(Figure()->Speed(), 0.5f);
    EXPECT_EQ(_view->SpeedText(), "0.5");
    // The top right press came before there was a figure, so the value is still 0.3 and not 1.0.
    // Speed behaves differently: the text entered early is applied once the figure exists.
    EXPECT_FLOAT_EQ(Figure()->GetFloat("Direction"), 0.3f);
    // Text that is not a number leaves the last good speed, 0.5, in force.
    _view->OnSpeedTextChanged("fast");
    EXPECT_FLOAT_EQ(Figure()->Speed(), 0.5f);
    _view->OnSpeedTextChanged("2");
    EXPECT_FLOAT_EQ(Figure()->Speed(), 2.0f);
}

TEST_F(ResidentAnimationTestSceneTest, TheKeyboardChoosesAResidentAndPlaysATriggerWithoutThePointer) {
    platform::Keyboard& keyboard = platform::InputSystem::Instance().AddDevice<platform::Keyboard>();
    // Press and release are queued a frame apart so that they arrive as two separate changes. The
    // eight frames after the release let the result settle before the next tap.
    const auto tap = [&](const char* key) {
        keyboard.QueueKey(key, true);
        Frames(1);
        keyboard.QueueKey(key, false);
        Frames(8);
    };
    Frames(2);
    ASSERT_TRUE(platform::EventSystem::Current());
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject(),
              &_view->ResidentRows().front()->GetGameObject())
        << "the first resident is selected, so keys have somewhere to start";
    // Down moves the selection from row 0 to row 1, and "f" acts as Submit there.
    tap("downArrow");
    tap("f");
    Frames(2);
    ASSERT_TRUE(Figure()) << "Submit on the second row spawns its resident";
    EXPECT_EQ(EnumUtility::ToString(_view->SpawnedResident()->GetComponent<WanderResidentView>()->Key),
              _view->ResidentRows()[1]->Name());
    // Across to the trigger beside it, down one, and play that.
    tap("rightArrow");
    // The path needs three rows: right goes from resident row 1 to trigger row 1, and down then
    // goes to trigger row 2.
    ASSERT_GE(_view->AnimationRows().size(), 3u);
    EXPECT_EQ(platform::EventSystem::Current()->CurrentSelectedGameObject(),
              &_view->AnimationRows()[1]->GetGameObject());
    tap("downArrow");
    tap("f");
    EXPECT_EQ(Figure()->CurrentState(), _view->AnimationRows()[2]->Name());
}

TEST_F(ResidentAnimationTestSceneTest, ScreenshotAFigureInEachFacing) {
    auto renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
    ASSERT_TRUE(renderer);
    Choose("Resident_FortuneTeller");
    Frames(2);
    ASSERT_TRUE(Figure());
    const std::filesystem::path folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "wander";
    std::filesystem::create_directories(folder);
    std::vector<platform::ImagePixels> shots;
    // A new figure faces bottom left, so starting elsewhere and ending there makes each press a
    // real change of facing.
    for (UnitDirection facing : {UnitDirection::BottomRight, UnitDirection::TopLeft, UnitDirection::TopRight, UnitDirection::BottomLeft}) {
        _view->DirectionButton(facing)->OnClick().Invoke();
        Frames(1);
        renderer->BeginFrame({0.06f, 0.06f, 0.1f, 1.0f});
        ResidentAnimationTestSceneEntryPoint::Draw(*renderer);
        renderer->EndFrame();
        const std::string path = (folder / ("AnimationTest_" + std::to_string(static_cast<int>(facing)) + ".png")).string();
        ASSERT_TRUE(renderer->SaveScreenshot(path));
        // A file that cannot be loaded becomes an empty picture. It then has no pixels to differ
        // in, so the comparison below fails instead of passing unnoticed.
        shots.push_back(platform::ImageFile::Load(path).value_or(platform::ImagePixels{}));
    }
    // Each facing draws its own frame of the sheet.
    auto differ = [](const platform::ImagePixels& a, const platform::ImagePixels& b) {
        int n = 0;
        // Looks at the first of each pixel's four bytes, so n counts pixels rather than bytes. The
        // bounds stop at the shorter buffer.
        for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) n += a.rgba[i] != b.rgba[i];
        return n;
    };
    // Only neighbours in the list are compared, which gives three pairs for four pictures. More
    // than 500 pixels must change, so a few stray ones are not enough.
    for (std::size_t i = 1; i < shots.size(); ++i) EXPECT_GT(differ(shots[i - 1], shots[i]), 500) << i;
}

}  // namespace
