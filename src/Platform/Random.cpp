/*
 * Turns one 64-bit seed into four state words and derives every number from the stream that
 * NextUInt64 draws from them. The range functions and Value consume that stream, so the order and
 * number of calls decide what later calls return.
 */
#include "Platform/Random.h"

#include <random>

namespace game::platform {
namespace {

// Advances the caller's x, so repeated calls walk through a sequence.
std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

Random& Random::Instance() {
    static Random instance{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
    return instance;
}

// The generator would stay at zero forever from an all-zero state. Successive SplitMix64 outputs
// differ from one another, so even seed 0 can't produce that.
void Random::Seed(std::uint64_t seed) {
    for (auto& word : _state) word = SplitMix64(seed);
}

std::uint64_t Random::NextUInt64() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection keeps every value equally likely (no modulo bias).
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t x;
    // The limit is a multiple of span. With span 10 it ends in 610, and the few draws from there
    // up to UINT64_MAX are thrown away and drawn again.
    do x = NextUInt64();
    while (x >= limit);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps reach both 0 and 1 exactly.
    constexpr std::uint64_t steps = (1ull << 24) - 1;
    return static_cast<float>(NextUInt64() >> 40) / static_cast<float>(steps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    const float u = Value();
    // Returns the bound itself, because the formula below could miss it by a rounding step.
    if (u >= 1.0f) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * u;
}

double Random::Range(double minInclusive, double maxInclusive) {
    // 53 bits are what a double holds exactly, so this draws its own word instead of using the
    // coarser Value.
    constexpr std::uint64_t steps = (1ull << 53) - 1;
    const double u = static_cast<double>(NextUInt64() >> 11) / static_cast<double>(steps);
    if (u >= 1.0) return maxInclusive;
    return minInclusive + (maxInclusive - minInclusive) * u;
}

}  // namespace game::platform
