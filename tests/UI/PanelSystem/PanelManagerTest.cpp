/*
 * Drives the panel manager through preparing, showing, hiding and destroying panels, using fake
 * views that count the calls they receive. SetUp registers templates under fixed addresses; a
 * preparation loads one, builds the view under a canvas and initialises it, after which the panel
 * can be shown, hidden or destroyed by name. Tasks are either awaited to their end or started and
 * advanced frame by frame, which lets a test interfere halfway. Besides the manager's records, the
 * tests watch two outside effects: the number of templates still held and the object selected in
 * the event system.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/Game/PanelTestSupport.h"
#include "Platform/Assets/AssetStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "Platform/Log.h"

namespace game::testing {
namespace {

using platform::CancellationTokenSource;
using platform::CompletionSource;
using platform::Task;

// A panel view that records what the manager asks of it; initialisation can be held open.
class FakePanelView : public platform::Component, public IPanelView {
public:
    // The manager prepares and shows these views although they have no rectangle, so the fake
    // needs no layout.
    platform::RectTransform* PanelRect() const override { return nullptr; }
    Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override {
        // The token is checked before anything is recorded, so a call refused for cancellation
        // leaves the counters and lastParameter as they were.
        ct.ThrowIfCancellationRequested();
        ++initializeCount;
        lastParameter = parameter;
        // The token goes into the wait too. Without it, cancelling a held preparation would leave
        // it suspended until the test completed the source.
        if (holdInitialize) co_await holdInitialize->Task(ct);
        if (failInitialize) throw std::runtime_error("the view is broken");
    }
    Task<> ShowAsync(platform::CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        ++showCount;
        // Suspending after the count keeps the show unfinished when its task is first started. The
        // test that interrupts a show depends on this gap.
        co_await platform::Yield(ct);
    }
    Task<> HideAsync(platform::CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        ++hideCount;
        co_await platform::Yield(ct);
    }
    // Counts calls instead of setting a flag, so a second disposal would show up as 2.
    void Dispose() override { ++disposeCount; }
    bool AffectsFocus() const override { return affectsFocus; }

    int initializeCount = 0, showCount = 0, hideCount = 0, disposeCount = 0;
    PanelParameterPtr lastParameter;
    bool affectsFocus = true;
    bool failInitialize = false;
    // Null lets initialisation run through; otherwise it waits until the source is completed or
    // the token is cancelled.
    std::shared_ptr<CompletionSource<>> holdInitialize;
};

// A view of another class.
class OtherView : public FakePanelView {};

// Each address selects one behaviour in SetUp: an ordinary view, one that takes no focus, one
// whose initialisation throws, one that waits, and an object with no panel view.
constexpr const char* kAddress = "Assets/Project/UIParts/TestPanel/TestPanel.prefab";
constexpr const char* kFocusless = "Assets/Project/UIParts/Notice/Notice.prefab";
constexpr const char* kBroken = "Assets/Project/UIParts/Broken/Broken.prefab";
constexpr const char* kHeld = "Assets/Project/UIParts/Held/Held.prefab";
constexpr const char* kWithoutView = "Assets/Project/UIParts/Plain/Plain.prefab";

// Supplies the templates and the shortcuts that the tests share. GoogleTest builds a new fixture
// for each test, so hold starts out uncompleted every time.
class PanelManagerTest : public PanelFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before this class adds its own templates and objects.
        PanelFixture::SetUp();
        PanelTemplate::Register(kAddress, "TestPanel", [](platform::GameObject& root) { root.AddComponent<FakePanelView>(); });
        PanelTemplate::Register(kFocusless, "Notice", [](platform::GameObject& root) {
            root.AddComponent<FakePanelView>()->affectsFocus = false;
        });
        PanelTemplate::Register(kBroken, "Broken", [](platform::GameObject& root) {
            root.AddComponent<FakePanelView>()->failInitialize = true;
        });
        // Captures the fixture so that the view shares its hold source. A test can then release or
        // abandon the initialisation from outside, without having a pointer to the view, which the
        // manager does not hand out before preparation ends.
        PanelTemplate::Register(kHeld, "Held", [this](platform::GameObject& root) {
            root.AddComponent<FakePanelView>()->holdInitialize = hold;
        });
        // The object gets a component that is not a FakePanelView, so the template loads but the
        // search for the view must fail.
        PanelTemplate::Register(kWithoutView, "Plain", [](platform::GameObject& root) { root.AddComponent<platform::Component>(); });
        selectedBefore = platform::GameObject::Create("PreviouslySelected");
    }

    FakePanelView* Prepare(const std::string& name, const char* address = kAddress, CanvasType layer = CanvasType::Main,
                           bool camera = true, PanelParameterPtr parameter = nullptr) {
        // Runs the preparation to its end with a default token, and returns null when it fails.
        // The camera flag is passed explicitly here; tests about the catalogue's flag call the
        // manager directly with the overload that has none.
        return Await(manager->PreparePanelAsync<FakePanelView>(name, address, layer, camera, {}, std::move(parameter)));
    }
    FakePanelView* Show(const std::string& name, const char* address = kAddress, bool camera = true) {
        // Goes to the PopUp layer, unlike Prepare, whose default is Main. Tests that count
        // children of canvases[0] therefore use Prepare.
        return Await(manager->ShowPanelAsync<FakePanelView>(name, address, CanvasType::PopUp, camera, {}));
    }
    // Templates obtained and not given back: loads minus releases, since a dropped handle would
    // leave the store's live count as a released one does.
    std::size_t HeldTemplates() {
        const auto& store = platform::AssetStore::Instance();
        // With three loads and two releases the result is 1. Tests compare it with a figure taken
        // before their own loads instead of expecting zero.
        return store.LoadCount() - store.ReleaseCount();
    }

    // Once completed it stays completed, so later initialisations of the same view no longer wait.
    std::shared_ptr<CompletionSource<>> hold = std::make_shared<CompletionSource<>>();
    platform::GameObject* selectedBefore = nullptr;
};

TEST_F(PanelManagerTest, SetupGivesTheLayersTheirSortOrders) {
    const int expected[] = {0, 50, 100, 200, 300};
    // The index serves as the enum value, which ties the order of canvases to the order of
    // CanvasType.
    for (int i = 0; i < CanvasTypeCount; ++i) {
        EXPECT_EQ(canvases[i]->SortOrder(), expected[i]);
        EXPECT_EQ(manager->GetCanvas(static_cast<CanvasType>(i)), canvases[i]);
    }
    // One past the last layer and one before the first: both must be refused by a range check, not
    // used as an index.
    EXPECT_EQ(manager->GetCanvas(static_cast<CanvasType>(5)), nullptr);
    EXPECT_EQ(manager->GetCanvas(static_cast<CanvasType>(-1)), nullptr);
}

TEST_F(PanelManagerTest, PreparationRegistersTheViewHiddenUnderItsCanvasWithAnEmptyBag) {
    // Taken before the load, so the check further down measures this one preparation.
    const std::size_t handlesBefore = HeldTemplates();
    FakePanelView* view = Prepare("TestPanel", kAddress, CanvasType::MainCover, false);
    ASSERT_NE(view, nullptr);
    const PanelInfo* info = manager->GetPanelInfo("TestPanel");
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->IsVisible);
    EXPECT_FALSE(info->AllowCameraControl);
    EXPECT_EQ(info->CanvasType, CanvasType::MainCover);
    EXPECT_EQ(info->AssetAddress, kAddress);
    EXPECT_EQ(info->Parameter, nullptr);  // kept as passed
    // Index 1 is the MainCover canvas, the layer asked for above.
    EXPECT_EQ(view->GetGameObject().Parent(), &canvases[1]->GetGameObject());
    EXPECT_EQ(view->initializeCount, 1);
    ASSERT_NE(view->lastParameter, nullptr);  // the view got an empty bag instead
    EXPECT_FALSE(view->lastParameter->Has("title"));
    EXPECT_EQ(view->showCount, 0);
    EXPECT_EQ(HeldTemplates(), handlesBefore + 1);  // the template is held while the panel lives
    EXPECT_EQ(manager->GetPanel<FakePanelView>("TestPanel"), view);
    // The panel is registered, but its view is a FakePanelView and not the derived OtherView, so
    // the typed lookup gives null just as an unknown name does.
    EXPECT_EQ(manager->GetPanel<OtherView>("TestPanel"), nullptr);
    EXPECT_EQ(manager->GetPanel<FakePanelView>("Nothing"), nullptr);
}

// Whether a panel lets the camera move is said once, in the catalogue: the manager registers a
// catalogued panel with its entry's flag (the openers give none; the playthrough checks every panel
// the game opens against its entry), and a panel it does not list with the camera free.
TEST_F(PanelManagerTest, APanelOpenedWithoutAFlagTakesItsCatalogueEntrysCameraFlag) {
    for (const auto& entry : PanelCatalog::Entries()) {
        const std::string name(entry.name);
        // Every name uses the same fake template, because the flag must follow from the name and
        // not from the address. The braces are the cancellation token; no camera flag is given.
        ASSERT_NE(Await(manager->PreparePanelAsync<FakePanelView>(name, kAddress, entry.layer, {})), nullptr) << name;
        const PanelInfo* info = manager->GetPanelInfo(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(info->AllowCameraControl, entry.allowCameraControl) << name;
    }
    // The desk-upgrade question keeps the map still while it asks.
    EXPECT_FALSE(PanelCatalog::Find(PanelNames::EquipmentUpgradeConfirm)->allowCameraControl);
    // A name outside the catalogue has no entry to take a flag from, so the default of true
    // applies.
    ASSERT_NE(Await(manager->PreparePanelAsync<FakePanelView>("NotListed", kAddress, CanvasType::PopUp, {})), nullptr);
    EXPECT_TRUE(manager->GetPanelInfo("NotListed")->AllowCameraControl);
}

TEST_F(PanelManagerTest, PreparingARegisteredNameReinitialisesTheSameViewAndKeepsItsRecord) {
    auto first = MakePanelParameter();
    first->Set("title", "first");
    FakePanelView* view = Prepare("TestPanel", kAddress, CanvasType::Main, false, first);
    const std::size_t handles = HeldTemplates();

    auto second = MakePanelParameter();
    second->Set("title", "second");
    // Layer, camera flag and bag all differ from the first call. The view receives the new bag,
    // while the record checked below keeps the first values in all three.
    FakePanelView* again = Prepare("TestPanel", kAddress, CanvasType::PopUp, true, second);
    EXPECT_EQ(again, view);
    EXPECT_EQ(view->initializeCount, 2);
    EXPECT_EQ(view->lastParameter->Get<std::string>("title", ""), "second");
    EXPECT_EQ(HeldTemplates(), handles);  // no second load
    // The object is still the single child of the Main canvas: asking for PopUp neither moved it
    // nor built another.
    EXPECT_EQ(canvases[0]->GetGameObject().ChildCount(), 1u);
    const PanelInfo* info = manager->GetPanelInfo("TestPanel");
    EXPECT_EQ(info->Parameter, first);
    EXPECT_EQ(info->CanvasType, CanvasType::Main);
    EXPECT_FALSE(info->AllowCameraControl);

    // Without a bag the view gets a fresh empty one.
    Prepare("TestPanel");
    EXPECT_FALSE(view->lastParameter->Has("title"));
    // Asked as another class, the registered view is none (and still re-initialised).
    EXPECT_EQ(Await(manager->PreparePanelAsync<OtherView>("TestPanel", kAddress, CanvasType::Main, {})), nullptr);
    // Four initialisations: the first preparation, the one with the second bag, the one without a
    // bag, and the one asking for OtherView, which returned null but still reached the view.
    EXPECT_EQ(view->initializeCount, 4);
}

TEST_F(PanelManagerTest, ASecondPreparationWhileTheFirstRunsGetsNoneAtOnce) {
    // The view waits on hold, so this preparation stays open while the second one is attempted.
    auto first = Start(manager->PreparePanelAsync<FakePanelView>("Held", kHeld, CanvasType::Main, {}));
    Frames(2);
    ASSERT_TRUE(manager->IsPreparing("Held"));
    ASSERT_FALSE(manager->HasPanel("Held"));

    auto second = Start(manager->PreparePanelAsync<FakePanelView>("Held", kHeld, CanvasType::Main, {}));
    // The second caller is not queued behind the first: its task is already finished with null,
    // without a single frame passing.
    EXPECT_TRUE(second.Done());
    EXPECT_EQ(second.Value(), nullptr);

    // Lets the held initialisation return, after which the first preparation can register the
    // panel.
    hold->TrySetResult();
    FramesUntil([&] { return first.Done(); });
    ASSERT_NE(first.Value(), nullptr);
    EXPECT_FALSE(manager->IsPreparing("Held"));
    // One child means that the refused call built no object of its own.
    EXPECT_EQ(canvases[0]->GetGameObject().ChildCount(), 1u);

    // Once registered, a new preparation re-initialises it.
    FakePanelView* again = Prepare("Held", kHeld);
    EXPECT_EQ(again, first.Value());
    EXPECT_EQ(again->initializeCount, 2);
}

TEST_F(PanelManagerTest, FailedPreparationsLeaveNothingBehind) {
    // The cases share this baseline and the name "Panel", so a registration, object or template
    // left by one case would also disturb the next.
    const std::size_t handlesBefore = HeldTemplates();
    platform::ScopedLogCapture log;
    // The rows fail at successive stages: loading the template, finding the view on the built
    // object, and initialising that view. The later the failure, the more there is to undo.
    struct Case {
        const char* what;
        const char* address;
    } cases[] = {
        {"an address nothing answers", "Assets/Project/UIParts/Missing/Missing.prefab"},
        {"a template without the view class", kWithoutView},
        {"a view whose initialisation fails", kBroken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A failure comes back as null. Even the exception thrown by the broken view is turned
        // into a log entry instead of reaching the caller.
        EXPECT_EQ(Prepare("Panel", c.address), nullptr);
        EXPECT_FALSE(manager->HasPanel("Panel"));
        EXPECT_FALSE(manager->IsPreparing("Panel"));
        Frames(1);  // deferred destroys
        EXPECT_EQ(canvases[0]->GetGameObject().ChildCount(), 0u);
        EXPECT_EQ(HeldTemplates(), handlesBefore);
    }
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "the view is broken"));

    // A layer never handed over.
    manager->SetupCanvases(canvases[0], canvases[1], nullptr, canvases[3], canvases[4]);
    EXPECT_EQ(Prepare("Panel", kAddress, CanvasType::PopUp), nullptr);
    EXPECT_EQ(HeldTemplates(), handlesBefore);
}

TEST_F(PanelManagerTest, CancellationBeforeOrDuringPreparationFailsAndCleansUp) {
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    // With the token already cancelled, the task ends without a frame passing, and it ends as
    // cancelled instead of returning null.
    auto early = Start(manager->PreparePanelAsync<FakePanelView>("TestPanel", kAddress, CanvasType::Main, cancelled.Token()));
    EXPECT_TRUE(early.Done());
    EXPECT_TRUE(early.Canceled());

    const std::size_t handlesBefore = HeldTemplates();
    CancellationTokenSource source;
    // hold is never completed in this test, so cancellation is the one way for this preparation to
    // end.
    auto during = Start(manager->PreparePanelAsync<FakePanelView>("Held", kHeld, CanvasType::Main, source.Token()));
    Frames(2);
    source.Cancel();
    // These frames let the cancellation travel through the coroutine and the deferred destruction
    // of the half-built object take place.
    Frames(2);
    EXPECT_TRUE(during.Canceled());
    EXPECT_FALSE(manager->HasPanel("Held"));
    EXPECT_FALSE(manager->IsPreparing("Held"));
    EXPECT_EQ(canvases[0]->GetGameObject().ChildCount(), 0u);
    EXPECT_EQ(HeldTemplates(), handlesBefore);
}

TEST_F(PanelManagerTest, ShowSavesTheFocusOnceAndDestroyRestoresIt) {
    FakeEventSystem events;
    // events is a local variable, so the input must be given null again before the test returns;
    // otherwise it would keep a pointer to a dead object.
    input->SetEventSystem(&events);
    events.selected = selectedBefore->Ref();

    FakePanelView* view = Show("TestPanel");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->showCount, 1);
    EXPECT_TRUE(manager->GetPanelInfo("TestPanel")->IsVisible);
    EXPECT_TRUE(input->HasFocusState("TestPanel"));
    EXPECT_THAT(manager->PanelHistory(), ::testing::ElementsAre("TestPanel"));

    // Showing a visible panel re-initialises it but runs no second show and saves nothing again.
    events.selected = platform::GameObject::Create("InsideThePanel")->Ref();
    Show("TestPanel");
    EXPECT_EQ(view->initializeCount, 2);
    EXPECT_EQ(view->showCount, 1);
    EXPECT_THAT(manager->PanelHistory(), ::testing::ElementsAre("TestPanel"));

    int hides = 0;
    // The pointers are passed as parameters because a coroutine copies its parameters into its own
    // frame. Reading the counter inside the coroutine, straight after the destroy, is what keeps v
    // valid.
    Await([](FakePanelView* v, int* h, PanelManager* m) -> Task<> {
        co_await m->DestroyPanelAsync("TestPanel", {});
        *h = v->hideCount;  // read before the object goes at the end of the frame
    }(view, &hides, manager));
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(manager->HasPanel("TestPanel"));
    EXPECT_FALSE(input->HasFocusState("TestPanel"));
    // The selection returns to what it was before the first show, not to the object selected
    // inside the panel.
    EXPECT_EQ(events.selected.Get(), selectedBefore);
    EXPECT_TRUE(manager->PanelHistory().empty());
    input->SetEventSystem(nullptr);
}

TEST_F(PanelManagerTest, APanelThatTakesNoFocusNeitherSavesNorRestoresTheSelection) {
    FakeEventSystem events;
    input->SetEventSystem(&events);
    events.selected = selectedBefore->Ref();
    Show("NoticeBox", kFocusless);
    EXPECT_FALSE(input->HasFocusState("NoticeBox"));
    // The selection moves while the notice is visible and must stay there after the destroy, since
    // nothing was saved that could be restored.
    auto* elsewhere = platform::GameObject::Create("Elsewhere");
    events.selected = elsewhere->Ref();
    Await(manager->DestroyPanelAsync("NoticeBox", {}));
    EXPECT_EQ(events.selected.Get(), elsewhere);
    input->SetEventSystem(nullptr);
}

TEST_F(PanelManagerTest, APanelWhoseShowDoesNotFinishGivesTheSelectionBack) {
    FakeEventSystem events;
    input->SetEventSystem(&events);
    // Two ways to end a show halfway. The destroy lets the show's task finish normally, while
    // cancelling its token makes that task end as cancelled; showFails tells which outcome to
    // expect.
    struct Case {
        const char* what;
        std::function<void(CancellationTokenSource&)> interrupt;
        bool showFails;
    } cases[] = {
        {"destroyed while it shows", [this](CancellationTokenSource&) { Await(manager->DestroyPanelAsync("TestPanel", {})); }, false},
        {"its show fails", [](CancellationTokenSource& source) { source.Cancel(); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        events.selected = selectedBefore->Ref();
        // Prepared separately, so that the task started below covers just the show and stops
        // inside the view's yield.
        Prepare("TestPanel");
        CancellationTokenSource source;
        auto showing = Start(manager->ShowPreparedPanelAsync("TestPanel", source.Token()));
        ASSERT_FALSE(showing.Done());
        // Focus is saved before the view finishes showing, which is why an interrupted show has
        // something to give back.
        ASSERT_TRUE(input->HasFocusState("TestPanel"));
        events.selected = platform::GameObject::Create("InsideThePanel")->Ref();
        c.interrupt(source);
        FramesUntil([&] { return showing.Done(); });
        EXPECT_EQ(showing.Canceled(), c.showFails);
        // The saved state must be gone as well as applied; a leftover would be restored again by
        // the destroy at the end of the loop.
        EXPECT_FALSE(input->HasFocusState("TestPanel"));
        EXPECT_EQ(events.selected.Get(), selectedBefore);
        // Nothing is restored twice: a later selection survives the panel's destruction.
        auto* later = platform::GameObject::Create("Later");
        events.selected = later->Ref();
        Await(manager->DestroyPanelAsync("TestPanel", {}));
        EXPECT_EQ(events.selected.Get(), later);
    }
    input->SetEventSystem(nullptr);
}

TEST_F(PanelManagerTest, DestroyDisposesTheViewDestroysTheObjectAndReleasesTheTemplate) {
    const std::size_t handlesBefore = HeldTemplates();
    FakePanelView* view = Prepare("TestPanel");
    // These references turn false when their target is destroyed, so they can be tested after the
    // frame in which view becomes a dangling pointer.
    auto object = view->GetGameObject().Ref();
    auto viewRef = view->Ref<FakePanelView>();
    int disposed = 0;
    Await([](FakePanelView* v, int* d, PanelManager* m) -> Task<> {
        co_await m->DestroyPanelAsync("TestPanel", {});
        *d = v->disposeCount;  // disposed before its object goes
    }(view, &disposed, manager));
    EXPECT_EQ(disposed, 1);
    EXPECT_FALSE(manager->HasPanel("TestPanel"));
    Frames(1);  // objects go at the end of the frame
    EXPECT_FALSE(viewRef);
    EXPECT_FALSE(object);
    EXPECT_EQ(HeldTemplates(), handlesBefore);
    // A name not registered: nothing.
    Await(manager->DestroyPanelAsync("TestPanel", {}));
    Await(manager->ShowPreparedPanelAsync("TestPanel", {}));
    Await(manager->HidePanelAsync("TestPanel", {}));
}

TEST_F(PanelManagerTest, APanelWhoseObjectWentAwayIsStillForgottenAndCanBePreparedAgain) {
    const std::size_t handlesBefore = HeldTemplates();
    FakePanelView* view = Prepare("TestPanel");
    // Removes the object behind the manager's back. The record stays, so HasPanel is still true,
    // but the lookup notices that the view is gone and gives null.
    platform::GameObject::DestroyImmediate(&view->GetGameObject());
    EXPECT_TRUE(manager->HasPanel("TestPanel"));
    EXPECT_EQ(manager->GetPanel<FakePanelView>("TestPanel"), nullptr);
    Await(manager->DestroyPanelAsync("TestPanel", {}));
    EXPECT_FALSE(manager->HasPanel("TestPanel"));
    // The template was still held by the stale record, and destroying the panel by name gives it
    // back.
    EXPECT_EQ(HeldTemplates(), handlesBefore);

    view = Prepare("TestPanel");
    platform::GameObject::DestroyImmediate(&view->GetGameObject());
    platform::ScopedLogCapture log;
    // Here the stale record is not destroyed first. Preparation must recognise the dead view and
    // build a new one instead of initialising it again.
    FakePanelView* fresh = Prepare("TestPanel");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->initializeCount, 1);
    // One above the baseline and not two: the handle of the dead panel was released when the new
    // one was loaded.
    EXPECT_EQ(HeldTemplates(), handlesBefore + 1);
}

TEST_F(PanelManagerTest, DestroyAllSparesTheGlobalFadeWhateverItsState) {
    // GlobalFade is visible when the sweep runs, and the other panels are spread over three
    // layers, both shown and merely prepared.
    Show(std::string(PanelNames::GlobalFade));
    Prepare("A", kAddress, CanvasType::Main);
    Show("B");
    Prepare("C", kAddress, CanvasType::Loading);
    auto* fade = manager->GetPanel<FakePanelView>(PanelNames::GlobalFade);

    Await(manager->DestroyAllPanelsAsync({}));
    EXPECT_EQ(manager->PanelNamesInOrder(), std::vector<std::string>{"GlobalFade"});
    EXPECT_TRUE(manager->GetPanelInfo(PanelNames::GlobalFade)->IsVisible);
    EXPECT_EQ(fade->hideCount, 0);
    EXPECT_EQ(fade->disposeCount, 0);
    // The history ends up empty although GlobalFade was shown and is still visible.
    EXPECT_TRUE(manager->PanelHistory().empty());

    // Showing it again re-initialises the registered panel.
    EXPECT_EQ(Show(std::string(PanelNames::GlobalFade)), fade);
    EXPECT_EQ(fade->initializeCount, 2);
}

TEST_F(PanelManagerTest, CancellingDestroyAllStopsAtTheNextPanel) {
    Show("A");
    Show("B");
    Show("C");
    CancellationTokenSource source;
    auto running = Start(manager->DestroyAllPanelsAsync(source.Token()));
    // "A" hides over a frame; cancel while it does.
    source.Cancel();
    FramesUntil([&] { return running.Done(); });
    EXPECT_TRUE(running.Canceled());
    // The sweep ends as cancelled before reaching these two. What became of "A" is left open by
    // this test.
    EXPECT_TRUE(manager->HasPanel("B"));
    EXPECT_TRUE(manager->HasPanel("C"));

    CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto refused = Start(manager->DestroyPanelAsync("B", cancelled.Token()));
    EXPECT_TRUE(refused.Canceled());
    EXPECT_TRUE(manager->HasPanel("B"));
}

TEST_F(PanelManagerTest, ACancelledTokenFailsEveryOperationBeforeItChangesAnything) {
    // One visible and one merely prepared panel give each operation below something it could
    // change by mistake.
    FakePanelView* shown = Show("Shown");
    FakePanelView* hidden = Prepare("Hidden");
    const std::size_t handles = HeldTemplates();
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    const auto ct = cancelled.Token();
    struct Case {
        const char* what;
        // The lambdas capture by reference and two of them are coroutines, so their closures must
        // outlive the tasks they return. They do, because the cases array keeps them until the
        // loop is over.
        std::function<Task<>()> run;
    } cases[] = {
        {"prepare a registered name", [&]() -> Task<> { co_await manager->PreparePanelAsync<FakePanelView>("Hidden", kAddress, CanvasType::Main, ct); }},
        {"show a new panel", [&]() -> Task<> { co_await manager->ShowPanelAsync<FakePanelView>("New", kAddress, CanvasType::Main, ct); }},
        {"show a prepared panel", [&] { return manager->ShowPreparedPanelAsync("Hidden", ct); }},
        {"hide", [&] { return manager->HidePanelAsync("Shown", ct); }},
        {"destroy", [&] { return manager->DestroyPanelAsync("Shown", ct); }},
        {"destroy all", [&] { return manager->DestroyAllPanelsAsync(ct); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto running = Start(c.run());
        EXPECT_TRUE(running.Canceled());
        // Names come back in the order of registration; "New" must not appear after the refused
        // show.
        EXPECT_EQ(manager->PanelNamesInOrder(), (std::vector<std::string>{"Shown", "Hidden"}));
        EXPECT_TRUE(manager->GetPanelInfo("Shown")->IsVisible);
        EXPECT_FALSE(manager->GetPanelInfo("Hidden")->IsVisible);
        EXPECT_EQ(HeldTemplates(), handles);
    }
    // One initialisation each from the setup above. A refused call that still reached a view would
    // raise this sum.
    EXPECT_EQ(shown->initializeCount + hidden->initializeCount, 2);
    EXPECT_EQ(shown->hideCount + hidden->showCount, 0);
    EXPECT_THAT(manager->PanelHistory(), ::testing::ElementsAre("Shown"));
}

// Control is allowed unless some visible panel has its flag set to false. The steps change
// visibility and flags in turn, so each check differs from the previous one by a single cause.
TEST_F(PanelManagerTest, CameraControlIsBlockedOnlyByVisiblePanelsThatForbidIt) {
    EXPECT_TRUE(manager->IsCameraControlAllowed());
    Prepare("Forbidding", kAddress, CanvasType::Main, false);
    EXPECT_TRUE(manager->IsCameraControlAllowed());  // prepared, not shown
    Show("Allowing");
    EXPECT_TRUE(manager->IsCameraControlAllowed());
    Await(manager->ShowPreparedPanelAsync("Forbidding", {}));
    EXPECT_FALSE(manager->IsCameraControlAllowed());
    // A change to a visible panel takes effect at once, without showing it again.
    manager->SetIsCameraControlAllowed("Forbidding", true);
    EXPECT_TRUE(manager->IsCameraControlAllowed());
    manager->SetIsCameraControlAllowed("Allowing", false);
    EXPECT_FALSE(manager->IsCameraControlAllowed());
    // Hiding lifts the block although the flag of "Allowing" is still false.
    Await(manager->HidePanelAsync("Allowing", {}));
    EXPECT_TRUE(manager->IsCameraControlAllowed());
    // An unknown name is ignored and does not create a record that could block the camera.
    manager->SetIsCameraControlAllowed("NotRegistered", false);
    EXPECT_TRUE(manager->IsCameraControlAllowed());
}

TEST_F(PanelManagerTest, HistoryFollowsShowsAndDestroys) {
    Show("A");
    Prepare("B");
    Await(manager->ShowPreparedPanelAsync("B", {}));
    Show("C");
    EXPECT_THAT(manager->PanelHistory(), ::testing::ElementsAre("A", "B", "C"));
    Await(manager->DestroyPanelAsync("B", {}));
    EXPECT_THAT(manager->PanelHistory(), ::testing::ElementsAre("A", "C"));
    // Hiding leaves the entry in place, so the next show appends a second one and the history
    // reads A, C, A.
    Await(manager->HidePanelAsync("A", {}));
    Await(manager->ShowPreparedPanelAsync("A", {}));
    EXPECT_THAT(manager->PanelHistory(), ::testing::ElementsAre("A", "C", "A"));
    Await(manager->DestroyPanelAsync("A", {}));
    // Destroying removes both entries of "A", not just the latest.
    EXPECT_THAT(manager->PanelHistory(), ::testing::ElementsAre("C"));
}

TEST_F(PanelManagerTest, TheManagerReleasesItsTemplatesWhenItIsDestroyed) {
    const std::size_t handlesBefore = HeldTemplates();
    Prepare("A");
    Prepare("B");
    EXPECT_EQ(HeldTemplates(), handlesBefore + 2);
    // One more is still loading when the manager goes.
    auto loading = Start(manager->PreparePanelAsync<FakePanelView>("C", kAddress, CanvasType::Main, {}));
    // The load must still be pending, or the case of a manager that goes away during a load would
    // not be tested.
    ASSERT_FALSE(loading.Done());
    // From here on manager points to a destroyed component, so the remaining checks use just the
    // task and the asset store.
    platform::GameObject::DestroyImmediate(&manager->GetGameObject());
    FramesUntil([&] { return loading.Done(); });
    EXPECT_EQ(loading.Value(), nullptr);
    // All three templates are accounted for: the two held by registered panels and the one whose
    // load ended after the manager was gone.
    EXPECT_EQ(HeldTemplates(), handlesBefore);
}

}  // namespace
}  // namespace game::testing
