#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Assets/AssetFile.h"
#include "Platform/Math/Vector2.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

// How an emote's picture moves while its clip plays (on top of the short pop it comes in with).
enum class EmoteMotion {
    Still,    // pops in and stays
    Burst,    // comes in large and settles
    Fall,     // drops in from above and bounces once
    Sink,     // slides slowly down into place
    Bob,      // a gentle up and down
    Hop,      // quick small jumps
    Shake,    // a fast jitter from side to side
    Pulse,    // swells and shrinks
    Sway,     // rocks from side to side
    Rise,     // floats up and fades, again and again
    Drip,     // slides down and fades, again and again
    Streak,   // shoots up to the right and fades
    Blow,     // drifts sideways and fades
    Twinkle,  // throbs and glimmers
    Float,    // hovers, drifting and fading a little
};

// An emote icon's animation clip: its pictures in order, how it moves, how long one pass takes
// and what happens at the end of it (starts again, or holds its last picture). Played on the
// scaled game clock. The main picture sits beside the clip under the same name with ".png"; the
// other pictures add a suffix to that name. A picture without its file is drawn as a placeholder.
class EmoteIconClip {
public:
    static constexpr float PopDuration = 0.2f;

    struct Plan {
        // Suffixes of the pictures in playing order; "" is the main picture.
        std::vector<std::string> frames{""};
        float frameTime = 0.0f;
        EmoteMotion motion = EmoteMotion::Still;
        // One cycle of the motion (a looping clip) or the time it takes to settle (a held one).
        float cycle = 1.0f;
        bool loop = false;
    };
    // The picture and pose `time` seconds after the clip started.
    struct Pose {
        std::size_t frame = 0;
        float scale = 1.0f;
        float alpha = 1.0f;
        platform::Vector2 offset{};
    };

    // The clip at `address`, moving as its icon's clip does.
    explicit EmoteIconClip(std::string address);
    EmoteIconClip(std::string address, Plan plan);
    static std::shared_ptr<EmoteIconClip> FromFile(const platform::AssetFile& file);
    static std::shared_ptr<EmoteIconClip> Placeholder(const std::string& address);
    static const Plan& PlanOf(EmoteIcon icon);

    const std::string& Address() const { return _address; }
    // The main picture.
    const std::string& Sprite() const { return _sprite; }
    const std::vector<std::string>& Frames() const { return _frames; }
    bool Loops() const { return _plan.loop; }
    // One pass: every picture shown and the motion settled (or one cycle of it).
    float Duration() const;
    Pose Sample(float time) const;

private:
    float MotionLength() const;

    std::string _address;
    std::string _sprite;
    Plan _plan;
    std::vector<std::string> _frames;
};

}  // namespace game
