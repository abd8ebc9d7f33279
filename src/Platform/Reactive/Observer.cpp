/*
 * Logs stream errors that no subscriber handled; a null exception pointer is ignored.
 */
#include "Platform/Reactive/Observer.h"

#include <exception>

#include "Platform/Log.h"

namespace game::platform::detail {

void ReportUnhandledError(std::exception_ptr error) {
    if (!error) return;
    Log::Error("Unhandled error in a reactive stream: {}", DescribeError(error));
}

}  // namespace game::platform::detail
