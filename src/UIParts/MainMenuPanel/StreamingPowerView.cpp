/*
 * Shows four rows of base value, equipment bonus and rank icon, kept in step with the streams
 * given to Bind. Each change of base or bonus starts an asynchronous icon update for the sum's
 * rank. Updates share a cache of icons and the loads in progress, while a sequence number per icon
 * drops results that come too late. Unbind ends the subscriptions and pending updates but keeps
 * the cache; OnDestroy also releases the loaded assets.
 */
#include "UIParts/MainMenuPanel/StreamingPowerView.h"
#include "Utilities/CommissionTexts.h"

#include "Addressable/AddressableWrapper.h"
#include "Manager/UnlockManager.h"
#include "Platform/Async/Forget.h"
#include "Platform/Math/SaturatingMath.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Utilities/RankIcon.h"

namespace game {

// Rows have to be set before Bind, which copies the references as they are then; a row set later
// takes effect at the next Bind.
void StreamingPowerView::SetRow(RowIndex which, const Row& row) {
    auto icon = platform::RefOf(row.rankIcon);
    auto base = platform::RefOf(row.baseText);
    auto bonus = platform::RefOf(row.equipmentBonusText);
    switch (which) {
        case Planning:
            _planningRankIcon = icon, _planningBaseText = base, _planningEquipmentBonusText = bonus;
            break;
        case Talk:
            _talkRankIcon = icon, _talkBaseText = base, _talkEquipmentBonusText = bonus;
            break;
        case Gameplay:
            _gameplayRankIcon = icon, _gameplayBaseText = base, _gameplayEquipmentBonusText = bonus;
            break;
        case Voice:
            _voiceRankIcon = icon, _voiceBaseText = base, _voiceEquipmentBonusText = bonus;
            break;
    }
}

platform::Image* StreamingPowerView::RankIcon(RowIndex which) const {
    // Indexed directly by RowIndex, so the order here, and in the two lookups below, must match
    // the values of that enum.
    const platform::WeakRef<platform::Image>* icons[] = {&_planningRankIcon, &_talkRankIcon, &_gameplayRankIcon, &_voiceRankIcon};
    return icons[which]->Get();
}
platform::Text* StreamingPowerView::BaseText(RowIndex which) const {
    const platform::WeakRef<platform::Text>* texts[] = {&_planningBaseText, &_talkBaseText, &_gameplayBaseText, &_voiceBaseText};
    return texts[which]->Get();
}
platform::Text* StreamingPowerView::EquipmentBonusText(RowIndex which) const {
    const platform::WeakRef<platform::Text>* texts[] = {&_planningEquipmentBonusText, &_talkEquipmentBonusText,
                                                        &_gameplayEquipmentBonusText, &_voiceEquipmentBonusText};
    return texts[which]->Get();
}

std::string StreamingPowerView::RankIconAddress(StreamingRank rank) {
    return game::RankIconAddress(rank, RankIconSize::Small);
}

std::string StreamingPowerView::FormatBonus(int value) {
    // The sign is written once: "+5" and "-5", never "+-5".
    const std::string figure = value < 0 ? CommissionTexts::FormatN0(value) : "+" + CommissionTexts::FormatN0(value);
    return "<color=#FFFFFF>(</color>" + figure + "<color=#FFFFFF>)";
}

void StreamingPowerView::Bind(const StreamingPower* power) {
    // Null leaves an existing binding running; Unbind is what ends one.
    if (!power) return;
    Unbind();
    // Unbind has disposed the group, so it must be reopened before it takes new subscriptions. The
    // token source must also exist before the rows are bound: a stream may deliver a value during
    // Subscribe, and StartRankIconUpdate ignores requests without a source.
    _disposables.Reopen();
    _cts = std::make_unique<platform::CancellationTokenSource>();
    BindRow(_planningRankIcon, _planningBaseText, _planningEquipmentBonusText, power->Planning, power->PlanningBonus);
    BindRow(_talkRankIcon, _talkBaseText, _talkEquipmentBonusText, power->Talk, power->TalkBonus);
    BindRow(_gameplayRankIcon, _gameplayBaseText, _gameplayEquipmentBonusText, power->Gameplay, power->GameplayBonus);
    BindRow(_voiceRankIcon, _voiceBaseText, _voiceEquipmentBonusText, power->Voice, power->VoiceBonus);
}

void StreamingPowerView::BindRow(platform::WeakRef<platform::Image> icon, platform::WeakRef<platform::Text> baseText,
                                 platform::WeakRef<platform::Text> bonusText, const platform::Observable<int>& base,
                                 const std::optional<platform::Observable<int>>& bonus) {
    if (baseText)
        base.Subscribe([baseText](int v) {
            if (platform::Text* t = baseText.Get()) t->SetText(CommissionTexts::FormatN0(v));
        }).AddTo(_disposables);
    if (bonusText && bonus)
        bonus->Subscribe([bonusText](int v) {
            if (platform::Text* t = bonusText.Get()) t->SetText(FormatBonus(v));
        }).AddTo(_disposables);
    // The rank comes from base and bonus together, so a row without a bonus stream keeps the icon
    // it has; its base text is already bound above.
    if (!icon || !bonus) return;
    _rankUpdateSeq[icon.Get()] = 0;
    // Both subscriptions share the latest values, and nothing happens until each has delivered
    // one. If base 120 arrives first, no update starts; bonus 30 then starts one for 150, and a
    // later base of 130 starts one for 160.
    auto values = std::make_shared<RowBinding>();
    const auto update = [this, icon, values] {
        if (!values->base || !values->bonus) return;
        // The sum stops at the limits of int instead of overflowing.
        if (platform::Image* image = icon.Get()) StartRankIconUpdate(image, platform::SaturatingAdd(*values->base, *values->bonus));
    };
    base.Subscribe([values, update](int v) {
        values->base = v;
        update();
    }).AddTo(_disposables);
    bonus->Subscribe([values, update](int v) {
        values->bonus = v;
        update();
    }).AddTo(_disposables);
}

void StreamingPowerView::StartRankIconUpdate(platform::Image* icon, int sum) {
    if (!icon || !_cts) return;
    platform::Forget(UpdateRankIconAsync(platform::RefOf(icon), sum, _cts->Token()));
}

platform::Task<> StreamingPowerView::UpdateRankIconAsync(platform::WeakRef<platform::Image> icon, int sum,
                                                          platform::CancellationToken ct) {
    // Taken before the first suspension, so numbers follow the order of the requests. If update 1
    // finishes after update 2 has started, the map holds 2 and update 1 leaves the icon alone.
    // Bind restarts the count, but updates from the previous binding carry a cancelled token and
    // stop on that.
    const std::uint32_t seq = ++_rankUpdateSeq[icon.Get()];
    const StreamingRank rank = UnlockManager::CalculateRank(sum);
    // Taken while the view exists and tested after the wait before any member is touched, since
    // the view may be destroyed in between.
    const platform::LivenessToken alive = _liveness.Token();
    Sprite sprite;
    try {
        sprite = co_await GetRankIconSpriteAsync(rank, ct);
    } catch (const platform::OperationCanceledException&) {
        co_return;
    } catch (...) {
        // A failed load leaves the icon as it was. Updates waiting on a shared load receive its
        // error here, while the one that started it gets an empty sprite and stops at the check
        // below.
        co_return;
    }
    // A newer update of this row has started since: its icon wins, whenever it lands.
    if (!alive || ct.IsCancellationRequested() || !sprite) co_return;
    platform::Image* image = icon.Get();
    if (!image) co_return;
    const auto found = _rankUpdateSeq.find(image);
    if (found == _rankUpdateSeq.end() || found->second != seq) co_return;
    image->SetSprite(sprite->Address());
}

platform::Task<StreamingPowerView::Sprite> StreamingPowerView::GetRankIconSpriteAsync(StreamingRank rank,
                                                                                      platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    if (const auto cached = _rankIconCache.find(rank); cached != _rankIconCache.end()) co_return cached->second;
    if (const auto loading = _loadingTasks.find(rank); loading != _loadingTasks.end()) {
        // A second request for the same rank waits for the first instead of loading again. The
        // source is copied because the map entry is erased when the load ends.
        platform::CompletionSource<Sprite> shared = loading->second;
        co_return co_await shared.Task(ct);
    }
    platform::CompletionSource<Sprite> source;
    // Entered before the wait, so that requests made during the load find it.
    _loadingTasks.emplace(rank, source);
    ++_startedLoads;
    const platform::LivenessToken alive = _liveness.Token();
    platform::AssetHandle<platform::ImageAsset> handle =
        AddressableWrapper::LoadAssetAsync<platform::ImageAsset>(RankIconAddress(rank));
    // The handle is this call's to release until it is stored in _rankIconHandles; each way out
    // before that calls this.
    const auto release = [&handle] {
        if (handle.IsValid()) AddressableWrapper::Release(handle);
    };
    std::exception_ptr error;
    bool cancelled = false;
    Sprite sprite;
    try {
        sprite = co_await handle.Task(ct);
        // A load that finished although cancellation was requested meanwhile counts as cancelled,
        // so its icon is not cached.
        if (ct.IsCancellationRequested()) cancelled = true;
    } catch (const platform::OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        error = std::current_exception();
    }
    // Has to come before _loadingTasks is touched, because the map goes with the view.
    if (!alive) {
        // The view is gone: nothing of it is left to hold the icon.
        release();
        source.TrySetCanceled();
        throw platform::OperationCanceledException();
    }
    // Erased on each outcome and before the source completes, so a waiter that resumes at once
    // does not find the finished load still listed. A later request after a failure starts a new
    // load, since only successes are cached.
    _loadingTasks.erase(rank);
    if (cancelled) {
        release();
        source.TrySetCanceled();
        throw platform::OperationCanceledException();
    }
    if (error) {
        release();
        source.TrySetException(error);
        co_return Sprite();
    }
    if (!sprite) {
        release();
        source.TrySetResult(Sprite());
        co_return Sprite();
    }
    // Holding the handle keeps the asset loaded for as long as the cache offers its sprite. Both
    // maps are filled before the waiters are woken.
    _rankIconHandles[rank] = handle;
    _rankIconCache[rank] = sprite;
    source.TrySetResult(sprite);
    co_return sprite;
}

// Also works when nothing is bound. Cached icons and their handles stay, so the next Bind can show
// known ranks without loading.
void StreamingPowerView::Unbind() {
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    _disposables.Dispose();
    _rankUpdateSeq.clear();
}

void StreamingPowerView::OnDestroy() {
    Unbind();
    // Invalidated before the maps are emptied, so a load that resumes later sees the view as gone,
    // releases its own handle and leaves the members alone.
    _liveness.Invalidate();
    for (auto& [rank, handle] : _rankIconHandles)
        if (handle.IsValid()) AddressableWrapper::Release(handle);
    _rankIconHandles.clear();
    _rankIconCache.clear();
    _loadingTasks.clear();
}

}  // namespace game
