/*
 * Takes one load from pending to done or released, on behalf of all the handles that share it.
 * Complete runs the loader and Fail skips it; both end in Finish, which lets awaiting code
 * continue. Release may come before or after that and gives up the asset and the live count.
 */
#include "Platform/Assets/AssetHandle.h"

#include "Platform/Log.h"

namespace game::platform::detail {

AssetOperation::AssetOperation(std::string address, std::type_index type, Loader loader,
                               std::shared_ptr<std::size_t> liveCount)
    : _address(std::move(address)), _type(type), _loader(std::move(loader)), _liveCount(std::move(liveCount)) {
    if (_liveCount) ++*_liveCount;
}

AssetOperation::~AssetOperation() {
    // A handle dropped without release still stops counting as live.
    if (!_released && _liveCount) --*_liveCount;
}

void AssetOperation::Complete() {
    // A release that comes before the load runs cancels it: the loader is not called.
    if (_done || _released) return;
    try {
        _result = _loader();
        if (!_result) throw std::runtime_error("the loader gave nothing");
        _status = AsyncOperationStatus::Succeeded;
    } catch (const std::exception& e) {
        _result.reset();
        _error = e.what();
        _status = AsyncOperationStatus::Failed;
        Log::Warning("asset '{}' failed to load: {}", _address, _error);
    }
    Finish();
}

void AssetOperation::Fail(std::string reason) {
    if (_done) return;
    _error = std::move(reason);
    _status = AsyncOperationStatus::Failed;
    Log::Warning("asset '{}' failed to load: {}", _address, _error);
    Finish();
}

void AssetOperation::Finish() {
    _done = true;
    // Dropping the loader frees whatever it captured.
    _loader = nullptr;
    _completion.TrySetResult();
}

bool AssetOperation::Release() {
    if (_released) {
        Log::Warning("asset handle of '{}' released twice; the second release is ignored", _address);
        return false;
    }
    // The flag also keeps the destructor from lowering the live count a second time.
    _released = true;
    if (_liveCount) --*_liveCount;
    _result.reset();
    _loader = nullptr;
    // Whoever still awaits the load is let go with no asset.
    _completion.TrySetResult();
    return true;
}

}  // namespace game::platform::detail
