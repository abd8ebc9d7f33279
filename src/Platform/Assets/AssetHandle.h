#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Task.h"

namespace game::platform {

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {

// The shared state behind every copy of one handle.
class AssetOperation {
public:
    using Loader = std::function<std::shared_ptr<void>()>;  // throws to fail the load

    AssetOperation(std::string address, std::type_index type, Loader loader, std::shared_ptr<std::size_t> liveCount);
    ~AssetOperation();

    // Runs the load if it has not run and the handle is still held; safe to call repeatedly.
    void Complete();
    // False (and a warning) when already released.
    bool Release();
    // Finishes at once as failed, with no load (for handles that cannot load at all).
    void Fail(std::string reason);

    const std::string& Address() const { return _address; }
    std::type_index Type() const { return _type; }
    bool IsReleased() const { return _released; }
    bool IsDone() const { return _done; }
    AsyncOperationStatus Status() const { return _status; }
    const std::shared_ptr<void>& Result() const { return _result; }
    const std::string& Error() const { return _error; }
    const CompletionSource<>& Completion() const { return _completion; }

private:
    void Finish();

    std::string _address;
    std::type_index _type;
    Loader _loader;
    std::shared_ptr<std::size_t> _liveCount;
    bool _done = false;
    bool _released = false;
    AsyncOperationStatus _status = AsyncOperationStatus::None;
    std::shared_ptr<void> _result;
    std::string _error;
    CompletionSource<> _completion;
};

}  // namespace detail

// A load by address, shared by value. Its owner uses the asset only when Status() is Succeeded
// and releases the handle exactly once; a second release is logged and ignored.
class AssetHandleBase {
public:
    AssetHandleBase() = default;

    // Obtained from the store and not yet released.
    bool IsValid() const { return _operation && !_operation->IsReleased(); }
    bool IsDone() const { return _operation && _operation->IsDone(); }
    AsyncOperationStatus Status() const { return _operation ? _operation->Status() : AsyncOperationStatus::None; }
    // The address asked for, and why a failed load failed.
    std::string Address() const { return _operation ? _operation->Address() : std::string(); }
    std::string Error() const { return _operation ? _operation->Error() : std::string(); }

    // Two handles are equal when they are copies of one load.
    friend bool operator==(const AssetHandleBase& a, const AssetHandleBase& b) { return a._operation == b._operation; }

protected:
    explicit AssetHandleBase(std::shared_ptr<detail::AssetOperation> operation) : _operation(std::move(operation)) {}
    std::shared_ptr<detail::AssetOperation> _operation;

    friend class AssetStore;
};

template <typename T>
class AssetHandle : public AssetHandleBase {
public:
    AssetHandle() = default;

    // The asset; empty unless the load succeeded and the handle is not released.
    std::shared_ptr<T> Result() const {
        return IsValid() && Status() == AsyncOperationStatus::Succeeded ? std::static_pointer_cast<T>(_operation->Result())
                                                                        : nullptr;
    }

    // Finishes the load now if it is still pending (blocking) and gives the result.
    std::shared_ptr<T> WaitForCompletion() const {
        if (_operation) _operation->Complete();
        return Result();
    }

    // Completes on the frame loop when the load finishes (or the handle is released first) with
    // the result, empty on failure. Never throws for a failed load; cancelling `ct` ends the wait.
    game::platform::Task<std::shared_ptr<T>> Task(CancellationToken ct = {}) const { return Await(_operation, std::move(ct)); }

private:
    friend class AssetStore;
    explicit AssetHandle(std::shared_ptr<detail::AssetOperation> operation) : AssetHandleBase(std::move(operation)) {}

    static game::platform::Task<std::shared_ptr<T>> Await(std::shared_ptr<detail::AssetOperation> operation,
                                                          CancellationToken ct) {
        if (!operation) co_return nullptr;
        co_await operation->Completion().Task(ct);
        if (operation->IsReleased() || operation->Status() != AsyncOperationStatus::Succeeded) co_return nullptr;
        co_return std::static_pointer_cast<T>(operation->Result());
    }
};

}  // namespace game::platform
