#pragma once

#include <memory>
#include <string>

#include "Platform/Assets/AssetFile.h"

namespace game {

// An emote icon's animation clip: the picture it shows, played as a pop and a bob on the scaled
// game clock. The picture sits beside the clip under the same name with ".png"; a clip without
// its file still plays, drawn as the labelled placeholder of that picture.
class EmoteIconClip {
public:
    static constexpr float PopDuration = 0.2f;
    static constexpr float BobHeight = 6.0f;
    static constexpr float BobCycle = 1.2f;

    explicit EmoteIconClip(std::string address);
    static std::shared_ptr<EmoteIconClip> FromFile(const platform::AssetFile& file);
    static std::shared_ptr<EmoteIconClip> Placeholder(const std::string& address);

    const std::string& Address() const { return _address; }
    const std::string& Sprite() const { return _sprite; }
    // Scale and lift of the icon `time` seconds after it started.
    float ScaleAt(float time) const;
    float LiftAt(float time) const;

private:
    std::string _address;
    std::string _sprite;
};

}  // namespace game
