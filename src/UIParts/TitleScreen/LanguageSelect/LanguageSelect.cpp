/*
 * Fills the title screen's language list, follows the player's choice and switches the
 * localisation service to the matching locale. Start runs Initialize, which reads the saved
 * language and subscribes to the list. A choice goes through SelectLanguage, which updates the
 * shown state at once and leaves the slower part to SwitchLanguageAsync. The setting is written
 * last, after the service has finished, so the shown language can be ahead of the saved one for a
 * while. The dropdown is held weakly and looked up again at each use.
 */
#include "UIParts/TitleScreen/LanguageSelect/LanguageSelect.h"

#include <algorithm>
#include <any>
#include <cctype>

#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Localization/LocalizationService.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Repository/Storage/Setting.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/CustomDropdown.h"
#include "UIParts/Common/CustomDropdownItem.h"

namespace game {

namespace {

// One row of the list: the label is what the player reads, the code is what gets matched against
// the service's locales.
struct Entry {
    Language language;
    const char* label;
    const char* code;
};

// In list order: the index of each entry is the value of its language.
constexpr Entry kEntries[] = {
    {Language::ja, "日本語", "ja"},
    {Language::en, "English", "en"},
    {Language::zh_CN, "简体中文", "zh-CN"},
    {Language::zh_TW, "繁體中文", "zh-TW"},
    {Language::ko, "한국어", "ko"},
};

// Ignores letter case, so "zh-cn" matches "zh-CN"; texts of different length never match. The cast
// is needed because tolower is undefined for negative char values.
bool SameCulture(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// May return null, for instance when there is no save store, so callers test the result before
// use.
game::Setting* CurrentSetting() {
    SaveDataStore* save = StoreAccess::Save();
    return save ? save->Setting().get() : nullptr;
}

// The code the label of a language is set in, so each name is drawn in its own script.
std::string LabelLanguage(Language language) {
    const int index = static_cast<int>(language);
    return index >= 0 && index < static_cast<int>(std::size(kEntries)) ? kEntries[index].code : "en";
}

}  // namespace

LanguageSelect::LanguageSelect() {
    for (const Entry& entry : kEntries) _languageNames[entry.language] = entry.label;
}

LanguageSelect::~LanguageSelect() = default;

void LanguageSelect::SetLanguageDropdown(CustomDropdown* dropdown) {
    _languageDropdown = dropdown ? dropdown->Ref<CustomDropdown>() : nullptr;
}

bool LanguageSelect::IsOpen() const {
    CustomDropdown* dropdown = _languageDropdown.Get();
    return dropdown && dropdown->IsOpen();
}

// Inside this class the method's name hides the type of the same name, which is why the type is
// written with game:: here and below.
game::CustomButtonView* LanguageSelect::CustomButtonView() const {
    CustomDropdown* dropdown = _languageDropdown.Get();
    return dropdown ? dropdown->OpenButtonView() : nullptr;
}

std::string LanguageSelect::GetCultureInfo(Language language) {
    for (const Entry& entry : kEntries)
        if (entry.language == language) return entry.code;
    return "en";
}

int LanguageSelect::GetLanguageIndex(Language language) {
    const int value = static_cast<int>(language);
    return value >= 1 && value <= 4 ? value : 0;
}

void LanguageSelect::Start() { Initialize(); }

void LanguageSelect::Initialize() {
    if (_initialized) return;
    // Set before the dropdown is checked, so a dropdown supplied after this point is never filled;
    // SetLanguageDropdown has to be called before Start. The flag also keeps the subscriptions
    // below from being made twice.
    _initialized = true;
    if (game::Setting* setting = CurrentSetting()) _currentLanguage = setting->CurrentLanguage().Value();
    CustomDropdown* dropdown = _languageDropdown.Get();
    if (!dropdown) return;

    std::vector<CustomDropdownOption> options;
    // The language travels inside the option as its value, and the selection handler reads it back
    // from there.
    for (const Entry& entry : kEntries) options.emplace_back(_languageNames[entry.language], entry.language);
    dropdown->SetOptions(options);
    ShowCurrentLanguage();

    dropdown->OnOptionSelected()
        .Subscribe([this](const CustomDropdownOption& option) {
            // The pointer form of any_cast gives null for a value of another type instead of
            // throwing, so such an option is ignored.
            if (const auto* language = std::any_cast<Language>(&option.Value)) SelectLanguage(*language);
        })
        .AddTo(_disposables);
    dropdown->OnClosed()
        .Subscribe([this] {
            if (game::CustomButtonView* open = CustomButtonView()) open->Select();
        })
        .AddTo(_disposables);
    if (InputProvider* input = InputProvider::Instance()) {
        // A weak reference, because the handler below starts a task that may still be waiting when
        // this component is destroyed.
        const platform::WeakRef<LanguageSelect> self = Ref<LanguageSelect>();
        input->OnCancelAsObservable()
            .Where([self](const platform::Unit&) {
                CustomDropdown* d = self ? self->LanguageDropdown() : nullptr;
                // The list may handle the same Cancel press before this handler does and be closed
                // by now; the second test catches that case.
                return d && (d->IsOpen() || d->WasClosedByCancelThisFrame());
            })
            .Subscribe([self] {
                // A frame later, once the list has let go of the focus.
                platform::Forget([](platform::WeakRef<LanguageSelect> owner) -> platform::Task<> {
                    // The reference is a coroutine parameter, not a capture: parameters are copied
                    // into the coroutine's own frame, while captures would be gone with the
                    // temporary lambda. It is tested again after the wait.
                    co_await platform::Yield();
                    if (LanguageSelect* select = owner.Get())
                        if (game::CustomButtonView* open = select->CustomButtonView()) open->Select();
                }(self));
            })
            .AddTo(_disposables);
    }
}

void LanguageSelect::Update() {
    // Each language's name is drawn in its own script, whatever the interface language is.
    CustomDropdown* dropdown = _languageDropdown.Get();
    if (!dropdown) return;
    // An item's index can be cast straight to its language because the options were added in the
    // order of kEntries.
    if (dropdown->IsOpen())
        for (CustomDropdownItem* item : dropdown->Items())
            if (auto* label = item->GetGameObject().FindChild("Label"))
                if (auto* text = label->GetComponent<platform::Text>())
                    text->SetLanguage(LabelLanguage(static_cast<Language>(item->Index())));
}

void LanguageSelect::ShowCurrentLanguage() {
    CustomDropdown* dropdown = _languageDropdown.Get();
    if (!dropdown) return;
    // Sets the entry without raising a selection, so showing the language does not lead back into
    // SelectLanguage.
    dropdown->SetValueWithoutNotify(GetLanguageIndex(_currentLanguage));
    if (game::CustomButtonView* open = CustomButtonView())
        if (auto* label = open->GetGameObject().FindChild("Label"))
            if (auto* text = label->GetComponent<platform::Text>())
                text->SetLanguage(LabelLanguage(static_cast<Language>(GetLanguageIndex(_currentLanguage))));
}

std::vector<platform::Locale> LanguageSelect::AvailableLocales() const {
    // A source set through SetLocaleSource replaces the service's list entirely, even when it
    // returns nothing.
    return _localeSource ? _localeSource() : platform::LocalizationService::Locales();
}

// The result points into the caller's vector and is valid only as long as that vector is;
// SelectLanguage, which passes a temporary, just tests it for null.
const platform::Locale* LanguageSelect::FindLocale(Language language, const std::vector<platform::Locale>& locales) const {
    const std::string culture = GetCultureInfo(language);
    for (const platform::Locale& locale : locales)
        if (SameCulture(locale.Code, culture)) return &locale;
    return nullptr;
}

void LanguageSelect::SelectLanguage(Language language) {
    if (language == _currentLanguage) return;
    if (!FindLocale(language, AvailableLocales())) {
        // Nothing to switch to: the list goes back to the language in use.
        ShowCurrentLanguage();
        return;
    }
    // Updated before the switch starts, so choosing the same language again while it is still
    // running returns early and starts no second switch.
    _currentLanguage = language;
    ShowCurrentLanguage();
    platform::Forget(SwitchLanguageAsync(language));
}

platform::Task<> LanguageSelect::SwitchLanguageAsync(Language language) {
    // Runs past the component's life: it reads nothing of it after the first wait.
    const std::vector<platform::Locale> locales = AvailableLocales();
    const platform::Locale* found = FindLocale(language, locales);
    if (!found) co_return;
    const std::string code = found->Code;
    platform::LocalizationService& service = platform::LocalizationService::Instance();
    service.StartInitialization();
    // The service has to be ready before a locale is selected. Selecting one is followed by a
    // second wait, so the setting below is recorded only after both have completed; if either
    // throws, it keeps its old value.
    co_await service.InitializationTask();
    platform::LocalizationService::Instance().SetSelectedLocale(code);
    co_await platform::LocalizationService::Instance().InitializationTask();
    // Looked up only now, after the waits, so it is the setting in use at this moment; with none,
    // the switch stands but is not recorded.
    if (game::Setting* setting = CurrentSetting()) setting->SetLanguage(language);
}

// The dropdown handlers hold a plain pointer to this component, so they must be released before it
// goes away.
void LanguageSelect::OnDestroy() { _disposables.Dispose(); }

}  // namespace game
