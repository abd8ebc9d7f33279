#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Localization/Locale.h"
#include "Platform/StringHash.h"

namespace game::platform {

// The string tables of the five locales, read from <root>/<Table>/<Table>_<code>.json (one JSON
// object of key -> text each), the selected locale with a changed event, and a fallback locale
// for texts a translation lacks. Initialisation starts on first use and finishes on the frame
// loop, like a real asynchronous service; WaitForInitialization finishes it at once.
class LocalizationService {
public:
    static constexpr std::string_view DefaultFallbackLocale = "ja";

    explicit LocalizationService(std::filesystem::path tableRoot);
    ~LocalizationService();
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    // The process service over assets/Localization (or what Configure set).
    static LocalizationService& Instance();
    // Replaces the process service with a fresh one over `tableRoot` (start-up, tests).
    static void Configure(std::filesystem::path tableRoot);

    // The five locales in a fixed order: en, ja, ko, zh-CN, zh-TW.
    static const std::vector<Locale>& Locales();
    static const Locale* FindLocale(std::string_view code);

    void StartInitialization();
    bool IsInitializationStarted() const { return _started; }
    bool IsInitialized() const { return _initialized; }
    void WaitForInitialization();
    // Completes once the tables are read (at once if they are).
    Task<> InitializationTask(CancellationToken ct = {});

    const std::optional<Locale>& SelectedLocale() const { return _selected; }
    // Raises the changed event when the locale differs from the selected one. Throws
    // std::invalid_argument for a code that is none of the five.
    void SetSelectedLocale(std::string_view code);
    void SetFallbackLocale(std::string_view code);

    bool HasTable(std::string_view table) const;
    // The text of `key` for the selected locale, else the fallback locale; nothing when neither
    // has it. Throws std::logic_error before initialisation and std::out_of_range for a table
    // that does not exist.
    std::optional<std::string> GetLocalizedString(std::string_view table, std::string_view key) const;

    // Keeps a locale-changed handler attached until destroyed.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription&& other) noexcept : _detach(std::move(other._detach)) { other._detach = nullptr; }
        Subscription& operator=(Subscription&& other) noexcept {
            if (this != &other) {
                Dispose();
                _detach = std::move(other._detach);
                other._detach = nullptr;
            }
            return *this;
        }
        ~Subscription() { Dispose(); }
        void Dispose() {
            if (_detach) std::exchange(_detach, nullptr)();
        }

    private:
        friend class LocalizationService;
        explicit Subscription(std::function<void()> detach) : _detach(std::move(detach)) {}
        std::function<void()> _detach;
    };
    [[nodiscard]] Subscription SubscribeLocaleChanged(std::function<void(const Locale&)> handler);

private:
    using StringTable = StringMap<std::string>;
    struct Handlers {
        std::map<std::uint64_t, std::function<void(const Locale&)>> byId;
        std::uint64_t nextId = 1;
    };

    void Initialize();
    const StringTable* FindTable(std::string_view table, std::string_view code) const;

    std::filesystem::path _root;
    bool _started = false;
    bool _initialized = false;
    platform::Liveness _liveness;
    CompletionSource<> _ready;
    // table -> locale code -> entries
    std::map<std::string, std::map<std::string, StringTable, std::less<>>, std::less<>> _tables;
    std::optional<Locale> _selected;
    std::string _fallback{DefaultFallbackLocale};
    std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
};

}  // namespace game::platform
