/*
 * Turns the state of the next story episode into one line of text and pushes it to the frame's
 * label. The model listens to the unlock manager's notice and recomputes its text; the handler
 * subscribes to that text and forwards it to the view. The unlock manager is looked up through the
 * global store at each use, so no pointer to it is stored. Both classes hold subscriptions that
 * capture this and end them in Dispose, which their destructors also call.
 */
#include "UIParts/BaseFrame/ObjectiveHandler.h"

#include "Utilities/CommissionTexts.h"

#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeText.h"
#include "Manager/UnlockManager.h"
#include "UIParts/BaseFrame/ObjectiveView.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StaticDataStore.h"

namespace game {

namespace {

// Null while there is no game store or no save in it; callers then leave the text as it is.
UnlockManager* CurrentUnlockManager() {
    GameStore* store = GameStore::Instance();
    return store && store->Save ? store->Save->UnlockManager() : nullptr;
}

}  // namespace

// A name that is no building member, a missing store and a building without a data row all fall
// back to the given name, so the goal still names something.
std::string ObjectiveModel::GetEquipmentDisplayName(const std::string& name) {
    const auto building = EnumTraits<BuildingName>::Index().FindValue(name, false);
    GameStore* store = GameStore::Instance();
    if (!building || !store || !store->Static) return name;
    const EquipmentData* row = store->Static->EquipmentDataDictionary().Find(static_cast<BuildingName>(*building));
    return row ? LocalizationHelper::GetString("StringEquipmentNameTable", row->TitleKey) : name;
}

std::string ObjectiveModel::GetEquipmentOrCategoryDisplayName(const std::string& param) {
    // The key is built from the name: "Bed" looks up "EquipmentCategory_Bed".
    if (param == "Bed" || param == "Desk") return LocalizationHelper::GetString("StringEquipmentNameTable", "EquipmentCategory_" + param);
    return GetEquipmentDisplayName(param);
}

ObjectiveModel::ObjectiveModel() {
    UnlockManager* unlock = CurrentUnlockManager();
    // Without an unlock manager the model does not subscribe, and its text stays empty unless
    // UpdateDisplayText is called later.
    if (!unlock) return;
    unlock->NotifyNextObjectiveObservable().Subscribe([this](platform::Unit) { UpdateDisplayText(); }).AddTo(_disposables);
    // Fills the text at once instead of waiting for the first notice.
    UpdateDisplayText();
}

void ObjectiveModel::UpdateDisplayText() {
    if (UnlockManager* unlock = CurrentUnlockManager()) _displayText.SetValue(GetDisplayText(*unlock, unlock->GetNextEpisodeKey()));
}

std::string ObjectiveModel::GetDisplayText(const UnlockManager& unlock, StoryEpisodeKey key) {
    // The tests run from the furthest stage back: an unlocked episode asks to be read, one with
    // its first condition met names its second goal, and otherwise the number of fans to reach is
    // shown. With the condition tested before the unlock, an open episode could still show a goal
    // already reached.
    if (key == StoryEpisodeKey::None) return {};
    if (unlock.IsUnlockedStory(key)) return FillPlaceholder(LocalizationHelper::UiText("Xを読もう"), EnumUtility::ToIdentifier(key));
    if (unlock.IsCondition1Met(key))
        return GetCondition2GoalText(unlock.GetStoryCondition2Type(key), unlock.GetStoryCondition2Param(key));
    return FillPlaceholder(LocalizationHelper::UiText("ファンをX人にしよう"), CommissionTexts::FormatN0(unlock.GetStoryCondition(key)));
}

std::string ObjectiveModel::GetCondition2GoalText(StoryUnlockCondition2Type type, const std::string& param) {
    switch (type) {
        case StoryUnlockCondition2Type::CommissionClear:
            return FillPlaceholder(LocalizationHelper::UiText("案件をクリアしよう"),
                                   LocalizationHelper::GetString("StringProjectTitleTable", param + "_title"));
        case StoryUnlockCondition2Type::EquipmentSkill:
            return FillPlaceholder(LocalizationHelper::UiText("Xのスキルを発動しよう"), GetEquipmentDisplayName(param));
        case StoryUnlockCondition2Type::EquipmentAction:
            return FillPlaceholder(LocalizationHelper::UiText("Xのアクションを実行しよう"),
                                   GetEquipmentOrCategoryDisplayName(param));
        case StoryUnlockCondition2Type::StreamWithPolicy:
            return FillPlaceholder(LocalizationHelper::UiText("Xで配信しよう"),
                                   LocalizationHelper::GetString("StringStreamingPolicyTable", param + "_name"));
        case StoryUnlockCondition2Type::StreamingResultRank:
            return FillPlaceholder(LocalizationHelper::UiText("配信結果ランクXを達成しよう"), param);
        case StoryUnlockCondition2Type::StreamWithTrend:
            return LocalizationHelper::UiText("トレンドで配信しよう");
        // A type without a goal text gives an empty line.
        default:
            return {};
    }
}

void ObjectiveHandler::Initialize(ObjectiveView* view) {
    _view = platform::RefOf(view);
    _model = std::make_unique<ObjectiveModel>();
    BindModelToView();
}

void ObjectiveHandler::BindModelToView() {
    if (!_view || !_model) return;
    // Dispose closes the bag, so it is opened again before a subscription is added; this lets a
    // handler be initialized anew after Dispose.
    _disposables.Reopen();
    _model->DisplayText()
        .Subscribe([this](const std::string& text) {
            if (ObjectiveView* view = _view.Get()) view->DisplayObjectiveText(text);
        })
        .AddTo(_disposables);
}

void ObjectiveHandler::Dispose() {
    // The link to the model's text is cut before the model is destroyed. A repeated call does no
    // harm, as an absent model is skipped.
    _disposables.Dispose();
    if (_model) _model->Dispose();
    _model.reset();
    _view.Reset();
}

}  // namespace game
