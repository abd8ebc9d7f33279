// Every byte of a stored slot and of the settings file, cut off or flipped in turn: the game must
// neither crash nor lose another file, and damaged settings must start it with the defaults.
#include <filesystem>

#include <nlohmann/json.hpp>

#include "Platform/Log.h"
#include "Platform/Random.h"
#include "Repository/Save/SaveDataException.h"
#include "support/Game/GameTestFixture.h"

using namespace game;
using namespace game::testing;

namespace {

enum class Damage { Truncate, Flip };

class DamagedFileSweepTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        _quiet.emplace();  // thousands of expected warnings
    }
    void TearDown() override {
        _quiet.reset();
        GameTestFixture::TearDown();
    }

    // The bytes of every save file, by name.
    std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(Folder())) {
            if (entry.is_regular_file()) files[entry.path().string()] = ReadBytes(entry.path());
        }
        return files;
    }

    // What the player can do with the slots: the title, the load page and loading each slot.
    void UseSlots(SaveDataStore& store, int damagedSlot) {
        store.HasSaveData();
        store.FetchSaveDisplayDataRange(1, 10);
        for (int slot : {damagedSlot, 3}) {
            try {
                Run(store.LoadGameStorage(slot, {}));
            } catch (const SaveDataException& error) {
                EXPECT_EQ(error.Slot(), slot);
            }
        }
    }

    static std::string Damaged(const std::string& bytes, std::size_t at, Damage damage, platform::Random& random) {
        if (damage == Damage::Truncate) return bytes.substr(0, at);
        std::string flipped = bytes;
        flipped[at] = static_cast<char>(flipped[at] ^ random.Range(1, 256));
        return flipped;
    }

    std::optional<platform::ScopedLogCapture> _quiet;
};

TEST_F(DamagedFileSweepTest, ADamagedSlotNeverCrashesTheGameNorCostsAnotherFile) {
    SaveDataStore& store = MakeStore();
    store.CurrentGameStorage()->GetItemStorage()->AddItemCount(ItemName::Item_Money, 4321);
    store.CurrentGameStorage()->GetSystemStorage()->SetDateCount(55);
    SaveSlot(2);
    SaveSlot(3);
    const auto untouched = Snapshot();
    platform::Random random(20240305);
    for (const std::string& name : {SaveDataRepository::GameStorageDataPath(2), SaveDataRepository::SaveDisplayPath(2)}) {
        const auto file = FileOf(name);
        const std::string bytes = ReadBytes(file);
        for (Damage damage : {Damage::Truncate, Damage::Flip}) {
            for (std::size_t at = 0; at < bytes.size(); ++at) {
                WriteBytes(file, Damaged(bytes, at, damage, random));
                const auto before = Snapshot();
                ASSERT_NO_THROW(UseSlots(store, 2)) << name << " byte " << at;
                // Whatever could not be read stays as it was; nothing is deleted or rewritten.
                ASSERT_EQ(Snapshot(), before) << name << " byte " << at;
            }
            WriteBytes(file, bytes);
        }
    }
    EXPECT_EQ(Snapshot(), untouched);
    EXPECT_TRUE(Run(store.LoadGameStorage(2, {})));
    EXPECT_EQ(store.CurrentGameStorage()->GetSystemStorage()->CurrentDateCount().Value(), 55);
}

TEST_F(DamagedFileSweepTest, DamagedSettingsStartTheGameWithTheDefaults) {
    SaveDataStore& store = MakeStore();
    store.Setting()->SetBGMVolume(55);
    store.Setting()->SetMasterVolume(70);
    store.Setting()->SetWindowSize(WindowSize::Size_1280_720);
    store.SaveSettingData(*store.Setting());
    const auto file = FileOf(SaveDataRepository::SettingDataPath());
    const std::string bytes = ReadBytes(file);
    platform::Random random(7);
    int defaulted = 0;
    for (Damage damage : {Damage::Truncate, Damage::Flip}) {
        for (std::size_t at = 0; at < bytes.size(); ++at) {
            WriteBytes(file, Damaged(bytes, at, damage, random));
            std::shared_ptr<SaveDataStore> restarted;
            ASSERT_NO_THROW(restarted = std::make_shared<SaveDataStore>(MakeRepository())) << "byte " << at;
            const Setting& setting = *restarted->Setting();
            const bool kept = setting.CurrentBGMVolume().Value() == 55 && setting.CurrentMasterVolume().Value() == 70 &&
                              setting.CurrentWindowSize().Value() == WindowSize::Size_1280_720;
            const bool defaults = setting.CurrentBGMVolume().Value() == 10 &&
                                  setting.CurrentMasterVolume().Value() == 100 &&
                                  setting.CurrentWindowSize().Value() == WindowSize::Size_1600_900;
            // A change that leaves the text readable (a gzip header field, the line end) keeps the settings.
            ASSERT_TRUE(kept || defaults) << "byte " << at;
            if (defaults) {
                ++defaulted;
                // The damaged text is kept beside, and the next start needs no repair.
                auto backup = file;
                backup += std::string(platform::SaveFileService::BackupSuffix);
                ASSERT_TRUE(std::filesystem::exists(backup)) << "byte " << at;
                std::filesystem::remove(backup);
                EXPECT_EQ(MakeRepository()->FetchSettingData()->CurrentBGMVolume().Value(), 10);
            }
        }
    }
    EXPECT_GT(defaulted, static_cast<int>(bytes.size()));
}

}  // namespace
