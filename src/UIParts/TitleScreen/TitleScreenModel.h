#pragma once

namespace game {

class SaveDataStore;

// What the title screen knows of the game: whether any save exists, read once when it is made.
class TitleScreenModel {
public:
    // Reads the game store's save data; no save data store reads as no save.
    TitleScreenModel();
    explicit TitleScreenModel(SaveDataStore* save);

    bool HasSaveData() const { return _hasSaveData; }
    // The game flow does the work; this only notes it in the log.
    void StartNewGame();

private:
    bool _hasSaveData = false;
};

}  // namespace game
