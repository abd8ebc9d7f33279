/*
 * Looks up display text in the localization service and falls back to the key when the service is
 * not ready, has no text or throws. The overload with replacements and the counted form both build
 * on the plain lookup, so they inherit that fallback. Nothing is stored here; locale and tables
 * live in the service.
 */
#include "Localization/LocalizationHelper.h"

#include <memory>
#include <stdexcept>

#include "Platform/Localization/LocalizationService.h"

namespace game {
namespace {

// The search resumes after the inserted value, so a value that contains its own placeholder is not
// expanded again: "{n}" replaced by "{n}!" gives "{n}!" and stops. The placeholder must not be
// empty, since an empty one matches at every position and the loop would not end.
void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    std::size_t at = 0;
    while ((at = text.find(placeholder, at)) != std::string::npos) {
        text.replace(at, placeholder.size(), value);
        at += value.size();
    }
}

}  // namespace

bool LocalizationHelper::IsInitialized() {
    auto& service = platform::LocalizationService::Instance();
    service.StartInitialization();
    return service.IsInitialized();
}

std::string LocalizationHelper::CurrentLocaleCode() {
    const auto& selected = platform::LocalizationService::Instance().SelectedLocale();
    if (!selected || selected->Code.empty()) return "ja";
    return selected->Code;
}

std::string LocalizationHelper::GetString(std::string_view tableName, std::string_view key) {
    if (!IsInitialized()) return std::string(key);
    try {
        auto text = platform::LocalizationService::Instance().GetLocalizedString(tableName, key);
        return text ? *text : std::string(key);
    } catch (const std::exception&) {
        return std::string(key);
    }
}

std::string LocalizationHelper::GetString(std::string_view tableName, std::string_view key,
                                          std::span<const Replacement> replacements) {
    // Checked before the lookup, so a bad pair throws even when the tables are not ready.
    for (const auto& [placeholder, value] : replacements)
        if (placeholder.empty()) throw std::invalid_argument("a replacement's placeholder is empty");
    std::string text = GetString(tableName, key);
    for (const auto& [placeholder, value] : replacements) ReplaceAll(text, placeholder, value.value_or(std::string_view()));
    return text;
}

std::string LocalizationHelper::GetCountedString(std::string_view tableName, std::string_view key, long long count) {
    if (count == 1) {
        const std::string one = std::string(key) + "_One";
        std::string text = GetString(tableName, one);
        // A miss comes back as the key itself, so getting "Day_One" for "Day_One" means there is
        // no such entry and the plain key is used.
        if (text != one) return text;
    }
    return GetString(tableName, key);
}

platform::Observable<platform::Locale> LocalizationHelper::OnLocaleChangedAsObservable() {
    using platform::Locale;
    using platform::LocalizationService;
    return platform::Observable<Locale>([](const platform::Observer<Locale>& observer) {
        auto attached = std::make_shared<LocalizationService::Subscription>(
            LocalizationService::Instance().SubscribeLocaleChanged([observer](const Locale& locale) { observer.OnNext(locale); }));
        return platform::Subscription::Create([attached] { attached->Dispose(); });
    });
}

}  // namespace game
