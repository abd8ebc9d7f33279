// Texts the screens write themselves (the stream's rank-up, the story stage's Auto, the loading and
// start-up messages, the staff roll's thanks, the days of rest) read, in every language, as the
// shipped string table of that language has them: the expected texts come from the table files,
// never from the game's own look-up.
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>

#include "Content/ShippedContent.h"
#include "support/UITestSupport.h"
#include "GameFlow/FlowTestSupport.h"
#include "GameFlow/SubPanelHandlers/EquipmentPanelHandler.h"
#include "GameFlow/StateHandlers/InitializeStateHandler.h"
#include "GameFlow/StateHandlers/LoadingPhaseRunner.h"
#include "GameFlow/StateHandlers/LoadingStateHandler.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/UI/Text.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StaticDataLoader.h"
#include "Repository/Stores/StaticDataStore.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/BuildingPanel/BuildingPanelView.h"
#include "UIParts/LoadingPanel/LoadingPanelView.h"
#include "UIParts/MainMenuPanel/RuviCameraPresenter.h"
#include "UIParts/StaffPanel/StaffPanelView.h"
#include "UIParts/StoryStagePanel/StoryStagePanelView.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"
#include "Utilities/StatusFigureText.h"

namespace game::testing {
namespace {

using platform::Task;
using Works = InitializeStateHandler::Works;

// A start-up work that finishes at once, for the cases where only the outcome of the whole
// start-up matters.
Task<> Instant(platform::CancellationToken) { co_return; }

// Searches depth first, the root itself included, and gives the first object of that name or null.
// With duplicate names, the one earliest in child order wins, and a parent wins over its
// descendants.
platform::GameObject* FindDeep(platform::GameObject& root, const std::string& name) {
    if (root.Name() == name) return &root;
    for (std::size_t i = 0; i < root.ChildCount(); ++i)
        if (auto* found = FindDeep(*root.Child(i), name)) return found;
    return nullptr;
}

// Reads the text on the named object or, failing that, on the first direct child that has one, as
// with a button whose caption is a child. A missing panel or text gives a marker in angle
// brackets, so the comparison fails with a readable message where a null would crash.
std::string TextUnder(platform::Component* view, const std::string& name) {
    if (!view) return "<no panel>";
    platform::GameObject* object = FindDeep(view->GetGameObject(), name);
    platform::Text* text = object ? object->GetComponent<platform::Text>() : nullptr;
    if (!text && object)
        for (std::size_t i = 0; i < object->ChildCount() && !text; ++i) text = object->Child(i)->GetComponent<platform::Text>();
    return text ? text->GetText() : "<no text " + name + ">";
}

// The parameter is a language code. It selects the language of the screens and also the table file
// the expected text is read from.
class FixedTextsTest : public FlowFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        // The service has to be ready before a language is selected. The text component keeps a
        // language of its own, so both are set.
        platform::LocalizationService::Instance().WaitForInitialization();
        platform::LocalizationService::Instance().SetSelectedLocale(GetParam());
        platform::Text::SetUILanguage(GetParam());
    }
    void TearDown() override {
        // Both settings are global and would otherwise carry this case's language into later
        // tests.
        platform::LocalizationService::Instance().SetSelectedLocale("ja");
        platform::Text::SetUILanguage("ja");
        FlowFixture::TearDown();
    }
    // The entry of the shipped table file of this case's language.
    static std::string Entry(const std::string& table, const std::string& key) {
        // A missing key gives "<no entry ...>", which differs from the "<no text ...>" marker of
        // TextUnder, so an absent entry and an absent text can never pass as equal.
        const auto doc = content::ReadStringTable(table, GetParam());
        return doc.contains(key) ? doc[key].get<std::string>() : "<no entry " + key + ">";
    }
    template <typename View>
    View* Prepare(std::string_view name, CanvasType layer = CanvasType::Main) {
        // Runs the preparation to its end before returning. The result can be null, so a caller
        // that uses the view directly has to check it first.
        return Run(PanelManager::Instance()->PreparePanelAsync<View>(std::string(name), PanelCatalog::TemplateAddress(name),
                                                                    layer, platform::CancellationToken::None()));
    }
    // The message of the loading panel after the start-up ran with these phases.
    std::string StartUpMessage(Works works) {
        // The handler under test and a recording one for Title must both be registered before the
        // transition begins. The works passed in decide whether the start-up ends well or fails.
        Flow().RegisterHandler(std::make_shared<InitializeStateHandler>(std::move(works)));
        Handler(GameState::Title);
        auto entering = game::testing::Start(Flow().TransitionAsync(GameState::Initialize, nullptr, StateTransitionConfig::NoFade()));
        // Steps frames until the transition is over, with 600 as the limit so that a start-up that
        // hangs cannot hang the test.
        FramesUntil([&] { return entering.Done(); }, 600);
        // Reads the panel that the start-up itself put up. Preparing one here could show its
        // initial text instead of the final message.
        return TextUnder(PanelManager::Instance()->GetPanel<LoadingPanelView>(PanelNames::Loading), "Message");
    }
    std::string LoadingMessage(const char* phaseMessage) {
        auto* view = Prepare<LoadingPanelView>(PanelNames::Loading, CanvasType::Loading);
        if (!view) return "<no panel>";
        // Null asks for the text the panel has straight after being prepared, before any phase has
        // written to it.
        if (!phaseMessage) return TextUnder(view, "Message");
        LoadingPhaseRunner::Show(view->Ref<LoadingPanelView>(), phaseMessage, 0.5f);
        return TextUnder(view, "Message");
    }
};

// Each case names a table entry and a way to bring the matching text on screen. The texts are
// compared with the entry, and outside English the entry is compared with the English one as well.
TEST_P(FixedTextsTest, EachTextComesFromItsTableInThePlayersLanguage) {
    // What is shown is a function, not a string, so each panel is made only when its case is
    // reached, and a failure is reported under that case's name.
    struct Case {
        const char* what;
        const char* table;
        const char* key;
        std::function<std::string()> shown;
    };
    const Case cases[] = {
        {"the stream's rank-up", "StringUITable", "RANK UP!",
         [&] { return TextUnder(Prepare<StreamingPanelView>(PanelNames::Streaming), "RankUpText"); }},
        {"the story stage's auto button", "StringUITable", "AUTO",
         [&] { return TextUnder(Prepare<StoryStagePanelView>(PanelNames::StoryStage), "AutoButton"); }},
        {"a loading panel just shown", "StringUITable", "Loading...", [&] { return LoadingMessage(nullptr); }},
        {"loading a game's map", "StringUITable", "Loading Map...",
         [&] { return LoadingMessage(LoadingStateHandler::MessageOf(LoadingStateHandler::LoadPhase::LoadMap)); }},
        {"making a new game's world", "StringUITable", "Creating World...",
         [&] { return LoadingMessage(LoadingStateHandler::MessageOf(LoadingStateHandler::LoadPhase::CreateWorld)); }},
        {"starting the audio", "StringUITable", "Initializing Audio...",
         [&] { return LoadingMessage(InitializeStateHandler::MessageOf(InitializeStateHandler::InitPhase::AudioManager)); }},
        {"a start-up that ends", "StringUITable", "Complete!",
         [&] { return StartUpMessage(Works{&Instant, &Instant, &Instant, &Instant}); }},
        {"a start-up that fails", "StringUITable", "Initialization failed. Please restart.",
         [&] {
             // The second of the four works fails after 0.2 seconds, when the start-up is already
             // under way. The exception has its own wording, but the player must be shown the
             // message from the table.
             return StartUpMessage(Works{&Instant, [](platform::CancellationToken) -> Task<> {
                                             co_await platform::Delay(0.2);
                                             throw std::runtime_error("data assets missing");
                                         },
                                         &Instant, &Instant});
         }},
        {"the staff roll's thanks", "StringCreditsTable", "ThankYou",
         [&] {
             // Checked here because the view is used directly below, before TextUnder could deal
             // with a null.
             auto* view = Prepare<StaffPanelView>(PanelNames::Staff, CanvasType::PopUp);
             if (!view) return std::string("<no panel>");
             // The credits are filled in first and run to completion, since the thanks are read
             // from the panel only afterwards.
             Run(view->SetCreditsContentAsync("Credits", platform::CancellationToken::None()));
             return TextUnder(view, "ThankYouText");
         }},
        {"one day of rest left", "StringRuviCameraCommentTable", "RuviCameraComment18_One",
         [] {
             // A count of 1 must pick the entry whose key ends in "_One".
             return LocalizationHelper::GetCountedString(RuviCameraPresenter::CommentTable,
                                                         RuviCameraPresenter::RestDaysCommentKey, 1);
         }},
        {"two days of rest left", "StringRuviCameraCommentTable", "RuviCameraComment18",
         [] {
             // A count of 2 must pick the entry with the plain key, so this and the case above
             // cover both sides of the choice.
             return LocalizationHelper::GetCountedString(RuviCameraPresenter::CommentTable,
                                                         RuviCameraPresenter::RestDaysCommentKey, 2);
         }},
        {"a one-day commission", "StringUITable", "X日_One",
         [] { return LocalizationHelper::GetCountedString("StringUITable", "X日", 1); }},
    };
    // Looks up the same key in the English table, and gives an empty string if that table lacks
    // it.
    const auto english = [](const Case& c) {
        const auto doc = content::ReadStringTable(c.table, "en");
        return doc.contains(c.key) ? doc[c.key].get<std::string>() : std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string expected = Entry(c.table, c.key);
        EXPECT_EQ(c.shown(), expected);
        // Every language has a text of its own, never the English one standing in.
        if (std::string(GetParam()) != "en") {
            // Compares the two table entries, not the screen, so it catches a translation table
            // where the English wording was simply copied over.
            EXPECT_NE(expected, english(c));
        }
    }
}

// The building card (also the building mode's detail) and the office's equipment panel show the
// same status figures of every shipped piece, each as its name, a space and the signed amount.
class StatusFiguresTest : public GameTestFixture {};

// Runs over the shipped data, not made-up rows, so a new piece of equipment is covered as soon as
// it is in the tables.
TEST_F(StatusFiguresTest, EveryShippedPieceShowsItsFiguresAlikeOnTheCardAndOnTheEquipmentPanel) {
    platform::LocalizationService::Instance().WaitForInitialization();
    platform::LocalizationService::Instance().SetSelectedLocale("en");
    std::shared_ptr<StaticDataStore> statics =
        StaticDataLoader::BuildStore(StaticDataLoader::FolderTextSource(RUVI_ASSET_ROOT));
    // The text builders called below take only a name and look up the rest in the global store, so
    // the shipped data has to be installed there first.
    GameStore::Instance()->SetStoresForTesting(statics, nullptr, nullptr);
    // Evens out the layout, so card and panel may break lines differently but not differ in
    // content: "A\n B " becomes "A B".
    const auto oneLine = [](std::string text) {
        std::replace(text.begin(), text.end(), '\n', ' ');
        // Each pass removes one space of a pair and searches again from the start, so a run of
        // three shrinks to two and then to one.
        for (std::size_t at; (at = text.find("  ")) != std::string::npos;) text.erase(at, 1);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    };
    // False if a colour tag opens the text or follows anything but a space: "Talk <color" passes,
    // "Talk<color" does not. A text with no tag passes, which is why the figures are also counted
    // below.
    const auto eachFigureHasItsSpace = [](const std::string& text) {
        for (std::size_t at = text.find("<color=#00FFFF>"); at != std::string::npos; at = text.find("<color=#00FFFF>", at + 1))
            if (at == 0 || text[at - 1] != ' ') return false;
        return true;
    };
    int figures = 0;
    for (const auto& [name, action] : statics->EquipmentActionDataDictionary()) {
        SCOPED_TRACE(static_cast<int>(name));
        const std::string card = BuildingPanelView::InstallEffectText(name);
        const std::string panel = EquipmentPanelHandler::GetInstallEffectText(name);
        EXPECT_EQ(oneLine(card), oneLine(panel));
        EXPECT_TRUE(eachFigureHasItsSpace(card)) << card;
        EXPECT_TRUE(eachFigureHasItsSpace(panel)) << panel;
        EXPECT_TRUE(eachFigureHasItsSpace(BuildingPanelView::ActionRewardText(name))) << BuildingPanelView::ActionRewardText(name);
        EXPECT_TRUE(eachFigureHasItsSpace(EquipmentPanelHandler::GetActionEffectText(name)));
        for (std::size_t at = card.find("<color=#00FFFF>"); at != std::string::npos; at = card.find("<color=#00FFFF>", at + 1)) ++figures;
    }
    // Guards against an empty success: with no data loaded, or no tags in the texts, every check
    // in the loop would pass without testing anything.
    EXPECT_GT(figures, 10);
    // A loss reads with its own minus, never "+-".
    EXPECT_EQ(StatusFigureText("Talk", -2), "Talk <color=#00FFFF>-2</color>");
    // A gain gets an explicit plus sign, and thousands are grouped with a comma.
    EXPECT_EQ(StatusFigureText("Funds", 2500), "Funds <color=#00FFFF>+2,500</color>");
    // The store and the language are global, so the shipped data is taken out again before other
    // tests run.
    GameStore::Instance()->SetStoresForTesting(nullptr, nullptr, nullptr);
    platform::LocalizationService::Instance().SetSelectedLocale("ja");
}

INSTANTIATE_TEST_SUITE_P(Languages, FixedTextsTest, ::testing::Values("en", "ja", "ko", "zh-CN", "zh-TW"),
                         [](const auto& info) { return LocaleTestName(info.param); });

}  // namespace
}  // namespace game::testing
