#pragma once

#include "Repository/MasterData/Csv/CsvTableReader.h"
#include "Repository/MasterData/Csv/TableShape.h"
#include "Repository/MasterData/StageScriptData.h"
#include "Repository/MasterData/StoryData.h"

namespace game {

// Row builders of the episode and story-script tables.
class StoryTableLayout {
public:
    // The tables' shapes. Neither may be empty: there is no story without them.
    // An episode open from the start stops after its release text; the others hold all eight cells.
    static constexpr TableShape StoryListShape{"StoryList", 5, 8, 3, false};
    static constexpr TableShape StoryScriptListShape = TableShape::UpTo("StoryScriptList", 2, 41);

    static StoryData CreateStoryDataFromCsvRow(const CsvRow& row);
    // Only the episode key can fail; every other cell of a line falls back.
    static StageScriptData CreateStageScriptDataFromCsvRow(const CsvRow& row);
    // The eight columns of one character slot, starting at firstColumn.
    static StageCharaData ReadCharaSlot(const CsvRow& row, std::size_t firstColumn);
};

}  // namespace game
