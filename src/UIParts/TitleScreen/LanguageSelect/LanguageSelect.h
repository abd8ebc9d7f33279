#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/Async/Task.h"
#include "Platform/Localization/Locale.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game {

class CustomButtonView;
class CustomDropdown;

// The title screen's language choice: a drop-down of the five text languages, each named in its
// own language. A choice switches the localisation service's locale, so every text follows, and
// records the language in the current settings (the settings file keeps it from the next write).
// A choice the service has no locale for changes nothing, the list's shown entry included.
class LanguageSelect : public platform::Component {
public:
    // The service's locales, in its order; tests and other builds may offer fewer.
    using LocaleSource = std::function<std::vector<platform::Locale>()>;

    LanguageSelect();
    ~LanguageSelect() override;

    // Template set-up.
    void SetLanguageDropdown(CustomDropdown* dropdown);
    void SetLocaleSource(LocaleSource source) { _localeSource = std::move(source); }

    CustomDropdown* LanguageDropdown() const { return _languageDropdown.Get(); }
    bool IsOpen() const;
    // The drop-down's open button, the title screen's navigation target.
    game::CustomButtonView* CustomButtonView() const;
    Language CurrentLanguage() const { return _currentLanguage; }

    // Fills the list and shows the saved language; runs once, when the component first starts.
    void Initialize();
    // Starts a switch and returns at once.
    void SelectLanguage(Language language);
    platform::Task<> SwitchLanguageAsync(Language language);

    // The culture name of the language's locale ("zh-CN"); "en" for a value outside the five.
    static std::string GetCultureInfo(Language language);
    // The list index: the value itself for 1 to 4, otherwise 0.
    static int GetLanguageIndex(Language language);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The first offered locale of the language's culture; none when the service offers none.
    const platform::Locale* FindLocale(Language language, const std::vector<platform::Locale>& locales) const;
    std::vector<platform::Locale> AvailableLocales() const;
    void ShowCurrentLanguage();

    platform::WeakRef<CustomDropdown> _languageDropdown;
    Language _currentLanguage = Language::ja;
    platform::CompositeDisposable _disposables;
    std::map<Language, std::string> _languageNames;
    LocaleSource _localeSource;
    bool _initialized = false;
};

}  // namespace game
