/*
 * Reads string tables from a folder tree and looks texts up by table and key, first in the
 * selected locale and then in the fallback. Reading happens once, either posted to the frame loop
 * or at once through WaitForInitialization, and lookups throw until it is done. A locale can be
 * selected before that, and selecting a different one calls the subscribed handlers. Instance
 * hands out one shared service, which Configure discards so that the next use builds it from a new
 * folder.
 */
#include "Platform/Localization/LocalizationService.h"

#include "Platform/BuildPaths.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "Platform/Async/FrameLoop.h"
#include "Platform/Log.h"

namespace game::platform {
namespace {

// A pointer in a function static, so the service is created on first use and can be dropped again
// by Configure.
std::unique_ptr<LocalizationService>& InstanceSlot() {
    static std::unique_ptr<LocalizationService> instance;
    return instance;
}

std::filesystem::path& ConfiguredRoot() {
    static std::filesystem::path root = std::filesystem::path(RUVI_ASSET_ROOT) / "Localization";
    return root;
}

}  // namespace

LocalizationService::LocalizationService(std::filesystem::path tableRoot) : _root(std::move(tableRoot)) {}

// A posted read may still be waiting in the frame loop. Its token tells it that the service is
// gone.
LocalizationService::~LocalizationService() { _liveness.Invalidate(); }

LocalizationService& LocalizationService::Instance() {
    auto& instance = InstanceSlot();
    if (!instance) instance = std::make_unique<LocalizationService>(ConfiguredRoot());
    return *instance;
}

// Destroys the current service, so references obtained from Instance before this call must not be
// used after it.
void LocalizationService::Configure(std::filesystem::path tableRoot) {
    ConfiguredRoot() = std::move(tableRoot);
    InstanceSlot().reset();
}

const std::vector<Locale>& LocalizationService::Locales() {
    static const std::vector<Locale> locales = {
        {"en", "English (en)"},
        {"ja", "Japanese (ja)"},
        {"ko", "Korean (ko)"},
        {"zh-CN", "Chinese (Simplified) (zh-CN)"},
        {"zh-TW", "Chinese (Traditional) (zh-TW)"},
    };
    return locales;
}

// The match is exact, so "zh" finds nothing. The pointer stays valid, as the list is static and
// constant.
const Locale* LocalizationService::FindLocale(std::string_view code) {
    for (const auto& locale : Locales())
        if (locale.Code == code) return &locale;
    return nullptr;
}

void LocalizationService::StartInitialization() {
    if (_started) return;
    _started = true;
    FrameLoop::Instance().Post(FramePhase::Update, [this, alive = _liveness.Token()] {
        if (alive) Initialize();
    });
}

// Reads on the spot. If a read was already posted, it later finds the work done and returns.
void LocalizationService::WaitForInitialization() {
    _started = true;
    Initialize();
}

Task<> LocalizationService::InitializationTask(CancellationToken ct) {
    StartInitialization();
    return _ready.Task(std::move(ct));
}

void LocalizationService::Initialize() {
    if (_initialized) return;
    std::error_code ec;
    if (!std::filesystem::is_directory(_root, ec)) {
        Log::Warning("no string tables at {}; every text will show its key", _root.string());
    } else {
        for (const auto& folder : std::filesystem::directory_iterator(_root, ec)) {
            if (!folder.is_directory()) continue;
            const std::string table = folder.path().filename().string();
            // Creates the table before looking for its files, so HasTable is true even for a
            // folder without any.
            auto& byLocale = _tables[table];
            for (const auto& locale : Locales()) {
                // A folder "Menu" is expected to hold files such as "Menu_zh-CN.json".
                const auto file = folder.path() / (table + "_" + locale.Code + ".json");
                if (!std::filesystem::exists(file, ec)) continue;
                std::ifstream in(file, std::ios::binary);
                std::ostringstream text;
                text << in.rdbuf();
                // Without exceptions, bad JSON gives a discarded value, which is tested below, so
                // one damaged file does not stop the rest.
                auto document = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
                auto& entries = byLocale[locale.Code];
                if (document.is_discarded() || !document.is_object()) {
                    // The locale keeps an empty table, so its texts come from the fallback.
                    Log::Warning("string table {} is damaged; its texts fall back", file.string());
                    continue;
                }
                for (auto& [key, value] : document.items()) {
                    if (value.is_string())
                        entries.emplace(key, value.get<std::string>());
                    else
                        Log::Warning("string table {}: the entry \"{}\" is not text", file.string(), key);
                }
            }
        }
    }
    // Set before the waiting tasks are completed, so code that resumes from them can look texts
    // up. A missing folder ends here as well, with no tables.
    _initialized = true;
    _ready.TrySetResult();
}

void LocalizationService::SetSelectedLocale(std::string_view code) {
    const Locale* locale = FindLocale(code);
    // Thrown before anything changes, so the earlier selection stands.
    if (!locale) throw std::invalid_argument("unknown locale \"" + std::string(code) + "\"");
    if (_selected && *_selected == *locale) return;
    _selected = *locale;
    // A snapshot: handlers may attach or detach others while the event runs.
    auto handlers = _handlers;
    // Going by ids leaves out handlers added during the round, and the lookup below skips those
    // removed meanwhile.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, _] : handlers->byId) ids.push_back(id);
    const Locale changed = *locale;
    for (auto id : ids) {
        auto it = handlers->byId.find(id);
        if (it == handlers->byId.end()) continue;
        // Copied because a handler may end its own subscription, which would destroy the stored
        // function while it runs.
        auto handler = it->second;
        handler(changed);
    }
}

void LocalizationService::SetFallbackLocale(std::string_view code) {
    if (!FindLocale(code)) throw std::invalid_argument("unknown locale \"" + std::string(code) + "\"");
    _fallback = std::string(code);
}

bool LocalizationService::HasTable(std::string_view table) const { return _tables.find(table) != _tables.end(); }

// Null means that the table or its locale is missing. A damaged file gives an empty table instead.
const LocalizationService::StringTable* LocalizationService::FindTable(std::string_view table, std::string_view code) const {
    auto it = _tables.find(table);
    if (it == _tables.end()) return nullptr;
    auto byLocale = it->second.find(code);
    return byLocale == it->second.end() ? nullptr : &byLocale->second;
}

// With "ja" selected and "en" as fallback, a key found only in "en" returns the English text. A
// key in neither gives nullopt, while an unknown table throws.
std::optional<std::string> LocalizationService::GetLocalizedString(std::string_view table, std::string_view key) const {
    if (!_initialized) throw std::logic_error("the string tables are not read yet");
    if (!HasTable(table)) throw std::out_of_range("no string table \"" + std::string(table) + "\"");
    if (_selected) {
        if (const auto* entries = FindTable(table, _selected->Code)) {
            if (auto it = entries->find(key); it != entries->end()) return it->second;
        }
    }
    if (const auto* entries = FindTable(table, _fallback)) {
        if (auto it = entries->find(key); it != entries->end()) return it->second;
    }
    return std::nullopt;
}

// The weak pointer lets a subscription outlive the service, and since ids are not reused, ending
// it cannot remove another handler.
LocalizationService::Subscription LocalizationService::SubscribeLocaleChanged(std::function<void(const Locale&)> handler) {
    const std::uint64_t id = _handlers->nextId++;
    _handlers->byId.emplace(id, std::move(handler));
    return Subscription([weak = std::weak_ptr<Handlers>(_handlers), id] {
        if (auto handlers = weak.lock()) handlers->byId.erase(id);
    });
}

}  // namespace game::platform
