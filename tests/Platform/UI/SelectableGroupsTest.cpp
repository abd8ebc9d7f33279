/*
 * Checks that a button's look and its IsInteractable answer both follow the canvas groups above it
 * when those groups or the tree change. A table pairs each change with the expected state. For
 * each row the loop rebuilds the tree, confirms that the button starts enabled, applies the
 * change, runs a frame and compares.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/UIFactory.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

using namespace platform;

// A button inside Outer > Inner (both with interactable groups), and apart from it a Locked
// object whose group allows no interaction.
class SelectableGroupsTest : public UIFixture {
public:
    // Remakes every object after the reset, so no group state leaks from one case into the next.
    // The closing frame lets the button show its starting state before a case changes it.
    void Build() {
        ResetPlatform();
        GameObject* canvas = UIFactory::CreateCanvas("Canvas", 0);
        outer = UIFactory::CreateRect(canvas, "Outer");
        outerGroup = outer->AddComponent<CanvasGroup>();
        inner = UIFactory::CreateRect(outer, "Inner");
        innerGroup = inner->AddComponent<CanvasGroup>();
        locked = UIFactory::CreateRect(canvas, "Locked");
        lockedGroup = locked->AddComponent<CanvasGroup>();
        lockedGroup->SetInteractable(false);
        button = UIFactory::CreateButton(inner, "Button", "OK");
        Frames(1);
    }
    // Reads the colour on the button's graphic and not its state, so a button that knows it is
    // locked but was not repainted is caught.
    bool ShowsDisabled() const { return button->TargetGraphic()->TransitionTint() == button->Colors().disabledColor; }

    // Public because the table's functions go through a reference to this class, which gives a
    // derived test no access to protected members.
    GameObject *outer = nullptr, *inner = nullptr, *locked = nullptr;
    CanvasGroup *outerGroup = nullptr, *innerGroup = nullptr, *lockedGroup = nullptr;
    Button* button = nullptr;
};

TEST_F(SelectableGroupsTest, AControlShowsWhatTheGroupsAboveItAllowAfterEveryChange) {
    struct Case {
        const char* name;
        std::function<void(SelectableGroupsTest&)> change;
        bool disabled;
    };
    // The table is built before the first Build, while the pointers are still null, so its
    // functions look them up through the fixture when called.
    const Case cases[] = {
        {"nothing changed", [](SelectableGroupsTest&) {}, false},
        {"outer group locks", [](SelectableGroupsTest& t) { t.outerGroup->SetInteractable(false); }, true},
        {"outer group unlocks again",
         [](SelectableGroupsTest& t) {
             t.outerGroup->SetInteractable(false);
             // Lets the lock take effect first; without this frame, lock and unlock could cancel
             // out unseen.
             Frames(1);
             t.outerGroup->SetInteractable(true);
         },
         false},
        {"moved under a locked group",
         [](SelectableGroupsTest& t) { t.button->GetGameObject().SetParent(t.locked); }, true},
        {"moved out from under a locked group",
         [](SelectableGroupsTest& t) {
             t.button->GetGameObject().SetParent(t.locked);
             Frames(1);
             t.button->GetGameObject().SetParent(t.outer);
         },
         false},
        {"inner object moved under a locked group",
         [](SelectableGroupsTest& t) { t.inner->SetParent(t.locked); }, true},
        {"locking group switched off",
         [](SelectableGroupsTest& t) {
             t.innerGroup->SetInteractable(false);
             Frames(1);
             // The group's own flag still forbids interaction, but a disabled group no longer
             // counts.
             t.innerGroup->SetEnabled(false);
         },
         false},
        {"locking group added",
         [](SelectableGroupsTest& t) { t.button->GetGameObject().AddComponent<CanvasGroup>()->SetInteractable(false); },
         true},
        {"inner group stops listening to a locked outer one",
         [](SelectableGroupsTest& t) {
             t.outerGroup->SetInteractable(false);
             Frames(1);
             // The inner group itself allows interaction, and from here on the lock above it has
             // no say.
             t.innerGroup->SetIgnoreParentGroups(true);
         },
         false},
    };
    for (const auto& c : cases) {
        Build();
        ASSERT_FALSE(ShowsDisabled()) << c.name;
        c.change(*this);
        Frames(1);
        EXPECT_EQ(ShowsDisabled(), c.disabled) << c.name;
        EXPECT_EQ(button->IsInteractable(), !c.disabled) << c.name;
    }
}

}  // namespace
}  // namespace game::testing
