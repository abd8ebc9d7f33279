#pragma once

#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/ImageAsset.h"

#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Tween.h"
#include "Repository/MasterData/EquipmentData.h"
#include "Repository/MasterData/EquipmentSkillData.h"

namespace game::platform {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace game::platform

namespace game {

// The card of a skill that fired: the equipment's thumbnail, name and what it does. It slides in
// from the left, stays a moment, slides out again and goes.
class SkillItemView : public platform::Component {
public:
    static constexpr float DefaultSlideDistance = 400.0f;
    static constexpr float DefaultSlideInDuration = 0.4f;
    static constexpr float DefaultDisplayDuration = 2.0f;
    static constexpr float DefaultSlideOutDuration = 0.3f;

    struct Parts {
        platform::CanvasGroup* cardCanvasGroup = nullptr;
        // The part that moves; the card's score popups leave from it.
        platform::RectTransform* cardTransform = nullptr;
        platform::Image* thumbnailImage = nullptr;
        platform::Text* nameText = nullptr;
        platform::Text* descriptionText = nullptr;
    };
    void SetParts(Parts parts);

    // The address of an equipment's thumbnail, empty when none ships.
    static std::string ThumbnailAddress(BuildingName name);

    void Setup(const EquipmentData& equipment, const std::optional<EquipmentSkillData>& skill);
    // Returns once the card is in; it then stays and leaves on its own.
    platform::Task<> PlaySlideInAnimationAsync(platform::CancellationToken ct);
    platform::Task<> PlayDisplayAndSlideOutAsync(platform::CancellationToken ct);
    void Hide();
    void Reset();

    platform::RectTransform* CardTransform() const { return _cardTransform.Get(); }
    platform::Image* Thumbnail() const { return _thumbnailImage.Get(); }
    platform::Text* NameText() const { return _nameText.Get(); }
    platform::Text* DescriptionText() const { return _descriptionText.Get(); }
    bool HasEquipment() const { return _hasEquipment; }
    float CardOffset() const;

    float _slideDistance = DefaultSlideDistance;
    float _slideInDuration = DefaultSlideInDuration;
    float _displayDuration = DefaultDisplayDuration;
    float _slideOutDuration = DefaultSlideOutDuration;

protected:
    void OnDestroy() override;

private:
    static platform::Task<> DisplayAndSlideOutAsync(platform::WeakRef<SkillItemView> self, platform::CancellationToken ct);
    static platform::Task<> LoadThumbnailAsync(platform::WeakRef<SkillItemView> self, std::string address);
    void ReleaseThumbnail();
    void StopSlide();
    void PutAt(float x);

    platform::WeakRef<platform::CanvasGroup> _cardCanvasGroup;
    platform::WeakRef<platform::RectTransform> _cardTransform;
    platform::WeakRef<platform::Image> _thumbnailImage;
    platform::WeakRef<platform::Text> _nameText;
    platform::WeakRef<platform::Text> _descriptionText;
    EquipmentData _equipmentData;
    std::optional<EquipmentSkillData> _skillData;
    bool _isUsed = false;
    bool _hasEquipment = false;
    platform::Tween _currentSequence;
    // The thumbnail loaded by address when the cache has none; let go when the card goes.
    platform::AssetHandle<platform::ImageAsset> _thumbnailHandle;
    bool _hasThumbnailHandle = false;
};

}  // namespace game
