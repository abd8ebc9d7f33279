#pragma once

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Storage/AtomicFileWriter.h"

namespace game::test {

// A disk as slow as the test wants: every write stops after its flush, before its rename, until the
// test lets the disk go. A write held on the test's own thread (a write made on the frame) can
// never be let go; it goes on after a bound and is counted, so that test fails instead of hanging.
class SlowDisk {
public:
    static constexpr std::chrono::seconds Bound{5};

    platform::AtomicFileWriter::FaultHook Hook() {
        return [this](const std::filesystem::path& temporary) { Hold(temporary); };
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _changed.notify_all();
    }
    // Waits, within the bound, until `count` writes have reached the disk's hold.
    bool WaitUntilHeld(std::size_t count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, Bound, [&] { return _files.size() >= count; });
    }
    // The files written, in the order they reached the disk.
    std::vector<std::string> Files() const {
        std::lock_guard lock(_mutex);
        return _files;
    }
    // Writes that waited on the thread that made them, or were never let go.
    int Stuck() const {
        std::lock_guard lock(_mutex);
        return _stuck;
    }
    std::thread::id WriterThread() const {
        std::lock_guard lock(_mutex);
        return _writer;
    }

private:
    void Hold(const std::filesystem::path& temporary) {
        // "." + name + marker + six letters
        std::string name = temporary.filename().string();
        name = name.substr(1, name.size() - 1 - platform::AtomicFileWriter::TemporaryMarker.size() - 6);
        std::unique_lock lock(_mutex);
        _files.push_back(name);
        _writer = std::this_thread::get_id();
        _changed.notify_all();
        if (!_changed.wait_for(lock, Bound, [&] { return _released; })) ++_stuck;
    }

    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<std::string> _files;
    std::thread::id _writer;
    bool _released = false;
    int _stuck = 0;
};

}  // namespace game::test
