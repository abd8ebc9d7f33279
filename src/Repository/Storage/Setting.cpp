/*
 * Keeps each option except the version twice: a plain value that WriteJson saves, and a current
 * holder read with Value and changed with SetValue. The setters update both, while copying and the
 * defaults of FromJson take their values from the holders. Copies, defaults and loaded settings
 * are all built through the one full constructor, which starts the two halves equal. The rest
 * picks a starting language from culture names or, for the system, from the locale environment
 * variables.
 */
#include "Repository/Storage/Setting.h"

#include <algorithm>
#include <cstdlib>

#include "Platform/Log.h"
#include "Repository/Storage/SaveJsonTemplates.h"

namespace game {

// Each argument fills both the plain value and its holder. Volumes are stored as given, so callers
// bring them into range first, as FromJson does. The four volumes are plain integers in a row, so
// swapped arguments would still compile.
Setting::Setting(std::string version, game::Language language, int masterVolume, int bgmVolume, int seVolume,
                 int voiceVolume, game::WindowMode windowMode, game::WindowSize windowSize, game::GameSpeed gameSpeed,
                 game::AutoSpeed autoSpeed, bool isShowSupportCharacter)
    : _version(std::move(version)),
      _language(language),
      _masterVolume(masterVolume),
      _bgmVolume(bgmVolume),
      _seVolume(seVolume),
      _voiceVolume(voiceVolume),
      _windowMode(windowMode),
      _windowSize(windowSize),
      _gameSpeed(gameSpeed),
      _autoSpeed(autoSpeed),
      _isShowSupportCharacter(isShowSupportCharacter),
      _currentLanguage(language),
      _currentMasterVolume(masterVolume),
      _currentBgmVolume(bgmVolume),
      _currentSeVolume(seVolume),
      _currentVoiceVolume(voiceVolume),
      _currentWindowMode(windowMode),
      _currentWindowSize(windowSize),
      _currentGameSpeed(gameSpeed),
      _currentAutoSpeed(autoSpeed),
      _currentIsShowSupportCharacter(isShowSupportCharacter) {}

// Builds new holders from the other's current values instead of copying the holders themselves,
// and those values also become the plain ones of the copy. The version has no holder, so it is
// taken directly.
Setting::Setting(const Setting& other)
    : Setting(other._version, other._currentLanguage.Value(), other._currentMasterVolume.Value(),
              other._currentBgmVolume.Value(), other._currentSeVolume.Value(), other._currentVoiceVolume.Value(),
              other._currentWindowMode.Value(), other._currentWindowSize.Value(), other._currentGameSpeed.Value(),
              other._currentAutoSpeed.Value(), other._currentIsShowSupportCharacter.Value()) {}

Setting Setting::CreateDefault(std::string version, game::Language language) {
    // The numbers are the master volume at 100, then music, effects and voice at 10 each, in the
    // constructor's order.
    return Setting(std::move(version), language, 100, 10, 10, 10, game::WindowMode::Window,
                   game::WindowSize::Size_1600_900, game::GameSpeed::Normal, game::AutoSpeed::Normal, true);
}

// Just the start of the name decides, so en-US and en-GB both give en. An empty name or one that
// matches no prefix, such as fr-FR, also gives en, which means the result cannot tell English from
// an unsupported language.
game::Language Setting::LanguageFromCultureName(std::string_view cultureName) {
    if (cultureName.empty()) return game::Language::en;
    std::string name(cultureName);
    // Culture-invariant lower case: only ASCII letters matter in culture names.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c); });
    const std::string_view n = name;
    if (n.starts_with("ja")) return game::Language::ja;
    if (n.starts_with("en")) return game::Language::en;
    if (n.starts_with("zh-cn") || n.starts_with("zh-chs")) return game::Language::zh_CN;
    if (n.starts_with("zh-tw") || n.starts_with("zh-cht") || n.starts_with("zh-hk")) return game::Language::zh_TW;
    return game::Language::en;
}

// The interface language wins unless it came out as en, since en may just mean that its name was
// not recognised. So en-US with ja-JP gives ja, zh-CN with ja-JP gives ja, and ja-JP with fr-FR
// stays ja.
game::Language Setting::DetectLanguage(std::string_view cultureName, std::string_view uiCultureName) {
    const game::Language culture = LanguageFromCultureName(cultureName);
    const game::Language ui = LanguageFromCultureName(uiCultureName);
    return culture == ui || ui == game::Language::en ? culture : ui;
}

namespace {

// "ja_JP.UTF-8" -> "ja-JP"; "C" and "POSIX" name no culture.
std::string CultureFromLocale(const char* first, const char* second) {
    const char* value = nullptr;
    // The first variable that is set and not empty wins. LC_ALL thus overrides the category's own
    // variable, and LANG is the last resort, which is the POSIX order.
    for (const char* name : {first, second, "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    // An empty name ends up as en in LanguageFromCultureName.
    if (!value) return {};
    std::string culture(value);
    // Cuts off the encoding and any modifier; without either, find_first_of returns npos and the
    // whole name stays. It comes before the next test so that C.UTF-8 is also seen as C.
    culture = culture.substr(0, culture.find_first_of(".@"));
    if (culture == "C" || culture == "POSIX") return {};
    // LanguageFromCultureName looks for a hyphen: zh_TW has to become zh-TW, or it would fall
    // through to en.
    std::replace(culture.begin(), culture.end(), '_', '-');
    return culture;
}

}  // namespace

// The character category stands for the culture and the message category for the interface
// language. With LC_ALL set, both names are the same and the choice is trivial. With just
// LC_CTYPE=en_US.UTF-8 and LC_MESSAGES=ja_JP.UTF-8, the names are en-US and ja-JP, and the result
// is ja.
game::Language Setting::DetectSystemLanguage() {
    return DetectLanguage(CultureFromLocale("LC_ALL", "LC_CTYPE"), CultureFromLocale("LC_ALL", "LC_MESSAGES"));
}

// Here and in the setters below, both halves change together. Updating the plain value alone would
// leave copies with the old setting, and updating the holder alone would leave it out of the save.
void Setting::SetLanguage(game::Language value) {
    _language = value;
    _currentLanguage.SetValue(value);
}
// The volume setters do not clamp, so the caller keeps the value between MinVolume and MaxVolume.
void Setting::SetMasterVolume(int value) {
    _masterVolume = value;
    _currentMasterVolume.SetValue(value);
}
void Setting::SetBGMVolume(int value) {
    _bgmVolume = value;
    _currentBgmVolume.SetValue(value);
}
void Setting::SetSEVolume(int value) {
    _seVolume = value;
    _currentSeVolume.SetValue(value);
}
void Setting::SetVoiceVolume(int value) {
    _voiceVolume = value;
    _currentVoiceVolume.SetValue(value);
}
void Setting::SetWindowMode(game::WindowMode value) {
    _windowMode = value;
    _currentWindowMode.SetValue(value);
}
void Setting::SetWindowSize(game::WindowSize value) {
    _windowSize = value;
    _currentWindowSize.SetValue(value);
}
void Setting::SetGameSpeed(game::GameSpeed value) {
    _gameSpeed = value;
    _currentGameSpeed.SetValue(value);
}
void Setting::SetAutoSpeed(game::AutoSpeed value) {
    _autoSpeed = value;
    _currentAutoSpeed.SetValue(value);
}
void Setting::SetIsShowSupportCharacter(bool value) {
    _isShowSupportCharacter = value;
    _currentIsShowSupportCharacter.SetValue(value);
}

// Saves the plain values, not the holders. Enumerations go through SaveJson::Write to become
// integers, which are checked against the defined members when read back.
void Setting::WriteJson(SaveJsonValue& out) const {
    out[Keys::Version] = _version;
    out[Keys::Language] = SaveJson::Write(_language);
    out[Keys::MasterVolume] = _masterVolume;
    out[Keys::BgmVolume] = _bgmVolume;
    out[Keys::SeVolume] = _seVolume;
    out[Keys::VoiceVolume] = _voiceVolume;
    out[Keys::WindowMode] = SaveJson::Write(_windowMode);
    out[Keys::WindowSize] = SaveJson::Write(_windowSize);
    out[Keys::GameSpeed] = SaveJson::Write(_gameSpeed);
    out[Keys::AutoSpeed] = SaveJson::Write(_autoSpeed);
    out[Keys::IsShowSupportCharacter] = _isShowSupportCharacter;
}

// Builds a new Setting, starting from the current values of defaults, so a missing or mistyped key
// falls back to those. The stored version is not read: the result carries runningVersion, which
// the next save then writes.
Setting Setting::FromJson(const SaveJsonValue& in, const Setting& defaults, std::string runningVersion) {
    game::Language language = defaults._currentLanguage.Value();
    std::int32_t master = defaults._currentMasterVolume.Value();
    std::int32_t bgm = defaults._currentBgmVolume.Value();
    std::int32_t se = defaults._currentSeVolume.Value();
    std::int32_t voice = defaults._currentVoiceVolume.Value();
    game::WindowMode windowMode = defaults._currentWindowMode.Value();
    game::WindowSize windowSize = defaults._currentWindowSize.Value();
    game::GameSpeed gameSpeed = defaults._currentGameSpeed.Value();
    game::AutoSpeed autoSpeed = defaults._currentAutoSpeed.Value();
    bool support = defaults._currentIsShowSupportCharacter.Value();
    // Looking up a key in a JSON value that is not an object finds nothing, so without this test
    // the defaults would be used with no warning.
    if (in.is_object()) {
        SaveJson::ReadField(in, Keys::Language, language);
        SaveJson::ReadClamped(in, Keys::MasterVolume, master, MinVolume, MaxVolume);
        SaveJson::ReadClamped(in, Keys::BgmVolume, bgm, MinVolume, MaxVolume);
        SaveJson::ReadClamped(in, Keys::SeVolume, se, MinVolume, MaxVolume);
        SaveJson::ReadClamped(in, Keys::VoiceVolume, voice, MinVolume, MaxVolume);
        SaveJson::ReadField(in, Keys::WindowMode, windowMode);
        SaveJson::ReadField(in, Keys::WindowSize, windowSize);
        SaveJson::ReadField(in, Keys::GameSpeed, gameSpeed);
        SaveJson::ReadField(in, Keys::AutoSpeed, autoSpeed);
        SaveJson::ReadField(in, Keys::IsShowSupportCharacter, support);
    } else {
        platform::Log::Warning("Save data: the settings are not an object; defaults are used");
    }
    // ReadClamped limits just the numbers found in the JSON. This also brings a volume taken from
    // defaults into range when its key is missing.
    const auto volume = [](std::int32_t v) { return std::clamp(v, MinVolume, MaxVolume); };
    return Setting(std::move(runningVersion), language, volume(master), volume(bgm), volume(se), volume(voice),
                   windowMode, windowSize, gameSpeed, autoSpeed, support);
}

}  // namespace game
