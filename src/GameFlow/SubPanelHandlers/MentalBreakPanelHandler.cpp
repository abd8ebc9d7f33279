#include "GameFlow/SubPanelHandlers/MentalBreakPanelHandler.h"

#include "GameFlow/RuviActionManager.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeText.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StateStore.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/HeldPanel.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "UIParts/MentalBreakPanel/MentalBreakPanelView.h"
#include "Repository/Stores/WorldTimeHold.h"

namespace game {

namespace {

std::string PanelName() { return std::string(PanelNames::MentalBreak); }

}  // namespace

std::string MentalBreakPanelHandler::MoneyText(long long before, long long deducted) {
    const std::string b = FillPlaceholder(LocalizationHelper::UiText("XG"), MainMenuPanelView::FormatNumber(before));
    const std::string d = FillPlaceholder(LocalizationHelper::UiText("XG"), MainMenuPanelView::FormatNumber(deducted));
    return MentalBreakPanelView::FormatPenaltyText(LocalizationHelper::UiText("資金"), b, d, deducted);
}

std::string MentalBreakPanelHandler::FansText(long long before, long long deducted) {
    const std::string b = FillPlaceholder(LocalizationHelper::UiText("X人"), MainMenuPanelView::FormatNumber(before), "X");
    const std::string d = FillPlaceholder(LocalizationHelper::UiText("X人"), MainMenuPanelView::FormatNumber(deducted), "X");
    return MentalBreakPanelView::FormatPenaltyText(LocalizationHelper::UiText("ファン数"), b, d, deducted);
}

platform::Task<bool> MentalBreakPanelHandler::ShowAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _disposables.Reopen();
    platform::CompletionSource<bool> done;
    auto registration = ct.Register([done]() mutable { done.TrySetResult(false); });

    const WorldTimeHold holdWorldTime;

    co_await platform::AudioManager::Instance().PlaySeAsync(BreakSound, {}, ct);
    ct.ThrowIfCancellationRequested();

    PanelManager* panels = PanelManager::Instance();
    MentalBreakPanelView* view =
        panels ? co_await panels->ShowPanelAsync<MentalBreakPanelView>(PanelName(), PanelCatalog::TemplateAddress(PanelName()),
                                                                        CanvasType::MainCover, ct)
               : nullptr;
    RuviActionManager& ruvi = RuviActionManager::Instance();
    if (!view) {
        // The break itself has happened: without its panel she still goes to rest, never stays stuck.
        platform::Log::Warning("Mental break: the panel could not be shown; she goes to rest without it");
        if (!ct.IsCancellationRequested()) ruvi.OnMentalBreakPanelClosed();
        co_return false;
    }
    _view = view->Ref<MentalBreakPanelView>();

    view->SetMainMessage(LocalizationHelper::UiText("ルヴィのメンタルが崩壊しました"));
    view->SetSubMessage(LocalizationHelper::UiText("一定の時間ルヴィは活動できません"));
    view->SetMoneyPenaltyText(MoneyText(ruvi.MoneyBeforeMentalBreak(), ruvi.LastDeductedMoney()));
    view->SetFansPenaltyText(FansText(ruvi.FansBeforeMentalBreak(), ruvi.LastDeductedFans()));
    view->SelectInitial();
    view->OnOkButtonClicked()
        .Take(1)
        .Subscribe([done](platform::Unit) mutable {
            platform::AudioManager::Instance().PlaySe(DecideSound);
            done.TrySetResult(true);
        })
        .AddTo(_disposables);

    const bool confirmed = co_await done.Task();
    if (!ct.IsCancellationRequested()) ruvi.OnMentalBreakPanelClosed();
    co_await CloseAsync();
    co_return confirmed;
}

platform::Task<> MentalBreakPanelHandler::CloseAsync() {
    co_await DestroyHeldPanelAsync(_view, PanelName());
    _disposables.Dispose();
}

void MentalBreakPanelHandler::Dispose() {
    DestroyHeldPanel(_view, PanelName());
    _disposables.Dispose();
}

}  // namespace game
