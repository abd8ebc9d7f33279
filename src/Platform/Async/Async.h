#pragma once

#include "Platform/Async/AsyncGate.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Async/WhenAny.h"
