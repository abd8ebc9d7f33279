// The shipped story script against everything it names. The table reader forgives a misspelt
// cell by falling back to the column's default, and the stage skips a picture, a sound or a
// character it cannot find, so a broken line would play silently wrong: these checks read the
// raw cells and the string tables and refuse what the stage could only skip.
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/MasterData/StageScriptKeyOrder.h"
#include "ShippedContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace game;
using namespace game::testing::content;

// Columns of the script table.
constexpr size_t kKey = 0, kEpisode = 1, kBgmPlay = 26, kBgmFade = 27, kBgmName = 28, kSeKey = 29, kSeWait = 30,
                 kBackgroundDisplay = 33, kBackgroundKey = 34, kBackgroundMotion = 35, kStillDisplay = 36,
                 kStillKey = 37, kScreenEffect = 38, kTextDisplay = 39, kSpeaker = 40, kColumns = 41;
constexpr size_t kSlotStarts[] = {2, 10, 18};
// Offsets inside a character slot.
constexpr size_t kChara = 0, kDirection = 1, kFace = 2, kAnimation = 3, kSpeed = 4, kCount = 5, kZoom = 6,
                 kEmote = 7;

// The characters whose stage templates (and face images) ship; anyone else speaks off-stage.
const std::set<std::string> kStageCast = {"Chara_Ruvi", "Chara_Ravurada", "Chara_Manager", "Chara_RivalStreamer"};

// The music tracks and sound effects that ship.
const std::set<std::string> kMusic(kMusicTracks.begin(), kMusicTracks.end());

std::set<std::string> SoundEffects() { return {kSoundEffects.begin(), kSoundEffects.end()}; }

std::set<std::string> Backgrounds() {
    std::set<std::string> names;
    for (int i = 1; i <= 34; ++i) names.insert((i < 10 ? "Background_Story0" : "Background_Story") + std::to_string(i));
    return names;
}

const std::set<std::string> kStills = {"Still_Story01", "Still_Story02", "Still_Story04", "Still_Story05",
                                       "Still_Story06"};

const std::vector<Row>& Script() {
    static const std::vector<Row> rows = ReadTable("StoryScriptList");
    return rows;
}

nlohmann::json Strings(const std::string& table, const std::string& locale) { return ReadStringTable(table, locale); }

// Exactly a member's identifier: the reader would take a different case or a number too, but the
// data should say what it means.
template <GameEnum E>
bool IsIdentifier(const std::string& text) {
    return EnumTraits<E>::Index().FindValue(text, /*ignoreCase=*/false).has_value();
}

// The script's lines of one episode in playing order.
std::map<std::string, std::vector<Row>> LinesByEpisode() {
    std::map<std::string, std::vector<Row>> episodes;
    for (const auto& r : Script()) episodes[Cell(r, kEpisode)].push_back(r);
    for (auto& [episode, lines] : episodes)
        std::stable_sort(lines.begin(), lines.end(), [](const Row& a, const Row& b) {
            return StageScriptKeyOrder::Less(Cell(a, kKey), Cell(b, kKey));
        });
    return episodes;
}

TEST(StoryScript, KeysAreUniqueAndNumberedWithinTheirEpisode) {
    ASSERT_FALSE(Script().empty());
    std::set<std::string> seen;
    for (const auto& r : Script()) {
        const std::string key = Cell(r, kKey);
        EXPECT_TRUE(seen.insert(key).second) << "key used twice: " << key;
        EXPECT_EQ(r.size(), kColumns) << key;
        // The stage orders by the text before the last underscore, then by the number after it:
        // a key that names another episode or carries no number would play out of place.
        const auto split = StageScriptKeyOrder::Split(key);
        EXPECT_EQ(std::string(split.Text), Cell(r, kEpisode)) << key;
        EXPECT_GT(split.Number, 0) << key;
    }
}

TEST(StoryScript, EveryEpisodeHasLinesAndEveryLineAnEpisode) {
    std::set<std::string> listed;
    for (const auto& r : ReadTable("StoryList")) listed.insert(Cell(r, 0));
    ASSERT_FALSE(listed.empty());
    const auto episodes = LinesByEpisode();
    for (const auto& episode : listed) EXPECT_TRUE(episodes.count(episode)) << episode << " has no lines";
    for (const auto& [episode, lines] : episodes) {
        EXPECT_TRUE(listed.count(episode)) << lines.front()[kKey] << " belongs to no listed episode";
        EXPECT_TRUE(IsIdentifier<StoryEpisodeKey>(episode)) << episode;
    }
}

TEST(StoryScript, EveryCellNamesWhatItsColumnReads) {
    using Check = std::function<bool(const std::string&)>;
    const auto orEmpty = [](Check check) { return [check](const std::string& s) { return s.empty() || check(s); }; };
    const auto number = [](const std::string& s) { return TextRules::TryParseFloat(s).has_value(); };
    const auto whole = [](const std::string& s) { return TextRules::TryParseInt32(s).has_value(); };
    struct Column {
        size_t index;
        const char* name;
        Check check;
    };
    std::vector<Column> columns = {
        {kBgmPlay, "BGMPlay", IsIdentifier<BGMMode>},
        {kBgmFade, "BGMFadeTime", number},
        {kBgmName, "BGMName", orEmpty(IsIdentifier<BGMName>)},
        {kSeWait, "SeWaitTime", number},
        {kBackgroundDisplay, "BackgroundDisplay", IsIdentifier<BackgroundDisplay>},
        {kBackgroundMotion, "BackgroundMotion", IsIdentifier<BackgroundMotion>},
        {kStillDisplay, "StillDisplay", IsIdentifier<StillDisplay>},
        {kScreenEffect, "ScreenEffect", IsIdentifier<ScreenEffect>},
        {kTextDisplay, "TextDisplay", IsIdentifier<TextDisplay>},
        {kSpeaker, "Speaker", IsIdentifier<StoryCharaKey>},
    };
    for (size_t s : kSlotStarts) {
        columns.push_back({s + kChara, "Chara", orEmpty(IsIdentifier<StoryCharaKey>)});
        columns.push_back({s + kDirection, "Direction", IsIdentifier<Direction>});
        columns.push_back({s + kFace, "Face", IsIdentifier<Face>});
        columns.push_back({s + kAnimation, "Animation", IsIdentifier<CharacterAnimation>});
        columns.push_back({s + kSpeed, "AnimationSpeed", IsIdentifier<AnimationSpeed>});
        columns.push_back({s + kCount, "AnimationCount", whole});
        columns.push_back({s + kZoom, "Zoom", IsIdentifier<CharacterZoom>});
        columns.push_back({s + kEmote, "EmoteIcon", IsIdentifier<EmoteIcon>});
    }
    for (const auto& r : Script())
        for (const auto& c : columns)
            EXPECT_TRUE(c.check(Cell(r, c.index))) << Cell(r, kKey) << " " << c.name << ": '" << Cell(r, c.index) << "'";
}

TEST(StoryScript, TextsAndSpeakerNamesExistInEveryLocale) {
    std::set<std::string> keys;
    for (const auto& r : Script()) keys.insert(Cell(r, kKey));
    for (const auto& locale : kLocales) {
        const auto texts = Strings("StringStoryScriptTable", locale);
        const auto names = Strings("StringStoryCharaNameTable", locale);
        for (const auto& r : Script()) {
            const std::string key = Cell(r, kKey);
            ASSERT_TRUE(texts.contains(key)) << locale << ": no text for " << key;
            EXPECT_FALSE(texts.at(key).get<std::string>().empty()) << locale << ": empty text for " << key;
            // The stage shows the speaker's name from "<speaker>_name".
            const std::string speaker = Cell(r, kSpeaker);
            if (speaker == "Chara_None") continue;
            ASSERT_TRUE(names.contains(speaker + "_name")) << locale << ": no name for " << speaker << " (" << key << ")";
            EXPECT_FALSE(names.at(speaker + "_name").get<std::string>().empty()) << locale << " " << speaker;
        }
        for (auto it = texts.begin(); it != texts.end(); ++it)
            EXPECT_TRUE(keys.count(it.key())) << locale << ": text " << it.key() << " belongs to no line";
    }
}

TEST(StoryScript, TextMarkupIsWellFormed) {
    // Ruby with a reading and a base, and the plain style tags; nothing else may open a tag.
    const std::regex known(R"(<r="[^"<>]+">[^<>]+</r>|</?b>|<size=\d+>|</size>|<color=#?\w+>|</color>|<alpha=#?\w+>)");
    for (const auto& locale : kLocales) {
        const auto texts = Strings("StringStoryScriptTable", locale);
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const std::string text = it.value().get<std::string>();
            const std::string rest = std::regex_replace(text, known, "");
            EXPECT_EQ(rest.find_first_of("<>"), std::string::npos) << locale << " " << it.key() << ": " << text;
        }
    }
}

// The code points of a UTF-8 text (the tables are UTF-8; a stray byte reads as itself).
std::vector<char32_t> CodePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (size_t k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

TEST(StoryScript, TranslationsAreWrittenInTheirOwnScript) {
    // A line copied from the Japanese and left untranslated, or a Japanese mark pasted into a
    // translation, shows as a foreign glyph in that language.
    const auto kana = [](char32_t c) { return c >= 0x3040 && c <= 0x30FF; };
    const auto hangul = [](char32_t c) { return c >= 0xAC00 && c <= 0xD7A3; };
    const auto han = [](char32_t c) { return c >= 0x4E00 && c <= 0x9FFF; };
    struct Rule {
        const char* locale;
        std::function<bool(char32_t)> foreign;
    };
    for (const Rule& rule : {Rule{"en", [&](char32_t c) { return kana(c) || hangul(c) || han(c); }},
                             Rule{"ko", kana}, Rule{"zh-CN", [&](char32_t c) { return kana(c) || hangul(c); }},
                             Rule{"zh-TW", [&](char32_t c) { return kana(c) || hangul(c); }}}) {
        const auto texts = Strings("StringStoryScriptTable", rule.locale);
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            const auto points = CodePoints(it.value().get<std::string>());
            EXPECT_TRUE(std::none_of(points.begin(), points.end(), rule.foreign))
                << rule.locale << " " << it.key() << ": " << it.value().get<std::string>();
        }
    }
}

TEST(StoryScript, PicturesMusicAndSoundsNameShippedAssets) {
    const auto backgrounds = Backgrounds();
    const auto effects = SoundEffects();
    for (const auto& r : Script()) {
        const std::string key = Cell(r, kKey);
        struct Picture {
            size_t mode, name;
            const char* show;
            const std::set<std::string>& known;
        };
        for (const Picture& p : {Picture{kBackgroundDisplay, kBackgroundKey, "ViewBackground", backgrounds},
                                 Picture{kStillDisplay, kStillKey, "ShowStill", kStills}}) {
            // A picture shown must be one that ships; a name beside any other mode is never read.
            if (Cell(r, p.mode) == p.show) {
                EXPECT_TRUE(p.known.count(Cell(r, p.name))) << key << " shows '" << Cell(r, p.name) << "'";
            } else {
                EXPECT_EQ(Cell(r, p.name), "") << key << " names a picture it does not show";
            }
        }
        const std::string play = Cell(r, kBgmPlay), music = Cell(r, kBgmName);
        if (play == "BgmStart") {
            EXPECT_TRUE(kMusic.count(music)) << key << " starts '" << music << "', which has no track";
        } else {
            EXPECT_EQ(music, "") << key << " names music it does not start";
        }
        const std::string se = Cell(r, kSeKey);
        EXPECT_TRUE(se.empty() || se == "SE_None" || effects.count(se)) << key << " plays '" << se << "'";
    }
}

TEST(StoryScript, CharactersOnStageHaveTemplatesAndEmptySlotsDoNothing) {
    for (const auto& r : Script())
        for (size_t s : kSlotStarts) {
            const std::string chara = Cell(r, s + kChara), key = Cell(r, kKey);
            if (chara.empty() || chara == "Chara_None") {
                // Nobody stands there to move, zoom or show an emote.
                EXPECT_EQ(Cell(r, s + kAnimation), "None") << key;
                EXPECT_EQ(Cell(r, s + kZoom), "None") << key;
                EXPECT_EQ(Cell(r, s + kEmote), "None") << key;
            } else {
                // A character without a template would leave the previous one standing in the slot.
                EXPECT_TRUE(kStageCast.count(chara)) << key << " puts " << chara << " on stage";
            }
        }
}

TEST(StoryScript, MotionsThatMoveACharacterAwayBringItBack) {
    // The stage keeps a character where a motion left it: one who stepped towards another or
    // staggered stays there until it returns, is zoomed or leaves the slot; one who walked off
    // must be gone on the next line. A panning line plays no motions at all.
    for (const auto& [episode, lines] : LinesByEpisode()) {
        std::string chara[3], displacedBy[3], displacedAt[3];
        bool leaving[3] = {false, false, false};
        for (const Row& r : lines) {
            const std::string key = Cell(r, kKey);
            const std::string pan = Cell(r, kBackgroundMotion);
            const bool pans = pan == "SlowPanLeft" || pan == "SlowPanRight";
            for (size_t i = 0; i < 3; ++i) {
                const size_t s = kSlotStarts[i];
                const std::string who = Cell(r, s + kChara), motion = Cell(r, s + kAnimation);
                if (who != chara[i]) {
                    chara[i] = who;
                    displacedBy[i].clear();
                    leaving[i] = false;
                } else if (leaving[i] && !who.empty()) {
                    ADD_FAILURE() << key << ": " << who << " walked off on the line before but still stands there";
                    leaving[i] = false;
                }
                if (pans) {
                    EXPECT_EQ(motion, "None") << key << " pans, so its motion would never play";
                    continue;
                }
                if (motion == "ReturnToPosition" || Cell(r, s + kZoom) != "None") displacedBy[i].clear();
                if (motion == "Approach" || motion == "StaggerDown") displacedBy[i] = motion, displacedAt[i] = key;
                if (motion == "LeaveLeft" || motion == "LeaveRight") leaving[i] = true;
            }
        }
        for (size_t i = 0; i < 3; ++i)
            EXPECT_TRUE(displacedBy[i].empty()) << displacedAt[i] << ": " << chara[i] << " is never brought back after "
                                                << displacedBy[i];
    }
}

TEST(StoryScript, EveryEpisodeOpensOnASceneWithMusic) {
    // The first line's picture is put in place before the stage shows: without one, the episode
    // opens on an empty stage, and without music it keeps whatever the main screen played.
    for (const auto& [episode, lines] : LinesByEpisode()) {
        const Row& first = lines.front();
        EXPECT_EQ(Cell(first, kBackgroundDisplay), "ViewBackground") << episode;
        EXPECT_EQ(Cell(first, kBgmPlay), "BgmStart") << episode;
    }
}

TEST(StoryScript, TheSongMovieInterruptsEpisode18AndTheEpisodeGoesOn) {
    const auto episodes = LinesByEpisode();
    ASSERT_TRUE(episodes.count("Ep18"));
    const auto& lines = episodes.at("Ep18");
    const auto movie = std::find_if(lines.begin(), lines.end(), [](const Row& r) { return r[kKey] == "Ep18_123"; });
    ASSERT_NE(movie, lines.end()) << "the song's movie plays after the line Ep18_123";
    ASSERT_NE(movie + 1, lines.end()) << "the episode must go on after the movie";
    // The movie stops the music, so the line after it starts its own.
    EXPECT_EQ(Cell(*(movie + 1), kBgmPlay), "BgmStart");
}

}  // namespace
