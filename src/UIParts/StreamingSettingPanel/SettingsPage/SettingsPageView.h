/*
 * Puts the set-up of one stream on screen and turns the player's edits into observables. The
 * template first hands over the controls through the upper group of setters; the master data maps
 * and the current values come in through the second group. Edits leave through private subjects,
 * which are exposed as observables. Controls and navigation targets are held by weak reference and
 * the two maps by plain pointer, so the page owns none of them. Focus is part of the job as well:
 * the page takes part in the panel's arrow-key chain and tells whether a dropdown or the title
 * field is using the Cancel press.
 */
#pragma once

#include <string>
#include <vector>

#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Common/OrderedDictionary.h"
#include "Repository/MasterData/StreamingCategoryData.h"
#include "Repository/MasterData/StreamingPolicyData.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
// Just pointers and weak references to these types appear below, so the declarations are enough
// and the header does not pull in theirs.
class GameObject;
class Image;
class Selectable;
class Text;
}  // namespace game::platform

namespace game {

class CustomButtonView;
class CustomDropdown;
class EquipmentSlotView;
class TitleInputField;

using StreamingCategoryMap = OrderedDictionary<StreamingCategory, StreamingCategoryData>;
using StreamingPolicyMap = OrderedDictionary<StreamingPolicy, StreamingPolicyData>;

// The first page of the stream set-up: title, style, category, policy, the chosen equipment, the
// cost and a picture for the style. It keeps no settings of its own: the handler pushes them in
// through the setters (which raise nothing but the title's change) and hears the player's edits.
class SettingsPageView : public platform::Component {
public:
    // The same number as StreamingSettingModel::MaxTitleLength, but a separate constant. Change
    // both together, or the field and the stored title can disagree on where a long title ends.
    static constexpr int TitleCharacterLimit = 20;

    // Template set-up.
    void SetTitleInput(TitleInputField* input);
    // All three parameters have the same type, so swapped arguments still compile; the order is
    // style, category, policy.
    void SetDropdowns(CustomDropdown* style, CustomDropdown* category, CustomDropdown* policy);
    void SetEquipmentSelectButton(CustomButtonView* button);
    // Called once for each slot. The order of the calls is the order of the slots, and the
    // template makes three, as many as the model's MaxEquipmentSkills keeps.
    void AddEquipmentSlot(EquipmentSlotView* slot);
    void SetThumbnailImage(platform::Image* image);
    // Money, power, mental is the order here, in SetCostAlertIcons and in the flags of SetCost.
    // The types are equal, so the compiler will not notice a mix-up.
    void SetCostTexts(platform::Text* money, platform::Text* power, platform::Text* mental);
    void SetCostAlertIcons(platform::Image* money, platform::Image* power, platform::Image* mental);

    platform::Observable<std::string> OnTitleChanged() const { return _onTitleChanged.AsObservable(); }
    platform::Observable<StreamingStyle> OnStyleChanged() const { return _onStyleChanged.AsObservable(); }
    platform::Observable<StreamingCategory> OnCategoryChanged() const { return _onCategoryChanged.AsObservable(); }
    platform::Observable<StreamingPolicy> OnPolicyChanged() const { return _onPolicyChanged.AsObservable(); }
    platform::Observable<platform::Unit> OnEquipmentSelectButtonClicked() const {
        return _onEquipmentSelectButtonClicked.AsObservable();
    }
    platform::Observable<std::vector<BuildingName>> OnEquipmentSelectionChanged() const {
        return _onEquipmentSelectionChanged.AsObservable();
    }
    // Lets code outside the page raise the event, since the subject itself is private. It just
    // publishes the list and touches no slot.
    void NotifyEquipmentSelectionChanged(const std::vector<BuildingName>& list) { _onEquipmentSelectionChanged.OnNext(list); }

    // The maps are the master data's, kept by reference.
    void SetStaticData(const StreamingCategoryMap* categoryData, const StreamingPolicyMap* policyData);
    void SetTitle(std::string title);
    void SetStyle(StreamingStyle style);
    void SetCategory(StreamingCategory category);
    void SetPolicy(StreamingPolicy policy);
    // StreamingCost holds amounts but not whether the player can pay them, so the three shortfalls
    // are passed beside it.
    void SetCost(const StreamingCost* cost, bool isMoneyInsufficient, bool isPowerInsufficient, bool isMentalInsufficient);
    void UpdateSelectedEquipmentDisplay(const std::vector<BuildingName>* list);
    void SetThumbnailForStyle(StreamingStyle style);

    void SetupNavigation(platform::Selectable* startButton);
    // What Up leads to from the page's first control and from the start button (the panel's tab
    // and close button); without them the page's chain wraps.
    void SetTargetsAbove(platform::Selectable* aboveFirst, platform::Selectable* aboveStart);
    void UpdateNavigation();
    // The top of the page's chain (the title field), where the arrows enter the page.
    platform::Selectable* FirstSelectable() const;
    void SelectInitial();
    void SelectStyleDropdown();
    void SelectEquipmentButton();
    bool IsAnyDropdownOpen() const;
    // The title is being typed, or Cancel ended its typing in this frame.
    bool IsTitleBeingEdited() const;
    bool WasAnyDropdownClosedByCancelThisFrame() const;
    // A Cancel press that closes a list leaves it closed for whoever asks later in the same frame.
    // Asking IsAnyDropdownOpen alone, that caller would take the press as its own and act on it a
    // second time.
    bool IsAnyDropdownOpenOrJustCancelled() const { return IsAnyDropdownOpen() || WasAnyDropdownClosedByCancelThisFrame(); }

    // Read by the tests and the panel's screenshots.
    TitleInputField* TitleInput() const { return _titleInput.Get(); }
    CustomDropdown* StyleDropdown() const { return _styleDropdown.Get(); }
    CustomDropdown* CategoryDropdown() const { return _categoryDropdown.Get(); }
    CustomDropdown* PolicyDropdown() const { return _policyDropdown.Get(); }
    CustomButtonView* EquipmentSelectButton() const { return _equipmentSelectButton.Get(); }
    // A dropdown row is a position in this list, which is not the number of the enum member.
    const std::vector<StreamingCategory>& CategoryOptions() const { return _categoryOptions; }
    const std::vector<StreamingPolicy>& PolicyOptions() const { return _policyOptions; }
    // Returns a new vector of plain pointers on each call, while the page itself keeps weak
    // references. Use the result at once rather than storing it.
    std::vector<EquipmentSlotView*> EquipmentSlots() const;
    platform::Image* ThumbnailImage() const { return _thumbnailImage.Get(); }
    platform::Text* CostMoneyText() const { return _costMoneyText.Get(); }
    platform::Text* CostPowerText() const { return _costPowerText.Get(); }
    platform::Text* CostMentalText() const { return _costMentalText.Get(); }
    platform::Image* CostMoneyAlertIcon() const { return _costMoneyAlertIcon.Get(); }
    platform::Image* CostPowerAlertIcon() const { return _costPowerAlertIcon.Get(); }

    static StreamStatus ConvertStyleToStatus(StreamingStyle style);
    static std::string ThumbnailAddressForStyle(StreamingStyle style);
    static std::string StyleDisplayName(StreamingStyle style);
    static std::string PolicyDisplayName(StreamingPolicy policy);
    static std::string CategoryDisplayName(StreamingCategory category, const StreamingCategoryData* row);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void EnsureInitialized();
    void InitializeStyleDropdown();
    void InitializePolicyDropdown();
    void InitializeCategoryDropdown();
    // Each category belongs to a style, and the model clears the category whenever a style is set.
    // The rows therefore depend on the style, and a row index from before a change may name
    // another category afterwards.
    void UpdateCategoryDropdownForStyle(StreamingStyle style);
    void RefreshDropdownLocalization();
    void OnDropdownValueChanged(CustomDropdown* which, int index);
    static bool IsUnlockedPolicy(const StreamingPolicyData& row);
    static bool IsUnlockedCategory(const StreamingCategoryData& row);

    // Weak references do not keep the controls alive: the scene decides how long they exist, and
    // the page must cope with one that is gone.
    platform::WeakRef<TitleInputField> _titleInput;
    platform::WeakRef<CustomDropdown> _styleDropdown;
    platform::WeakRef<CustomDropdown> _categoryDropdown;
    platform::WeakRef<CustomDropdown> _policyDropdown;
    platform::WeakRef<CustomButtonView> _equipmentSelectButton;
    std::vector<platform::WeakRef<EquipmentSlotView>> _equipmentSlots;
    platform::WeakRef<platform::Image> _thumbnailImage;
    platform::WeakRef<platform::Text> _costMoneyText, _costPowerText, _costMentalText;
    platform::WeakRef<platform::Image> _costMoneyAlertIcon, _costPowerAlertIcon, _costMentalAlertIcon;
    // This button and the two targets below stand outside the page, on the panel around it, yet
    // they are part of the page's arrow-key chain.
    platform::WeakRef<platform::Selectable> _startButtonSelectable;
    platform::WeakRef<platform::Selectable> _aboveFirst;
    platform::WeakRef<platform::Selectable> _aboveStart;

    // The subjects stay private so that listeners can subscribe but not publish; the equipment
    // selection is the one exception, through NotifyEquipmentSelectionChanged.
    platform::Subject<std::string> _onTitleChanged;
    platform::Subject<StreamingStyle> _onStyleChanged;
    platform::Subject<StreamingCategory> _onCategoryChanged;
    platform::Subject<StreamingPolicy> _onPolicyChanged;
    platform::Subject<platform::Unit> _onEquipmentSelectButtonClicked;
    platform::Subject<std::vector<BuildingName>> _onEquipmentSelectionChanged;
    platform::CompositeDisposable _disposables;

    std::vector<StreamingStyle> _styleOptions;
    std::vector<StreamingCategory> _categoryOptions;
    std::vector<StreamingPolicy> _policyOptions;
    // Not owned: both maps must outlive the page or be replaced through SetStaticData. They are
    // null until that call.
    const StreamingCategoryMap* _categoryDataDictionary = nullptr;
    const StreamingPolicyMap* _policyDataDictionary = nullptr;
    bool _started = false;
};

}  // namespace game
