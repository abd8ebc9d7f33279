#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class TutorialStepType : std::int32_t { Message = 0, MessageWithVideo = 1, Action = 2 };

enum class TutorialActionType : std::int32_t { None = 0, CompleteCommission = 1, PlaceEquipment = 2, CompleteStreaming = 3 };

// One step of a tutorial scenario: a message tapped away, the same over a looping movie, or an
// instruction that ends when the player performs its action.
class TutorialStep {
public:
    static constexpr const char* TextTable = "StringTutorialScriptTable";

    TutorialStep(TutorialStepType type, std::string textKey, TutorialActionType actionType = TutorialActionType::None,
                 std::optional<std::string> videoAddress = std::nullopt,
                 std::optional<std::string> requiredEquipmentKey = std::nullopt)
        : _type(type),
          _textKey(std::move(textKey)),
          _videoAddress(std::move(videoAddress)),
          _actionType(actionType),
          _requiredEquipmentKey(std::move(requiredEquipmentKey)) {}

    TutorialStepType Type() const { return _type; }
    const std::string& TextKey() const { return _textKey; }
    const std::optional<std::string>& VideoAddress() const { return _videoAddress; }
    TutorialActionType ActionType() const { return _actionType; }
    // The equipment's building name ("Building_Bookshelf"); none accepts any equipment.
    const std::optional<std::string>& RequiredEquipmentKey() const { return _requiredEquipmentKey; }

    // The text in the player's language; the key itself when the text is missing.
    std::string GetLocalizedText() const;

    bool operator==(const TutorialStep&) const = default;

private:
    TutorialStepType _type;
    std::string _textKey;
    std::optional<std::string> _videoAddress;
    TutorialActionType _actionType;
    std::optional<std::string> _requiredEquipmentKey;
};

}  // namespace game
