/*
 * Splits script keys into text and trailing number so that lines sort by number rather than digit
 * by digit.
 */
#include "Repository/MasterData/StageScriptKeyOrder.h"

#include "Repository/Common/TextRules.h"

namespace game {

StageScriptKeyOrder::SortKey StageScriptKeyOrder::Split(std::string_view scriptKey) {
    const std::size_t underscore = scriptKey.find_last_of('_');
    if (underscore == std::string_view::npos) return {scriptKey, 0};
    if (auto number = TextRules::TryParseInt32(scriptKey.substr(underscore + 1))) {
        return {scriptKey.substr(0, underscore), *number};
    }
    return {scriptKey, 0};
}

bool StageScriptKeyOrder::Less(std::string_view a, std::string_view b) {
    const SortKey left = Split(a);
    const SortKey right = Split(b);
    // Numbers inside the text part still compare as characters: "Ep10_1" sorts before "Ep2_1".
    if (left.Text != right.Text) return left.Text < right.Text;
    return left.Number < right.Number;
}

}  // namespace game
