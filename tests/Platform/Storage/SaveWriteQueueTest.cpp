/*
 * Runs SaveFileService with its background writer and checks what callers see while writes are
 * still queued. The hook from SlowDisk holds the writer inside a write until Release, which gives
 * the tests a fixed moment to look at reads, handles and the disk. WaitForWrites then lets the
 * queue run empty, after which the files and the errors in the handles can be checked. Coroutines
 * that wait for a write move on only when a test drives frames by hand.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Async/Forget.h"
#include "Platform/Log.h"
#include "Platform/Storage/SaveFileService.h"
#include "Platform/Storage/StorageException.h"
#include "support/PlatformFixture.h"
#include "support/SlowDisk.h"
#include "support/TestFolder.h"

using namespace game::platform;
using game::test::FreshTestFolder;
using game::test::ReadWholeFile;
using game::test::SlowDisk;

namespace {

// The save files as the game writes them: on the writer's own thread, frames driven by hand.
class SaveWriteQueueTest : public game::testing::PlatformFixture {
protected:
    // The order matters. Destroying the service finishes its queued writes, so a disk still
    // holding the writer would block the reset; and the service must go while the disk whose hook
    // it may hold is alive and before the platform is taken down.
    void TearDown() override {
        disk.Release();
        service.reset();
        PlatformFixture::TearDown();
    }
    std::filesystem::path OnDisk(const char* name) const { return root / (std::string(name) + ".sav"); }
    static StorageError ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const StorageException& e) {
            return e.Error();
        }
        ADD_FAILURE() << "no StorageException";
        return StorageError::Io;
    }
    // Null and unfailed handles give a marker text, so a comparison fails with a readable message
    // and no null exception is rethrown.
    static std::string ErrorText(const WriteHandle& write) {
        if (!write || !write->Failed()) return "<no error>";
        try {
            std::rethrow_exception(write->Error());
        } catch (const std::exception& e) {
            return e.what();
        }
        return "<unknown>";
    }

    std::filesystem::path root = FreshTestFolder();
    std::unique_ptr<SaveFileService> service =
        std::make_unique<SaveFileService>(root, SaveFileService::WriteMode::Background);
    SlowDisk disk;
};

TEST_F(SaveWriteQueueTest, WritesReachTheDiskInOrderOffTheCallersThreadWhileReadsSeeThemAtOnce) {
    // Written and finished before the hook is set, so C is really on disk when its deletion is
    // queued below.
    service->Save("k", "gone soon", "C");
    service->WaitForWrites();
    service->SetWriteFaultHookForTests(disk.Hook());

    const WriteHandle first = service->Save("k", "one", "A");
    service->Save("k", "b", "B");
    service->Save("k", "two", "A");
    EXPECT_TRUE(service->DeleteFile("C"));
    // Without this wait the checks below would race with the writer: it must be inside the first
    // write of A, with the other three changes queued behind it.
    ASSERT_TRUE(disk.WaitUntilHeld(1));

    // The disk holds the first write; the caller went on, and reads give what was asked for.
    EXPECT_NE(disk.WriterThread(), std::this_thread::get_id());
    EXPECT_FALSE(first->IsDone());
    EXPECT_EQ(service->Load("k", "A"), "two");
    EXPECT_EQ(service->Load("k", "B"), "b");
    EXPECT_TRUE(service->KeyExists("k", "B"));
    EXPECT_FALSE(service->FileExists("C"));
    EXPECT_EQ(ErrorOf([&] { service->Load("k", "C"); }), StorageError::FileNotFound);
    // The writer is held before the temporary file takes the real name, so A.sav does not exist
    // yet. C.sav is still there because its deletion waits its turn, although reads already treat
    // it as gone.
    EXPECT_FALSE(std::filesystem::exists(OnDisk("A")));
    EXPECT_TRUE(std::filesystem::exists(OnDisk("C")));
    EXPECT_TRUE(service->HasQueuedChange("A"));

    disk.Release();
    service->WaitForWrites();
    // Both writes of A are made, in the order asked for, and are not merged into one. The deletion
    // of C does not pass through the write hook, so it is not listed.
    EXPECT_EQ(disk.Files(), (std::vector<std::string>{"A.sav", "B.sav", "A.sav"}));
    EXPECT_EQ(disk.Stuck(), 0);
    EXPECT_TRUE(first->IsDone());
    EXPECT_FALSE(first->Failed());
    EXPECT_NE(ReadWholeFile(OnDisk("A")).find("two"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(OnDisk("C")));
    EXPECT_FALSE(service->HasQueuedChange("A"));
    EXPECT_EQ(service->Load("k", "A"), "two");
}

TEST_F(SaveWriteQueueTest, AFailedWriteEndsWithItsErrorTheWriteAfterItIsNotMadeAndTheFileStaysWhole) {
    service->Save("k", "old", "A");
    service->WaitForWrites();
    service->SetWriteFaultHookForTests([](const std::filesystem::path& temporary) {
        // A temporary name starts with a dot and the target's file name, so this prefix test fails
        // the writes of A and lets those of B and C through.
        if (temporary.filename().string().rfind(".A.sav", 0) == 0) throw std::runtime_error("disk full");
    });
    ScopedLogCapture log;
    const WriteHandle state = service->Save("k", "new", "A");
    // Passing state makes this write depend on it. The hook never throws for B, so the "disk full"
    // in its handle can only come from the write of A. C has no such tie and goes through.
    const WriteHandle summary = service->Save("k", "describes new", "B", state);
    const WriteHandle other = service->Save("k", "unrelated", "C");
    service->WaitForWrites();

    EXPECT_EQ(ErrorText(state), "disk full");
    EXPECT_EQ(ErrorText(summary), "disk full");
    EXPECT_FALSE(other->Failed());
    // Once the write has failed, its queued value no longer answers reads; they return to what the
    // disk holds.
    EXPECT_EQ(service->Load("k", "A"), "old");
    EXPECT_FALSE(service->FileExists("B"));
    EXPECT_EQ(service->Load("k", "C"), "unrelated");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "disk full"));
}

TEST_F(SaveWriteQueueTest, AValueMadeOffTheFrameIsMadeOnceEvenWhenReadBeforeItIsWritten) {
    service->SetWriteFaultHookForTests(disk.Hook());
    // Keeps the writer busy with A, so the write of B stays queued and only a read can cause its
    // value to be made.
    service->Save("k", "first", "A");
    ASSERT_TRUE(disk.WaitUntilHeld(1));
    std::atomic<int> made = 0;
    std::thread::id madeOn;
    service->Save(
        "k",
        [&] {
            ++made;
            madeOn = std::this_thread::get_id();
            return std::string("large text");
        },
        "B");
    EXPECT_EQ(made, 0);  // not on the caller's thread when nothing asks for it
    // The read needs the text, so the function runs here on the reading thread; the result is
    // kept, and the writer uses it instead of calling again.
    EXPECT_EQ(service->Load("k", "B"), "large text");
    EXPECT_EQ(made, 1);
    EXPECT_EQ(madeOn, std::this_thread::get_id());
    disk.Release();
    service->WaitForWrites();
    EXPECT_EQ(made, 1);
    EXPECT_NE(ReadWholeFile(OnDisk("B")).find("large text"), std::string::npos);

    // Unread, it is made on the writer's thread.
    service->Save("k", [&] { madeOn = std::this_thread::get_id(); return std::string("later"); }, "D");
    // madeOn is a plain variable set on the writer's thread, so it is read only after the queue
    // has run empty.
    service->WaitForWrites();
    EXPECT_NE(madeOn, std::this_thread::get_id());
    EXPECT_EQ(service->Load("k", "D"), "later");
}

// The automatic save writes over its slot every month and a state can be many megabytes: the frame
// hands the write over without reading the file it goes over, nor making a queued write's bytes.
TEST_F(SaveWriteQueueTest, WritingOverAFileReadsNothingOnTheFrameAndKeepsItsOtherKeys) {
    service->Save("Kept", "other key", "Slot");
    service->WaitForWrites();
    int framesReads = 0;
    service->SetReadHookForTests([&](const std::filesystem::path&) { ++framesReads; });
    service->SetWriteFaultHookForTests(disk.Hook());
    service->Save("k", "busy", "Other");
    ASSERT_TRUE(disk.WaitUntilHeld(1));
    // The writer is already held inside the hook, so removing it affects only writes that start
    // later: those of Slot pass once the disk is released.
    service->SetWriteFaultHookForTests({});

    std::atomic<int> made = 0;
    // Builds a function that counts its calls. It may run on the writer's thread after this call
    // has returned, so it keeps a pointer to a string literal, which lives on, and refers to made,
    // which outlives the wait below.
    const auto state = [&made](const char* text) {
        return [&made, text] {
            ++made;
            return std::string(text);
        };
    };
    service->Save("State", state("first"), "Slot");
    service->Save("State", state("second"), "Slot");
    EXPECT_EQ(framesReads, 0);
    EXPECT_EQ(made, 0);

    // A read of the queued file still sees what it will hold.
    EXPECT_EQ(service->Load("Kept", "Slot"), "other key");
    // The queued result combines three sources: Kept from the file on disk, and State from two
    // queued writes, of which the later one wins.
    EXPECT_EQ(service->Load("State", "Slot"), "second");
    disk.Release();
    service->WaitForWrites();
    const std::string onDisk = ReadWholeFile(OnDisk("Slot"));
    EXPECT_NE(onDisk.find("other key"), std::string::npos);
    EXPECT_NE(onDisk.find("second"), std::string::npos);
}

// A damaged file in the way is found with the write, off the frame: it is never written over, and
// the write fails unless it was asked to keep the damaged file aside and write afresh.
TEST_F(SaveWriteQueueTest, AWriteOverADamagedFileFailsOrKeepsItAsideOffTheFrame) {
    ScopedLogCapture log;
    game::test::WriteWholeFile(OnDisk("Slot"), "{\"Kept\": 12");
    // Save returns normally, since the damage is found only when the writer opens the file; the
    // error then shows in the handle.
    const WriteHandle refused = service->Save("State", [] { return std::string("new"); }, "Slot");
    service->WaitForWrites();
    EXPECT_EQ(ErrorOf([&] { std::rethrow_exception(refused->Error()); }), StorageError::Damaged);
    EXPECT_EQ(ReadWholeFile(OnDisk("Slot")), "{\"Kept\": 12");

    // The empty braces mean that there is no earlier write to depend on.
    const WriteHandle written =
        service->Save("State", "new", "Slot", {}, SaveFileService::OverDamaged::KeepAside);
    service->WaitForWrites();
    EXPECT_FALSE(written->Failed()) << ErrorText(written);
    EXPECT_EQ(ReadWholeFile(root / "Slot.sav.damaged"), "{\"Kept\": 12");
    EXPECT_EQ(service->Load("State", "Slot"), "new");
    // Nothing is carried over from the damaged text, so Kept is missing from the new file and
    // survives only in the backup.
    EXPECT_EQ(ErrorOf([&] { service->Load("Kept", "Slot"); }), StorageError::KeyNotFound);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kept as Slot.sav.damaged"));
}

TEST_F(SaveWriteQueueTest, AWaitOnTheFrameEndsInTheFirstFrameAfterTheWriteHasEnded) {
    service->SetWriteFaultHookForTests(disk.Hook());
    const WriteHandle write = service->Save("k", "v", "A");
    bool ended = false;
    // The handle and the flag are parameters, not captures: parameters are stored in the
    // coroutine's own frame, while captures would vanish with this temporary lambda at the end of
    // the statement.
    Forget([](WriteHandle w, bool& done) -> Task<> {
        co_await WaitForWriteAsync(w);
        done = true;
    }(write, ended));
    Frames(10);
    EXPECT_FALSE(ended);
    disk.Release();
    service->WaitForWrites();
    EXPECT_FALSE(ended);  // resumed by the frame, never by the writer
    Frames(1);
    EXPECT_TRUE(ended);

    service->SetWriteFaultHookForTests([](const std::filesystem::path&) { throw std::runtime_error("read-only"); });
    const WriteHandle failing = service->Save("k", "w", "A");
    std::string told;
    // The error of the write is thrown again at the co_await, inside the waiting coroutine, so an
    // ordinary try block can catch it.
    Forget([](WriteHandle w, std::string& error) -> Task<> {
        try {
            co_await WaitForWriteAsync(w);
        } catch (const std::exception& e) {
            error = e.what();
        }
    }(failing, told));
    service->WaitForWrites();
    Frames(1);
    EXPECT_EQ(told, "read-only");
}

TEST_F(SaveWriteQueueTest, ClosingTheServiceFinishesEveryQueuedWrite) {
    for (int i = 0; i < 20; ++i) service->Save("k", "value " + std::to_string(i), "F" + std::to_string(i));
    service->Save("k", [] { return std::string("made late"); }, "G");
    // Destruction must wait for the whole queue, including the value of G, whose function may not
    // have run yet.
    service.reset();
    for (int i = 0; i < 20; ++i) {
        const auto file = root / ("F" + std::to_string(i) + ".sav");
        EXPECT_NE(ReadWholeFile(file).find("value " + std::to_string(i)), std::string::npos) << i;
    }
    EXPECT_NE(ReadWholeFile(root / "G.sav").find("made late"), std::string::npos);
    // Nothing half-written is left beside them.
    for (const auto& entry : std::filesystem::directory_iterator(root))
        EXPECT_FALSE(AtomicFileWriter::IsTemporaryFileName(entry.path().filename().string())) << entry.path();
}

}  // namespace
