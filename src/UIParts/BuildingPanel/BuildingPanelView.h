/*
 * Declares the display side of an equipment picker. Setters hand it the widgets at set-up, the
 * update and clear methods push data into them, and the player's actions leave through
 * observables, so no caller has to reach into a widget to follow a pick. The widgets are held by
 * weak reference: the view does not own them, and one that is gone reads as null.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Math/Vector2.h"
#include "Platform/Reactive/Reactive.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/EquipmentData.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace game::platform

namespace game {

class BuildingModeSwitcherView;
class BuildingNameItemView;
class CustomButtonView;

// The equipment list: a three-column grid of entries, the selected entry's detail, a warning line
// and the decide button, under the building-mode switcher. It only shows what it is given and
// publishes the player's picks; the Cancel input is the handler's.
class BuildingPanelView : public BasePanelView {
public:
    // With the default cell width of 240 and spacing of 12, a full row spans 3 * 240 + 2 * 12 =
    // 744 units, which the content has to be wide enough to hold.
    static constexpr int Columns = 3;
    using EntryTemplate = std::function<BuildingNameItemView*(platform::GameObject& content)>;

    // Template set-up.
    void SetModeSwitcher(BuildingModeSwitcherView* switcher);
    // Entries stand in cells of `cell` size, `spacing` apart, from the content's top left.
    void SetList(platform::ScrollRect* scrollView, platform::GameObject* content, EntryTemplate entry, platform::Vector2 cell,
                 platform::Vector2 spacing);
    // Apart from the thumbnail these are pointers of one type, so the compiler accepts them in a
    // wrong order; a mix-up would show only on screen.
    void SetDetail(platform::Text* name, platform::Image* thumbnail, platform::Text* label, platform::Text* description,
                   platform::Text* cost, platform::Text* actionDuration, platform::Text* remaining, platform::Text* effect);
    void SetUsage(platform::GameObject* container, platform::Text* label, platform::Text* count);
    void SetDecideButton(CustomButtonView* decide);
    void SetWarningText(platform::Text* warning);

    // Carries the name of the entry, whereas OnEquipmentClicked carries only a Unit; a click
    // handler that needs to know which entry was meant has to remember it from this stream.
    platform::Observable<BuildingName> OnEquipmentSelected() const { return _onEquipmentSelected.AsObservable(); }
    platform::Observable<platform::Unit> OnEquipmentClicked() const { return _onEquipmentClicked.AsObservable(); }
    // No subject of this class backs this one or the three after it; the two subjects below serve
    // the equipment entries alone.
    platform::Observable<platform::Unit> OnBuildingModeClicked() const;
    platform::Observable<platform::Unit> OnRelocationModeClicked() const;
    platform::Observable<platform::Unit> OnRemovalModeClicked() const;
    platform::Observable<platform::Unit> OnDecideButtonClicked() const;

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;

    // Remaining counts come through a callback keyed by name, which leaves it to the caller how a
    // count is worked out.
    void UpdateEquipmentList(const std::vector<EquipmentData>& records, const std::function<int(BuildingName)>& getRemainingCount);
    void ClearEquipmentList();
    // The optional lets a caller say "no entry" without reserving a BuildingName value for it.
    void SelectButton(std::optional<BuildingName> name);
    void UpdateSelection(std::optional<BuildingName> name);
    void UpdateDetailView(const EquipmentData& record, int remainingCount, std::int64_t currentMoney);
    // Takes plain numbers instead of a record, so it can be called again when only the money or
    // the count has changed. The money is 64-bit and the cost an int, so comparing them widens the
    // cost and loses nothing.
    void UpdateWarningAndDecideButton(int remainingCount, int cost, std::int64_t currentMoney);
    void ClearDetailView();
    void SetUsageDisplay(const std::string& label, const std::string& count);
    void SetDecideButtonInteractable(bool interactable);
    bool IsDecideButtonInteractable() const;
    void SelectDecideButton();
    // The entry clicked last was clicked by Submit rather than by a pointer.
    bool LastClickWasSubmit() const { return _lastClickWasSubmit; }
    void UpdateBuildingModeDisplay(BuildingMode mode);
    void Dispose() override;

    // What the detail pane says of an equipment; shared with the other equipment read-outs.
    static std::string DetailLabelKey(BuildingName name);
    static std::string ActionRewardText(BuildingName name);
    static std::string InstallEffectText(BuildingName name);
    static std::string ActionDurationText(float actionDurationDay);

    // Returns a new vector of non-owning pointers. To keep an entry across frames, hold a weak
    // reference, since a raw pointer cannot tell that its object is gone.
    std::vector<BuildingNameItemView*> Entries() const;
    // This getter and those below resolve their weak reference at each call, so the result may be
    // null and is best tested where it is used.
    BuildingModeSwitcherView* ModeSwitcher() const { return _modeSwitcher.Get(); }
    CustomButtonView* DecideButton() const { return _decideButton.Get(); }
    platform::Text* WarningText() const { return _warningMessageText.Get(); }
    platform::Text* DetailDescription() const { return _detailDescriptionText.Get(); }
    platform::Text* DetailActionDuration() const { return _detailActionDurationText.Get(); }
    platform::GameObject* UsageContainer() const { return _usageContainer.Get(); }

protected:
    bool UseFadeAnimation() const override { return true; }
    bool CloseOnCancel() const override { return false; }
    void OnDestroy() override;

private:
    void SetupNavigation();

    platform::WeakRef<BuildingModeSwitcherView> _modeSwitcher;
    platform::WeakRef<platform::ScrollRect> _equipmentScrollView;
    platform::WeakRef<platform::GameObject> _equipmentListContent;
    // Empty until assigned. Invoking an empty std::function throws std::bad_function_call, so
    // entries can be made only once a template has been supplied.
    EntryTemplate _entryTemplate;
    platform::Vector2 _cellSize{240.0f, 200.0f};
    platform::Vector2 _cellSpacing{12.0f, 12.0f};
    platform::WeakRef<platform::Text> _detailNameText;
    platform::WeakRef<platform::Image> _detailThumbnailImage;
    platform::WeakRef<platform::Text> _detailLabelText;
    platform::WeakRef<platform::Text> _detailDescriptionText;
    platform::WeakRef<platform::Text> _detailCostText;
    platform::WeakRef<platform::Text> _detailActionDurationText;
    platform::WeakRef<platform::Text> _detailRemainingCountText;
    platform::WeakRef<platform::Text> _detailEffectText;
    platform::WeakRef<platform::GameObject> _usageContainer;
    platform::WeakRef<platform::Text> _usageLabelText;
    platform::WeakRef<platform::Text> _usageCountText;
    platform::WeakRef<CustomButtonView> _decideButton;
    platform::WeakRef<platform::Text> _warningMessageText;

    std::vector<platform::WeakRef<BuildingNameItemView>> _equipmentItems;
    // Separate from the subjects, so subscriptions collected here can be dropped as a group while
    // outside subscribers to the two streams stay attached.
    platform::CompositeDisposable _itemDisposables;
    // Starts false, so before the first click the answer is the same as after a pointer click.
    bool _lastClickWasSubmit = false;
    // Private, so that only the view can publish; outsiders get the subscribe-only side through
    // AsObservable.
    platform::Subject<BuildingName> _onEquipmentSelected;
    platform::Subject<platform::Unit> _onEquipmentClicked;
};

}  // namespace game
