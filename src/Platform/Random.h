#pragma once

#include <array>
#include <cstdint>

namespace game::platform {

// The game's source of randomness: xoshiro256** seeded through splitmix64, so a seed gives the
// same sequence on every compiler and library (std distributions differ between them).
// Integer ranges exclude their upper bound; real ranges include both bounds.
class Random {
public:
    explicit Random(std::uint64_t seed);

    // The process instance, seeded from the system once; tests reseed it or use their own instance.
    static Random& Instance();

    void Seed(std::uint64_t seed);

    // A value in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A value in [minInclusive, maxInclusive]; either bound may be the larger.
    float Range(float minInclusive, float maxInclusive);
    double Range(double minInclusive, double maxInclusive);
    // A real in [0, 1], both included.
    float Value();

    std::uint64_t NextUInt64();

private:
    std::array<std::uint64_t, 4> _state{};
};

}  // namespace game::platform
