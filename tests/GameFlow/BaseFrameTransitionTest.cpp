/*
 * Takes the game flow through a few state changes and checks what becomes of the main screen's
 * frame. FakeFrameView writes its fades into the same log the state handlers write to, so one list
 * shows how fades, exits and entries interleave. The template is registered in SetUp because
 * ShowFrame later asks the panel manager to build the panel from that address.
 */
#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/Transition/IBaseFrameFadeView.h"
#include "GameFlow/Transition/TransitionService.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelTemplate.h"

using namespace game;
using namespace game::platform;

namespace {

using Log = std::vector<std::string>;

// The main screen's frame as the transitions see it: a panel with a fading overlay.
class FakeFrameView : public Component, public IPanelView, public IBaseFrameFadeView {
public:
    RectTransform* PanelRect() const override { return nullptr; }
    Task<> InitializeAsync(PanelParameterPtr, CancellationToken) override { co_return; }
    Task<> ShowAsync(CancellationToken) override { co_return; }
    Task<> HideAsync(CancellationToken) override { co_return; }
    void Dispose() override {}
    bool AffectsFocus() const override { return false; }
    Task<> FadeOutAsync(CancellationToken, std::optional<float>) override {
        if (log) log->push_back("frame out");
        co_return;
    }
    Task<> FadeInAsync(CancellationToken, std::optional<float>) override {
        if (log) log->push_back("frame in");
        co_return;
    }
    void SetFadeInImmediate() override {}
    // Empty until ShowFrame sets it, after the panel has been shown, which is why both fades test
    // it before writing.
    std::shared_ptr<Log> log;
};

class BaseFrameTransitionTest : public game::testing::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        PanelTemplate::Register(PanelCatalog::TemplateAddress("BaseFrame"), "BaseFrame",
                                [](GameObject& root) { root.AddComponent<FakeFrameView>(); });
    }
    void ShowFrame() {
        FakeFrameView* view = Run(PanelManager::Instance()->ShowPanelAsync<FakeFrameView>(
            "BaseFrame", PanelCatalog::TemplateAddress("BaseFrame"), CanvasType::Main, {}));
        ASSERT_TRUE(view);
        // The fixture's own log is shared, not copied, so the fades land among the handlers'
        // entries in the order they happen.
        view->log = log;
    }
    bool HasFrame() { return PanelManager::Instance()->HasPanel("BaseFrame"); }
};

TEST_F(BaseFrameTransitionTest, MainAndBuildingKeepTheFrameAndFadeItsOverlayEveryOtherTransitionRemovesIt) {
    Handler(GameState::Main);
    Handler(GameState::Building);
    Handler(GameState::StoryStage);
    // The frame does not exist yet, so this first change leaves just "enter Main" in the log, with
    // no fade around it.
    Run(Flow().TransitionAsync(GameState::Main, nullptr, StateTransitionConfig::NoFade()));
    ShowFrame();

    Run(Flow().GoToBuildingAsync(BuildingMode::Build, std::nullopt, false, nullptr, {}));
    Run(Flow().GoToMainAsync(false, nullptr, {}));
    EXPECT_TRUE(HasFrame());
    // The overlay fades out after the old state left and in after the new one entered.
    EXPECT_EQ(*log, (Log{"enter Main", "exit Main", "frame out", "enter Building", "frame in", "exit Building",
                         "frame out", "enter Main", "frame in"}));

    Run(Flow().ShowStoryStageAsync(StoryEpisodeKey::Ep01, {}));
    // One frame passes before looking, so a removal that completes with the frame is counted too.
    Frames(1);
    EXPECT_FALSE(HasFrame());
}

}  // namespace
