#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/Reactive/Reactive.h"

using game::platform::ReactiveProperty;
using game::platform::Subject;
using game::platform::Subscription;

// One change of a property told to N subscribers.
static void BM_PropertySetValue(benchmark::State& state) {
    ReactiveProperty<int> property(0);
    std::vector<Subscription> subscriptions;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(property.Subscribe([&sum](int v) { sum += v; }));
    int value = 0;
    for (auto _ : state) {
        property.SetValue(++value);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PropertySetValue)->Arg(1)->Arg(8)->Arg(64);

// SetValue with the value it already holds: the common case of a per-frame refresh.
static void BM_PropertySetUnchanged(benchmark::State& state) {
    ReactiveProperty<int> property(1);
    auto s = property.Subscribe([](int v) { benchmark::DoNotOptimize(v); });
    for (auto _ : state) property.SetValue(1);
}
BENCHMARK(BM_PropertySetUnchanged);

// A subject value through Where and Select to N subscribers.
static void BM_SubjectWhereSelect(benchmark::State& state) {
    Subject<int> subject;
    auto chain = subject.AsObservable().Where([](int v) { return (v & 1) == 0; }).Select([](int v) { return v * 2; });
    std::vector<Subscription> subscriptions;
    long long sum = 0;
    for (int i = 0; i < state.range(0); ++i) subscriptions.push_back(chain.Subscribe([&sum](int v) { sum += v; }));
    int value = 0;
    for (auto _ : state) {
        subject.OnNext(value += 2);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubjectWhereSelect)->Arg(1)->Arg(8)->Arg(64);

// Subscribing and disposing, as screens do when they open and close.
static void BM_SubscribeDispose(benchmark::State& state) {
    Subject<int> subject;
    auto chain = subject.AsObservable().Where([](int v) { return v > 0; });
    for (auto _ : state) {
        Subscription s = chain.Subscribe([](int v) { benchmark::DoNotOptimize(v); });
    }
}
BENCHMARK(BM_SubscribeDispose);
