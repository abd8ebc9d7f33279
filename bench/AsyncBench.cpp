#include "Platform/Async/Async.h"

#include <benchmark/benchmark.h>

using namespace game::platform;

namespace {

Task<int> Immediate(int v) { co_return v; }

Task<> AwaitImmediates(int count, long long* sum) {
    for (int i = 0; i < count; ++i) *sum += co_await Immediate(i);
}

// The cost of awaiting a task that completes synchronously (start, run, resume the awaiter).
void BM_AwaitSynchronousTask(benchmark::State& state) {
    const int batch = 1000;
    for (auto _ : state) {
        long long sum = 0;
        Forget(AwaitImmediates(batch, &sum));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_AwaitSynchronousTask);

Task<int> Nest(int levels) {
    if (levels == 0) co_return 0;
    co_return 1 + co_await Nest(levels - 1);
}

Task<> AwaitNested(int levels, long long* sum) { *sum += co_await Nest(levels); }

// The cost of a chain of tasks each awaiting the next, all completing synchronously (every await
// also counts its nesting depth).
void BM_AwaitNestedChain(benchmark::State& state) {
    const int levels = 1000;
    for (auto _ : state) {
        long long sum = 0;
        Forget(AwaitNested(levels, &sum));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * levels);
}
BENCHMARK(BM_AwaitNestedChain);

Task<> YieldForever(CancellationToken ct) {
    while (true) co_await Yield(ct);
}

// The cost of resuming N waiting tasks once per frame.
void BM_ResumeYieldingTasksPerFrame(benchmark::State& state) {
    auto& loop = FrameLoop::Instance();
    loop.Reset();
    CancellationTokenSource cts;
    for (int i = 0; i < state.range(0); ++i) Forget(YieldForever(cts.Token()));
    for (auto _ : state) loop.Tick(1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    cts.Cancel();
    loop.Reset();
}
BENCHMARK(BM_ResumeYieldingTasksPerFrame)->Arg(100)->Arg(1000);

}  // namespace
