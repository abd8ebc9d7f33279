/*
 * Declares a view whose state falls into two lifetimes. Subscriptions, cancellation source and
 * update numbers belong to one binding and are dropped by Unbind. The icon cache, its handles, the
 * loads under way and the liveness belong to the view and end in OnDestroy. New state should join
 * the right group, or it will leak into the next binding or be lost too early.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/ImageAsset.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"
#include "UIParts/MainMenuPanel/BaseStatus.h"

namespace game::platform {
class Image;
class Text;
}

namespace game {

// The HUD's four stream statuses: base value, equipment bonus and the rank icon of their sum. Each
// rank's icon is loaded once and kept while the view lives; an icon load that a newer one of the
// same row overtook is dropped.
class StreamingPowerView : public platform::Component {
public:
    using Sprite = std::shared_ptr<platform::ImageAsset>;

    // Parts may be null: BindRow skips what a missing text or icon would have shown. SetRow turns
    // these pointers into weak references, so the row does not own them.
    struct Row {
        platform::Image* rankIcon = nullptr;
        platform::Text* baseText = nullptr;
        platform::Text* equipmentBonusText = nullptr;
    };
    // The values index the arrays in RankIcon, BaseText and EquipmentBonusText, so they must stay
    // 0 to 3 without gaps.
    enum RowIndex { Planning = 0, Talk = 1, Gameplay = 2, Voice = 3 };

    // Template set-up.
    void SetRow(RowIndex which, const Row& row);

    // Replaces an earlier binding; null is ignored and does not unbind. The pointer itself is not
    // stored.
    void Bind(const StreamingPower* streamingPower);
    void Unbind();

    static std::string RankIconAddress(StreamingRank rank);
    static std::string FormatBonus(int value);
    platform::Image* RankIcon(RowIndex which) const;
    platform::Text* BaseText(RowIndex which) const;
    platform::Text* EquipmentBonusText(RowIndex which) const;
    // How many icon loads were started, for the tests of the shared load.
    int StartedLoadCount() const { return _startedLoads; }

protected:
    void OnDestroy() override;

private:
    // Shared by a row's two subscriptions. The optionals tell a value that has not arrived from a
    // real 0.
    struct RowBinding {
        std::optional<int> base;
        std::optional<int> bonus;
    };
    void BindRow(platform::WeakRef<platform::Image> icon, platform::WeakRef<platform::Text> baseText,
                 platform::WeakRef<platform::Text> bonusText, const platform::Observable<int>& base,
                 const std::optional<platform::Observable<int>>& bonus);
    void StartRankIconUpdate(platform::Image* icon, int sum);
    platform::Task<> UpdateRankIconAsync(platform::WeakRef<platform::Image> icon, int sum, platform::CancellationToken ct);
    // An empty sprite means the load failed or gave nothing; cancellation throws.
    platform::Task<Sprite> GetRankIconSpriteAsync(StreamingRank rank, platform::CancellationToken ct);

    platform::WeakRef<platform::Image> _planningRankIcon;
    platform::WeakRef<platform::Text> _planningBaseText;
    platform::WeakRef<platform::Text> _planningEquipmentBonusText;
    platform::WeakRef<platform::Image> _talkRankIcon;
    platform::WeakRef<platform::Text> _talkBaseText;
    platform::WeakRef<platform::Text> _talkEquipmentBonusText;
    platform::WeakRef<platform::Image> _gameplayRankIcon;
    platform::WeakRef<platform::Text> _gameplayBaseText;
    platform::WeakRef<platform::Text> _gameplayEquipmentBonusText;
    platform::WeakRef<platform::Image> _voiceRankIcon;
    platform::WeakRef<platform::Text> _voiceBaseText;
    platform::WeakRef<platform::Text> _voiceEquipmentBonusText;
    platform::CompositeDisposable _disposables;
    // Null while unbound, which stops StartRankIconUpdate from starting loads.
    std::unique_ptr<platform::CancellationTokenSource> _cts;
    // Number of the latest update per icon; a load whose number differs is stale.
    std::map<const platform::Image*, std::uint32_t> _rankUpdateSeq;
    std::map<StreamingRank, Sprite> _rankIconCache;
    // Holds one handle for each rank in _rankIconCache, to be released once.
    std::map<StreamingRank, platform::AssetHandle<platform::ImageAsset>> _rankIconHandles;
    // An entry lives from the start of a load until it ends, so finding one means the load can be
    // shared.
    std::map<StreamingRank, platform::CompletionSource<Sprite>> _loadingTasks;
    int _startedLoads = 0;
    platform::Liveness _liveness;
};

}  // namespace game
