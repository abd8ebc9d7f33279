/*
 * Shared ground for the streaming tests: an audience that records its calls, and a fixture that
 * prepares master data, starts a stream as a detached coroutine and steps frames until it ends.
 * SetUp only fills the data, so a test can still edit it before StartGame installs it. Begin then
 * creates the handler and launches the stream, and the stepping helpers advance it. The outcome
 * lands in the result or in the stored exception, and the done flag is set either way.
 */
#pragma once

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FlowTestSupport.h"
#include "GameFlow/SubPanelHandlers/StreamingAdviceEvents.h"
#include "GameFlow/SubPanelHandlers/StreamingPanelHandler.h"
#include "Platform/Async/Forget.h"
#include "Platform/Random.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Stores/StateStore.h"
#include "Streaming/StreamingStageHooks.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {

// A crowd that only writes down what it was told.
class RecordingAudience final : public IStreamingAudience {
public:
    platform::Task<> StartStreamingAsync(platform::CancellationToken) override {
        ++starts;
        co_return;
    }
    // Keeps every reported count in order of arrival and drops the rank.
    void UpdateViewerCount(int viewerCount, StreamingRank) override { viewers.push_back(viewerCount); }
    void ClearAllAudience() override { ++clears; }
    int starts = 0;
    int clears = 0;
    std::vector<int> viewers;
};

// A whole game with its panels and music, master data for a stream (a Standard policy that costs
// 100 money and 20 power and 5 to 8 mental), and a stream that is stepped frame by frame.
class StreamingFixture : public FlowFixture {
protected:
    // SetUp adds no equipment row and no skill for this one, so a test can select equipment the
    // master data does not know. The three below get one of each.
    static constexpr BuildingName NoRowEquipment = BuildingName::Building_MovieTheater;
    static constexpr BuildingName EarlyEquipment = BuildingName::Building_Telescope;
    static constexpr BuildingName MiddleEquipment = BuildingName::Building_Keyboard;
    static constexpr BuildingName LateEquipment = BuildingName::Building_Aquarium;

    void SetUp() override {
        FlowFixture::SetUp();
        // The hooks are static and outlive a test, so they are reset here and again in TearDown to
        // keep one test's hooks out of the next.
        StreamingStageHooks::Reset();
        // Shared with the audio backend, which is handed over to the audio manager on the next
        // line; this pointer is how a test still reads the sounds.
        played = std::make_shared<std::vector<std::string>>();
        platform::AudioManager::Instance().SetBackend(std::make_unique<RecordingAudioBackend>(played));
        _data.Items = {{ItemName::Item_Money, "", 1000}, {ItemName::Item_Mental, "", 80},
                       {ItemName::Item_Power, "", 500}, {ItemName::Item_Fans, "", 12},
                       {ItemName::Item_MaxMental, "", 100}};
        _data.Statuses = {{StreamStatus::Status_Planning, "", 40}, {StreamStatus::Status_Talk, "", 30},
                          {StreamStatus::Status_Voice, "", 20}, {StreamStatus::Status_Gameplay, "", 10}};
        StreamingPolicyData standard;
        standard.Policy = StreamingPolicy::Standard;
        // The range row added below carries the same key, and that is what ties the policy to its
        // mental cost of 5 to 8.
        standard.MentalCostKey = MentalCostKey::MentalCost_01;
        standard.ConsumptionList = {{ItemName::Item_Money, 100}, {ItemName::Item_Power, 20}};
        _data.Policies = {standard};
        _data.MentalRanges = {{MentalCostKey::MentalCost_01, "", 5, 8}};
        for (auto [name, timing] : {std::pair{EarlyEquipment, SkillActivationTiming::Early},
                                    std::pair{MiddleEquipment, SkillActivationTiming::Middle},
                                    std::pair{LateEquipment, SkillActivationTiming::Final}}) {
            EquipmentData row;
            row.BuildingName = name;
            // The shipped name and description rows, so a card reads as it does in the game.
            row.TitleKey = EnumUtility::ToString(name) + "_name";
            row.DescriptionKey = EnumUtility::ToString(name) + "_description";
            _data.Equipment.push_back(row);
            EquipmentSkillData skill;
            skill.BuildingName = name;
            skill.Condition.ActivationTiming = timing;
            // All three skills have the same effect, 7 points of Talk, and differ only in their
            // activation timing.
            skill.SkillEffectDataList = {{ItemCategory::StreamingScore, StreamStatus::Status_Talk, ItemName::None,
                                          EffectValueType::RealValue, 7.0f}};
            _data.EquipmentSkills.push_back(skill);
        }
    }
    void TearDown() override {
        StreamingStageHooks::Reset();
        FlowFixture::TearDown();
    }

    void StartGame() {
        // Installed before the new game starts, so the game begins with it; edits to the data
        // belong before this call.
        Install(_data);
        StartNewGame();
    }

    static std::shared_ptr<StreamingSettingData> Settings(StreamingStyle style = StreamingStyle::Talk,
                                                          std::vector<BuildingName> equipment = {}) {
        auto settings = std::make_shared<StreamingSettingData>();
        settings->Title = "Morning chat";
        settings->Style = style;
        // The category follows the style, and a style not named here ends up with Planning01. It
        // is chosen once: a test that sets the style to None on the default settings afterwards
        // still has Talk01.
        settings->Category = style == StreamingStyle::Game    ? StreamingCategory::Game01
                             : style == StreamingStyle::Voice ? StreamingCategory::Voice01
                             : style == StreamingStyle::Talk  ? StreamingCategory::Talk01
                                                              : StreamingCategory::Planning01;
        settings->SelectedEquipments = std::move(equipment);
        return settings;
    }

    // Starts the stream; the stepping helpers below drive it.
    void Begin(std::shared_ptr<StreamingSettingData> settings, platform::CancellationToken ct = {}) {
        // The handler keeps drawing from the fixture's generator, so a second stream continues the
        // sequence unless the test seeds it again.
        handler = std::make_unique<StreamingPanelHandler>(&random);
        // Everything is passed as a parameter because the lambda object does not outlive this
        // statement. The done flag and the result are not cleared here: a test that begins a
        // second stream has to reset both, or StepToEnd would return at once with the old outcome.
        platform::Forget([](StreamingFixture* self, std::shared_ptr<StreamingSettingData> s,
                            platform::CancellationToken token) -> platform::Task<> {
            try {
                self->result = co_await self->handler->RunStreamingAsync(std::move(s), token);
            } catch (...) {
                // Stored instead of rethrown, so the flag below is also set after a failure and
                // the stepping loops stop. A test then looks at the exception itself.
                self->error = std::current_exception();
            }
            self->done = true;
        }(this, std::move(settings), ct));
    }
    // Steps until the stream is over; answers whether it ended within `seconds` of frame time.
    bool StepToEnd(float seconds = 120.0f, float dt = 1.0f / 60.0f) {
        // Time here is simulated frame time, not the wall clock: 120 seconds at 1/60 is about 7200
        // frames at the most.
        for (float t = 0; t < seconds && !done; t += dt) Frames(1, dt);
        return done;
    }
    // The condition is tested before the first frame, so nothing is stepped if it already holds.
    // It is asked once more at the end, so it should have no side effects.
    bool StepUntil(const std::function<bool()>& pred, float seconds = 60.0f, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds && !pred(); t += dt) Frames(1, dt);
        return pred();
    }
    // Frames until the stream model has started (the panel up and the intro played).
    StreamingModel& Started() {
        // The handler may have no model yet in the first frames, hence the null check before the
        // streaming flag is read.
        EXPECT_TRUE(StepUntil([&] { return handler->Model() && handler->Model()->IsStreaming().Value(); }, 10));
        return *handler->Model();
    }
    bool Played(const std::string& sound) const {
        // Accepts both forms a sound may be recorded in: for a name "x" either "/sounds/x.ogg" or
        // plain "x".
        return std::find(played->begin(), played->end(), "/sounds/" + sound + ".ogg") != played->end() ||
               std::find(played->begin(), played->end(), sound) != played->end();
    }
    int Item(ItemName item) { return Items().GetItemCountRP(item).Value(); }

    platform::Random random{20260101};
    std::unique_ptr<StreamingPanelHandler> handler;
    // Filled only when the stream returns normally; after an exception it stays empty and the
    // error below is set.
    std::optional<StreamingFinalResult> result;
    std::exception_ptr error;
    bool done = false;
    std::shared_ptr<std::vector<std::string>> played;
};

}  // namespace game::testing
