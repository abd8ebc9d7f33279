#pragma once

namespace game {

// Slot numbering: the automatic slot, then the manual slots shown on the save and load pages.
struct SaveConstants {
    static constexpr int SaveDataStartSlotNum = 1;
    static constexpr int SaveDataEndSlotNum = 50;
    static constexpr int AutoSaveDataSlotNum = -1;
    static constexpr bool IsAutoSaveEnabled = true;

    static constexpr bool IsSaveSlot(int slot) {
        return slot == AutoSaveDataSlotNum || (slot >= SaveDataStartSlotNum && slot <= SaveDataEndSlotNum);
    }
};

}  // namespace game
