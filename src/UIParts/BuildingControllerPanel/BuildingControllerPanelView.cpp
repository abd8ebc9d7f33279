/*
 * Connects building mode to the widgets of its control panel, turning button clicks into streams
 * and equipment data into text. The setters store weak references, and later calls look each
 * widget up again, skipping those that are absent. A click stream is resolved when it is asked
 * for, so the setters have to run before anyone subscribes. UpdateDetailView picks the wording
 * from static data, then hands over to UpdateDetailExtras, which reads back the description just
 * written, so their order matters. ClearDetailView undoes what both of them show.
 */
#include "UIParts/BuildingControllerPanel/BuildingControllerPanelView.h"

#include <string>

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Text.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UIParts/BuildingControllerPanel/BuildingAlertView.h"
#include "UIParts/BuildingControllerPanel/BuildingModeSwitcherView.h"
#include "UIParts/BuildingPanel/BuildingNameItemView.h"
#include "UIParts/BuildingPanel/BuildingPanelView.h"
#include "Platform/UI/Image.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {

// Lets callers write to a text without checking it first: a reference that no longer resolves, or
// was never set, drops the value.
void Write(const platform::WeakRef<platform::Text>& text, const std::string& value) {
    if (platform::Text* t = text.Get()) t->SetText(value);
}

// An equipment counts as having an action only if at least one of its rewards is nonzero. Rewards
// of 0, 0 and -2 give true, while an entry whose rewards are all 0, or no entry at all, gives
// false.
bool HasAction(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    const EquipmentAction* action = statics ? statics->EquipmentActionDataDictionary().Find(name) : nullptr;
    if (!action) return false;
    for (const auto& reward : action->ActionRewardList)
        if (reward.Value != 0) return true;
    return false;
}

// The effect texts end every reward with a separator, a space or a line break by turns: on the
// card they end with their last figure and leave no empty line before the mental cost.
std::string Tidy(const std::string& text) {
    std::string out;
    std::string line;
    // Ends the current line: trims trailing spaces and carriage returns, then drops the line if
    // nothing is left. The break goes in front of every line but the first, so the result never
    // ends with one. For example, "A 5 \n\nB 3 \n" becomes "A 5\nB 3".
    auto flush = [&] {
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
        if (line.empty()) return;
        if (!out.empty()) out += '\n';
        out += line;
        line.clear();
    };
    for (char c : text) {
        if (c == '\n') flush();
        else line += c;
    }
    // The last line may have no break after it, so it needs this extra flush to reach the output.
    flush();
    return out;
}

// The presence of an entry is enough here; unlike HasAction, no values inside it are examined.
bool HasSkill(BuildingName name) {
    const StaticDataStore* statics = StoreAccess::Static();
    return statics && statics->EquipmentSkillDataDictionary().Find(name);
}

}  // namespace

// Groups the digits in threes with commas: 1234567 gives "1,234,567" and -1500 gives "-1,500". The
// sign is taken off first so that it doesn't count as a digit.
std::string BuildingControllerPanelView::FormatNumber(std::int64_t value) {
    const bool negative = value < 0;
    // Negating in unsigned arithmetic keeps the smallest 64-bit value correct, since its magnitude
    // doesn't fit in a signed 64-bit integer.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the number of digits still to come is a multiple of three. With
        // 7 digits that is before index 1 (6 left) and index 4 (3 left); the i > 0 test stops
        // "123" from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

void BuildingControllerPanelView::SetButtons(CustomButtonView* rotate, CustomButtonView* cancel, CustomButtonView* decide) {
    _rotateButton = platform::RefOf(rotate);
    _cancelButton = platform::RefOf(cancel);
    _decideButton = platform::RefOf(decide);
}

void BuildingControllerPanelView::SetModeSwitcher(BuildingModeSwitcherView* switcher) { _modeSwitcher = platform::RefOf(switcher); }

void BuildingControllerPanelView::SetDetail(platform::GameObject* container, platform::Text* name, platform::Text* label,
                                            platform::Text* cost, platform::Text* remaining,
                                            platform::Text* description) {
    _detailContainer = container ? container->Ref() : platform::WeakRef<platform::GameObject>();
    _detailNameText = platform::RefOf(name);
    _detailLabelText = platform::RefOf(label);
    _detailCostText = platform::RefOf(cost);
    _detailRemainingCountText = platform::RefOf(remaining);
    _detailDescriptionText = platform::RefOf(description);
}

void BuildingControllerPanelView::SetCurrentMoneyText(platform::Text* text) { _currentMoneyText = platform::RefOf(text); }

void BuildingControllerPanelView::SetBanners(BuildingAlertView* guide, BuildingAlertView* alert) {
    _guideView = platform::RefOf(guide);
    _alertView = platform::RefOf(alert);
}

// Looks the button up once, at the time of the call. If the view or its CustomButton is absent the
// caller gets an empty stream, so it can subscribe without a null check, but a button set
// afterwards won't feed that stream.
platform::Observable<platform::Unit> BuildingControllerPanelView::ClicksOf(const platform::WeakRef<CustomButtonView>& button) {
    CustomButtonView* view = button.Get();
    CustomButton* custom = view ? view->GetCustomButton() : nullptr;
    return custom ? custom->OnClickAsObservable() : platform::Observable<platform::Unit>::Empty();
}

platform::Observable<platform::Unit> BuildingControllerPanelView::OnCancelButtonClicked() { return ClicksOf(_cancelButton); }
platform::Observable<platform::Unit> BuildingControllerPanelView::OnRotateButtonClicked() { return ClicksOf(_rotateButton); }
platform::Observable<platform::Unit> BuildingControllerPanelView::OnDecideButtonClicked() { return ClicksOf(_decideButton); }

platform::Observable<platform::Unit> BuildingControllerPanelView::OnBuildingModeButtonClicked() {
    BuildingModeSwitcherView* s = _modeSwitcher.Get();
    return s ? s->OnBuildingModeButtonClicked() : platform::Observable<platform::Unit>::Empty();
}
platform::Observable<platform::Unit> BuildingControllerPanelView::OnRelocationModeButtonClicked() {
    BuildingModeSwitcherView* s = _modeSwitcher.Get();
    return s ? s->OnRelocationModeButtonClicked() : platform::Observable<platform::Unit>::Empty();
}
platform::Observable<platform::Unit> BuildingControllerPanelView::OnRemovalModeButtonClicked() {
    BuildingModeSwitcherView* s = _modeSwitcher.Get();
    return s ? s->OnRemovalModeButtonClicked() : platform::Observable<platform::Unit>::Empty();
}

void BuildingControllerPanelView::UpdateModeSelection(BuildingMode mode) {
    if (BuildingModeSwitcherView* s = _modeSwitcher.Get()) s->UpdateModeSelection(mode);
}

void BuildingControllerPanelView::ShowAlert(const std::string& message) {
    if (BuildingAlertView* alert = _alertView.Get()) alert->ShowAlert(message);
}

void BuildingControllerPanelView::ShowGuide(const std::string& text) {
    if (BuildingAlertView* guide = _guideView.Get()) guide->ShowPersistent(text);
}

void BuildingControllerPanelView::HideGuide() {
    if (BuildingAlertView* guide = _guideView.Get()) guide->HidePersistent();
}

void BuildingControllerPanelView::UpdateDetailView(const EquipmentData& equipment, int remainingCount, int) {
    if (platform::GameObject* container = _detailContainer.Get()) container->SetActive(true);
    Write(_detailNameText, LocalizationHelper::GetString("StringEquipmentNameTable", equipment.TitleKey));
    // Both flags are worked out once, since they decide the label and the description together. An
    // action takes precedence: equipment with both an action and a skill is labelled and described
    // by its action.
    const bool action = HasAction(equipment.BuildingName);
    const bool skill = HasSkill(equipment.BuildingName);
    Write(_detailLabelText,
          LocalizationHelper::GetString("StringUITable", action ? "機材アクション" : skill ? "機材スキル" : "配置効果"));
    Write(_detailCostText, FormatNumber(equipment.ConstructionCost));
    Write(_detailRemainingCountText, std::to_string(remainingCount));
    // Only equipment with a skill and no action gets its own description here. For an action the
    // text is left empty for the moment and UpdateDetailExtras replaces it with the rewards; for
    // plain placement equipment it stays empty.
    Write(_detailDescriptionText,
          !action && skill ? LocalizationHelper::GetString("StringEquipmentDescriptionTable", equipment.DescriptionKey)
                           : std::string());
    // Has to come last, because it overwrites the description for actions and copies it into the
    // effect text otherwise.
    UpdateDetailExtras(equipment, action);
}

void BuildingControllerPanelView::SetDetailExtras(platform::Image* thumbnail, platform::GameObject* actionDurationContainer,
                                                  platform::Text* actionDuration, platform::Text* effect,
                                                  platform::Text* installEffect) {
    _detailThumbnailImage = platform::RefOf(thumbnail);
    _actionDurationContainer = actionDurationContainer ? actionDurationContainer->Ref() : platform::WeakRef<platform::GameObject>();
    _detailActionDurationText = platform::RefOf(actionDuration);
    _detailEffectText = platform::RefOf(effect);
    _detailInstallEffectText = platform::RefOf(installEffect);
}

// The same texts as the equipment list's detail pane, so a piece reads alike on both screens.
void BuildingControllerPanelView::UpdateDetailExtras(const EquipmentData& equipment, bool hasAction) {
    // Without an action the whole duration block is hidden, which is why its text can be left
    // unwritten in that case.
    if (platform::GameObject* container = _actionDurationContainer.Get()) container->SetActive(hasAction);
    if (hasAction) Write(_detailActionDurationText, BuildingPanelView::ActionDurationText(static_cast<float>(equipment.ActionDurationDay)));
    // Kept in a variable because the same reward text goes to both the description and the effect
    // text.
    const std::string rewards = hasAction ? Tidy(BuildingPanelView::ActionRewardText(equipment.BuildingName)) : std::string();
    if (hasAction) Write(_detailDescriptionText, rewards);
    // The effect text holds what the description holds.
    const platform::Text* description = _detailDescriptionText.Get();
    // The rewards are used directly for an action, so the effect text is filled even if there is
    // no description widget. Otherwise the text is read back from the description, or is empty
    // when that widget is absent.
    Write(_detailEffectText, hasAction ? rewards : description ? description->GetText() : std::string());
    std::string install = Tidy(BuildingPanelView::InstallEffectText(equipment.BuildingName));
    // Checked after Tidy, so an effect text made up only of spaces and line breaks also falls back
    // to the "none" wording.
    if (install.empty()) install = LocalizationHelper::UiText("無し");
    Write(_detailInstallEffectText, install);
    if (platform::Image* picture = _detailThumbnailImage.Get()) {
        const std::string address = BuildingNameItemView::ThumbnailAddress(equipment.BuildingName);
        picture->SetSprite(address);
        // An empty address means there is no picture for this equipment, so the image is switched
        // off. Setting the flag on every update also turns it back on after ClearDetailView or
        // after equipment without a picture.
        picture->SetEnabled(!address.empty());
    }
}

void BuildingControllerPanelView::ClearDetailView() {
    if (platform::GameObject* container = _detailContainer.Get()) container->SetActive(false);
    if (platform::GameObject* container = _actionDurationContainer.Get()) container->SetActive(false);
    // The list holds pointers to the weak references, so the loop works on the members themselves
    // without copying them.
    for (const auto* text : {&_detailNameText, &_detailCostText, &_detailRemainingCountText, &_detailDescriptionText,
                             &_detailActionDurationText, &_detailEffectText, &_detailInstallEffectText})
        Write(*text, "");
    if (platform::Image* picture = _detailThumbnailImage.Get()) picture->SetEnabled(false);
}

void BuildingControllerPanelView::UpdateCurrentMoney(int money) { Write(_currentMoneyText, FormatNumber(money)); }

void BuildingControllerPanelView::SetDecideButtonVisible(bool visible) {
    if (CustomButtonView* decide = _decideButton.Get()) decide->GetGameObject().SetActive(visible);
}

}  // namespace game
