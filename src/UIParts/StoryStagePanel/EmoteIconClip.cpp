/*
 * Works out which picture an emote shows and how it is placed, scaled and faded at a given moment.
 * A clip gets its plan from its address, by way of the icon that address belongs to, and builds
 * its picture names from the same address. Sample then computes the pose from the time alone and
 * changes nothing in the clip, so it can be asked for any moment in any order. Picture stepping
 * and motion run independently on that time, and the entry pop is multiplied in last.
 */
#include "UIParts/StoryStagePanel/EmoteIconClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

#include "UIParts/StoryStagePanel/EmoteIconClipAddress.h"

namespace game {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;

using M = EmoteMotion;
using Plan = EmoteIconClip::Plan;

// One picture, with a frame time of 0 so that Sample never steps through pictures.
Plan Moving(M motion, float cycle, bool loop = true) { return Plan{{""}, 0.0f, motion, cycle, loop}; }
// The third number is how long the motion takes to settle, not a repeat period, since the clip
// does not loop.
Plan Held(M motion = M::Still, float settle = EmoteIconClip::PopDuration) { return Plan{{""}, 0.0f, motion, settle, false}; }
// The pictures carry the animation, so the motion is Still. One pass lasts the frame time times
// the count: four pictures at 0.3 s make 1.2 s.
Plan Frames(std::vector<std::string> frames, float frameTime, bool loop) {
    return Plan{std::move(frames), frameTime, M::Still, EmoteIconClip::PopDuration, loop};
}

// The signs read at a glance: a surprise pops and stays, a worry keeps dripping, sleep keeps
// counting its Zs; the clips named for one pass ("1回再生") come to rest on their last picture.
const std::map<EmoteIcon, Plan>& Plans() {
    // Built on the first call and kept until the program ends, which lets PlanOf hand out
    // references into it.
    static const std::map<EmoteIcon, Plan> plans = {
            {EmoteIcon::_01_QuestionA, Moving(M::Sway, 1.6f)},
            {EmoteIcon::_01_QuestionA_Balloon, Held()},
            {EmoteIcon::_03_QuestionB_Dots, Frames({"_1", "_2", "_3", ""}, 0.3f, true)},
            {EmoteIcon::_05_QuestionC_Many, Frames({"_1", "_2", ""}, 0.15f, false)},
            {EmoteIcon::_07_ExclamationA, Held()},
            {EmoteIcon::_07_ExclamationA_Balloon, Held()},
            {EmoteIcon::_08_ExclamationB_Fall, Held(M::Fall, 0.5f)},
            {EmoteIcon::_09_ExclamationQuestion, Moving(M::Shake, 0.12f)},
            {EmoteIcon::_09_ExclamationQuestion_Mild, Moving(M::Bob, 1.2f)},
            {EmoteIcon::_10_AngerSharp, Moving(M::Pulse, 0.5f)},
            {EmoteIcon::_11_DispleasureWave, Moving(M::Sway, 1.2f)},
            {EmoteIcon::_12_AngerThunder, Moving(M::Shake, 0.12f)},
            {EmoteIcon::_60_AngerSmoke, Moving(M::Rise, 1.4f)},
            {EmoteIcon::_13_SpiralA_Balloon, Moving(M::Pulse, 1.0f)},
            {EmoteIcon::_14_SpiralB_Tornado, Moving(M::Sway, 0.6f)},
            {EmoteIcon::_15_Dots, Frames({"_1", "_2", ""}, 0.35f, true)},
            {EmoteIcon::_17_Embarrassed, Moving(M::Pulse, 1.0f)},
            {EmoteIcon::_19_ReliefSigh, Moving(M::Blow, 2.0f)},
            {EmoteIcon::_20_CrossA_Front, Held()},
            {EmoteIcon::_21_CrossB_Angle, Held()},
            {EmoteIcon::_22_Sweat, Moving(M::Drip, 1.4f)},
            {EmoteIcon::_23_SweatA_Random, Frames({"_1", "_2", ""}, 0.25f, true)},
            {EmoteIcon::_24_SweatB_Straight, Moving(M::Drip, 0.9f)},
            {EmoteIcon::_25_SweatC_Wide, Moving(M::Pulse, 0.6f)},
            {EmoteIcon::_26_SweatD_Drop, Moving(M::Drip, 1.6f)},
            {EmoteIcon::_56_PanicBubble, Moving(M::Shake, 0.16f)},
            {EmoteIcon::_27_LightBulb, Frames({"_1", ""}, 0.35f, false)},
            {EmoteIcon::_28_NoticeLine, Moving(M::Pulse, 0.4f)},
            {EmoteIcon::_29_ReactionPon, Moving(M::Hop, 0.45f)},
            {EmoteIcon::_30_Halo, Moving(M::Twinkle, 1.4f)},
            {EmoteIcon::_31_Impact, Held(M::Burst, 0.25f)},
            {EmoteIcon::_32_Laugh, Moving(M::Hop, 0.4f)},
            {EmoteIcon::_33_Lively, Moving(M::Hop, 0.6f)},
            {EmoteIcon::_34_Flower, Moving(M::Sway, 1.8f)},
            {EmoteIcon::_34_Flower_Outline, Moving(M::Sway, 1.8f)},
            {EmoteIcon::_35_ConfettiA_Fall, Moving(M::Drip, 1.8f)},
            {EmoteIcon::_36_ConfettiB_Pop, Frames({"_1", "_2", ""}, 0.1f, false)},
            {EmoteIcon::_37_ShootingStar, Moving(M::Streak, 1.0f)},
            {EmoteIcon::_38_Sparkle, Moving(M::Twinkle, 0.8f)},
            {EmoteIcon::_39_SparkleA_Part, Moving(M::Twinkle, 1.0f)},
            {EmoteIcon::_40_SparkleB_Around, Moving(M::Twinkle, 1.2f)},
            {EmoteIcon::_43_NoteA_Yellow, Moving(M::Hop, 0.7f)},
            {EmoteIcon::_43_NoteA, Moving(M::Hop, 0.7f)},
            {EmoteIcon::_44_NoteB_Around, Moving(M::Bob, 1.0f)},
            {EmoteIcon::_45_HeartA, Moving(M::Pulse, 0.7f)},
            {EmoteIcon::_46_HeartB_Triple, Moving(M::Bob, 1.0f)},
            {EmoteIcon::_47_HeartC_Around, Moving(M::Pulse, 1.0f)},
            {EmoteIcon::_48_HeartD_Break, Frames({"_1", ""}, 0.5f, false)},
            {EmoteIcon::_51_DisappointA_Fall, Held(M::Sink, 0.6f)},
            {EmoteIcon::_52_DisappointB_Outline, Moving(M::Sway, 1.6f)},
            {EmoteIcon::_52_DisappointB, Moving(M::Sway, 1.6f)},
            {EmoteIcon::_53_SleepA_Zzz, Frames({"_1", "_2", ""}, 0.5f, true)},
            {EmoteIcon::_54_SleepA2_BigZ, Frames({"_1", "_2", ""}, 0.3f, true)},
            {EmoteIcon::_55_SleepB_Bubble, Moving(M::Pulse, 2.0f)},
            {EmoteIcon::_62_Drowsy, Moving(M::Float, 2.4f)},
            {EmoteIcon::_57_ConfusionStar, Frames({"_1", "_2", "_3", "_4", "_5", ""}, 0.1f, false)},
            {EmoteIcon::_57_ConfusionStar_Loop, Frames({"_1", "_2", "_3", "_4", "_5", ""}, 0.1f, true)},
            {EmoteIcon::_58_Dizzy, Frames({"_1", "_2", "_3", "_4", "_5", ""}, 0.1f, false)},
            {EmoteIcon::_58_Dizzy_Loop, Frames({"_1", "_2", "_3", "_4", "_5", ""}, 0.1f, true)},
            {EmoteIcon::_59_ColdWind, Moving(M::Blow, 1.2f)},
            {EmoteIcon::_61_BlushSmoke, Moving(M::Rise, 1.8f)},
            {EmoteIcon::_64_Ghost, Moving(M::Float, 2.0f)},
    };
    return plans;
}

// Inverts the icon-to-address map once, then looks the address up by exact match. An address that
// belongs to no icon gets the plain pop. If two icons shared an address, emplace would keep the
// first.
const Plan& PlanAt(const std::string& address) {
    static const std::map<std::string, EmoteIcon> icons = [] {
        std::map<std::string, EmoteIcon> built;
        for (const auto& [icon, clip] : EmoteIconClipAddress::ClipAddressMap()) built.emplace(clip, icon);
        return built;
    }();
    static const Plan plain = Held();
    const auto it = icons.find(address);
    return it == icons.end() ? plain : EmoteIconClip::PlanOf(it->second);
}

std::string Stem(const std::string& address) {
    const std::size_t dot = address.rfind('.');
    const std::size_t slash = address.rfind('/');
    // A dot counts as an extension only after the last slash: "a.b/c" stays whole, while "a.b/c.x"
    // becomes "a.b/c".
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? address.substr(0, dot) : address;
}

// A small overshoot, then settled.
float PopScale(float time) {
    if (time >= EmoteIconClip::PopDuration) return 1.0f;
    const float t = std::clamp(time / EmoteIconClip::PopDuration, 0.0f, 1.0f);
    // Grows from 0 to 1.15 at 0.14 s, then eases back to 1 at 0.2 s. At 0.07 s, t is 0.35 and the
    // scale 0.575.
    return t < 0.7f ? 1.15f * t / 0.7f : 1.15f - 0.15f * (t - 0.7f) / 0.3f;
}

}  // namespace

// The address is copied, not moved, because PlanAt reads it too and the order in which arguments
// are evaluated is not fixed.
EmoteIconClip::EmoteIconClip(std::string address) : EmoteIconClip(address, PlanAt(address)) {}

EmoteIconClip::EmoteIconClip(std::string address, Plan plan) : _address(std::move(address)), _plan(std::move(plan)) {
    // Keeps at least one picture, so Frames() is never empty and index 0 is always valid.
    if (_plan.frames.empty()) _plan.frames.emplace_back();
    // Sample divides by the cycle, so it must be above zero.
    if (_plan.cycle <= 0.0f) _plan.cycle = PopDuration;
    // Reads the member, as the parameter has been moved from by now.
    const std::string stem = Stem(_address);
    _sprite = stem + ".png";
    // For "a/b.x" with suffixes "_1" and "", this gives "a/b_1.png" and then "a/b.png".
    for (const std::string& suffix : _plan.frames) _frames.push_back(stem + suffix + ".png");
}

// Only the address is used; the file's contents play no part, so the result equals that of
// Placeholder for the same address.
std::shared_ptr<EmoteIconClip> EmoteIconClip::FromFile(const platform::AssetFile& file) {
    return std::make_shared<EmoteIconClip>(file.address);
}

std::shared_ptr<EmoteIconClip> EmoteIconClip::Placeholder(const std::string& address) {
    return std::make_shared<EmoteIconClip>(address);
}

// An icon without an entry gets the plain pop, so a caller always receives a usable plan.
const EmoteIconClip::Plan& EmoteIconClip::PlanOf(EmoteIcon icon) {
    static const Plan plain = Held();
    const auto it = Plans().find(icon);
    return it == Plans().end() ? plain : it->second;
}

// Never shorter than the pop: a shake with a 0.12 s cycle still counts as 0.2 s.
float EmoteIconClip::MotionLength() const { return std::max(_plan.cycle, PopDuration); }

float EmoteIconClip::Duration() const {
    return std::max(_plan.frameTime * static_cast<float>(_frames.size()), MotionLength());
}

EmoteIconClip::Pose EmoteIconClip::Sample(float time) const {
    time = std::max(time, 0.0f);
    // A held clip stops where its pass ends.
    if (!_plan.loop) time = std::min(time, Duration());
    Pose pose;
    // A single picture or a frame time of zero leaves the frame at 0, which also avoids dividing
    // by zero.
    if (_frames.size() > 1 && _plan.frameTime > 0.0f) {
        const auto step = static_cast<std::size_t>(time / _plan.frameTime);
        // Looping, four pictures at 0.3 s are at step 4 after 1.3 s and wrap to picture 0. Held,
        // the step can reach the count at the very end of the pass, so it is capped at the last
        // index.
        pose.frame = _plan.loop ? step % _frames.size() : std::min(step, _frames.size() - 1);
    }

    const float cycle = _plan.cycle;
    // Needs no wrapping, as a sine joins up smoothly from one cycle to the next.
    const float wave = std::sin(2.0f * Pi * time / cycle);
    // Where in its cycle a repeating motion is, 0 to 1.
    const float phase = std::fmod(time, cycle) / cycle;
    // How far a motion that settles has come, 0 to 1.
    const float settled = std::clamp(time / cycle, 0.0f, 1.0f);
    // Burst, Fall and Sink bring their own entrance and switch the pop off.
    bool pops = true;
    switch (_plan.motion) {
        case EmoteMotion::Still:
            break;
        case EmoteMotion::Burst:
            pops = false;
            // Starts at 1.5 and slows as it nears 1: halfway through it is 1.125.
            pose.scale = 1.0f + 0.5f * (1.0f - settled) * (1.0f - settled);
            pose.alpha = std::min(1.0f, time / 0.05f);
            break;
        case EmoteMotion::Fall: {
            pops = false;
            // Down in the first 60 %, then a small hop that lands again.
            const float drop = 0.6f;
            if (settled < drop) {
                const float t = settled / drop;
                // Falls from 70 with growing speed: halfway down in time it is still at 52.5. With
                // a 0.5 s cycle it lands at 0.3 s, and the hop peaks at 10 at 0.4 s.
                pose.offset.y = 70.0f * (1.0f - t * t);
            } else {
                const float t = (settled - drop) / (1.0f - drop);
                pose.offset.y = 10.0f * std::sin(Pi * t);
            }
            pose.alpha = std::min(1.0f, settled / 0.15f);
            break;
        }
        case EmoteMotion::Sink:
            pops = false;
            // Goes from 30 to 0, fast at first: halfway through the time only 7.5 is left.
            pose.offset.y = 30.0f * (1.0f - settled) * (1.0f - settled);
            pose.alpha = std::min(1.0f, settled / 0.3f);
            break;
        case EmoteMotion::Bob:
            // The absolute value keeps it at or above its resting place, with one rise per cycle.
            pose.offset.y = 6.0f * std::abs(std::sin(Pi * time / cycle));
            break;
        case EmoteMotion::Hop:
            pose.offset.y = 10.0f * std::abs(std::sin(Pi * phase));
            // Smallest at the ground (0.96) and largest at the top of the jump (1.04).
            pose.scale = 1.0f - 0.04f * std::cos(2.0f * Pi * phase);
            break;
        case EmoteMotion::Shake:
            pose.offset.x = 4.0f * wave;
            break;
        case EmoteMotion::Pulse:
            pose.scale = 1.0f + 0.08f * wave;
            break;
        case EmoteMotion::Sway:
            // Lifts by up to 2 at both ends of the swing, so the picture follows a shallow arc.
            pose.offset = {7.0f * wave, 2.0f * std::abs(wave)};
            break;
        case EmoteMotion::Rise:
            pose.offset.y = 24.0f * phase;
            pose.scale = 0.9f + 0.2f * phase;
            // Reaches 0 as the phase reaches 1, which hides the jump back to the start.
            pose.alpha = 1.0f - phase * phase;
            break;
        case EmoteMotion::Drip:
            pose.offset.y = -18.0f * phase;
            // The cube holds the fade back longer than in Rise: at half the cycle the alpha is
            // 0.875, not 0.75.
            pose.alpha = 1.0f - phase * phase * phase;
            break;
        case EmoteMotion::Streak:
            pose.offset = {-24.0f + 48.0f * phase, -16.0f + 32.0f * phase};
            // Zero at both ends of the cycle, so the return to the lower left is not seen.
            pose.alpha = std::sin(Pi * phase);
            break;
        case EmoteMotion::Blow:
            pose.offset.x = -12.0f + 24.0f * phase;
            // The factor 2.5 is cut off at 1, so the picture is fully opaque from about 13 % to 87
            // % of the cycle and fades only near the ends.
            pose.alpha = std::min(1.0f, 2.5f * std::sin(Pi * phase));
            break;
        case EmoteMotion::Twinkle:
            pose.scale = 1.0f + 0.1f * wave;
            // Swings between 0.5 and 1, a quarter cycle ahead of the scale.
            pose.alpha = 0.75f + 0.25f * std::cos(2.0f * Pi * time / cycle);
            break;
        case EmoteMotion::Float:
            // The sideways sine runs at half the speed of the vertical one, so the whole path
            // repeats after two cycles: 4 s for a cycle of 2 s.
            pose.offset = {6.0f * std::sin(Pi * time / cycle), 8.0f * wave};
            pose.alpha = 0.85f + 0.15f * wave;
            break;
    }
    // Multiplied, so a motion's own scale is kept. The time is not wrapped for looping clips, so
    // the pop comes once at the start and not on each pass.
    if (pops) pose.scale *= PopScale(time);
    return pose;
}

}  // namespace game
