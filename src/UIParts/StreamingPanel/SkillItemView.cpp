#include "UIParts/StreamingPanel/SkillItemView.h"

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"

namespace game {

void SkillItemView::SetParts(Parts parts) {
    _cardCanvasGroup = platform::RefOf(parts.cardCanvasGroup);
    _cardTransform = platform::RefOf(parts.cardTransform);
    _thumbnailImage = platform::RefOf(parts.thumbnailImage);
    _nameText = platform::RefOf(parts.nameText);
    _descriptionText = platform::RefOf(parts.descriptionText);
    if (platform::CanvasGroup* group = _cardCanvasGroup.Get()) {
        group->SetAlpha(1.0f);
        group->SetBlocksRaycasts(false);
    }
    PutAt(-_slideDistance);
}

std::string SkillItemView::ThumbnailAddress(BuildingName name) {
    return std::string(AddressableAssetAddressUtility::GetValueByName(EnumUtility::ToString(name) + "_thumbnail"));
}

void SkillItemView::Setup(const EquipmentData& equipment, const std::optional<EquipmentSkillData>& skill) {
    _equipmentData = equipment;
    _skillData = skill;
    _isUsed = false;
    _hasEquipment = equipment.BuildingName != BuildingName::None;
    if (!_hasEquipment) {
        GetGameObject().SetActive(false);
        return;
    }
    if (platform::Text* name = _nameText.Get())
        name->SetText(LocalizationHelper::GetString("StringEquipmentNameTable", equipment.TitleKey));
    if (platform::Text* description = _descriptionText.Get())
        description->SetText(LocalizationHelper::GetString("StringEquipmentDescriptionTable", equipment.DescriptionKey));
    // A thumbnail that does not ship leaves the image as it was.
    if (platform::Image* image = _thumbnailImage.Get()) {
        const std::string address = ThumbnailAddress(equipment.BuildingName);
        if (!address.empty()) {
            image->SetSprite(address);
            image->SetEnabled(true);
        }
    }
}

float SkillItemView::CardOffset() const {
    const platform::RectTransform* card = _cardTransform.Get();
    return card ? card->AnchoredPosition().x : 0.0f;
}

void SkillItemView::PutAt(float x) {
    if (platform::RectTransform* card = _cardTransform.Get()) {
        const platform::Vector2 at = card->AnchoredPosition();
        card->SetAnchoredPosition({x, at.y});
    }
}

void SkillItemView::StopSlide() { _currentSequence.Kill(); }

platform::Task<> SkillItemView::PlaySlideInAnimationAsync(platform::CancellationToken ct) {
    if (_isUsed || !_hasEquipment) co_return;
    StopSlide();
    PutAt(-_slideDistance);
    if (platform::RectTransform* card = _cardTransform.Get()) {
        const platform::Vector2 rest{0.0f, card->AnchoredPosition().y};
        _currentSequence = platform::Tween::Move(*card, rest, _slideInDuration)
                               .SetEase(platform::Ease::OutCubic)
                               .SetLink(GetGameObject());
        co_await _currentSequence.AwaitCompletionAsync(ct);
    }
    if (ct.IsCancellationRequested()) co_return;
    platform::Forget(DisplayAndSlideOutAsync(Ref<SkillItemView>(), ct));
}

platform::Task<> SkillItemView::PlayDisplayAndSlideOutAsync(platform::CancellationToken ct) {
    return DisplayAndSlideOutAsync(Ref<SkillItemView>(), ct);
}

platform::Task<> SkillItemView::DisplayAndSlideOutAsync(platform::WeakRef<SkillItemView> self,
                                                        platform::CancellationToken ct) {
    SkillItemView* view = self.Get();
    if (!view) co_return;
    co_await platform::Delay(view->_displayDuration, ct);
    view = self.Get();
    if (!view) co_return;
    if (platform::RectTransform* card = view->_cardTransform.Get()) {
        const platform::Vector2 away{-view->_slideDistance, card->AnchoredPosition().y};
        view->_currentSequence = platform::Tween::Move(*card, away, view->_slideOutDuration)
                                     .SetEase(platform::Ease::InCubic)
                                     .SetLink(view->GetGameObject());
        co_await view->_currentSequence.AwaitCompletionAsync(ct);
    }
    view = self.Get();
    if (!view) co_return;
    view->_isUsed = true;
    platform::GameObject::Destroy(&view->GetGameObject());
}

void SkillItemView::Hide() {
    StopSlide();
    PutAt(-_slideDistance);
}

void SkillItemView::Reset() {
    _isUsed = false;
    Hide();
}

void SkillItemView::OnDestroy() { StopSlide(); }

}  // namespace game
