#pragma once

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "Platform/Localization/Locale.h"
#include "Platform/Reactive/Observable.h"

namespace game {

// The one way the game gets display text. It never fails: when the text cannot be had (tables
// not ready, key or table missing) the key itself is the answer, which still reads as Japanese
// for the interface table whose keys are the source texts.
class LocalizationHelper {
public:
    // A placeholder and its value; an absent value removes the placeholder.
    using Replacement = std::pair<std::string_view, std::optional<std::string_view>>;

    // Whether the tables are ready; asking starts reading them.
    static bool IsInitialized();
    // "en", "ja", "ko", "zh-CN" or "zh-TW"; "ja" when no locale is selected.
    static std::string CurrentLocaleCode();

    static std::string GetString(std::string_view tableName, std::string_view key);
    // Plain, case-sensitive replacement of every occurrence, pair by pair in order, each pair
    // working on the result of those before it. An empty placeholder throws std::invalid_argument.
    static std::string GetString(std::string_view tableName, std::string_view key, std::span<const Replacement> replacements);
    static std::string GetString(std::string_view tableName, std::string_view key,
                                 std::initializer_list<Replacement> replacements) {
        return GetString(tableName, key, std::span<const Replacement>(replacements.begin(), replacements.size()));
    }

    // The text that goes with a count: for one, the key's "_One" entry when the table has it (the
    // languages whose words follow the count: "1 more day", "2 more days"), else the key's own.
    static std::string GetCountedString(std::string_view tableName, std::string_view key, long long count);

    // The two tables most screens read: the shared UI texts and the main screen's.
    static std::string UiText(std::string_view key) { return GetString("StringUITable", key); }
    static std::string MainScreenText(std::string_view key) { return GetString("StringMainScreenTable", key); }

    // Emits the new locale at every change of the selected locale. Each subscription attaches its
    // own handler to the service and detaches it when disposed; each call makes a new stream.
    static platform::Observable<platform::Locale> OnLocaleChangedAsObservable();
};

}  // namespace game
