/*
 * Shows one equipment entry with its name, picture, remaining count and selection highlight, and
 * reports clicks and selection to its listeners. SetParts has to come before Initialize, which
 * fills only the parts it finds, and Initialize before any click, since a click sends the
 * BuildingName of the stored record.
 */
#include "UIParts/BuildingPanel/BuildingNameItemView.h"

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/Common/CustomButton.h"

namespace game {

namespace {

}  // namespace

void BuildingNameItemView::SetParts(platform::Text* name, platform::Image* thumbnail, platform::Text* remaining,
                                    platform::GameObject* selectionHighlight) {
    _nameText = platform::RefOf(name);
    _thumbnailImage = platform::RefOf(thumbnail);
    _remainingCountText = platform::RefOf(remaining);
    _selectionHighlight = selectionHighlight ? selectionHighlight->Ref() : platform::WeakRef<platform::GameObject>();
}

// The lookup key is the enum's name followed by "_thumbnail". Callers treat an empty result as
// having no picture.
std::string BuildingNameItemView::ThumbnailAddress(BuildingName buildingName) {
    return std::string(AddressableAssetAddressUtility::FindValueByName(EnumUtility::ToString(buildingName) + "_thumbnail"));
}

void BuildingNameItemView::Initialize(const EquipmentData& record, int remainingCount, const std::string& thumbnail) {
    _equipmentData = record;
    if (platform::Text* name = _nameText.Get())
        name->SetText(LocalizationHelper::GetString("StringEquipmentNameTable", record.TitleKey));
    if (platform::Image* image = _thumbnailImage.Get()) {
        image->SetSprite(thumbnail);
        image->SetEnabled(!thumbnail.empty());
    }
    UpdateRemainingCount(remainingCount);
    // Clears any highlight left over, so a freshly filled item starts unselected.
    SetSelected(false);
}

void BuildingNameItemView::UpdateRemainingCount(int count) {
    platform::Text* text = _remainingCountText.Get();
    if (!text) return;
    text->SetText(std::to_string(count));
    // A count of 1 or more uses the available colour; 0 or less uses the exhausted one.
    text->SetColor(count > 0 ? AvailableColor : ExhaustedColor);
}

void BuildingNameItemView::SetSelected(bool selected) {
    if (platform::GameObject* highlight = _selectionHighlight.Get()) highlight->SetActive(selected);
}

bool BuildingNameItemView::IsHighlighted() const {
    platform::GameObject* highlight = _selectionHighlight.Get();
    return highlight && highlight->ActiveSelf();
}

void BuildingNameItemView::BindCustomEvent() {
    // Dropping the old subscriptions first makes it possible to bind again without reporting each
    // click twice.
    _ownDisposables.Clear();
    CustomButton* button = GetCustomButton();
    if (!button) return;
    button->OnPointerDownAsObservable().Subscribe([this](platform::Unit) { _pressedByPointer = true; }).AddTo(_ownDisposables);
    button->OnClickAsObservable()
        .Subscribe([this](platform::Unit) {
            // A click with no pointer press before it counts as a submit. Press then click gives
            // false; a following click without a press gives true, because the flag is reset here.
            // Both flags are settled before OnNext, so a listener sees the values for this click.
            _lastClickWasSubmit = !_pressedByPointer;
            _pressedByPointer = false;
            _onItemClicked.OnNext(_equipmentData.BuildingName);
        })
        .AddTo(_ownDisposables);
    button->OnSelectAsObservable()
        .Subscribe([this](platform::Unit) {
            CustomButton* own = GetCustomButton();
            // Selection is passed on only while the button is interactable, checked at the time of
            // the event.
            if (own && own->Interactable()) _onItemSelected.OnNext(platform::Unit{});
        })
        .AddTo(_ownDisposables);
}

void BuildingNameItemView::OnDestroy() {
    CustomButtonView::OnDestroy();
    // The handlers capture this, so their subscriptions must end with the item.
    _ownDisposables.Dispose();
    _onItemClicked.OnCompleted();
}

}  // namespace game
