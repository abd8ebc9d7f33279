/*
 * Tells the player about a mental break and holds the flow until it is acknowledged. ShowAsync
 * plays the break sound, shows the panel, fills it with the figures kept by RuviActionManager, and
 * then waits on a completion source that the OK button, the cancellation token, CloseAsync and
 * Dispose can all complete. After the wait the action manager is notified unless the token was
 * cancelled, and the panel is torn down. The text helpers build the penalty lines from an amount
 * before the loss and the loss itself.
 */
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

// The raw amount decides the form, while the two strings are display text only. With before "500",
// deducted "120" and an amount of 120, the line shows 500 in white and -120 in red; with an amount
// of 0 it is just the label and 500. The minus sign is added here, so the loss is passed as a
// positive number.
std::string PenaltyLine(const std::string& label, const std::string& before, const std::string& deducted,
                        long long deductedAmount) {
    if (deductedAmount <= 0) return label + "：" + before;
    return label + "：<color=#FFFFFF>" + before + "</color>　<color=#FF4444>-" + deducted + "</color>";
}

std::string MoneyAmount(long long amount) {
    return FillPlaceholder(LocalizationHelper::UiText("XG"), MainMenuPanelView::FormatNumber(amount));
}

// This text marks its number with a bare X, so the placeholder is named explicitly; the money text
// relies on FillPlaceholder's default.
std::string FansAmount(long long amount) {
    return FillPlaceholder(LocalizationHelper::UiText("X人"), MainMenuPanelView::FormatNumber(amount), "X");
}

}  // namespace

std::string MentalBreakPanelHandler::FormatMoneyPenaltyText(const std::string& label, long long before, long long deducted) {
    return PenaltyLine(label, MoneyAmount(before), MoneyAmount(deducted), deducted);
}

std::string MentalBreakPanelHandler::FormatFansPenaltyText(const std::string& label, long long before, long long deducted) {
    return PenaltyLine(label, FansAmount(before), FansAmount(deducted), deducted);
}

std::string MentalBreakPanelHandler::MoneyText(long long before, long long deducted) {
    return FormatMoneyPenaltyText(LocalizationHelper::UiText("資金"), before, deducted);
}

std::string MentalBreakPanelHandler::FansText(long long before, long long deducted) {
    return FormatFansPenaltyText(LocalizationHelper::UiText("ファン数"), before, deducted);
}

void MentalBreakPanelHandler::SetupPanelContent() {
    MentalBreakPanelView* view = _view.Get();
    if (!view) return;
    const RuviActionManager& ruvi = RuviActionManager::Instance();
    view->SetMainMessage(LocalizationHelper::UiText("ルヴィのメンタルが崩壊しました"));
    view->SetSubMessage(LocalizationHelper::UiText("一定の時間ルヴィは活動できません"));
    view->SetPenaltyInfo(MoneyText(ruvi.MoneyBeforeMentalBreak(), ruvi.LastDeductedMoney()),
                         FansText(ruvi.FansBeforeMentalBreak(), ruvi.LastDeductedFans()));
}

platform::Task<bool> MentalBreakPanelHandler::ShowAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _disposables.Reopen();
    _closeTcs.emplace();
    // The callbacks capture this copy instead of the handler, and completing it ends the same wait
    // as completing _closeTcs.
    platform::CompletionSource<> done = *_closeTcs;
    auto registration = ct.Register([done]() mutable { done.TrySetResult(); });

    // Being a local, the hold ends on each way out of the coroutine, including the throw below and
    // the return without a view.
    const WorldTimeHold holdWorldTime;

    co_await platform::AudioManager::Instance().PlaySeAsync(BreakSound, {}, ct);
    // Cancellation may have come during the sound; leaving here avoids creating a panel nobody
    // waits for.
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

    SetupPanelContent();
    view->SelectInitial();
    // One click is enough: Take(1) keeps a second press from playing the sound again.
    view->OnOkButtonClicked()
        .Take(1)
        .Subscribe([done](platform::Unit) mutable {
            platform::AudioManager::Instance().PlaySe(DecideSound);
            done.TrySetResult();
        })
        .AddTo(_disposables);

    // The token completes this wait instead of making it throw, so a cancelled showing still
    // reaches CloseAsync. That is why the token is tested before the action manager is told.
    co_await done.Task();
    if (!ct.IsCancellationRequested()) ruvi.OnMentalBreakPanelClosed();
    co_await CloseAsync();
    co_return false;
}

platform::Task<> MentalBreakPanelHandler::CloseAsync() {
    if (_closeTcs) _closeTcs->TrySetResult();
    co_await DestroyHeldPanelAsync(_view, PanelName());
    _disposables.Dispose();
}

// The counterpart of CloseAsync for callers that cannot await. Completing the source first
// releases a showing still waiting for OK; if it is already complete, the attempt changes nothing.
void MentalBreakPanelHandler::Dispose() {
    if (_closeTcs) _closeTcs->TrySetResult();
    DestroyHeldPanel(_view, PanelName());
    _disposables.Dispose();
}

}  // namespace game
