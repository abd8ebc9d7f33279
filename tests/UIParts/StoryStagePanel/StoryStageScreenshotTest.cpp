#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "GameFlow/StateHandlers/StoryStageStateHandler.h"
#include "Addressable/AddressableAssetAddressUtility.h"
#include "Platform/App/AssetFileResolver.h"
#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Log.h"
#include "Platform/Render/ImageFile.h"
#include "Platform/Render/PngCheck.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"
#include "UIParts/StoryStagePanel/StoryStageTestSupport.h"
#include "support/TooLargePictures.h"
#include "support/UITestSupport.h"

namespace game::testing {
namespace {

struct Dialogue {
    const char* locale;
    const char* text;
    bool hasRuby;
};

void PrintTo(const Dialogue& dialogue, std::ostream* os) { *os << dialogue.locale; }

// One line of Ruvi's, the manager beside her, in each language; the Japanese one reads its
// harder words with ruby.
const Dialogue kDialogues[] = {
    {"ja", "今日の<r=\"はいしん\">配信</r>、ぜったい<r=\"せいこう\">成功</r>させようね！マネージャーさんも見ててください！", true},
    {"en", "Let's make today's stream a success, no matter what! Manager, please keep watching me!", false},
    {"ko", "오늘 방송, 꼭 성공시키자! 매니저님도 지켜봐 주세요!", false},
    {"zh-CN", "今天的直播，一定要成功哦！经纪人也请看着我吧！", false},
    {"zh-TW", "今天的直播，一定要成功喔！經紀人也請看著我吧！", false},
};

class StoryStageScreenshotTest : public StoryStagePanelFixture, public ::testing::WithParamInterface<Dialogue> {
protected:
    void SetUp() override {
        StoryStagePanelFixture::SetUp();
        if (!shots.Open()) GTEST_SKIP() << "no software renderer";
    }
    void TearDown() override {
        shots.Close();
        StoryStagePanelFixture::TearDown();
    }
    void UseLanguage(const char* locale) {
        platform::LocalizationService::Instance().SetSelectedLocale(locale);
        platform::Text::SetUILanguage(locale);
    }
    // Ruvi on the left speaking, the manager on the right, the text whole.
    void PlayDialogue(const std::string& text) {
        ASSERT_NE(Open(), nullptr);
        const StageCharaData ruvi = Chara(StoryCharaKey::Chara_Ruvi, Face::Smiling);
        const StageCharaData none = Chara(StoryCharaKey::Chara_None);
        const StageCharaData manager = Chara(StoryCharaKey::Chara_Manager, Face::Normal, Direction::Right);
        Await(view->DisplayCharacterAsync(Slots(ruvi, true, none, false, manager, true), 0.0f, {}));
        view->HighlightSpeaker(StoryCharaKey::Chara_Ruvi, ruvi, none, manager);
        Await(view->DisplayContentTextAsync(TextDisplay::Message,
                                            StoryStageStateHandler::SpeakerName(StoryCharaKey::Chara_Ruvi), text, {}));
        Frames(3);
    }
    static platform::RectF RectOf(platform::GameObject& object) { return platform::UIFactory::Rect(object).ScreenRect(); }
    // A label drawn whole inside its box: not cut, and light ink where it stands.
    static void ExpectTextInside(const platform::ImagePixels& shot, platform::Text& label, platform::GameObject& box) {
        SCOPED_TRACE(label.GetGameObject().Name());
        EXPECT_FALSE(label.IsCut()) << label.GetText();
        const platform::RectF area = RectOf(box);
        EXPECT_GT(Pixels::CountLight(shot, area), 200);
        const platform::RectF ink = Pixels::LightBounds(shot, area);
        EXPECT_GE(ink.x, area.x);
        EXPECT_LE(ink.x + ink.width, area.x + area.width);
    }
    UIScreenshots shots;
};

TEST_P(StoryStageScreenshotTest, ADialogueLineWithTwoCharactersStandsWholeOnTheStage) {
    const Dialogue& d = GetParam();
    UseLanguage(d.locale);
    PlayDialogue(d.text);
    std::string name = std::string("StoryStage_Dialogue_") + d.locale + ".png";
    const platform::ImagePixels shot = shots.Take(name);
    ASSERT_EQ(shot.width, 1600);

    const auto& parts = view->GetParts();
    platform::GameObject& box = parts.contentText->GetGameObject();
    ExpectTextInside(shot, *parts.contentText, *box.Parent());
    const bool ruby = [&] {
        for (const auto& run : parts.contentText->Layout().runs)
            if (run.isRuby) return true;
        return false;
    }();
    EXPECT_EQ(ruby, d.hasRuby);
    // The name plate carries the speaker's name in the player's language.
    EXPECT_NE(parts.speakerNameText->GetText(), "Chara_Ruvi");
    EXPECT_FALSE(parts.speakerNameText->GetText().empty());
    ExpectTextInside(shot, *parts.speakerNameText, parts.speakerParentTransform->GetGameObject());

    // Both characters stand above the dialogue box; the one not speaking is dimmed.
    for (int slot : {0, 2}) {
        ASSERT_TRUE(view->Slot(slot).obj) << slot;
        const platform::RectF r = RectOf(*view->Slot(slot).obj.Get());
        // The middle of the slot, where the face is; its art stands out from the stage behind it.
        const platform::RectF face{r.x + r.width * 0.25f, r.y + r.height * 0.25f, r.width * 0.5f, r.height * 0.35f};
        EXPECT_GT(Pixels::Count(shot, face, Pixels::Not(PanelStyle::Screen, 0.08f)), 10000) << slot;
    }
    EXPECT_EQ(view->Slot(0).image->GetColor().r, 1.0f);
    EXPECT_EQ(view->Slot(2).image->GetColor().r, 0.5f);
    EXPECT_LT(view->Slot(2).obj->GetTransform().localScale.x, 0.0f);
}

// The first episode's second line: Ruvi on the right-hand slot with her "!", under the corner
// buttons; the whole sign is drawn below them.
TEST_P(StoryStageScreenshotTest, AnEmoteOnTheRightHandSlotIsDrawnWholeBelowTheButtons) {
    const Dialogue& d = GetParam();
    UseLanguage(d.locale);
    ASSERT_NE(Open(), nullptr);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    StageCharaData ruvi = Chara(StoryCharaKey::Chara_Ruvi, Face::Smiling, Direction::Right);
    Await(view->DisplayCharacterAsync(Slots(none, false, none, false, ruvi, true), 0.0f, {}));
    ruvi.EmoteIcon = EmoteIcon::_07_ExclamationA;
    Await(view->PlayEmoteIconsAsync(none, none, ruvi, {}));
    Await(view->DisplayContentTextAsync(TextDisplay::Message, StoryStageStateHandler::SpeakerName(StoryCharaKey::Chara_Ruvi),
                                        d.text, {}));
    Frames(30);
    const platform::ImagePixels shot = shots.Take(std::string("StoryStage_EmoteRight_") + d.locale + ".png");
    const platform::RectF icon = RectOf(view->Slot(2).emotePlayer->GetGameObject());
    EXPECT_GT(Pixels::Count(shot, icon, Pixels::Not(PanelStyle::Screen, 0.08f)), 400) << "the sign is drawn";
    const platform::RectF autoButton = RectOf(view->GetParts().autoButton->GetGameObject());
    EXPECT_GE(icon.y, autoButton.y + autoButton.height);
}

// Two signs mid-clip: stars circling the dizzy Ruvi, the manager's Zs counting up; each is drawn
// from its clip's own pictures, not its resting one, and reads the right way round.
TEST_P(StoryStageScreenshotTest, TwoEmotesAreDrawnFromTheirClipsPicturesMidPlay) {
    const Dialogue& d = GetParam();
    UseLanguage(d.locale);
    PlayDialogue(d.text);
    StageCharaData ruvi = Chara(StoryCharaKey::Chara_Ruvi, Face::Smiling);
    StageCharaData manager = Chara(StoryCharaKey::Chara_Manager, Face::Normal, Direction::Right);
    const StageCharaData none = Chara(StoryCharaKey::Chara_None);
    ruvi.EmoteIcon = EmoteIcon::_57_ConfusionStar_Loop;
    manager.EmoteIcon = EmoteIcon::_53_SleepA_Zzz;
    Await(view->PlayEmoteIconsAsync(ruvi, none, manager, {}));
    Frames(36);
    const platform::ImagePixels shot = shots.Take(std::string("StoryStage_EmoteClips_") + d.locale + ".png");
    for (int slot : {0, 2}) {
        SCOPED_TRACE(slot);
        StoryEmoteIconPlayer& player = *view->Slot(slot).emotePlayer;
        const std::string& drawn = player.GetGameObject().GetComponent<platform::Image>()->Sprite();
        ASSERT_NE(player.PlayingClip(), nullptr);
        EXPECT_NE(drawn, player.PlayingClip()->Sprite()) << "a picture of the clip's own, not its resting one";
        EXPECT_GT(Pixels::Count(shot, RectOf(player.GetGameObject()), Pixels::Not(PanelStyle::Screen, 0.08f)), 400);
        // The manager faces the other way, mirrored; his Zs are not.
        EXPECT_GT(platform::UIFactory::Rect(player.GetGameObject()).Frame().scale.x, 0.0f) << "the sign reads the right way round";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, StoryStageScreenshotTest, ::testing::ValuesIn(kDialogues), [](const auto& info) {
    std::string name = info.param.locale;
    std::erase(name, '-');
    return name;
});

class StoryStageEffectScreenshotTest : public StoryStageScreenshotTest {};

TEST_F(StoryStageEffectScreenshotTest, ConcentrationLinesAndTheVignetteDrawOverTheStageAndClearAgain) {
    UseLanguage("ja");
    PlayDialogue(kDialogues[0].text);
    const platform::ImagePixels before = shots.Take("StoryStage_NoEffect.png");
    Await(view->ApplyScreenEffectAsync(ScreenEffect::ConcentrationLine, {}));
    Await(view->ApplyScreenEffectAsync(ScreenEffect::Vignette, {}));
    Frames(2);
    const platform::ImagePixels shot = shots.Take("StoryStage_ScreenEffect.png");
    // Speed lines come in from the left and right edges, where the plain stage had none.
    const platform::RectF leftEdge{0, 300, 160, 300};
    EXPECT_GT(Pixels::CountLight(shot, leftEdge), Pixels::CountLight(before, leftEdge) + 300);
    // The vignette darkens the top corners.
    EXPECT_LT(Pixels::At(shot, 6, 6).r + Pixels::At(shot, 6, 6).b, Pixels::At(before, 6, 6).r + Pixels::At(before, 6, 6).b);
    // The text still reads through.
    EXPECT_GT(Pixels::CountLight(shot, RectOf(*view->GetParts().contentText->GetGameObject().Parent())), 200);

    Await(view->ApplyScreenEffectAsync(ScreenEffect::ResetToDefault, {}));
    Frames(2);
    const platform::ImagePixels cleared = shots.Take("StoryStage_EffectCleared.png");
    EXPECT_NEAR(Pixels::CountLight(cleared, leftEdge), Pixels::CountLight(before, leftEdge), 20);
}

// The first episode's background, too large to decode, as a damaged one is: the stage draws it as
// it draws a missing one, says so once, and never hands the file to the decoder. One claims a size
// no texture can hold, one a size a texture could but more than the decode budget allows, and one
// is a whole valid picture past the budget that would decode.
class StoryStageLargePictureTest : public StoryStagePanelFixture {};

TEST_F(StoryStageLargePictureTest, ABackgroundTooLargeToDecodeIsDrawnAsAMissingOneAndToldOnce) {
    const std::string address(AddressableAssetAddressUtility::GetValueByName("Background_Story01"));
    const std::filesystem::path folder = UIScreenshots::Folder() / "too_large";
    std::filesystem::create_directories(folder);
    const auto catalog = std::make_shared<const platform::AssetCatalog>(platform::AssetCatalog::LoadFile(RUVI_ASSET_CATALOG));
    const std::optional<std::string> shipped = platform::AssetFileResolver::ResolveInCatalog(*catalog, RUVI_ASSET_ROOT, address);
    ASSERT_TRUE(shipped);
    ASSERT_NE(Open(), nullptr);
    Await(view->DisplayBackgroundImageAsync(BackgroundDisplay::ViewBackground, "Background_Story01", 0.0f, {}));
    Frames(3);
    std::vector<std::string> decoded;
    platform::ImageFile::SetDecodeObserver([&](const std::string& path) { decoded.push_back(path); });
    // The stage drawn by a fresh renderer (the game started anew) with the background read from `file`.
    const auto frameWith = [&](std::optional<std::string> file, const std::string& name) {
        UIScreenshots shots;
        if (!shots.Open()) return platform::ImagePixels{};
        platform::AssetFileResolver::Set([catalog, address, file](const std::string& at) -> std::optional<std::string> {
            if (at == address) return file;
            return platform::AssetFileResolver::ResolveInCatalog(*catalog, RUVI_ASSET_ROOT, at);
        });
        shots.Take("too_large/" + name);
        shots.Take("too_large/" + name);
        return shots.Take("too_large/" + name);
    };
    const platform::ImagePixels missing = frameWith(std::nullopt, "background_missing.png");
    if (missing.width == 0) GTEST_SKIP() << "no software renderer";
    EXPECT_NE(frameWith(shipped, "background_shipped.png").rgba, missing.rgba) << "the shipped background draws as itself";

    ExpectTooLargePicturesDrawAsMissing(folder, "Background_Story01_", "background_", 60000, frameWith, missing, decoded);
    platform::ImageFile::SetDecodeObserver(nullptr);
    platform::AssetFileResolver::Set(nullptr);
}

}  // namespace
}  // namespace game::testing
