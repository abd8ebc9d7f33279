/*
 * Runs the end-of-story or end-of-game screen from the first sound to the return of the music.
 * ShowAsync stops the current track, opens the view with the bag from BuildParameter, lets it
 * reveal itself and waits for Continue or cancellation. CloseAsync is the second half of
 * platform::Finally, so the panel and the music are put back also when there was no view or a step
 * threw. The path of the stopped track travels between the two in _previousBgmPath.
 */
#include "GameFlow/SubPanelHandlers/ClearPanelHandler.h"

#include "GameFlow/GameBGMManager.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Finally.h"
#include "Platform/Audio/AudioManager.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/HeldPanel.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "Utilities/GameDateUtils.h"
#include "Constants/CommonSounds.h"

namespace game {

namespace {
std::string PanelName() { return std::string(PanelNames::Clear); }
}  // namespace

// The figures stay at zero when there is no store or no current slot, or when the storage
// concerned is absent, so the screen can still open. Date, fans and money are turned into text
// here, while clearType goes in as the enum value.
PanelParameterPtr ClearPanelHandler::BuildParameter(ClearType clearType) {
    int days = 0;
    long long fans = 0, money = 0;
    GameStore* store = GameStore::Instance();
    if (store && store->Save && store->Save->CurrentGameStorage()) {
        const auto& game = store->Save->CurrentGameStorage();
        if (auto system = game->GetSystemStorage()) days = system->CurrentDateCount().Value();
        if (auto items = game->GetItemStorage()) {
            fans = items->GetItemCountRP(ItemName::Item_Fans).Value();
            money = items->GetItemCountRP(ItemName::Item_Money).Value();
        }
    }
    auto bag = MakePanelParameter();
    bag->Set("title", TitleOf(clearType))
        .Set("playTime", GameDateUtils::FormatFull(days, 60, 36))
        .Set("fanCount", MainMenuPanelView::FormatNumber(fans))
        .Set("money", MainMenuPanelView::FormatNumber(money))
        .Set("clearType", clearType);
    return bag;
}

platform::Task<bool> ClearPanelHandler::ShowAsync(platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _disposables.Reopen();
    platform::CompletionSource<bool> done;
    // Cancelling completes the wait instead of throwing out of it. The copies of done share one
    // result, and TrySetResult lets the first answer win, so a click and a cancellation may both
    // arrive.
    auto registration = ct.Register([done]() mutable { done.TrySetResult(false); });
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            platform::AudioManager::Instance().PlaySe(_clearType == ClearType::Story ? StoryClearSound : GameClearSound);
            GameBGMManager& music = GameBGMManager::Instance();
            // Remembered before the stop, because CloseAsync needs this path to start the same
            // track again.
            _previousBgmPath = music.CurrentBGMPath();
            co_await music.StopBGMAsync(ct);
            PanelManager* panels = PanelManager::Instance();
            ClearPanelView* view =
                panels ? co_await panels->ShowPanelAsync<ClearPanelView>(PanelName(), PanelCatalog::TemplateAddress(PanelName()),
                                                                          CanvasType::PopUp, ct, BuildParameter(_clearType))
                       : nullptr;
            if (view) {
                _view = view->Ref<ClearPanelView>();
                // The reveal starts once the screen is up.
                co_await view->RevealAsync(ct);
                // Asked for again through the weak reference, since the view may have been
                // destroyed during the reveal.
                if (ClearPanelView* shown = _view.Get())
                    shown->OnContinueButtonClicked()
                        .Take(1)
                        .Subscribe([done](platform::Unit) mutable {
                            platform::AudioManager::Instance().PlaySe(CommonSounds::Decide);
                            done.TrySetResult(true);
                        })
                        .AddTo(_disposables);
                co_await done.Task();
            }
        },
        [&] { return CloseAsync(); });
    co_return false;
}

platform::Task<> ClearPanelHandler::CloseAsync() {
    _disposables.Dispose();
    co_await DestroyHeldPanelAsync(_view, PanelName());
    if (_previousBgmPath && !_previousBgmPath->empty()) {
        std::string path = *_previousBgmPath;
        // Cleared before the await, so another close does not start the track a second time.
        _previousBgmPath.reset();
        co_await GameBGMManager::Instance().PlayBGMAsync(path);
    }
}

void ClearPanelHandler::Dispose() {
    _disposables.Dispose();
}

}  // namespace game
