#include "UIParts/MainMenuPanel/RuviCameraPresenter.h"

#include "GameFlow/RuviActionManager.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeText.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UIParts/MainMenuPanel/RuviCameraView.h"

namespace game {

namespace {

std::shared_ptr<ItemStorage> CurrentItems() {
    GameStore* store = GameStore::Instance();
    if (!store || !store->Save || !store->Save->CurrentGameStorage()) return nullptr;
    return store->Save->CurrentGameStorage()->GetItemStorage();
}

}  // namespace

RuviCameraPresenter::RuviCameraPresenter(RuviCameraView* view)
    : _view(view ? view->Ref<RuviCameraView>() : platform::WeakRef<RuviCameraView>()) {
    if (!view) return;
    RuviActionManager& ruvi = RuviActionManager::Instance();
    ruvi.CurrentState().Subscribe([this](RuviActionState) { UpdateFukidashi(); }).AddTo(_disposables);
    ruvi.RestingDaysRemainingRP().Subscribe([this](int) { UpdateFukidashi(); }).AddTo(_disposables);
    ruvi.OnMentalBreak()
        .Subscribe([this](platform::Unit) {
            if (RuviCameraView* v = _view.Get()) v->SetFukidashiText(LocalizationHelper::GetString(CommentTable, "RuviCameraComment01"));
        })
        .AddTo(_disposables);
    if (std::shared_ptr<ItemStorage> items = CurrentItems()) {
        items->GetItemCountRP(ItemName::Item_Mental).Subscribe([this](int) { UpdateMental(); }).AddTo(_disposables);
        // A new maximum refreshes the gauge too.
        items->GetItemCountRP(ItemName::Item_MaxMental).Subscribe([this](int) { UpdateMental(); }).AddTo(_disposables);
    }
    view->SetProgressVisible(ruvi.CurrentState().Value() == RuviActionState::DoingCommission);
}

std::string RuviCameraPresenter::CurrentComment() {
    RuviActionManager& ruvi = RuviActionManager::Instance();
    switch (ruvi.CurrentState().Value()) {
        case RuviActionState::MentalBreak:
            return LocalizationHelper::GetString(CommentTable, "RuviCameraComment01");
        case RuviActionState::MovingToCommission:
            return LocalizationHelper::GetString(CommentTable, "RuviCameraComment16");
        case RuviActionState::ReturningToOffice:
            return LocalizationHelper::GetString(CommentTable, "RuviCameraComment17");
        case RuviActionState::Resting:
            return FillPlaceholder(LocalizationHelper::GetString(CommentTable, "RuviCameraComment18"),
                                   std::to_string(ruvi.RestingDaysRemaining()));
        case RuviActionState::DoingCommission:
            return LocalizationHelper::GetString(CommentTable, "RuviCameraComment25");
        default:
            return LocalizationHelper::GetString(CommentTable, "RuviCameraComment19");
    }
}

void RuviCameraPresenter::UpdateFukidashi() {
    RuviCameraView* view = _view.Get();
    if (!view) return;
    view->SetFukidashiText(CurrentComment());
    view->SetFukidashiVisible(true);
    view->SetProgressVisible(RuviActionManager::Instance().CurrentState().Value() == RuviActionState::DoingCommission);
}

void RuviCameraPresenter::UpdateMental() {
    RuviCameraView* view = _view.Get();
    std::shared_ptr<ItemStorage> items = CurrentItems();
    if (!view || !items) return;
    view->SetMentalGaugeImmediate(items->GetItemCountRP(ItemName::Item_Mental).Value(), items->GetMaxMental());
}

}  // namespace game
