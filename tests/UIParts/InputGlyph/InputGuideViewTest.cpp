/*
 * Tests the two widgets that show input glyphs: the guide strip with its labelled rows, and the
 * stand-alone glyph view that fills given image slots. Both take action names, look up icons for
 * the current device kind and react when that kind changes. The tests switch the kind through the
 * fixture and compare short text forms of what is visible. A small glyph table is installed before
 * the widgets are made, so the expected file names are known.
 */
#include "UIParts/InputGlyph/InputGuideView.h"

#include <gtest/gtest.h>

#include "support/Game/GlyphTestSupport.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/InputGlyph/InputGlyphView.h"

namespace game::testing {
namespace {

using platform::GameObject;
using platform::Image;
using platform::UIFactory;

// What a row shows: its label, then the sprites of its visible icon slots in order.
std::string Shown(const InputGuideItemView& row) {
    // Gives for example "Rotate [Glyph_Xbox_LB.png] [Glyph_Xbox_RB.png]". Hidden slots are left
    // out, and a row without a label component starts with "?".
    std::string out = row.LabelText() ? row.LabelText()->GetText() : "?";
    for (const auto& ref : row.IconImages()) {
        if (const Image* icon = ref.Get(); icon && icon->GetGameObject().ActiveSelf()) {
            const std::string& sprite = icon->Sprite();
            // Keeps the file name after the last slash. Without a slash rfind gives npos, and npos
            // + 1 wraps to 0, so the whole text is kept.
            out += " [" + sprite.substr(sprite.rfind('/') + 1) + "]";
        }
    }
    return out;
}

class InputGuideViewTest : public GlyphFixture {
protected:
    void SetUp() override {
        GlyphFixture::SetUp();
        UseSmallTable();
        canvas = UIFactory::CreateCanvas("Canvas", 0);
        strip = InputGuideView::Create(*canvas);
    }

    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const InputGuideItemView* row : strip->ActiveItems()) rows.push_back(Shown(*row));
        return rows;
    }
    // Rows under the container that still take part in layout and drawing.
    std::size_t LiveRowObjects() const {
        std::size_t count = 0;
        GameObject& container = strip->GetGameObject();
        // Counts active children and not children as such, because a replaced row stays attached
        // until the end of the frame.
        for (std::size_t i = 0; i < container.ChildCount(); ++i) count += container.Child(i)->ActiveSelf() ? 1 : 0;
        return count;
    }
    bool StripShown() const { return strip->GetGameObject().ActiveSelf(); }

    static std::vector<InputGuideEntry> Confirm() {
        return {InputGuideEntry("OK", {"Submit"}), InputGuideEntry("Back", {"Cancel"})};
    }

    GameObject* canvas = nullptr;
    InputGuideView* strip = nullptr;
};

TEST_F(InputGuideViewTest, RowsShowTheIconsOfTheCurrentKindFollowedByTheirLabel) {
    Use(InputDeviceType::Xbox);
    // One entry with two actions makes one row with two icons, in the order of the actions.
    strip->SetGuides({InputGuideEntry("Rotate", {"LeftRotate", "RightRotate"}), InputGuideEntry("OK", {"Submit"})});
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Rotate [Glyph_Xbox_LB.png] [Glyph_Xbox_RB.png]", "OK [Glyph_Xbox_A.png]"}));
}

TEST_F(InputGuideViewTest, DeviceChangesSwapTheIconsOfTheSameRowsAndTouchHidesTheStrip) {
    Use(InputDeviceType::Xbox);
    strip->SetGuides(Confirm());
    // Remembers the row pointers, so that equal lists later prove the same objects are still in
    // use.
    const std::vector<InputGuideItemView*> built = strip->ActiveItems();

    Use(InputDeviceType::PlayStation);
    EXPECT_EQ(strip->ActiveItems(), built);  // swapped in place, not rebuilt
    // Cancel has no PlayStation icon: its slot hides, its label stays.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"OK [Glyph_PS_Cross.png]", "Back"}));

    Use(InputDeviceType::Touch);
    // Touch hides the strip but keeps its rows, which is why the same pointers come back with the
    // keyboard's icons below.
    EXPECT_FALSE(StripShown());
    Use(InputDeviceType::KeyboardMouse);
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(strip->ActiveItems(), built);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"OK [Glyph_Keyboard_F.png]", "Back [Glyph_Keyboard_Esc.png]"}));
}

TEST_F(InputGuideViewTest, SettingGuidesAgainReplacesEveryRowAndAnEmptyListHidesTheStrip) {
    Use(InputDeviceType::KeyboardMouse);
    strip->SetGuides(Confirm());
    strip->SetGuides({InputGuideEntry("Rotate", {"LeftRotate", "RightRotate"})});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Rotate [Glyph_Keyboard_Q.png] [Glyph_Keyboard_E.png]"}));
    EXPECT_EQ(LiveRowObjects(), 1u);  // the first call's rows are out at once, gone at the frame's end
    // The removal of the old rows is carried out as the frame ends, and from then on the child
    // count itself is right.
    Frames(1);
    EXPECT_EQ(strip->GetGameObject().ChildCount(), 1u);

    strip->SetGuides({});
    EXPECT_FALSE(StripShown());
    EXPECT_TRUE(strip->ActiveItems().empty());
    EXPECT_EQ(LiveRowObjects(), 0u);
    Use(InputDeviceType::Xbox);  // nothing to show, so a device change leaves it hidden
    EXPECT_FALSE(StripShown());
}

TEST_F(InputGuideViewTest, ClearGuidesEmptiesAndHidesTheStripAndForgetsTheEntries) {
    Use(InputDeviceType::KeyboardMouse);
    strip->SetGuides(Confirm());
    strip->ClearGuides();
    EXPECT_FALSE(StripShown());
    // Clearing leaves no entry list at all, so the device change that follows has nothing from
    // which to build rows.
    EXPECT_FALSE(strip->CurrentEntries().has_value());
    EXPECT_EQ(LiveRowObjects(), 0u);
    Use(InputDeviceType::Xbox);
    EXPECT_FALSE(StripShown());
}

TEST_F(InputGuideViewTest, AnEntryWithoutActionsBuildsNoRowAndTheRowsAfterItKeepTheirOwnIcons) {
    Use(InputDeviceType::KeyboardMouse);
    // The first entry makes no row, so from here on row 0 belongs to entry 1 and row 1 to entry 2.
    strip->SetGuides({InputGuideEntry("Nothing", {}), InputGuideEntry("OK", {"Submit"}), InputGuideEntry("Back", {"Cancel"})});
    EXPECT_EQ(Rows(), (std::vector<std::string>{"OK [Glyph_Keyboard_F.png]", "Back [Glyph_Keyboard_Esc.png]"}));
    // A device change refreshes existing rows, and there a row matched to its entry by plain index
    // would take its neighbour's icons.
    Use(InputDeviceType::Switch);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"OK [Glyph_Switch_A.png]", "Back [Glyph_Switch_B.png]"}));
}

TEST_F(InputGuideViewTest, GuidesSetOnATouchScreenAppearWithTheirRowsOnTheFirstKeyPress) {
    // The kind is Touch until the player first uses a device, when screens already set guides.
    strip->SetGuides(Confirm());
    EXPECT_FALSE(StripShown());
    // The entries have to be kept while the strip is hidden, because the next device change shows
    // its rows from them.
    ASSERT_TRUE(strip->CurrentEntries().has_value());
    Use(InputDeviceType::KeyboardMouse);
    EXPECT_TRUE(StripShown());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"OK [Glyph_Keyboard_F.png]", "Back [Glyph_Keyboard_Esc.png]"}));
}

TEST_F(InputGuideViewTest, BeforeTheTableIsLoadedRowsShowTheirLabelsWithoutIcons) {
    // The service is made again, with no table.
    GameObject::DestroyImmediate(&InputGlyphService::Instance()->GetGameObject());
    ASSERT_FALSE(InputGlyphService::Instance()->IsInitialized());
    Use(InputDeviceType::Xbox);
    // A missing table costs the icons but not the row: the labels are still shown and the slots
    // stay hidden.
    strip->SetGuides(Confirm());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"OK", "Back"}));
}

// Works on the view without a strip around it: the test makes the image slots itself and reads
// them directly, so there are no labels or rows here.
class InputGlyphViewTest : public GlyphFixture {
protected:
    void SetUp() override {
        GlyphFixture::SetUp();
        UseSmallTable();
        canvas = UIFactory::CreateCanvas("Canvas", 0);
    }
    // Builds a view with the given number of slots. The view receives weak references while the
    // fixture keeps plain pointers for reading. It is configured before a frame has passed, so
    // callers run one frame before they check it.
    InputGlyphView* CreateView(std::vector<std::string> actions, std::size_t slots, bool hideOnTouch = true) {
        GameObject* root = UIFactory::CreateRect(canvas, "Glyphs");
        std::vector<platform::WeakRef<Image>> images;
        for (std::size_t i = 0; i < slots; ++i) {
            Image* image = UIFactory::CreateImage(root, "Icon" + std::to_string(i));
            icons.push_back(image);
            images.push_back(image->Ref<Image>());
        }
        auto* view = root->AddComponent<InputGlyphView>();
        view->SetActionTypes(std::move(actions));
        view->SetIconImages(std::move(images));
        view->SetHideOnTouch(hideOnTouch);
        return view;
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const Image* icon : icons) {
            const std::string& sprite = icon->Sprite();
            // A hidden slot may still hold an old sprite, so it is written as "-", which also
            // keeps the positions of the others.
            out.push_back(icon->GetGameObject().ActiveSelf() ? sprite.substr(sprite.rfind('/') + 1) : "-");
        }
        return out;
    }
    GameObject* canvas = nullptr;
    std::vector<Image*> icons;
};

TEST_F(InputGlyphViewTest, TheGlyphsFollowTheDeviceKindAndHideOnTouch) {
    Use(InputDeviceType::KeyboardMouse);
    CreateView({"Submit", "Cancel"}, 3);  // the third slot has no action
    Frames(1);                             // set up before its first frame
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Glyph_Keyboard_F.png", "Glyph_Keyboard_Esc.png", "-"}));
    Use(InputDeviceType::PlayStation);
    // The two dashes have different causes: the small table has no PlayStation icon for Cancel,
    // and the third slot has no action.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Glyph_PS_Cross.png", "-", "-"}));
    Use(InputDeviceType::Touch);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-", "-", "-"}));
    Use(InputDeviceType::Switch);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Glyph_Switch_A.png", "Glyph_Switch_B.png", "-"}));
}

TEST_F(InputGlyphViewTest, AViewThatKeepsItsGlyphsOnTouchShowsTheKeyboardOnes) {
    // No device is chosen first, so the kind is still Touch, for which this view falls back to the
    // keyboard's icons.
    CreateView({"Submit"}, 1, /*hideOnTouch=*/false);
    Frames(1);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Glyph_Keyboard_F.png"}));
}

TEST_F(InputGlyphViewTest, AViewWithoutSlotsDoesNotListen) {
    CreateView({"Submit"}, 0);
    Frames(1);
    // This also relies on the fixture adding no observer of its own; there is no strip in this
    // test.
    EXPECT_FALSE(InputProvider::Instance()->CurrentDeviceType().HasObservers());
}

}  // namespace
}  // namespace game::testing
