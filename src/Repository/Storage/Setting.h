#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "Platform/Reactive/ReactiveProperty.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/Storage/SaveJson.h"

namespace game {

// The player's options, each with an observable twin that screens and services follow. After
// every operation each saved field equals its twin, so writing the record writes what is shown.
class Setting {
public:
    // The saved keys.
    struct Keys {
        static constexpr const char* Version = "_version";
        static constexpr const char* Language = "_language";
        static constexpr const char* MasterVolume = "_masterVolume";
        static constexpr const char* BgmVolume = "_bgmVolume";
        static constexpr const char* SeVolume = "_seVolume";
        static constexpr const char* VoiceVolume = "_voiceVolume";
        static constexpr const char* WindowMode = "_windowMode";
        static constexpr const char* WindowSize = "_windowSize";
        static constexpr const char* GameSpeed = "_gameSpeed";
        static constexpr const char* AutoSpeed = "_autoSpeed";
        static constexpr const char* IsShowSupportCharacter = "_isShowSupportCharacter";
    };

    static constexpr int MinVolume = 0;
    static constexpr int MaxVolume = 100;

    Setting(std::string version, game::Language language, int masterVolume, int bgmVolume, int seVolume,
            int voiceVolume, game::WindowMode windowMode, game::WindowSize windowSize, game::GameSpeed gameSpeed,
            game::AutoSpeed autoSpeed, bool isShowSupportCharacter);
    // Takes the other's version and the current values of its twins.
    Setting(const Setting& other);
    Setting& operator=(const Setting&) = delete;

    // The settings of a first start: full master volume, quiet music, effects and voice, a 1600x900
    // window, normal speeds and the support character shown.
    static Setting CreateDefault(std::string version, game::Language language);

    // The default language from the names of the current culture and the user-interface culture.
    static game::Language DetectLanguage(std::string_view cultureName, std::string_view uiCultureName);
    static game::Language LanguageFromCultureName(std::string_view cultureName);
    // The same from the process environment (LC_ALL, LC_CTYPE or LANG; LC_ALL, LC_MESSAGES or LANG).
    static game::Language DetectSystemLanguage();

    const std::string& Version() const { return _version; }

    platform::ReadOnlyReactiveProperty<game::Language> CurrentLanguage() const { return _currentLanguage; }
    platform::ReadOnlyReactiveProperty<int> CurrentMasterVolume() const { return _currentMasterVolume; }
    platform::ReadOnlyReactiveProperty<int> CurrentBGMVolume() const { return _currentBgmVolume; }
    platform::ReadOnlyReactiveProperty<int> CurrentSEVolume() const { return _currentSeVolume; }
    platform::ReadOnlyReactiveProperty<int> CurrentVoiceVolume() const { return _currentVoiceVolume; }
    platform::ReadOnlyReactiveProperty<game::WindowMode> CurrentWindowMode() const { return _currentWindowMode; }
    platform::ReadOnlyReactiveProperty<game::WindowSize> CurrentWindowSize() const { return _currentWindowSize; }
    platform::ReadOnlyReactiveProperty<game::GameSpeed> CurrentGameSpeed() const { return _currentGameSpeed; }
    platform::ReadOnlyReactiveProperty<game::AutoSpeed> CurrentAutoSpeed() const { return _currentAutoSpeed; }
    platform::ReadOnlyReactiveProperty<bool> CurrentIsShowSupportCharacter() const {
        return _currentIsShowSupportCharacter;
    }

    void SetLanguage(game::Language value);
    void SetMasterVolume(int value);
    void SetBGMVolume(int value);
    void SetSEVolume(int value);
    void SetVoiceVolume(int value);
    void SetWindowMode(game::WindowMode value);
    void SetWindowSize(game::WindowSize value);
    void SetGameSpeed(game::GameSpeed value);
    void SetAutoSpeed(game::AutoSpeed value);
    void SetIsShowSupportCharacter(bool value);

    void WriteJson(SaveJsonValue& out) const;
    // Keys missing from `in` take the values of `defaults`; the version is always `runningVersion`;
    // volumes are brought into 0 to 100 and unknown enumeration values take the defaults.
    static Setting FromJson(const SaveJsonValue& in, const Setting& defaults, std::string runningVersion);

private:
    std::string _version;
    game::Language _language;
    std::int32_t _masterVolume;
    std::int32_t _bgmVolume;
    std::int32_t _seVolume;
    std::int32_t _voiceVolume;
    game::WindowMode _windowMode;
    game::WindowSize _windowSize;
    game::GameSpeed _gameSpeed;
    game::AutoSpeed _autoSpeed;
    bool _isShowSupportCharacter;

    platform::ReactiveProperty<game::Language> _currentLanguage;
    platform::ReactiveProperty<int> _currentMasterVolume;
    platform::ReactiveProperty<int> _currentBgmVolume;
    platform::ReactiveProperty<int> _currentSeVolume;
    platform::ReactiveProperty<int> _currentVoiceVolume;
    platform::ReactiveProperty<game::WindowMode> _currentWindowMode;
    platform::ReactiveProperty<game::WindowSize> _currentWindowSize;
    platform::ReactiveProperty<game::GameSpeed> _currentGameSpeed;
    platform::ReactiveProperty<game::AutoSpeed> _currentAutoSpeed;
    platform::ReactiveProperty<bool> _currentIsShowSupportCharacter;
};

}  // namespace game
