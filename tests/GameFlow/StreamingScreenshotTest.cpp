/*
 * Draws the stream screen with a software renderer in Japanese and English and checks the pixels
 * and widget states. StreamingScreenshotTest sets up fonts, language and chat data and photographs
 * the panels alone; StreamingVenueScreenshotTest adds the shipped town, the crowd and her figure
 * beneath them. A test starts the game, begins a stream, steps to a chosen moment, takes a picture
 * and then searches the screen boxes of its texts for pixels in their own colour. Timing matters,
 * since a picture shows whatever the last frame left.
 */
#include "Platform/BuildPaths.h"
#include <gtest/gtest.h>

#include "Platform/Localization/LocalizationService.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/SdlRenderer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIRenderer.h"
#include "StreamingTestSupport.h"
#include "UIParts/AdviceChoicePanel/AdviceChoicePanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StreamingPanel/FanCommentItemView.h"
#include "UIParts/StreamingPanel/SkillItemView.h"
#include "Streaming/FloatingScoreView.h"
#include "UIParts/AdviceChoicePanel/AdviceLoadingPageView.h"
#include "UIParts/Common/BaseStatusView.h"
#include "Platform/UI/EventData.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Ruvi/RuviCharacterManager.h"
#include "Ruvi/RuviFigure.h"
#include "Streaming/LiveVenueStage.h"
#include "Streaming/LiveVenueStageEffect.h"
#include "Streaming/StreamingAudienceManager.h"
#include "TileAssetsPackage/TileSetSO.h"
#include "Wander/CharacterSheet.h"
#include "World/WorldController.h"

#include <fstream>
#include <sstream>

namespace game::testing {
namespace {

// A stream drawn by the software renderer at its start, in its middle and near its end, with the
// chat, the score popups and the read-outs, checked for what it drew.
class StreamingScreenshotTest : public StreamingFixture, public ::testing::WithParamInterface<const char*> {
protected:
    // The base goes first because it makes the canvases resized here. The chat data must be in
    // place before a test calls StartGame.
    void SetUp() override {
        StreamingFixture::SetUp();
        platform::Canvas::SetOutputSize({1600, 900});
        // Text keeps a pointer to this member, which is why TearDown sets it back to null before
        // the fixture is destroyed.
        platform::Text::SetFontMetrics(&metrics);
        for (auto* canvas : canvases) platform::UIFactory::Rect(canvas->GetGameObject()).Stretch();
        // Skipping returns from this function at once, so nothing below has been set up in that
        // case.
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
        // The locale is chosen only once localization is ready. The text class is told the
        // language separately.
        platform::LocalizationService::Instance().WaitForInitialization();
        platform::LocalizationService::Instance().SetSelectedLocale(GetParam());
        platform::Text::SetUILanguage(GetParam());
        for (int i = 1; i <= 12; ++i) {
            // Numbers are padded to two digits to match the string keys: 9 gives
            // StreamingFanComment09 and 10 gives StreamingFanComment10.
            const std::string key = std::string("StreamingFanComment") + (i < 10 ? "0" : "") + std::to_string(i);
            // Comments 3, 6, 9 and 12 are neutral, the other eight positive.
            _data.FanComments.push_back({key, i % 3 == 0 ? CommentEmotion::Neutral : CommentEmotion::Positive});
        }
        _data.FanCommentConfigs = {{"通常", 6.0f, 80, 0}, {"ハイパー", 8.0f, 20, 5}};
        _data.HyperChatRewards = {{HyperChatType::Blue, {500, 1200}, 5}, {HyperChatType::Yellow, {3000}, 5},
                                  {HyperChatType::Red, {10000}, 5}};
        _data.FanCommentIntervals = {{0, 0.6f, 1.0f}};
    }
    void TearDown() override {
        shots.Close();
        StreamingFixture::TearDown();
        platform::Text::SetFontMetrics(nullptr);
    }
    // Null once the panel is closed, so code that may outlive the stream has to check it.
    StreamingPanelView* View() const { return PanelManager::Instance()->GetPanel<StreamingPanelView>("StreamingPanel"); }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    // The text drew ink inside its own box and is not cut.
    static void ExpectDrawn(const platform::ImagePixels& shot, platform::Text* text, int minInk = 20) {
        // An ASSERT in a helper leaves only the helper: the test goes on, with the failure
        // recorded.
        ASSERT_NE(text, nullptr);
        SCOPED_TRACE(text->GetGameObject().Name() + ": " + text->GetText());
        EXPECT_FALSE(text->IsCut());
        // Counts the pixels in the text's screen box that come close to its colour and asks for
        // more than minInk. Short labels pass a lower limit because they leave less ink. Something
        // of the same colour behind a text would count too.
        EXPECT_GT(Pixels::Count(shot, RectOf(text->GetGameObject()), Pixels::Ink(text->GetColor(), 0.15f)), minInk);
    }
    platform::ImagePixels Shot(const std::string& phase) {
        // Phase and language go into the file name, so the pictures of the two languages do not
        // overwrite each other.
        platform::ImagePixels shot = shots.Take("StreamingPanel_" + phase + "_" + LocaleTestName(GetParam()) + ".png");
        EXPECT_EQ(shot.width, 1600);
        return shot;
    }
    void ExpectReadOuts(const platform::ImagePixels& shot) {
        StreamingPanelView* view = View();
        ASSERT_NE(view, nullptr);
        ExpectDrawn(shot, view->TimerText());
        ExpectDrawn(shot, view->ViewerCountText());
        ExpectDrawn(shot, view->EstimatedFanGainText());
        for (StreamStatus s : {StreamStatus::Status_Planning, StreamStatus::Status_Talk, StreamStatus::Status_Voice,
                               StreamStatus::Status_Gameplay})
            ExpectDrawn(shot, view->ScoreText(s));
        for (const char* caption : {"ViewerCaption", "NextRankCaption", "FanCaption", "MentalCaption"}) {
            // These captions are found by object name, so renaming one in the panel makes this
            // check fail.
            platform::GameObject* object = FindDeep(view->GetGameObject(), caption);
            ASSERT_NE(object, nullptr) << caption;
            ExpectDrawn(shot, object->GetComponent<platform::Text>(), 10);
        }
        // The mental gauge is filled in the colour of the player's mental.
        platform::Image* gauge = view->MentalGaugeFill();
        const platform::RectF g = RectOf(gauge->GetGameObject());
        // Sampled three pixels from the left edge, where the gauge is still filled even when most
        // of the mental is spent.
        EXPECT_TRUE(Pixels::Near(Pixels::At(shot, g.x + 3, g.y + g.height / 2), gauge->GetColor(), 0.05f));
    }
    int PopupsOnScreen() const {
        int n = 0;
        // The panel may already be gone, and without it no popup can be on screen.
        if (!View()) return 0;
        platform::GameObject& root = *View()->ScorePopupParent();
        // Popups waiting for destruction or switched off stay among the children, so they must be
        // passed over to count those really visible.
        for (std::size_t i = 0; i < root.ChildCount(); ++i)
            n += root.Child(i)->Name() == "ScorePopup" && !root.Child(i)->IsPendingDestroy() && root.Child(i)->ActiveSelf();
        return n;
    }

    // Depth first, starting with the object itself. With duplicate names the first one met wins,
    // and null means that the name occurs nowhere below.
    static platform::GameObject* FindDeep(platform::GameObject& object, const std::string& name) {
        if (object.Name() == name) return &object;
        for (std::size_t i = 0; i < object.ChildCount(); ++i)
            if (platform::GameObject* found = FindDeep(*object.Child(i), name)) return found;
        return nullptr;
    }

    FixedFontMetrics metrics;
    UIScreenshots shots;
};

TEST_P(StreamingScreenshotTest, TheStreamScreenAtItsStartMiddleAndEnd) {
    StartGame();
    Begin(Settings(StreamingStyle::Talk, {EarlyEquipment}));
    StreamingModel& model = Started();

    // The start: the clock just running, the skill card of the Early phase sliding in.
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 1.2f && View()->SkillCardCount() > 0; }, 20));
    platform::ImagePixels start = Shot("intro");
    ExpectReadOuts(start);
    // The clock shows whole seconds, so the picture has to be taken between 1 and 2 s of stream
    // time.
    EXPECT_EQ(View()->TimerText()->GetText(), "00:01");

    // The middle: chat lines, popups in flight, the protagonist's line.
    const bool middleReached = StepUntil([&] {
        // Stops as soon as the handler has no model any more, and tests that first, so the
        // reference is not read once the stream is over. The same question after the wait then
        // tells reaching the middle from having ended early.
        return !handler->Model() || (model.StreamingTime().Value() >= 15.0f && PopupsOnScreen() > 0);
    }, 30) && handler->Model();
    // A failed stream would otherwise show up merely as a wait that did not succeed. Rethrowing
    // brings its message into the test log.
    if (error) try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "the stream failed: " << e.what();
        }
    ASSERT_TRUE(middleReached);
    platform::ImagePixels middle = Shot("middle");
    ExpectReadOuts(middle);
    const auto comments = View()->ActiveComments();
    ASSERT_GE(comments.size(), 2u);
    // The chat keeps at most five lines on screen, however many comments have come in.
    EXPECT_LE(comments.size(), 5u);
    for (FanCommentItemView* comment : comments) ExpectDrawn(middle, comment->TextElement(), 10);
    ASSERT_TRUE(View()->RuviComment()->IsShowing());
    ExpectDrawn(middle, View()->RuviComment()->TextElement());

    // The end: the bar nearly full.
    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 29.0f; }, 30));
    platform::ImagePixels end = Shot("end");
    ExpectReadOuts(end);
    // At 29 of 30 seconds the bar stands at about 0.967.
    EXPECT_GT(View()->TimerProgressBar()->Value(), 0.95f);
    ASSERT_TRUE(StepToEnd());
    EXPECT_TRUE(result);
}

TEST_P(StreamingScreenshotTest, TheAdvicePanelOverTheStream) {
    AdviceEventData talk;
    talk.Timing = AdviceEventTiming::EarlyToMiddle;
    talk.TargetStyle = StreamingStyle::Talk;
    talk.ManagerTextKey = "advice02_manager";
    talk.SuccessTextKeyEp1 = "advice02_success";
    talk.FailureTextKey = "advice02_failure";
    // The third choice asks for 99999 in its fourth value, more than the player has, which is what
    // makes its button unusable below.
    talk.Choices = {{"advice02_choice1", 10, MentalCostKey::None, 0, 1.5f, 0.6f, 0.9f, 0.4f},
                    {"advice02_choice2", 0, MentalCostKey::None, 0, 1.2f, 0.9f, 1.0f, 0.1f},
                    {"advice01_choice1", 0, MentalCostKey::None, 99999, 1.8f, 0.5f, 0.8f, 0.5f}};
    _data.AdviceEvents = {talk};
    StartGame();
    // Without this the advice event would still be locked in a new game and the panel would not
    // open.
    System().UnlockAdviceEventEarly();
    Begin(Settings(StreamingStyle::Talk));
    Started();
    auto panel = [] {
        return PanelManager::Instance()->GetPanel<AdviceChoicePanelView>(StreamingAdviceEvents::AdvicePanelName);
    };
    ASSERT_TRUE(StepUntil([&] { return panel() && !panel()->ChoiceButton(0)->Text().empty(); }, 30));
    Frames(30);  // the panel's fade
    platform::ImagePixels shot = Shot("advice");
    AdviceChoicePanelView* view = panel();
    ExpectDrawn(shot, view->ManagerText());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        platform::Text* label = PanelStyle::LabelOf(*view->ChoiceButton(i));
        ExpectDrawn(shot, label, 10);
        // A label broken over two lines would still leave enough ink, so the line count is checked
        // as well.
        ASSERT_EQ(label->Layout().lines.size(), 1u);
        ExpectDrawn(shot, view->DescriptionText(i), 10);
    }
    ExpectDrawn(shot, PanelStyle::LabelOf(*view->SkipButton()), 10);
    // The choice that cannot be paid for reads as disabled.
    EXPECT_FALSE(view->ChoiceButton(2)->GetCustomButton()->IsInteractable());
    // The status bar shows what the choices are paid from.
    ASSERT_NE(view->StatusBar(), nullptr);
    ExpectDrawn(shot, view->StatusBar()->MoneyText(), 10);
    ExpectDrawn(shot, view->StatusBar()->PowerText(), 10);

    // The second choice taken: the wait with its dots, then the outcome.
    platform::BaseEventData data;
    view->ChoiceButton(1)->GetCustomButton()->OnSubmit(data);
    // The dots change while waiting, so the picture is tied to the moment when exactly two are
    // showing.
    ASSERT_TRUE(StepUntil([&] {
        return view->LoadingPage()->GetGameObject().ActiveSelf() && view->LoadingPage()->DotText()->GetText() == "・・";
    }, 10));
    platform::ImagePixels loading = Shot("advice_loading");
    ExpectDrawn(loading, view->LoadingPage()->DotText(), 10);
    ASSERT_TRUE(StepUntil([&] {
        // The result page may be turned to before its message is written, hence both conditions.
        return view->CurrentPage() == AdviceChoicePanelView::Page::Result && !view->ResultMessageText()->GetText().empty();
    }, 15));
    // Gives the page time to settle before its colours are measured.
    Frames(30);
    platform::ImagePixels outcome = Shot("advice_result");
    ExpectDrawn(outcome, view->ResultValueText(), 10);
    ExpectDrawn(outcome, view->ResultMessageText(), 10);
}

TEST_P(StreamingScreenshotTest, ASkillCardAndScorePopupsCountingUp) {
    StartGame();
    Begin(Settings(StreamingStyle::Talk, {EarlyEquipment}));
    Started();
    // The card in, its popups still counting up over the stage.
    ASSERT_TRUE(StepUntil([&] {
        // The card starts out at an offset of -1, so a larger value means that it has begun to
        // slide in.
        SkillItemView* card = View()->LastSkillCard();
        return card && card->CardOffset() > -1.0f;
    }, 20));
    // Long enough for the card's texts to be readable, short enough for some popups still to be
    // counting. Changing it can upset either check below.
    Frames(40);
    SkillItemView* card = View()->LastSkillCard();
    ASSERT_NE(card, nullptr);
    platform::ImagePixels shot = Shot("skill");
    ExpectDrawn(shot, card->NameText(), 10);
    ExpectDrawn(shot, card->DescriptionText(), 10);
    // The equipment's own name and description, not their keys.
    EXPECT_EQ(card->NameText()->GetText().find("Building_"), std::string::npos) << card->NameText()->GetText();
    EXPECT_EQ(card->DescriptionText()->GetText().find("Building_"), std::string::npos);
    EXPECT_FALSE(card->Thumbnail()->Sprite().empty()) << "the equipment's thumbnail ships";
    int counting = 0;
    std::vector<FloatingScoreView*> popups;
    // The popups fly beneath the HUD: their layer is drawn before every card of the stream screen.
    platform::GameObject& root = *View()->ScorePopupParent();
    // Sibling positions can be compared only under one parent, so this is settled before the order
    // is.
    ASSERT_EQ(root.Parent(), &View()->GetGameObject());
    // Siblings are drawn in order, so a smaller index lies beneath a larger one.
    for (const char* card : {"TimerBox", "ViewerBox", "FanBox", "StatusBox"})
        EXPECT_LT(root.SiblingIndex(), FindDeep(View()->GetGameObject(), card)->SiblingIndex()) << card;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (auto* popup = root.Child(i)->GetComponent<FloatingScoreView>();
            popup && !root.Child(i)->IsPendingDestroy() && root.Child(i)->ActiveSelf()) {
            popups.push_back(popup);
            // A finished popup reads as a plus sign and its final score, such as +120. Any other
            // text means it is still counting.
            counting += popup->ShownText() != "+" + std::to_string(popup->FinalScore());
        }
    ASSERT_FALSE(popups.empty());
    EXPECT_GT(counting, 0) << "some popups are still counting up";
    for (FloatingScoreView* popup : popups) ExpectDrawn(shot, popup->ScoreText(), 5);
    ASSERT_TRUE(StepToEnd());
}

// The shipped town around the live venue, for a stream seen over its crowd.
class StreamingVenueScreenshotTest : public StreamingScreenshotTest {
protected:
    // A file that cannot be opened gives an empty string, not an error. It is read in binary, so
    // line endings arrive unchanged and Rows has to deal with them.
    static std::string ReadAsset(const std::string& relative) {
        std::ifstream in(std::string(RUVI_ASSET_ROOT) + "/" + relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Splits a table into rows of cells, without its heading line and without blank lines. The
    // split goes line by line, so a cell cannot contain a line break.
    static std::vector<std::vector<std::string>> Rows(const std::string& relative) {
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(ReadAsset(relative));
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            // Files with Windows line endings keep a carriage return here. Left in place, it would
            // become part of the last cell and spoil comparisons with it.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (!line.empty()) rows.push_back(CsvTableReader::SplitLine(line));
        }
        return rows;
    }
    void SetUp() override {
        StreamingScreenshotTest::SetUp();
        // A skip in the base class returns from that SetUp alone, so it must be asked for here
        // before more is built.
        if (IsSkipped()) return;
        _data.TerrainTable = ReadAsset("Project/Repository/Params/Terrain.csv");
        _data.TileSets = TileSetSO::FromJson(ReadAsset("Project/Repository/Config/TileSetSO.json")).DataList();
        for (const auto& row : Rows("Project/Repository/Params/BuildingList.csv"))
            if (row.size() >= 5)
                if (auto name = EnumUtility::TryParse<BuildingName>(row[0])) _data.Buildings.push_back(BuildingRow(*name, row[4]));
        for (const auto& row : Rows("Project/Repository/Params/Map_World.csv")) {
            if (row.size() < 3) continue;
            CellInfoData cell;
            cell.Position = {std::stoi(row[0]), std::stoi(row[1]), 0};
            cell.TerrainName = EnumUtility::ParseOr<TerrainName>(row[2], TerrainName::None);
            // A filled seventh cell keeps the row's terrain but leaves its building out of the
            // town at the start.
            const bool later = row.size() > 6 && !row[6].empty();
            // Needs at least five cells, because the orientation is read from the fifth.
            if (row.size() > 4 && !row[3].empty() && !later)
                cell.BuildingInfoData = {EnumUtility::ParseOr<BuildingName>(row[3], BuildingName::None),
                                         EnumUtility::ParseOr<Orientation>(row[4], Orientation::BR)};
            _data.WorldCells.push_back(cell);
        }
        _data.Residents = {{ResidentKey::Resident_YoungLady, false, false}, {ResidentKey::Resident_Engineer, false, false},
                           {ResidentKey::Resident_Craftsman, false, false}, {ResidentKey::Resident_FashionableLady, false, false},
                           {ResidentKey::Resident_WealthyMan, false, false}, {ResidentKey::Resident_LivelyWaiter, false, false}};
        // The sheet is shared beyond a single test, so it is reset here and again in TearDown to
        // keep tests independent.
        CharacterSheet::ResetShared();
        // The same size as the canvas output, so that screen positions of texts and figures can be
        // used directly as pixel positions.
        renderer = platform::SdlRenderer::CreateSoftware(1600, 900);
    }
    void TearDown() override {
        // GoogleTest calls TearDown after a skipped SetUp too, and a test may end before its world
        // is built, so the pointer can be null here.
        if (world) world->Cleanup();
        world = nullptr;
        renderer.reset();
        // The shared sheet goes after the world and the renderer that drew from it.
        CharacterSheet::ResetShared();
        StreamingScreenshotTest::TearDown();
    }
    static BuildingData BuildingRow(BuildingName name, std::string key) {
        BuildingData row;
        row.BuildingName = name;
        row.TileSetKey = std::move(key);
        return row;
    }
    // Called after StartGame, which prepares the data, and before Begin, so that the stream finds
    // the real stage.
    void BuildWorld() {
        world = platform::GameObject::Create("World")->AddComponent<WorldController>();
        // Her walk and her figure, as the game's scene adds them: she takes the stage herself.
        RuviCharacterManager::AddToWorld(*world);
        RuviFigure::AddToWorld(*world);
        // The town has to be complete before the stage hooks are installed, since they act on its
        // venue.
        Run(world->InitializeAsync());
        LiveVenueStage::InstallHooks(StreamingStageHooks::Current());
    }
    // The town through the main camera, then the panels over it.
    platform::ImagePixels WorldShot(const std::string& phase) {
        // World first, panels second: the panels are painted over the town within a single frame.
        renderer->BeginFrame(platform::Color::Black());
        world->Render(*renderer);
        platform::UIRenderer::Draw(*renderer);
        renderer->EndFrame();
        const std::string path =
            (UIScreenshots::Folder() / ("StreamingVenue_" + phase + "_" + LocaleTestName(GetParam()) + ".png")).string();
        EXPECT_TRUE(renderer->SaveScreenshot(path));
        // The checks read the picture back from the saved file. If that fails, the image is empty
        // and the pixel checks have nothing to find.
        return platform::ImageFile::Load(path).value_or(platform::ImagePixels{});
    }
    // Where a figure's feet stand on the screen.
    platform::Vector2 OnScreen(const platform::Vector3& at) const { return world->MainCamera().WorldToScreenPoint(at); }

    std::unique_ptr<platform::SdlRenderer> renderer;
    // Not owned here: the component belongs to its game object, and this pointer is only cleared
    // in TearDown.
    WorldController* world = nullptr;
};

TEST_P(StreamingVenueScreenshotTest, TheStreamPlaysInFrontOfItsCrowdAtTheVenue) {
    _data.Statuses = {{StreamStatus::Status_Planning, "", 600}, {StreamStatus::Status_Talk, "", 600},
                      {StreamStatus::Status_Voice, "", 600}, {StreamStatus::Status_Gameplay, "", 600}};
    StartGame();
    BuildWorld();
    // Fetched before Begin and kept, because it is asked again after the stream has ended, when
    // the crowd must be gone.
    const auto crowd = world->GetStreamingAudienceManager();
    ASSERT_TRUE(crowd && crowd->HasLiveVenue());
    Begin(Settings(StreamingStyle::Talk, {EarlyEquipment}));
    StreamingModel& model = Started();
    EXPECT_TRUE(LiveVenueStage::HasCharacter()) << "she stands on the stage";
    EXPECT_TRUE(LiveVenueStage::IsLiveVenueActivated());

    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 1.2f && View()->SkillCardCount() > 0; }, 20));
    platform::ImagePixels intro = WorldShot("intro");
    ExpectReadOuts(intro);

    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 15.0f && PopupsOnScreen() > 0; }, 30));
    platform::ImagePixels middle = WorldShot("middle");
    ExpectReadOuts(middle);
    // By the middle more than the smallest possible crowd has to have come.
    EXPECT_GT(crowd->CurrentAudienceCount(), StreamingAudienceManager::c_minAudienceCount);
    // The crowd stands in view, each figure drawn where it stands (not the black of an empty frame).
    int inView = 0;
    for (const auto& member : crowd->AudiencePresenters()) {
        const platform::Vector2 feet = OnScreen(member->Position);
        // Figures near the edge or outside the picture are left out. The margin also keeps the
        // sample 20 pixels above the feet inside the 900 pixel high image.
        if (feet.x < 40 || feet.x > 1560 || feet.y < 60 || feet.y > 880) continue;
        ++inView;
        EXPECT_FALSE(Pixels::Near(Pixels::At(middle, feet.x, feet.y - 20), platform::Color::Black(), 0.05f));
    }
    // Without this count, a crowd standing wholly out of view would pass, since the loop would
    // have checked nobody.
    EXPECT_GE(inView, StreamingAudienceManager::c_minAudienceCount);

    ASSERT_TRUE(StepUntil([&] { return model.StreamingTime().Value() >= 29.0f; }, 30));
    WorldShot("end");
    ASSERT_TRUE(StepToEnd());
    EXPECT_TRUE(result);
    // Afterwards the venue is as it was: no crowd, no desk, dark, and she is off the stage.
    EXPECT_EQ(crowd->CurrentAudienceCount() + crowd->PasserbyCount(), 0);
    EXPECT_TRUE(LiveVenueStage::PlacedDeskTilePositions().empty());
    EXPECT_FALSE(LiveVenueStage::IsLiveVenueActivated());
    EXPECT_FALSE(LiveVenueStage::HasCharacter());
}

// Follows her entrance through the intro, before the stream runs. That is why Started comes far
// later here than in the other tests.
TEST_P(StreamingVenueScreenshotTest, TheSummonBringsHerOwnFigureOntoTheStageBesideHerDesk) {
    StartGame();
    BuildWorld();
    RuviCharacterManager* her = RuviCharacterManager::InWorld();
    ASSERT_NE(her, nullptr);
    Begin(Settings(StreamingStyle::Talk));
    ASSERT_TRUE(StepUntil([] { return LiveVenueStage::SummonEffect() != nullptr; }, 20));
    // She fades in while the effect plays. Above 0.4 both she and the light can be seen in the
    // same picture.
    ASSERT_TRUE(StepUntil([&] { return her->View().Alpha() > 0.4f; }, 3));
    const auto* effect = LiveVenueStage::SummonEffect()->GetComponent<LiveVenueStageEffect>();
    EXPECT_TRUE(effect->IsPlaying());
    platform::ImagePixels summon = WorldShot("summon");
    // The effect's light stands over her seat.
    const platform::Vector2 seat = OnScreen(her->View().Position());
    EXPECT_FALSE(Pixels::Near(Pixels::At(summon, seat.x, seat.y - 40), platform::Color::Black(), 0.05f));

    // The summon is over only when she is fully visible and the effect object has gone.
    ASSERT_TRUE(StepUntil([&] { return her->View().Alpha() >= 1.0f && !LiveVenueStage::SummonEffect(); }, 3));
    EXPECT_FALSE(LiveVenueStage::PlacedDeskTilePositions().empty()) << "her desk stands on the stage";
    Started();
    WorldShot("stage");
    EXPECT_TRUE(her->IsOnStreamingStage());
    ASSERT_TRUE(StepToEnd());
    // She has to give up the stage and be back in the office; leaving only one of the two states
    // right would strand her.
    EXPECT_FALSE(her->IsOnStreamingStage());
    EXPECT_TRUE(her->View().IsInOffice());
}

TEST_P(StreamingVenueScreenshotTest, TheAdvicePanelOverTheStreamAndItsCrowd) {
    AdviceEventData talk;
    talk.Timing = AdviceEventTiming::EarlyToMiddle;
    talk.TargetStyle = StreamingStyle::Talk;
    talk.ManagerTextKey = "advice02_manager";
    talk.SuccessTextKeyEp1 = "advice02_success";
    talk.FailureTextKey = "advice02_failure";
    // Two choices are enough here, as this picture is about the panel lying over the town and the
    // buttons are tested without it.
    talk.Choices = {{"advice02_choice1", 10, MentalCostKey::None, 0, 1.5f, 0.6f, 0.9f, 0.4f},
                    {"advice02_choice2", 0, MentalCostKey::None, 0, 1.2f, 0.9f, 1.0f, 0.1f}};
    _data.AdviceEvents = {talk};
    StartGame();
    System().UnlockAdviceEventEarly();
    // Built before Begin, so that the crowd is at the venue by the time the advice panel opens
    // over it.
    BuildWorld();
    Begin(Settings(StreamingStyle::Talk));
    Started();
    auto panel = [] {
        return PanelManager::Instance()->GetPanel<AdviceChoicePanelView>(StreamingAdviceEvents::AdvicePanelName);
    };
    ASSERT_TRUE(StepUntil([&] { return panel() && !panel()->ChoiceButton(0)->Text().empty(); }, 30));
    // Waits out the panel's fade, or its text would not yet have its full colour.
    Frames(30);
    platform::ImagePixels shot = WorldShot("advice");
    ExpectDrawn(shot, panel()->ManagerText());
    // The crowd must stay while the advice panel is open and the stream waits for an answer.
    EXPECT_GE(world->GetStreamingAudienceManager()->CurrentAudienceCount(), StreamingAudienceManager::c_minAudienceCount);
}

// A suite inherits the fixture of its base class but not its tests, so each of the two needs its
// own list of languages. The names go through LocaleTestName because GoogleTest allows just
// letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Languages, StreamingVenueScreenshotTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return LocaleTestName(info.param); });

INSTANTIATE_TEST_SUITE_P(Languages, StreamingScreenshotTest, ::testing::Values("ja", "en"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
