/*
 * Counts pins per image address in one process-wide map, where an address has an entry only while
 * its count is above zero.
 */
#include "Platform/Render/ImagePins.h"

#include <unordered_map>

namespace game::platform {

namespace {

std::unordered_map<std::string, std::size_t>& Pins() {
    static std::unordered_map<std::string, std::size_t> pins;
    return pins;
}

}  // namespace

void ImagePins::Pin(const std::string& address) {
    if (!address.empty()) ++Pins()[address];
}

void ImagePins::Unpin(const std::string& address) {
    auto& pins = Pins();
    auto it = pins.find(address);
    // An address without pins is ignored, so the unsigned count cannot wrap below zero.
    if (it == pins.end()) return;
    if (--it->second == 0) pins.erase(it);
}

bool ImagePins::IsPinned(const std::string& address) { return Pins().count(address) != 0; }

std::size_t ImagePins::Count(const std::string& address) {
    auto it = Pins().find(address);
    return it == Pins().end() ? 0 : it->second;
}

}  // namespace game::platform
