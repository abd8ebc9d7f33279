/*
 * Asks the save store once, at construction, and keeps only the answer, so a save made or deleted
 * later does not change it.
 */
#include "UIParts/TitleScreen/TitleScreenModel.h"

#include "Platform/Log.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StoreAccess.h"

namespace game {

TitleScreenModel::TitleScreenModel() : TitleScreenModel(StoreAccess::Save()) {}

TitleScreenModel::TitleScreenModel(SaveDataStore* save) : _hasSaveData(save && save->HasSaveData()) {}

void TitleScreenModel::StartNewGame() { platform::Log::Debug("Starting new game..."); }

}  // namespace game
