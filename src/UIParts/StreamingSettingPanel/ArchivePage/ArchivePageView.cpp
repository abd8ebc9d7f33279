#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Selectable.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"

namespace game {

void ArchivePageView::SetList(platform::GameObject* content, platform::ScrollRect* scrollRect,
                              platform::GameObject* emptyState, RowTemplate row) {
    _content = content ? content->Ref() : platform::WeakRef<platform::GameObject>();
    _scrollRect = scrollRect ? scrollRect->Ref<platform::ScrollRect>() : platform::WeakRef<platform::ScrollRect>();
    _emptyState = emptyState ? emptyState->Ref() : platform::WeakRef<platform::GameObject>();
    _rowTemplate = std::move(row);
}

void ArchivePageView::SetArchiveList(const std::vector<StreamingArchiveData>& archives) {
    _itemDisposables.Clear();
    for (auto& item : _items)
        if (StreamingArchiveItemView* view = item.Get()) platform::GameObject::DestroyImmediate(&view->GetGameObject());
    _items.clear();
    platform::GameObject* content = _content.Get();
    if (content && _rowTemplate) {
        for (const StreamingArchiveData& data : archives) {
            StreamingArchiveItemView* row = _rowTemplate(*content);
            if (!row) continue;
            row->Setup(data);
            row->OnItemClicked()
                .Subscribe([this](const StreamingArchiveData& d) { _onArchiveItemSelected.OnNext(d); })
                .AddTo(_itemDisposables);
            _items.push_back(row->Ref<StreamingArchiveItemView>());
        }
    }
    // Up and down walk the rows, without wrapping.
    std::vector<platform::Selectable*> headers;
    for (auto& item : _items)
        if (StreamingArchiveItemView* view = item.Get())
            if (CustomButtonView* header = view->Header())
                if (CustomButton* button = header->GetCustomButton()) headers.push_back(button);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        platform::Navigation nav;
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.spatialFallback = false;
        if (i > 0) nav.selectOnUp = headers[i - 1]->Ref<platform::Selectable>();
        if (i + 1 < headers.size()) nav.selectOnDown = headers[i + 1]->Ref<platform::Selectable>();
        headers[i]->SetNavigation(nav);
    }
    if (platform::GameObject* empty = _emptyState.Get()) empty->SetActive(_items.empty());
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void ArchivePageView::SelectFirstItem() {
    if (_items.empty()) return;
    if (StreamingArchiveItemView* first = _items.front().Get())
        if (CustomButtonView* header = first->Header()) header->Select();
}

void ArchivePageView::OnDestroy() {
    _itemDisposables.Dispose();
    _onArchiveItemSelected.OnCompleted();
}

}  // namespace game
