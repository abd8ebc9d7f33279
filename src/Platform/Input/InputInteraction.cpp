/*
 * Turns the text form of an interaction into an InputInteraction value. Parse isolates the first
 * entry of the list, reads its name, then walks the parameters between the parentheses, with Trim
 * dropping blanks around each piece and ParseNumber converting the values. Whatever the text
 * leaves out keeps the struct's default. Text it rejects ends in std::invalid_argument, so no
 * half-filled result is returned.
 */
#include "Platform/Input/InputInteraction.h"

#include <charconv>
#include <string>

namespace game::platform {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

double ParseNumber(std::string_view text, std::string_view what) {
    const std::string copy(Trim(text));
    double value = 0.0;
    const auto [end, ec] = std::from_chars(copy.data(), copy.data() + copy.size(), value);
    // The end check rejects leftovers: "0.5s" converts to 0.5 but stops at the s, so it throws.
    // Empty text fails through ec.
    if (ec != std::errc() || end != copy.data() + copy.size()) {
        throw std::invalid_argument("interaction parameter " + std::string(what) + " is not a number: " + copy);
    }
    return value;
}

}  // namespace

InputInteraction InputInteraction::Parse(std::string_view text) {
    InputInteraction result;
    text = Trim(text);
    if (text.empty()) return result;
    // Parameters never hold commas between parentheses except as separators of their own list.
    std::size_t end = 0;
    int depth = 0;
    for (; end < text.size(); ++end) {
        if (text[end] == '(') ++depth;
        if (text[end] == ')') --depth;
        // In "Hold(duration=0.8,pressPoint=0.3),Press" the first comma sits at depth 1 and is
        // passed over; the second, at depth 0, ends the entry.
        if (text[end] == ',' && depth == 0) break;
    }
    text = Trim(text.substr(0, end));
    const std::size_t open = text.find('(');
    const std::string_view name = Trim(text.substr(0, open));
    if (name == "Press") {
        result.kind = Kind::Press;
    } else if (name == "Hold") {
        result.kind = Kind::Hold;
    } else {
        throw std::invalid_argument("unknown interaction: " + std::string(name));
    }
    if (open == std::string_view::npos) return result;
    if (text.back() != ')') throw std::invalid_argument("interaction without closing parenthesis: " + std::string(text));
    // Drops both parentheses: "Press(behavior=1)" has 17 characters and open at 5, which leaves
    // the 10 of "behavior=1".
    std::string_view params = text.substr(open + 1, text.size() - open - 2);
    while (!Trim(params).empty()) {
        const std::size_t comma = params.find(',');
        const std::string_view param = Trim(params.substr(0, comma));
        // After the last parameter this becomes empty and ends the loop, so a trailing comma is
        // accepted.
        params = comma == std::string_view::npos ? std::string_view{} : params.substr(comma + 1);
        const std::size_t eq = param.find('=');
        if (eq == std::string_view::npos) throw std::invalid_argument("interaction parameter without value: " + std::string(param));
        const std::string_view key = Trim(param.substr(0, eq));
        const double value = ParseNumber(param.substr(eq + 1), key);
        if (key == "pressPoint") {
            result.pressPoint = static_cast<float>(value);
        } else if (key == "behavior" && result.kind == Kind::Press) {
            // Exact comparison also refuses fractions such as 1.5, which the cast below would cut
            // to a valid enumerator.
            if (value != 0.0 && value != 1.0 && value != 2.0) throw std::invalid_argument("press behavior out of range");
            result.behavior = static_cast<PressBehavior>(static_cast<int>(value));
        } else if (key == "duration" && result.kind == Kind::Hold) {
            result.duration = value;
        } else {
            throw std::invalid_argument("unknown interaction parameter: " + std::string(key));
        }
    }
    // Written as a negation so that NaN fails too.
    if (!(result.pressPoint > 0.0f)) throw std::invalid_argument("interaction press point must be above zero");
    return result;
}

}  // namespace game::platform
