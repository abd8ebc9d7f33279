/*
 * Keeps a single WorldManager in a function-local static slot, built on first demand and destroyed
 * by a reset, and gives it a freshly identified world when a new game starts. Instance creates the
 * manager if the slot is empty, while ExistingInstance only looks and may answer null. A reference
 * or pointer taken from either dangles once ResetInstance has run.
 */
#include "World/WorldManager.h"

#include <array>
#include <random>

namespace game {

namespace {

std::unique_ptr<WorldManager>& InstanceSlot() {
    static std::unique_ptr<WorldManager> instance;
    return instance;
}

}  // namespace

WorldManager& WorldManager::Instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<WorldManager>();
    return *slot;
}

WorldManager* WorldManager::ExistingInstance() { return InstanceSlot().get(); }

void WorldManager::ResetInstance() { InstanceSlot().reset(); }

std::string WorldManager::NewGuid() {
    static std::mt19937_64 engine{std::random_device{}()};
    std::array<unsigned char, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
        const std::uint64_t value = engine();
        for (std::size_t j = 0; j < 8; ++j) bytes[i + j] = static_cast<unsigned char>(value >> (j * 8));
    }
    // Only the top four bits change here, so 0xAB becomes 0x4B; byte 8 gives up only its top two,
    // so 0xFF becomes 0xBF.
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(digits[bytes[i] >> 4]);
        text.push_back(digits[bytes[i] & 0x0F]);
    }
    return text;
}

// The world is filled in a local and moved in last, replacing any world already held. The token is
// not consulted.
platform::Task<> WorldManager::CreateNewWorldAsync(platform::CancellationToken) {
    WorldData world;
    world.WorldId = NewGuid();
    world.CreatedAt = std::chrono::system_clock::now();
    world.PlayTime = 0.0f;
    CurrentWorld = std::move(world);
    co_return;
}

}  // namespace game
