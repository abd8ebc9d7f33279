/*
 * Plays whole streams in a small town with a live venue and checks where her figure stands, how
 * visible it is and where the camera ends up. The fixture builds the world, registers the
 * streaming handler and installs the stage's hooks, so a test only starts a stream and steps
 * frames until a condition holds. The stream runs as a forgotten task that raises a flag, because
 * the test itself has to step the frames the stream waits for. Waits carry a frame limit, and the
 * timings count 60 frames to the second.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/StateHandlers/StreamingStateHandler.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/World/SpriteRenderer.h"
#include "Platform/World/Tilemap.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Ruvi/RuviFigure.h"
#include "Streaming/LiveVenueStage.h"
#include "Streaming/LiveVenueStageEffect.h"
#include "Streaming/StreamingStageHooks.h"
#include "UIParts/MainMenuPanel/MainScreenTestSupport.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"
#include "Wander/CharacterSheet.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"
#include "Camera/CameraZoomerModel.h"
#include "UIParts/BaseFrame/BaseFrameView.h"
#include "World/WorldTestSupport.h"

namespace game::testing {
namespace {

// The small town with a live venue, her walk and her figure on the maps, and the real stream
// entered from the main screen: the stage's staging takes her own figure onto the venue's stage.
class StreamStageFigureTest : public MainScreenFixture {
protected:
    void SetUp() override {
        // Assigning through the base reference replaces only the TestMasterData part of data;
        // anything a derived type adds keeps its value. The data is complete before
        // MainScreenFixture::SetUp() runs below.
        static_cast<TestMasterData&>(data) = SmallTown{};
        data.Buildings.push_back(BuildingRow(BuildingName::Building_LiveVenue, ""));
        // The venue lies on cell (4, 0, 0). The first test works out her seat from the same cell,
        // so the two have to move together.
        for (CellInfoData& cell : data.WorldCells)
            if (cell.Position == platform::Vector3Int{4, 0, 0})
                cell.BuildingInfoData = {BuildingName::Building_LiveVenue, Orientation::BL};
        MainScreenFixture::SetUp();
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        // Her manager and her figure join the world before InitializeAsync, so they are already
        // there when it initialises.
        RuviCharacterManager::AddToWorld(*world);
        RuviFigure::AddToWorld(*world);
        Await(world->InitializeAsync());
        GameFlowManager::Instance().RegisterHandler(std::make_shared<StreamingStateHandler>());
        StreamingStageHooks& hooks = StreamingStageHooks::Current();
        LiveVenueStage::InstallHooks(hooks);
        // Set after InstallHooks, so this hook is the one that stays whatever the stage installs.
        // It counts the call and finishes at once, which lets the stream go on to the main screen
        // without a result to click away.
        hooks.ShowResultAsync = [this](std::shared_ptr<StreamingFinalResult>, platform::CancellationToken) -> platform::Task<> {
            ++results;
            co_return;
        };
    }
    void TearDown() override {
        // world is still null if the set-up stopped before creating it. It is cleaned up first,
        // while what the base fixture provides is still there.
        if (world) world->Cleanup();
        MainScreenFixture::TearDown();
    }

    // The stream the set-up's Start hands to the flow, from the main screen.
    void StartStream(bool enter = true) {
        // A test that has already entered and moved something on the main screen passes false.
        if (enter) Enter();
        // A failed assertion leaves only this helper, not the test. streamed then stays false and
        // the caller's next wait runs into its limit.
        ASSERT_EQ(GameFlowManager::Instance().CurrentState(), GameState::Main);
        auto settings = std::make_shared<StreamingSettingData>();
        settings->Title = "On the stage";
        settings->Style = StreamingStyle::Talk;
        settings->Category = StreamingCategory::Talk01;
        // The settings and the flag are parameters, not captures: a coroutine keeps its parameters
        // in its own frame, while captures live in the lambda object, which is gone after this
        // statement. The flag is a reference to the fixture's member.
        platform::Forget([](std::shared_ptr<StreamingSettingData> s, bool& flag) -> platform::Task<> {
            co_await GameFlowManager::Instance().GoToStreamingAsync(std::move(s), platform::CancellationToken{});
            flag = true;
        }(settings, streamed));
    }
    // Both halves are needed. The state is already Main before the stream gets going, so only the
    // flag tells "back again" from "not yet left".
    bool BackOnTheMainScreen() const { return streamed && GameFlowManager::Instance().CurrentState() == GameState::Main; }

    // Every drawn sprite of her sheet in the scene: one figure of her, whatever she does.
    static int FiguresOfHer() {
        const std::string image = CharacterSheet::ImageAddress(RuviFigure::CharacterKey);
        int count = 0;
        // A std::function, so that the lambda can call itself for the children.
        std::function<void(platform::GameObject&)> walk = [&](platform::GameObject& object) {
            // An inactive object ends the walk for its whole branch.
            if (!object.ActiveInHierarchy()) return;
            // Alpha is not looked at, so a figure faded to 0 still counts as one. A second figure
            // is therefore noticed even while it is unseen.
            if (auto* sprite = object.GetComponent<platform::SpriteRenderer>(); sprite && sprite->IsActiveAndEnabled() &&
                                                                              sprite->sprite == image)
                ++count;
            for (std::size_t i = 0; i < object.ChildCount(); ++i)
                if (platform::GameObject* child = object.Child(i)) walk(*child);
        };
        for (platform::GameObject* root : platform::SceneManager::Instance().RootObjects())
            if (root) walk(*root);
        return count;
    }

    WorldController* world = nullptr;
    // Raised by the forgotten task once GoToStreamingAsync has returned; a test that streams twice
    // has to lower it in between.
    bool streamed = false;
    // How often the stream asked for its result to be shown.
    int results = 0;
};

// Follows one stream in order, with her alpha as the clock: 0 while the effect plays, rising to 1,
// then the wave, the farewell and the office again.
TEST_F(StreamStageFigureTest, HerOwnFigureTakesTheStageThroughTheSummonAndGoesBackToHerDeskAfter) {
    RuviCharacterManager* her = RuviCharacterManager::InWorld();
    RuviFigure* figure = RuviFigure::InWorld();
    ASSERT_TRUE(her && figure);
    ASSERT_TRUE(her->View().IsVisible());
    StartStream();

    // The summon: she stands on her seat unseen while the effect plays.
    ASSERT_TRUE(FramesUntil([&] { return LiveVenueStage::SummonEffect() != nullptr || streamed; }, 60 * 10));
    platform::GameObject* effectObject = LiveVenueStage::SummonEffect();
    // Fails here if the wait ended because the stream was already over and not because the effect
    // appeared.
    ASSERT_NE(effectObject, nullptr);
    const auto* effect = effectObject->GetComponent<LiveVenueStageEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_TRUE(effect->IsPlaying());
    // The same flag tells the two uses of the effect apart: unflipped for the summon here, flipped
    // for the farewell below.
    EXPECT_FALSE(effect->Sprite()->flipX);
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::Streaming);
    EXPECT_TRUE(her->IsOnStreamingStage());
    EXPECT_FALSE(her->IsRuviInOffice());
    EXPECT_FLOAT_EQ(her->View().Alpha(), 0.0f);
    // The seat is the venue's cell plus the stage offset, turned into world coordinates. Only x
    // and y are compared.
    const platform::Vector3 seat = platform::Tilemap::CellToWorld(platform::Vector3Int{4, 0, 0} + RuviCharacterManager::StreamingStageSeatOffset);
    EXPECT_FLOAT_EQ(her->View().Position().x, seat.x);
    EXPECT_FLOAT_EQ(her->View().Position().y, seat.y);
    EXPECT_EQ(her->View().Direction(), UnitDirection::BottomLeft);
    EXPECT_FLOAT_EQ(her->View().Scale(), RuviCharacterManager::c_streamingStageScale);
    // Drawn with the town, which the camera shows.
    EXPECT_EQ(FieldManager::ExistingInstance()->CurrentFieldType().Value(), CameraViewType::World);
    // The figure's layer is read one frame later, unlike the view's values above, which hold at
    // once.
    Frames(1);
    EXPECT_EQ(figure->Sprite()->renderLayer, RuviFigure::c_visibleLayer);

    // A second of the effect, then she fades in over half a second while it ends.
    int framesUnseen = 0;
    // The comparison with 0 is exact, so the first step of the fade ends the count. The limit of
    // 120 is twice the expected 60, which turns a figure that never shows into a failed check and
    // not an endless loop. The frame stepped above is not counted, so a 60-frame effect gives
    // about 59, within the tolerance of 2.
    while (her->View().Alpha() == 0.0f && framesUnseen < 120) {
        Frames(1);
        ++framesUnseen;
    }
    EXPECT_NEAR(framesUnseen, 60, 2) << "the effect plays a second before she shows";
    int fading = 0;
    while (her->View().Alpha() < 1.0f && fading < 120) {
        Frames(1);
        ++fading;
    }
    // Half a second is 30 frames; she reaches exactly 1 before the loop ends.
    EXPECT_NEAR(fading, 30, 2);
    // The answer of this wait is not used, because the next line checks the outcome itself.
    FramesUntil([] { return LiveVenueStage::SummonEffect() == nullptr; }, 10);
    EXPECT_EQ(LiveVenueStage::SummonEffect(), nullptr) << "the effect goes back to its pool when her fade ends";
    EXPECT_EQ(FiguresOfHer(), 1);

    // Her gestures play on her own figure, on the stream's time while the world's stands still.
    ASSERT_TRUE(FramesUntil([&] { return her->View().StreamingAnimation() == LiveVenueStage::AnimTrigger_Wavehand; }, 60));
    Frames(2);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test: any column that begins with Cheer_ will do.
    EXPECT_EQ(figure->Column().rfind("Cheer_", 0), 0u) << figure->Column();

    // The farewell plays the effect mirrored while she fades out.
    bool mirrored = false;
    bool twoOfHer = false;
    bool seenInOfficeOnStage = false;
    // The flags gather over the whole rest of the stream, since the moments they look for are
    // short and fall on no fixed frame. The limit is 36000 frames, ten minutes at 60 a second.
    for (int i = 0; i < 60 * 600 && !BackOnTheMainScreen(); ++i) {
        if (platform::GameObject* out = LiveVenueStage::SummonEffect())
            mirrored = mirrored || out->GetComponent<LiveVenueStageEffect>()->Sprite()->flipX;
        twoOfHer = twoOfHer || FiguresOfHer() > 1;
        // Being on the stage and being shown in the office must exclude each other on every frame
        // sampled, including those of the way back.
        seenInOfficeOnStage = seenInOfficeOnStage || (her->IsOnStreamingStage() && her->View().IsInOffice());
        Frames(1);
    }
    ASSERT_TRUE(BackOnTheMainScreen());
    EXPECT_TRUE(mirrored);
    EXPECT_FALSE(twoOfHer) << "never two of her at once";
    EXPECT_FALSE(seenInOfficeOnStage);
    EXPECT_EQ(results, 1);

    // Back beside her desk in the office, as she was before the stream.
    EXPECT_EQ(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::IdleAtOffice);
    EXPECT_FALSE(her->IsOnStreamingStage());
    EXPECT_TRUE(her->IsRuviInOffice());
    EXPECT_TRUE(her->View().IsVisible());
    // The stage changed both her alpha and her scale, so both have to be put back.
    EXPECT_FLOAT_EQ(her->View().Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(her->View().Scale(), RuviCharacterManager::c_officeScale);
    EXPECT_EQ(her->View().SortingOrder(), RuviCharacterManager::c_sortingOrder);
    EXPECT_EQ(LiveVenueStage::SummonEffect(), nullptr);
    EXPECT_FALSE(LiveVenueStage::HasCharacter());
}

// The player pans and zooms the town and streams; the stage view is the stream's, never the town's.
TEST_F(StreamStageFigureTest, AfterAStreamTheTownCameraIsWhereThePlayerLeftItAndTheSlotNeverHoldsTheStageView) {
    // The second pass ends in the town too, although its stream was started from the office.
    for (CameraViewType before : {CameraViewType::World, CameraViewType::Office}) {
        SCOPED_TRACE(before == CameraViewType::World ? "streamed from the town" : "streamed from the office");
        // Left over from the first pass, the flag would make BackOnTheMainScreen true before the
        // second stream has begun.
        streamed = false;
        Enter();
        CameraZoomerModel* camera = world->GetCameraZoomerModel();
        ASSERT_NE(camera, nullptr);
        FieldManager* fields = FieldManager::ExistingInstance();
        ASSERT_NE(fields, nullptr);
        if (fields->CurrentFieldType().Value() != CameraViewType::World) {
            Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::World)->GetGameObject());
            // Waiting for IsSwitching as well keeps the camera from being moved while the change
            // of map is still running.
            FramesUntil([&] { return fields->CurrentFieldType().Value() == CameraViewType::World && !fields->IsSwitching(); }, 300);
        }
        ASSERT_EQ(fields->CurrentFieldType().Value(), CameraViewType::World);
        // Panned and zoomed as a drag and the wheel do, then left at rest long enough to be saved.
        const platform::Vector3 start = camera->CurrentCameraPosition().Value();
        // x and y move by different amounts and in opposite directions, and the size shrinks to
        // four fifths, so an untouched or reset camera does not pass for the one left here.
        camera->UpdateWorldPosition({start.x + 0.75f, start.y - 0.5f, start.z});
        camera->UpdateSize(camera->CurrentCameraSize().Value() * 0.8f);
        Frames(6 * 60);
        // Read back after the rest and not computed from start, so any limit the camera puts on
        // the move is already in the value compared later.
        const platform::Vector3 left = camera->CurrentCameraPosition().Value();
        const float leftSize = camera->CurrentCameraSize().Value();
        if (before == CameraViewType::Office) {
            Click(FrameView().GetCameraSwitcherView()->Side(CameraViewType::Office)->GetGameObject());
            FramesUntil([&] { return fields->CurrentFieldType().Value() == CameraViewType::Office && !fields->IsSwitching(); }, 300);
            ASSERT_EQ(fields->CurrentFieldType().Value(), CameraViewType::Office);
        }

        // Entering again is left out, as the camera has been moved since Enter.
        StartStream(false);
        std::optional<platform::Vector3> stage;
        for (int i = 0; i < 60 * 600 && !BackOnTheMainScreen(); ++i) {
            // Keeps the first position the stage reports. Having one proves that the stage view
            // was in use during the stream, without which the camera checks below would show
            // nothing.
            if (!stage) stage = LiveVenueStage::StreamingCameraPosition();
            Frames(1);
        }
        ASSERT_TRUE(BackOnTheMainScreen());
        ASSERT_TRUE(stage.has_value());
        // The same six seconds as before the stream, so a stage view written to the town's slot by
        // a late save would show up below.
        Frames(6 * 60);

        // Back in the town, under the camera the player left there.
        ASSERT_EQ(fields->CurrentFieldType().Value(), CameraViewType::World);
        const platform::Vector3 now = camera->CurrentCameraPosition().Value();
        EXPECT_NEAR(now.x, left.x, 0.01f);
        EXPECT_NEAR(now.y, left.y, 0.01f);
        EXPECT_NEAR(camera->CurrentCameraSize().Value(), leftSize, 0.01f);
        // The live camera and its saved state are checked separately: one can be right while the
        // other is wrong.
        const auto saved = System().GetCameraState(CameraViewType::World);
        EXPECT_NEAR(saved.Position.x, left.x, 0.01f) << "the stage view is at " << stage->x;
        EXPECT_NEAR(saved.Position.y, left.y, 0.01f) << "the stage view is at " << stage->y;
        EXPECT_NEAR(saved.Size, leftSize, 0.01f);
        // Back to the title, so that the next pass can enter the main screen again.
        Await(GameFlowManager::Instance().TransitionAsync(GameState::Title, nullptr, StateTransitionConfig::NoFade()));
    }
}

// Measures the time from her appearing to her wave when there is no effect to wait for.
TEST_F(StreamStageFigureTest, WithoutTheEffectSheShowsAtOnceAndTheWaveComesAfterTheSameBeat) {
    // With its template gone the effect cannot be made. This comes before the stream starts, so
    // the summon already finds it missing.
    platform::TemplateRegistry::Unregister(LiveVenueStageEffect::TemplateAddress);
    RuviCharacterManager* her = RuviCharacterManager::InWorld();
    ASSERT_NE(her, nullptr);
    StartStream();
    ASSERT_TRUE(FramesUntil([&] { return her->IsOnStreamingStage() && her->View().Alpha() == 1.0f; }, 60 * 10));
    EXPECT_EQ(LiveVenueStage::SummonEffect(), nullptr);
    int beat = 0;
    // With the effect, about 60 frames unseen and 30 of fading come before her sitting, 90 in all
    // or 1.5 s. The count here has to come to the same 90 plus 30 for the sitting.
    while (her->View().StreamingAnimation() != LiveVenueStage::AnimTrigger_Wavehand && beat < 300) {
        EXPECT_EQ(LiveVenueStage::SummonEffect(), nullptr);
        Frames(1);
        ++beat;
    }
    // 1.5 s in place of the effect, then her half-second sitting before the wave.
    EXPECT_NEAR(beat, 120, 3);
    ASSERT_TRUE(FramesUntil([&] { return BackOnTheMainScreen(); }, 60 * 600));
    EXPECT_FALSE(her->IsOnStreamingStage());
    EXPECT_TRUE(her->View().IsVisible());
}

// Breaks the stream off halfway and checks that the stage is left as tidy as after a full one.
TEST_F(StreamStageFigureTest, ABreakOnTheStageSkipsTheFarewellAndSendsHerFromTheStageToHerRest) {
    RuviCharacterManager* her = RuviCharacterManager::InWorld();
    ASSERT_NE(her, nullptr);
    StartStream();
    ASSERT_TRUE(FramesUntil([&] { return her->IsOnStreamingStage() && her->View().Alpha() == 1.0f; }, 60 * 10));
    // Her mental gives out on the stage: the stream shows the break itself.
    BreakDown();
    // Asked for afresh on each call, because the panel does not exist until the stream opens it.
    auto breakPanel = [] { return PanelManager::Instance()->GetPanel<MentalBreakPanelView>("MentalBreakPanel"); };
    // An empty money text means the panel is up but not yet filled, too early for the click on OK.
    ASSERT_TRUE(FramesUntil([&] { return breakPanel() && !breakPanel()->MoneyText().empty(); }, 60 * 30));
    Frames(10);
    Click(breakPanel()->OkButton()->GetGameObject());
    ASSERT_TRUE(FramesUntil([&] { return BackOnTheMainScreen(); }, 60 * 30));
    Frames(5);
    // Which state she rests in is left open; it only must not be the stream's.
    EXPECT_NE(RuviActionManager::Instance().CurrentState().Value(), RuviActionState::Streaming);
    EXPECT_FALSE(her->IsOnStreamingStage()) << "she does not stay on the stage";
    EXPECT_TRUE(her->IsRuviInOffice());
    EXPECT_TRUE(her->View().IsVisible());
    EXPECT_FLOAT_EQ(her->View().Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(her->View().Scale(), RuviCharacterManager::c_officeScale);
    EXPECT_EQ(FiguresOfHer(), 1);
    EXPECT_EQ(LiveVenueStage::SummonEffect(), nullptr);
    // The desk tiles laid for the stage have to be taken up again as well.
    EXPECT_TRUE(LiveVenueStage::PlacedDeskTilePositions().empty());
}

}  // namespace
}  // namespace game::testing
