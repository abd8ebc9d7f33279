/*
 * Shows a skill card that moves by changing only its x position: 0 is in place, and minus the
 * slide distance is out to the left. SetParts comes first, Setup fills in texts and thumbnail, and
 * PlaySlideInAnimationAsync brings the card in, then starts a detached task that waits, slides it
 * out and destroys its object. The static tasks can outlive the card, so they hold a weak
 * reference and fetch the card again after each wait.
 */
#include "UIParts/StreamingPanel/SkillItemView.h"

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/AddressableWrapper.h"
#include "Utilities/ThumbnailCache.h"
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
    // Not every equipment ships a thumbnail; one that does not gives no address.
    return std::string(AddressableAssetAddressUtility::FindValueByName(EnumUtility::ToString(name) + "_thumbnail"));
}

// Clears the used mark, so the card can play again. Equipment of None switches the object off and
// leaves _hasEquipment false, which makes PlaySlideInAnimationAsync return without doing anything.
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
    // The preloaded thumbnail when there is one, else its own load; a thumbnail that does not ship
    // leaves the image as it was.
    platform::Image* image = _thumbnailImage.Get();
    if (!image) return;
    const ThumbnailCache* cache = ThumbnailCache::ExistingInstance();
    if (const ThumbnailCache::Image cached = cache ? cache->GetThumbnail(equipment.BuildingName) : nullptr) {
        image->SetSprite(cached->Address());
        image->SetEnabled(true);
        return;
    }
    const std::string address = ThumbnailAddress(equipment.BuildingName);
    if (!address.empty()) platform::Forget(LoadThumbnailAsync(Ref<SkillItemView>(), address));
}

platform::Task<> SkillItemView::LoadThumbnailAsync(platform::WeakRef<SkillItemView> self, std::string address) {
    SkillItemView* view = self.Get();
    if (!view) co_return;
    view->ReleaseThumbnail();
    view->_thumbnailHandle = AddressableWrapper::LoadAssetAsync<platform::ImageAsset>(address);
    view->_hasThumbnailHandle = true;
    // The local copy identifies this load: after the wait it is compared with the member, so a
    // slower earlier load cannot put its picture over a later one.
    const platform::AssetHandle<platform::ImageAsset> handle = view->_thumbnailHandle;
    std::shared_ptr<platform::ImageAsset> sprite;
    try {
        sprite = co_await handle.Task();
    } catch (...) {
        // A thumbnail that cannot be loaded leaves the image as it was.
    }
    view = self.Get();
    // The card went meanwhile (and let the handle go), or loads another thumbnail now.
    if (!view || !view->_hasThumbnailHandle || view->_thumbnailHandle != handle) co_return;
    if (platform::Image* image = view->_thumbnailImage.Get(); image && sprite) {
        image->SetSprite(sprite->Address());
        image->SetEnabled(true);
    }
}

// Clears the handle and the flag together, so a second call does nothing and a load still waiting
// sees that it no longer counts.
void SkillItemView::ReleaseThumbnail() {
    if (_hasThumbnailHandle && _thumbnailHandle.IsValid()) AddressableWrapper::Release(_thumbnailHandle);
    _thumbnailHandle = {};
    _hasThumbnailHandle = false;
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
    // A cancelled slide-in must not start the second half, which ends in destroying the card.
    if (ct.IsCancellationRequested()) co_return;
    platform::Forget(DisplayAndSlideOutAsync(Ref<SkillItemView>(), ct));
}

// Runs only the stay and the exit, for a card already in place; unlike the detached start above,
// the caller gets a task to wait on.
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
    // The end destroys the object rather than hiding it, so code that keeps a card must not rely
    // on a plain pointer to it after this.
    view->_isUsed = true;
    platform::GameObject::Destroy(&view->GetGameObject());
}

// Stops the tween first, since a running one would move the card away from its hidden place again.
void SkillItemView::Hide() {
    StopSlide();
    PutAt(-_slideDistance);
}

// Keeps the equipment, texts and thumbnail from Setup, so the card can slide in again with the
// same content.
void SkillItemView::Reset() {
    _isUsed = false;
    Hide();
}

// Letting the handle go here also covers a thumbnail still loading: LoadThumbnailAsync finds the
// card gone or its handle cleared, and stops.
void SkillItemView::OnDestroy() {
    StopSlide();
    ReleaseThumbnail();
}

}  // namespace game
