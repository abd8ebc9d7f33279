#include "Platform/Reactive/Observer.h"

#include <exception>

#include "Platform/Log.h"

namespace game::platform::detail {

void ReportUnhandledError(std::exception_ptr error) {
    if (!error) return;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        Log::Error("Unhandled error in a reactive stream: {}", e.what());
    } catch (...) {
        Log::Error("Unhandled error in a reactive stream: unknown exception");
    }
}

}  // namespace game::platform::detail
