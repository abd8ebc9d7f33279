#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Storage/SaveDisplay.h"

namespace game::platform {
class GameObject;
class Text;
}

namespace game {

// The face of one save slot's button: its number and, when it holds a save, when it was saved,
// the in-game date, the money and the fans. It handles no input; the save and load screens fill it.
class SaveDataButtonView : public platform::Component {
public:
    // The automatic slot's name, in the player's language ("Auto").
    static std::string AutoSlotText();
    static constexpr const char* NoValueText = "---";

    // Template set-up; every element may be absent, and an absent one is skipped.
    void SetSlotNumberText(platform::Text* text);
    void SetSaveDateText(platform::Text* text);
    void SetGameTimeText(platform::Text* text);
    void SetMoneyText(platform::Text* text);
    void SetFanCountText(platform::Text* text);
    void SetEmptyStateObject(platform::GameObject* object);
    void SetDataStateObject(platform::GameObject* object);

    std::int32_t SlotNumber() const { return _slotNumber; }

    void SetFromSaveDisplay(std::int32_t slotNumber, const std::optional<SaveDisplay>& saveDisplay);
    void SetEmpty(std::int32_t slotNumber);
    void SetData(std::int32_t slotNumber, const std::string& saveDate, const std::string& gameTime, std::int64_t money,
                 std::int32_t fanCount);
    void ClearTexts();

    static std::string FormatSlotNumber(std::int32_t slotNumber);
    static std::string FormatGameTime(std::int32_t dateCount);
    // In the culture of the current language ("G": short date, then long time).
    static std::string FormatSaveDate(const std::tm& dateTime);
    static std::string FormatSaveDate(const std::tm& dateTime, const std::string& localeCode);
    static std::string FormatMoney(std::int64_t money);
    static std::string FormatFanCount(std::int32_t fanCount);

    // The stored save date ("2026/03/07 14:05:09", the form the save layer writes), or nothing
    // when the text is not a whole, valid date and time.
    static std::optional<std::tm> ParseSaveDate(const std::string& text);
    // A whole number with group separators: 1234567 gives "1,234,567".
    static std::string GroupDigits(std::int64_t value);

private:
    platform::WeakRef<platform::Text> _slotNumberText;
    platform::WeakRef<platform::Text> _saveDateText;
    platform::WeakRef<platform::Text> _gameTimeText;
    platform::WeakRef<platform::Text> _moneyText;
    platform::WeakRef<platform::Text> _fanCountText;
    platform::WeakRef<platform::GameObject> _emptyStateObject;
    platform::WeakRef<platform::GameObject> _dataStateObject;
    std::int32_t _slotNumber = 0;
};

}  // namespace game
