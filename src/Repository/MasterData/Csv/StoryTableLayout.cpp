/*
 * Turns one row of the episode table or of the story-script table into one record, matching each
 * field to a fixed column position. The builders share no state, so rows can be read in any order.
 * Both read their episode through RequiredEpisode, and the script builder fills its three
 * character slots with repeated calls to ReadCharaSlot. Inserting a column in a table means moving
 * each later index here.
 */
#include "Repository/MasterData/Csv/StoryTableLayout.h"

#include "Repository/MasterData/Csv/CsvCellReader.h"

namespace game {

using C = CsvCellReader;

namespace {

// Shared by both tables so a bad key gives the same message. The text is put together before the
// lookup, so it is built for good cells as well.
StoryEpisodeKey RequiredEpisode(const std::string& cell) {
    return C::RequiredEnum<StoryEpisodeKey>(cell, "StoryEpisodeKeyが正しく読み込めませんでした。読み込んだ文字列: " + cell);
}

}  // namespace

StoryData StoryTableLayout::CreateStoryDataFromCsvRow(const CsvRow& row) {
    StoryData data;
    data.StoryEpisodeKey = RequiredEpisode(C::Cell(row, 0));
    data.Num = C::ParseIntStrict(C::Cell(row, 1));
    data.TitleKey = C::Cell(row, 2);
    data.OverviewKey = C::Cell(row, 3);
    data.ReleaseConditionKey = C::Cell(row, 4);
    // Present means required: an empty cell is a fault, a missing one means no fans needed.
    data.RequiredFans = row.size() > 5 ? C::ParseIntStrict(row[5]) : 0;
    data.Condition2Type = C::SafeParseEnum(row, 6, StoryUnlockCondition2Type::None);
    data.Condition2Param = C::SafeGetString(row, 7);
    return data;
}

// Offsets are relative to s: with s = 10 the slot takes columns 10 to 17.
StageCharaData StoryTableLayout::ReadCharaSlot(const CsvRow& row, std::size_t s) {
    StageCharaData slot;
    slot.CharaName = C::SafeParseEnum(row, s, StoryCharaKey::Chara_None);
    slot.Direction = C::SafeParseEnum(row, s + 1, Direction::Left);
    slot.Face = C::SafeParseEnum(row, s + 2, Face::Normal);
    slot.Animation = C::SafeParseEnum(row, s + 3, CharacterAnimation::None);
    // The table puts the speed before the count.
    slot.AnimationSpeed = C::SafeParseEnum(row, s + 4, AnimationSpeed::Normal);
    slot.AnimationCount = C::SafeParseInt(row, s + 5);
    slot.Zoom = C::SafeParseEnum(row, s + 6, CharacterZoom::None);
    slot.EmoteIcon = C::SafeParseEnum(row, s + 7, EmoteIcon::None);
    return slot;
}

StageScriptData StoryTableLayout::CreateStageScriptDataFromCsvRow(const CsvRow& row) {
    StageScriptData data;
    data.ScriptKey = C::Cell(row, 0);
    // The script table has no content column of its own; both keys come from column 0.
    data.ContentKey = data.ScriptKey;
    data.StoryEpisodeKey = RequiredEpisode(C::Cell(row, 1));
    // The slots start eight columns apart, at 2, 10 and 18, and fill columns 2 to 25, which is why
    // the music starts at 26. A wider slot would move these starts and everything after them.
    data.LeftChara = ReadCharaSlot(row, 2);
    data.CenterChara = ReadCharaSlot(row, 10);
    data.RightChara = ReadCharaSlot(row, 18);
    data.BGMPlay = C::SafeParseEnum(row, 26, BGMMode::NoChange);
    data.BGMFadeTime = C::SafeParseFloat(row, 27);
    data.BGMName = C::SafeParseEnum(row, 28, BGMName::BGM_None);
    data.SeKey = C::SafeGetString(row, 29);
    data.SeWaitTime = C::SafeParseFloat(row, 30);
    data.VoiceKey = C::SafeGetString(row, 31);
    data.VoiceWaitTime = C::SafeParseFloat(row, 32);
    data.BackgroundDisplay = C::SafeParseEnum(row, 33, BackgroundDisplay::NoChange);
    data.BackgroundKey = C::SafeGetString(row, 34);
    data.BackgroundMotion = C::SafeParseEnum(row, 35, BackgroundMotion::None);
    data.StillDisplay = C::SafeParseEnum(row, 36, StillDisplay::NoChange);
    data.StillKey = C::SafeGetString(row, 37);
    data.ScreenEffect = C::SafeParseEnum(row, 38, ScreenEffect::None);
    data.TextDisplay = C::SafeParseEnum(row, 39, TextDisplay::Message);
    data.Speaker = C::SafeParseEnum(row, 40, StoryCharaKey::Chara_None);
    return data;
}

}  // namespace game
