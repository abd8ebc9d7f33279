#pragma once

#include <memory>

namespace game {

class GameStorage;
class Setting;

// The face of the save layer. Interim declaration: only the current settings and the current game
// storage, which the storages and their neighbours read; the slot files, the new-game and load
// operations and the unlock and automatic-save managers complete this class with the save layer.
class SaveDataStore {
public:
    SaveDataStore() = default;
    SaveDataStore(std::shared_ptr<game::Setting> setting, std::shared_ptr<GameStorage> currentGameStorage)
        : _setting(std::move(setting)), _currentGameStorage(std::move(currentGameStorage)) {}

    const std::shared_ptr<game::Setting>& Setting() const { return _setting; }
    const std::shared_ptr<GameStorage>& CurrentGameStorage() const { return _currentGameStorage; }

    // A new or loaded game becomes current before it is set up, so its set-up sees itself.
    void SetCurrentGameStorage(std::shared_ptr<GameStorage> storage) { _currentGameStorage = std::move(storage); }

private:
    std::shared_ptr<game::Setting> _setting;
    std::shared_ptr<GameStorage> _currentGameStorage;
};

}  // namespace game
