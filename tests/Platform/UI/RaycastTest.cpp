/*
 * Checks which UI objects a screen point hits, in what order, and whether a blocker keeps clicks
 * from what lies behind it. The ray tests stack overlapping images and compare the names found by
 * EventSystem::RaycastAll, topmost first. The last test sends whole clicks through an input state
 * that the event system reads as frames run. Screen points have y running down, whereas anchored
 * positions have y running up.
 */
#include <gtest/gtest.h>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectMask2D.h"
#include "Platform/UI/UIFactory.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

class RaycastTest : public UIFixture {
protected:
    // A 200 x 200 image centred on the screen (screen centre 800, 450).
    Image* Centred(GameObject* parent, const char* name) {
        Image* image = UIFactory::CreateImage(parent, name);
        UIFactory::Rect(image->GetGameObject()).SetSizeDelta({200, 200});
        return image;
    }
    // Keeps the order of the hits, so comparing whole lists checks the stacking as well as the
    // membership.
    static std::vector<std::string> HitNames(Vector2 at) {
        std::vector<std::string> names;
        for (const auto& hit : EventSystem::RaycastAll(at)) names.push_back(hit.gameObject->Name());
        return names;
    }
};

// The pop-up canvas is created first, so creation order alone would put it at the bottom; its sort
// order of 100 lifts it over the others. The two canvases at 0 tie, and the later one wins.
// SortedLayers runs back to front, the hits run the other way.
TEST_F(RaycastTest, CanvasesDrawAndTakeRaysBySortOrderThenCreation) {
    GameObject* popUp = UIFactory::CreateCanvas("PopUp", 100);
    GameObject* main = UIFactory::CreateCanvas("Main", 0);
    GameObject* secondMain = UIFactory::CreateCanvas("MainToo", 0);
    Centred(popUp, "dialog");
    Centred(main, "screen");
    Centred(secondMain, "screen2");
    std::vector<std::string> layers;
    for (Canvas* c : Canvas::SortedLayers()) layers.push_back(c->Name());
    EXPECT_EQ(layers, (std::vector<std::string>{"Main", "MainToo", "PopUp"}));
    EXPECT_EQ(HitNames({800, 450}), (std::vector<std::string>{"dialog", "screen2", "screen"}));
}

TEST_F(RaycastTest, WithinACanvasLaterSiblingsAndChildrenAreOnTop) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    Image* back = Centred(canvas, "back");
    Centred(&back->GetGameObject(), "backChild");
    Centred(canvas, "front");
    EXPECT_EQ(HitNames({800, 450}), (std::vector<std::string>{"front", "backChild", "back"}));
    EXPECT_TRUE(HitNames({100, 100}).empty());
}

TEST_F(RaycastTest, GroupsThatDoNotBlockAndImagesThatAreNoTargetLetRaysThrough) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    Centred(canvas, "below");
    Image* panel = Centred(canvas, "panel");
    Centred(&panel->GetGameObject(), "panelChild");
    Image* label = Centred(canvas, "label");
    // As the last sibling, the label would head the list if it took rays.
    label->SetRaycastTarget(false);
    auto* group = panel->GetGameObject().AddComponent<CanvasGroup>();

    group->SetAlpha(0.0f);  // invisible still blocks
    EXPECT_EQ(HitNames({800, 450}), (std::vector<std::string>{"panelChild", "panel", "below"}));
    // The group speaks for its whole subtree: panelChild has no group of its own, yet drops out
    // with the panel.
    group->SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({800, 450}), (std::vector<std::string>{"below"}));
    panel->GetGameObject().SetActive(false);
    // Blocking is switched on again so that the inactive object alone explains why the panel stays
    // out.
    group->SetBlocksRaycasts(true);
    EXPECT_EQ(HitNames({800, 450}), (std::vector<std::string>{"below"}));
}

TEST_F(RaycastTest, AMaskClipsRaysToItsRectangle) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
    Image* viewport = Centred(canvas, "viewport");
    viewport->GetGameObject().AddComponent<RectMask2D>();
    Image* item = UIFactory::CreateImage(&viewport->GetGameObject(), "item");
    // The item spans x 500..1100, wider than the viewport's 700..900.
    UIFactory::Rect(item->GetGameObject()).SetSizeDelta({600, 100});
    EXPECT_EQ(HitNames({800, 450}), (std::vector<std::string>{"item", "viewport"}));
    EXPECT_TRUE(HitNames({1000, 450}).empty());  // on the item, but outside the viewport
}

TEST_F(RaycastTest, AModalBlockerStopsClicksBelowIt) {
    UIInputState input;
    UIFactory::CreateEventSystem(&input);
    GameObject* main = UIFactory::CreateCanvas("Main", 0);
    GameObject* popUp = UIFactory::CreateCanvas("PopUp", 100);
    Button* below = UIFactory::CreateButton(main, "Below", "below");
    int belowClicks = 0;
    below->OnClick().AddListener([&] { ++belowClicks; });
    GameObject* dialog = UIFactory::CreateRect(popUp, "Dialog");
    UIFactory::CreateModalBlocker(dialog);
    Button* ok = UIFactory::CreateButton(dialog, "Ok", "ok");
    // Moves Ok off the centre, to screen y 450 + 200 = 650, so that the first click meets the
    // blocker and not this button.
    UIFactory::Rect(ok->GetGameObject()).SetAnchoredPosition({0, -200});
    int okClicks = 0;
    ok->OnClick().AddListener([&] { ++okClicks; });

    // Press and release each get a frame of their own, so the event system sees both halves of the
    // click.
    auto click = [&](Vector2 at) {
        input.pointerPosition = at;
        input.Press();
        Frames(1);
        input.EndFrame();
        input.Release();
        Frames(1);
        input.EndFrame();
    };
    click({800, 450});  // on the button below: the blocker takes it
    EXPECT_EQ(belowClicks, 0);
    click({800, 650});
    EXPECT_EQ(okClicks, 1);
    dialog->SetActive(false);
    click({800, 450});
    // Exactly one: the click that the blocker took earlier was dropped, not held back.
    EXPECT_EQ(belowClicks, 1);
}

}  // namespace
}  // namespace game::testing
