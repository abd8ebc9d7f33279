/*
 * Feeds scores through a StreamingModel into a FloatingScoreManager and steps frames to see when a
 * value is shown and when it is counted. Start wires the parts together: the manager is given the
 * model, one callback that lists the heads able to carry a popup, and another that writes finished
 * values into `counted`. Popups() reads back from the canvas what is on screen. Scores have to be
 * added after Start. The central rule under test is that a value is reported exactly once, on
 * landing or at once when no popup can carry it.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Async/Forget.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Streaming/FloatingScoreManager.h"
#include "Streaming/FloatingScoreView.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "support/PlatformFixture.h"

namespace game::testing {
namespace {

// Popups on a canvas over a crowd of `members` heads standing in a row; every value that counts
// is written down with its status.
class FloatingScoreManagerTest : public PlatformFixture {
protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        canvas = platform::UIFactory::CreateCanvas("Canvas", 0);
        platform::UIFactory::Rect(*canvas).SetSizeDelta({1600, 900});
        // The card sits on the same canvas as the popups but has no FloatingScoreView, so Popups()
        // passes over it while ChildCount() still includes it.
        card = &platform::UIFactory::Rect(*platform::UIFactory::CreateRect(canvas, "Card"));
        model = std::make_shared<StreamingModel>(&random);
    }
    void TearDown() override {
        // Destroying the manager can report popups still in flight into `counted`. That member is
        // declared after `manager` and would be destroyed before it, so the manager has to go
        // here, while the fixture and the scene are still whole.
        manager.reset();
        PlatformFixture::TearDown();
    }
    void Start(int members, std::map<StreamStatus, std::string> icons = {}) {
        crowd.clear();
        // Heads stand 100 apart at height 500, so three members are at x = 0, 100 and 200. With
        // `members` at 0 the crowd stays empty and the presenter list is empty too.
        for (int i = 0; i < members; ++i) crowd.push_back(std::make_shared<platform::Vector2>(100.0f * i, 500.0f));
        manager = std::make_unique<FloatingScoreManager>(&random);
        // The task is not awaited, yet tests add scores right after Start returns, so they rely on
        // the model and the counting callback being in place without a frame having run.
        platform::Forget(manager->InitializeAsync(canvas, std::move(icons), model, [this](int score, StreamStatus status) {
            counted.emplace_back(score, status);
        }));
        manager->StartScorePopups([this] {
            std::vector<FloatingScoreManager::AudiencePresenter> list;
            for (const auto& head : crowd) {
                // The presenter holds the head weakly, so a list kept by the manager does not keep
                // a member alive; once the head is gone the position comes back as nullopt. The
                // raw pointer beside it serves as the member's identity.
                std::weak_ptr<platform::Vector2> at = head;
                list.push_back({head.get(), [at]() -> std::optional<platform::Vector2> {
                                    if (auto h = at.lock()) return *h;
                                    return std::nullopt;
                                }, {}});
            }
            return list;
        });
    }
    // Returns the visible popups in child order, which is also the order their scores were added.
    // Landed popups stay under the canvas inactive for reuse, so the active check is what keeps
    // them out of the result.
    std::vector<FloatingScoreView*> Popups() const {
        std::vector<FloatingScoreView*> out;
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
            if (auto* view = canvas->Child(i)->GetComponent<FloatingScoreView>();
                view && !canvas->Child(i)->IsPendingDestroy() && canvas->Child(i)->ActiveSelf())
                out.push_back(view);
        return out;
    }

    // The model and the manager are both given a pointer to this generator, so it is declared
    // before them and outlives both. The fixed seed makes runs repeatable.
    platform::Random random{7};
    platform::GameObject* canvas = nullptr;
    platform::RectTransform* card = nullptr;
    std::shared_ptr<StreamingModel> model;
    std::vector<std::shared_ptr<platform::Vector2>> crowd;
    std::unique_ptr<FloatingScoreManager> manager;
    std::vector<std::pair<int, StreamStatus>> counted;
};

TEST_F(FloatingScoreManagerTest, APopupCountsUpOverItsMemberFliesAndCountsOnceWhenItLands) {
    Start(1);
    model->AddScore(StreamStatus::Status_Talk, 37);
    ASSERT_EQ(Popups().size(), 1u);
    FloatingScoreView* popup = Popups().front();
    EXPECT_EQ(popup->ShownText(), "+0");
    Frames(60);  // half the count-up
    const int halfway = std::stoi(popup->ShownText().substr(1));
    // Half of 37 is 18.5, so at least 19 must be shown by now, while anything below 37 proves the
    // count-up is still going.
    EXPECT_GT(halfway, 18) << "an ease-out curve is past half at half time";
    EXPECT_LT(halfway, 37);
    EXPECT_TRUE(counted.empty()) << "nothing counts before it lands";
    // 60 + 62 = 122 frames, two past the 120 of the whole count-up, so the final text is reached
    // whatever the rounding of the last step.
    Frames(62);
    EXPECT_EQ(popup->ShownText(), "+37");
    ASSERT_TRUE(FramesUntil([&] { return !counted.empty(); }, 60));
    EXPECT_EQ(counted, (std::vector<std::pair<int, StreamStatus>>{{37, StreamStatus::Status_Talk}}));
    // Another 60 frames after landing would bring out a second report of the same value, and the
    // member must be free again by the end of them.
    Frames(60);
    EXPECT_EQ(counted.size(), 1u);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(manager->BusyPresenterCount(), 0);
}

TEST_F(FloatingScoreManagerTest, AMemberCarriesOnePopupAndAScoreNoOneCanCarryCountsAtOnce) {
    Start(3);
    for (int i = 0; i < 3; ++i) model->AddScore(StreamStatus::Status_Voice, 5);
    EXPECT_EQ(Popups().size(), 3u);
    EXPECT_EQ(manager->BusyPresenterCount(), 3);
    // A fourth while all three carry one: no popup, and its value is not lost.
    model->AddScore(StreamStatus::Status_Planning, 9);
    EXPECT_EQ(Popups().size(), 3u);
    EXPECT_EQ(counted, (std::vector<std::pair<int, StreamStatus>>{{9, StreamStatus::Status_Planning}}));
    // Once they land their members carry the next ones.
    ASSERT_TRUE(FramesUntil([&] { return counted.size() == 4; }, 200));
    model->AddScore(StreamStatus::Status_Voice, 4);
    EXPECT_EQ(Popups().size(), 1u);
}

TEST_F(FloatingScoreManagerTest, OnlyTheAdviceBonusIsColouredAndAStatusWithoutAnIconShowsNone) {
    Start(4, {{StreamStatus::Status_Talk, "icon_talk"}, {StreamStatus::Status_Voice, "icon_voice"}});
    const platform::Color pink{1.0f, 0.373f, 0.635f, 1.0f};
    model->SetAdviceBonusColor(5, pink);
    model->AddScore(StreamStatus::Status_Talk, 1234);
    model->AddScore(StreamStatus::Status_Voice, 3);
    // The trailing true marks this score as the advice's bonus. The Voice score before it has the
    // same status without the mark, which separates the effect of the bonus from that of the
    // status.
    model->AddScore(StreamStatus::Status_Voice, 5, std::nullopt, true);
    model->AddScore(StreamStatus::Status_All, 2);
    // The indexes follow the order of the calls: 0 is Talk, 1 is Voice, 2 is the bonus and 3 is
    // Status_All, which has no entry in the icon map.
    const std::vector<FloatingScoreView*> popups = Popups();
    ASSERT_EQ(popups.size(), 4u);
    const auto text = [](FloatingScoreView* view) { return view->GetGameObject().GetComponentInChildren<platform::Text>(); };
    const auto icon = [](FloatingScoreView* view) {
        // The argument true makes the search include inactive objects. The icon of popups[3] is
        // switched off, and without the argument the lookup could not return it for the check
        // below.
        return view->GetGameObject().GetComponentInChildren<platform::Image>(true);
    };
    // Statuses do not tint their popups; the advice's bonus does.
    EXPECT_EQ(text(popups[0])->GetColor(), text(popups[1])->GetColor());
    EXPECT_EQ(text(popups[0])->GetColor(), text(popups[3])->GetColor());
    EXPECT_EQ(text(popups[2])->GetColor(), pink);
    EXPECT_TRUE(icon(popups[0])->GetGameObject().ActiveSelf());
    EXPECT_FALSE(icon(popups[3])->GetGameObject().ActiveSelf()) << "all four at once has no icon";
    Frames(125);
    EXPECT_EQ(popups[0]->ShownText(), "+1,234");
}

TEST_F(FloatingScoreManagerTest, ALandedPopupServesTheNextScoreAsIfNew) {
    Start(1, {{StreamStatus::Status_Talk, "icon_talk"}});
    const platform::Color pink{1.0f, 0.373f, 0.635f, 1.0f};
    model->AddScore(StreamStatus::Status_Talk, 3);
    ASSERT_EQ(Popups().size(), 1u);
    FloatingScoreView* popup = Popups().front();
    // Taken before any bonus colour is set, so it is the reference for telling whether a reused
    // popup got its own colour back.
    const platform::Color plain = popup->ScoreText()->GetColor();
    // The limit of 200 frames covers the 120 of the count-up and the flight, for which the first
    // test allows 60.
    ASSERT_TRUE(FramesUntil([&] { return counted.size() == 1; }, 200));
    const std::size_t children = canvas->ChildCount();

    // A bonus takes it again and is coloured; the plain score after it is not.
    model->SetAdviceBonusColor(5, pink);
    model->AddScore(StreamStatus::Status_Talk, 5, std::nullopt, true);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front(), popup) << "the landed popup is taken again";
    EXPECT_EQ(popup->ScoreText()->GetColor(), pink);
    ASSERT_TRUE(FramesUntil([&] { return counted.size() == 2; }, 200));

    // Status_All has no icon while both earlier uses had one, so text, colour and icon must all be
    // reset for this score; a leftover from the bonus would show here.
    model->AddScore(StreamStatus::Status_All, 7);
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front(), popup);
    EXPECT_EQ(canvas->ChildCount(), children);
    EXPECT_EQ(popup->ShownText(), "+0");
    EXPECT_EQ(popup->ScoreText()->GetColor(), plain);
    EXPECT_FALSE(popup->Icon()->GetGameObject().ActiveSelf()) << "all four at once has no icon";
    EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1), &popup->GetGameObject()) << "drawn over older ones";
    ASSERT_TRUE(FramesUntil([&] { return counted.size() == 3; }, 200));
    EXPECT_EQ(counted, (std::vector<std::pair<int, StreamStatus>>{
                           {3, StreamStatus::Status_Talk}, {5, StreamStatus::Status_Talk}, {7, StreamStatus::Status_All}}));
}

TEST_F(FloatingScoreManagerTest, SkillCardPopupsNeedNoCrowdAndNeverTakeTheBuff) {
    Start(0);
    // The factor 1.5 turns the crowd's 5 into 7.5, which counts as 8, while the skill card's 5
    // stays 5.
    model->StartAdviceBuff(true, 1.5f, std::nullopt, 2.0f);
    model->AddScoreFromSkillCard(StreamStatus::Status_Gameplay, 5, card->Ref<platform::RectTransform>());
    ASSERT_EQ(Popups().size(), 1u);
    EXPECT_EQ(Popups().front()->FinalScore(), 5);
    // The crowd's score is scaled by the buff, and with no one there it counts at once.
    model->AddScore(StreamStatus::Status_Talk, 5);
    ASSERT_TRUE(FramesUntil([&] { return counted.size() == 2; }, 200));
    // The crowd's 8 comes first although it was added second: it counts during AddScore, while the
    // card's value waits for its popup to land.
    EXPECT_EQ(counted, (std::vector<std::pair<int, StreamStatus>>{{8, StreamStatus::Status_Talk},
                                                                   {5, StreamStatus::Status_Gameplay}}));
}

TEST_F(FloatingScoreManagerTest, StoppingOrWaitingTakesNewScoresAsTheyAreAndNothingCountsTwice) {
    Start(2);
    model->AddScore(StreamStatus::Status_Talk, 10);
    model->AddScore(StreamStatus::Status_Voice, 20);
    Frames(30);
    bool waited = false;
    // The lambda takes its inputs as parameters instead of captures because the closure is a
    // temporary that is gone after this statement, while the coroutine goes on. The references
    // live in the coroutine's frame and point to the manager and to `waited`, which both outlast
    // it.
    platform::Forget([](FloatingScoreManager& m, bool& done) -> platform::Task<> {
        co_await m.WaitForAllPopupsAsync({});
        done = true;
    }(*manager, waited));
    EXPECT_FALSE(manager->IsRunning());
    // After the wait began a score shows nothing and counts at once.
    model->AddScore(StreamStatus::Status_Planning, 3);
    EXPECT_EQ(Popups().size(), 2u);
    EXPECT_EQ(counted.size(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return waited; }, 300));
    // One value counted at once during the wait and two landed, so the wait ended only after both
    // popups had reported.
    EXPECT_EQ(counted.size(), 3u);
    // A popup taken down on its way counts once, at once; the manager gone, nothing more comes.
    manager->StartScorePopups({});
    model->AddScore(StreamStatus::Status_Talk, 6);
    ASSERT_EQ(Popups().size(), 1u);
    // No frame runs between the reset and the check, so the 6 must be reported while the manager
    // is being destroyed. The 200 frames after it outlast a popup's whole life and would reveal a
    // late second report.
    manager.reset();
    EXPECT_EQ(counted.back(), (std::pair<int, StreamStatus>{6, StreamStatus::Status_Talk}));
    EXPECT_EQ(counted.size(), 4u);
    Frames(200);
    EXPECT_EQ(counted.size(), 4u);
    EXPECT_TRUE(Popups().empty());
}

}  // namespace
}  // namespace game::testing
