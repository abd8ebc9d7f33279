#pragma once

#include <functional>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Reactive.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
class GameObject;
class ScrollRect;
}  // namespace game::platform

namespace game {

class StreamingArchiveItemView;

// The archive tab: every past stream of this save, newest first as the model lists them, or a
// line saying there is none yet.
class ArchivePageView : public platform::Component {
public:
    using RowTemplate = std::function<StreamingArchiveItemView*(platform::GameObject& parent)>;

    void SetList(platform::GameObject* content, platform::ScrollRect* scrollRect, platform::GameObject* emptyState,
                 RowTemplate row);

    void SetArchiveList(const std::vector<StreamingArchiveData>& archives);
    // One row at the end of the list, its clicks and focus wired; the empty state follows.
    void AddArchiveItem(const StreamingArchiveData& data);
    void UpdateEmptyState();
    void SelectFirstItem();
    platform::Observable<StreamingArchiveData> OnArchiveItemSelected() const { return _onArchiveItemSelected.AsObservable(); }

    const std::vector<platform::WeakRef<StreamingArchiveItemView>>& Rows() const { return _items; }
    platform::GameObject* EmptyState() const { return _emptyState.Get(); }

protected:
    void OnDestroy() override;

private:
    // Coroutine parameters by value: the page may go while it waits.
    static platform::Task<> SelectFirstItemAsync(platform::WeakRef<StreamingArchiveItemView> first,
                                                 platform::CancellationToken ct);
    static constexpr float RowInset = 8.0f;
    static constexpr float RowGap = 8.0f;
    void LayoutRows();
    // Scrolls the least that shows the whole row.
    void ScrollToRow(int index);

    platform::WeakRef<platform::GameObject> _content, _emptyState;
    platform::WeakRef<platform::ScrollRect> _scrollRect;
    RowTemplate _rowTemplate;
    std::vector<platform::WeakRef<StreamingArchiveItemView>> _items;
    platform::Subject<StreamingArchiveData> _onArchiveItemSelected;
    platform::CompositeDisposable _itemDisposables;
};

}  // namespace game
