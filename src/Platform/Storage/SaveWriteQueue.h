#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Storage/AtomicFileWriter.h"

namespace game::platform {

// How one queued change of a file ended. Shared by the writer and whoever waits for the change;
// read it only once IsDone() holds.
class WriteOutcome {
public:
    bool IsDone() const noexcept { return _done.load(std::memory_order_acquire); }
    bool Failed() const noexcept { return IsDone() && _error != nullptr; }
    // None while running and for a change that reached the disk.
    std::exception_ptr Error() const noexcept { return IsDone() ? _error : nullptr; }

private:
    friend class SaveWriteQueue;
    std::exception_ptr _error;
    std::atomic<bool> _done = false;
};

// A queued change; empty stands for one that had nothing to wait for.
using WriteHandle = std::shared_ptr<const WriteOutcome>;

// The bytes of a queued write, made once by whoever needs them first: the writer, or a read of the
// file while the write waits. Making them (a large text's compression) is kept off the frame.
class PendingBytes {
public:
    using Maker = std::function<std::string()>;
    explicit PendingBytes(std::string bytes) : _bytes(std::move(bytes)), _made(true) {}
    explicit PendingBytes(Maker make) : _make(std::move(make)) {}

    // Raises what making them raised, every time.
    const std::string& Get() const;

private:
    mutable std::once_flag _once;
    mutable Maker _make;
    mutable std::string _bytes;
    mutable std::exception_ptr _error;
    bool _made = false;
};

// Resumes on the frame once the change has ended (at once when it already has, or for an empty
// handle) and raises the change's error, if it failed. Never blocks the frame.
Task<> WaitForWriteAsync(WriteHandle write, CancellationToken ct = {});

// Writes and removes whole files one after another, in the order asked, on a thread of its own, so
// the frame never waits for a disk. Whoever reads a file asks Pending first: a change still queued
// is what the file holds from then on. Destroying the queue finishes every change queued.
class SaveWriteQueue {
public:
    // Inline runs each change at once on the asking thread: headless tests stay deterministic.
    enum class Mode { Background, Inline };

    struct Failure {
        std::filesystem::path file;
        std::string message;
    };

    explicit SaveWriteQueue(Mode mode);
    ~SaveWriteQueue();
    SaveWriteQueue(const SaveWriteQueue&) = delete;
    SaveWriteQueue& operator=(const SaveWriteQueue&) = delete;

    Mode WriteMode() const { return _mode; }

    // A crash-safe whole-file write (AtomicFileWriter). A change queued `after` another fails
    // with that one's error, without touching the disk, when the other failed.
    WriteHandle Write(std::filesystem::path file, std::shared_ptr<const PendingBytes> bytes,
                      AtomicFileWriter::FaultHook hook = {}, WriteHandle after = {});
    WriteHandle Remove(std::filesystem::path file, WriteHandle after = {});

    // What the file holds once the queue has reached its last queued change: none when nothing is
    // queued for it; null bytes when that change removes it.
    std::optional<std::shared_ptr<const PendingBytes>> Pending(const std::filesystem::path& file) const;
    bool IsIdle() const;
    // Blocks until every change queued so far has ended (shutdown, a change of folder, tests).
    void Drain();
    // The changes that failed since the last call, oldest first, for the frame to log.
    std::vector<Failure> TakeFailures();

private:
    enum class Kind { Write, Remove };
    struct Job {
        Kind kind = Kind::Write;
        std::filesystem::path file;
        std::shared_ptr<const PendingBytes> bytes;
        AtomicFileWriter::FaultHook hook;
        WriteHandle after;
        std::shared_ptr<WriteOutcome> outcome;
    };
    struct Queued {
        int changes = 0;
        std::shared_ptr<const PendingBytes> bytes;  // null: removed
    };

    WriteHandle Enqueue(Job job);
    static std::exception_ptr Run(const Job& job);
    // Under the lock: the change has ended.
    void Finish(const Job& job, std::exception_ptr error);
    void WorkerLoop();

    const Mode _mode;
    mutable std::mutex _mutex;
    std::condition_variable _work;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    std::map<std::filesystem::path, Queued> _queued;
    std::vector<Failure> _failures;
    int _running = 0;
    bool _stopping = false;
    std::thread _worker;  // started with the first change
};

}  // namespace game::platform
