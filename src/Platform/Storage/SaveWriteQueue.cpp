/*
 * Runs whole-file writes and removals in order on one worker thread. Write and Remove pack a job,
 * Enqueue records it under _mutex and wakes the worker, and WorkerLoop takes it off, runs it
 * unlocked and hands the result to Finish. The outcome then reaches WaitForWriteAsync through the
 * shared handle, and failures also collect for TakeFailures. Until a change ends, _queued holds
 * what its file will contain, and Pending answers from that. Inline mode takes the same Run and
 * Finish steps on the calling thread.
 */
#include "Platform/Storage/SaveWriteQueue.h"

#include <functional>
#include <system_error>

#include "Platform/Async/Awaitables.h"
#include "Platform/Log.h"
#include "Platform/Storage/StorageException.h"

namespace game::platform {

Task<> WaitForWriteAsync(WriteHandle write, CancellationToken ct) {
    if (!write) co_return;
    if (!write->IsDone()) {
        // Named first: a capturing lambda made inside the awaited expression is not destroyed safely.
        std::function<bool()> ended = [write] { return write->IsDone(); };
        co_await WaitUntil(std::move(ended), ct);
    }
    if (std::exception_ptr error = write->Error()) std::rethrow_exception(error);
}

SaveWriteQueue::SaveWriteQueue(Mode mode) : _mode(mode) {}

SaveWriteQueue::~SaveWriteQueue() {
    {
        // Set under the lock so the worker cannot test the flag, miss the notification and then
        // sleep for good.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _work.notify_all();
    // The worker finishes what is queued before it stops: a save in flight reaches the disk.
    if (_worker.joinable()) _worker.join();
}

const std::string& PendingBytes::Get() const {
    if (!_made) {
        // The lambda catches everything because call_once would otherwise leave its flag unset and
        // run the maker again for the next caller. The maker is dropped at the end, with whatever
        // it captured, on success or failure.
        std::call_once(_once, [this] {
            try {
                _bytes = _make();
            } catch (...) {
                _error = std::current_exception();
            }
            _make = nullptr;
        });
    }
    if (_error) std::rethrow_exception(_error);
    return _bytes;
}

WriteHandle SaveWriteQueue::Write(std::filesystem::path file, std::shared_ptr<const PendingBytes> bytes,
                                  AtomicFileWriter::FaultHook hook, WriteHandle after) {
    Job job;
    job.kind = Kind::Write;
    job.file = std::move(file);
    job.bytes = std::move(bytes);
    job.hook = std::move(hook);
    job.after = std::move(after);
    return Enqueue(std::move(job));
}

WriteHandle SaveWriteQueue::Remove(std::filesystem::path file, WriteHandle after) {
    Job job;
    job.kind = Kind::Remove;
    job.file = std::move(file);
    job.after = std::move(after);
    return Enqueue(std::move(job));
}

WriteHandle SaveWriteQueue::Enqueue(Job job) {
    job.outcome = std::make_shared<WriteOutcome>();
    WriteHandle handle = job.outcome;
    if (_mode == Mode::Inline) {
        // Runs outside the lock, as on the worker. Nothing was added to _queued in this mode, so
        // Finish just records the outcome and any failure.
        const std::exception_ptr error = Run(job);
        std::lock_guard lock(_mutex);
        Finish(job, error);
        return handle;
    }
    {
        std::lock_guard lock(_mutex);
        // One entry per file counts its unfinished changes and keeps the bytes of the newest.
        // After a write and then a removal the count is 2 and the bytes are null, and they stay
        // null while the write runs.
        Queued& queued = _queued[job.file];
        ++queued.changes;
        queued.bytes = job.kind == Kind::Write ? job.bytes : nullptr;
        _jobs.push_back(std::move(job));
        if (!_worker.joinable()) _worker = std::thread([this] { WorkerLoop(); });
    }
    _work.notify_one();
    return handle;
}

std::exception_ptr SaveWriteQueue::Run(const Job& job) {
    // Changes run in order, so the one this waits for has ended unless it belongs elsewhere.
    if (job.after && job.after->Failed()) return job.after->Error();
    try {
        if (job.kind == Kind::Write) {
            AtomicFileWriter::Write(job.file, job.bytes->Get(), job.hook);
        } else {
            std::error_code ec;
            // A file that is already gone sets no error, so removing it counts as success.
            std::filesystem::remove(job.file, ec);
            if (ec) throw StorageException(StorageError::Io, "cannot delete " + job.file.string() + ": " + ec.message());
        }
        return nullptr;
    } catch (...) {
        return std::current_exception();
    }
}

void SaveWriteQueue::Finish(const Job& job, std::exception_ptr error) {
    if (auto it = _queued.find(job.file); it != _queued.end() && --it->second.changes <= 0) _queued.erase(it);
    if (error) _failures.push_back({job.file, DescribeError(error)});
    // Stored before the flag is released: IsDone acquires that flag, so a thread that sees true
    // also sees this error.
    job.outcome->_error = std::move(error);
    // Last: whoever sees the change done reads the file from the disk from then on.
    job.outcome->_done.store(true, std::memory_order_release);
}

void SaveWriteQueue::WorkerLoop() {
    std::unique_lock lock(_mutex);
    while (true) {
        _work.wait(lock, [this] { return _stopping || !_jobs.empty(); });
        if (_jobs.empty()) break;  // stopping, and nothing left to write
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        // Counts the job between leaving _jobs and finishing, so IsIdle and Drain do not report
        // idle while it is being written.
        ++_running;
        lock.unlock();
        std::exception_ptr error = Run(job);
        lock.lock();
        Finish(job, std::move(error));
        --_running;
        if (_jobs.empty() && _running == 0) _idle.notify_all();
    }
}

std::optional<std::shared_ptr<const PendingBytes>> SaveWriteQueue::Pending(const std::filesystem::path& file) const {
    std::lock_guard lock(_mutex);
    auto it = _queued.find(file);
    if (it == _queued.end()) return std::nullopt;
    return it->second.bytes;
}

bool SaveWriteQueue::IsIdle() const {
    std::lock_guard lock(_mutex);
    return _jobs.empty() && _running == 0;
}

void SaveWriteQueue::Drain() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _jobs.empty() && _running == 0; });
}

std::vector<SaveWriteQueue::Failure> SaveWriteQueue::TakeFailures() {
    std::lock_guard lock(_mutex);
    return std::exchange(_failures, {});
}

}  // namespace game::platform
