#pragma once

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/Game/GameStateFixture.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/Task.h"
#include "Platform/Storage/DataFolder.h"
#include "Platform/Storage/SaveFileService.h"
#include "Repository/Save/SaveConstants.h"
#include "Repository/Save/SaveDataRepository.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Utilities/CompressionUtils.h"

namespace game::testing {

// A fixed moment, so summaries never depend on the machine's clock or time zone.
inline std::tm FixedLocalTime() {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    return t;
}

// A game store with small master data, and save files in a fresh folder of their own.
class SavesFixture : public GameStateFixture {
protected:
    void SetUp() override {
        GameStateFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        _folder = std::filesystem::path(RUVI_TEST_OUTPUT_DIR) / "saves" / name;
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        _files = std::make_unique<platform::SaveFileService>(_folder);
    }
    void TearDown() override {
        _store.reset();
        GameStateFixture::TearDown();
        platform::DestroyDetachedTasks();
    }

    const std::filesystem::path& Folder() const { return _folder; }
    std::filesystem::path FileOf(const std::string& name) const { return Files().FullPath(name); }
    platform::SaveFileService& Files() const { return *_files; }

    std::shared_ptr<SaveDataRepository> MakeRepository() {
        if (!GameStore::Instance()->Static) Install(_data);
        return std::make_shared<SaveDataRepository>(GameStore::Instance()->Static.Shared(), Files(), FixedLocalTime,
                                                    [] { return Language::ja; });
    }
    // A save data store on the folder, installed in the game store as the start-up would.
    SaveDataStore& MakeStore() {
        auto repository = MakeRepository();
        _store = std::make_shared<SaveDataStore>(repository);
        GameStore::Instance()->SetStoresForTesting(GameStore::Instance()->Static.Shared(), _store,
                                                   std::make_shared<StateStore>());
        return *_store;
    }

    // Writes the current game and its summary to a slot, as the save screen does.
    void SaveSlot(int slot) {
        auto current = _store->CurrentGameStorage();
        _store->SaveGameStorage(slot, current);
        const auto& system = *current->GetSystemStorage();
        const auto& items = *current->GetItemStorage();
        _store->SaveSaveDisplayData(
            slot, _store->CreateDisplaySaveData(slot, system.CurrentDateCount().Value(), system.IsStoryClear().Value(),
                                                system.IsGameClear().Value(),
                                                items.GetItemCountRP(ItemName::Item_Money).Value(),
                                                items.GetItemCountRP(ItemName::Item_Fans).Value()));
    }

    // Runs a task to its end by stepping frames; rethrows its error.
    template <typename T>
    T Run(platform::Task<T> task) {
        std::optional<T> result;
        std::exception_ptr error;
        bool done = false;
        platform::Forget([](platform::Task<T> t, std::optional<T>& out, std::exception_ptr& err,
                            bool& finished) -> platform::Task<> {
            try {
                out.emplace(co_await std::move(t));
            } catch (...) {
                err = std::current_exception();
            }
            finished = true;
        }(std::move(task), result, error, done));
        FramesUntil([&] { return done; });
        if (!done) throw std::runtime_error("the task did not finish");
        if (error) std::rethrow_exception(error);
        return std::move(*result);
    }

    void Run(platform::Task<> task) {
        Run([](platform::Task<> t) -> platform::Task<bool> {
            co_await std::move(t);
            co_return true;
        }(std::move(task)));
    }

    static std::string ReadBytes(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    static void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // Stores a value as the game would, but from a given JSON text.
    void StoreJson(std::string_view key, const std::string& path, const std::string& json, bool compressed = true) {
        Files().Save(key, compressed ? CompressionUtils::CompressJson(json) : json, path);
    }
    SaveJsonValue StoredJson(std::string_view key, const std::string& path) {
        return SaveJsonValue::parse(CompressionUtils::DecompressJson(Files().Load(key, path)));
    }

    TestMasterData _data;
    std::shared_ptr<SaveDataStore> _store;

private:
    std::filesystem::path _folder;
    std::unique_ptr<platform::SaveFileService> _files;
};

}  // namespace game::testing
