/*
 * Turns a vector of archive records into rows made by a template, stacks them by hand and keeps
 * the focused one in view. SetList has to run first, because without a content object and a
 * template no row is added. SetArchiveList then rebuilds everything, and each row reports back
 * through three routes: a height change lays all rows out again, a click is passed on to the
 * page's own subject, and a focus scrolls. Rows are held by weak reference, so a destroyed one is
 * skipped.
 */
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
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

// Replaces the whole list. Subscriptions are dropped before the rows they belong to are destroyed,
// so no old row can reach the page with an outdated index.
void ArchivePageView::SetArchiveList(const std::vector<StreamingArchiveData>& archives) {
    _itemDisposables.Clear();
    for (auto& item : _items)
        if (StreamingArchiveItemView* view = item.Get()) platform::GameObject::DestroyImmediate(&view->GetGameObject());
    _items.clear();
    for (const StreamingArchiveData& data : archives) AddArchiveItem(data);
    // Adding a row does not position it, so the layout runs once here, after the last one.
    LayoutRows();
    // Up and down walk the rows, wrapping from the last to the first and back.
    std::vector<platform::Selectable*> headers;
    // Rows without a header button are left out, so positions in headers can differ from positions
    // in _items.
    for (auto& item : _items)
        if (StreamingArchiveItemView* view = item.Get())
            if (CustomButtonView* header = view->Header())
                if (CustomButton* button = header->GetCustomButton()) headers.push_back(button);
    for (std::size_t i = 0; i < headers.size(); ++i) {
        platform::Navigation nav;
        nav.mode = platform::Navigation::Mode::Explicit;
        nav.spatialFallback = false;
        const std::size_t n = headers.size();
        // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero. With
        // three headers, the first gets (0 + 3 - 1) % 3 = 2 for up and 1 for down; a lone header
        // points to itself.
        nav.selectOnUp = headers[(i + n - 1) % n]->Ref<platform::Selectable>();
        nav.selectOnDown = headers[(i + 1) % n]->Ref<platform::Selectable>();
        headers[i]->SetNavigation(nav);
    }
    // Needed for an empty vector, where the loop above never reaches AddArchiveItem.
    UpdateEmptyState();
    // A vertical position of 1 is the top, so a rebuilt list starts at its first row.
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void ArchivePageView::AddArchiveItem(const StreamingArchiveData& data) {
    platform::GameObject* content = _content.Get();
    if (!content || !_rowTemplate) return;
    StreamingArchiveItemView* row = _rowTemplate(*content);
    if (!row) return;
    row->Setup(data);
    row->SetHeightChangedCallback([this] { LayoutRows(); });
    row->OnItemClicked()
        .Subscribe([this](const StreamingArchiveData& d) { _onArchiveItemSelected.OnNext(d); })
        .AddTo(_itemDisposables);
    // Taken before push_back, so it is the position this row is about to get. It stays right
    // because rows are only appended until a rebuild clears both the list and these subscriptions.
    const int index = static_cast<int>(_items.size());
    row->OnItemSelected().Subscribe([this, index](platform::Unit) { ScrollToRow(index); }).AddTo(_itemDisposables);
    _items.push_back(row->Ref<StreamingArchiveItemView>());
    UpdateEmptyState();
}

void ArchivePageView::UpdateEmptyState() {
    if (platform::GameObject* empty = _emptyState.Get()) empty->SetActive(_items.empty());
}

// Runs on every height step of an opening or closing row, and places all rows anew from their
// current heights.
void ArchivePageView::LayoutRows() {
    platform::GameObject* content = _content.Get();
    if (!content) return;
    // Rows stack from the top at their current heights, so an opening row pushes the rest down.
    float top = 0.0f;
    for (auto& item : _items) {
        StreamingArchiveItemView* row = item.Get();
        if (!row) continue;
        platform::RectTransform& rect = platform::UIFactory::Rect(row->GetGameObject());
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        // Offsets count down from the content's top edge. With heights 48 and 48 and a gap of 8,
        // the second row spans -56 to -104, and the content becomes 112 high, the gap after the
        // last row included.
        rect.SetOffsets({RowInset, -top - row->Height()}, {-RowInset, -top});
        top += row->Height() + RowGap;
    }
    platform::RectTransform& rect = platform::UIFactory::Rect(*content);
    rect.SetSizeDelta({rect.SizeDelta().x, top});
}

// Works in distances from the top of the content and converts to the scroll position, which runs
// the other way, only at the start and the end.
void ArchivePageView::ScrollToRow(int index) {
    platform::ScrollRect* scroll = _scrollRect.Get();
    platform::GameObject* content = _content.Get();
    if (!scroll || !content || index < 0 || index >= static_cast<int>(_items.size())) return;
    const platform::RectTransform* viewport = scroll->Viewport();
    const float view = viewport ? viewport->Size().y
                                : platform::UIFactory::Rect(scroll->GetGameObject()).Size().y;
    const float total = platform::UIFactory::Rect(*content).SizeDelta().y;
    // Content that fits has nothing to scroll, and leaving here also keeps range above zero for
    // the division below.
    if (total <= view) return;
    float rowTop = 0.0f, rowHeight = 0.0f;
    for (int i = 0; i <= index; ++i) {
        StreamingArchiveItemView* row = _items[static_cast<std::size_t>(i)].Get();
        const float h = row ? row->Height() : 0.0f;
        if (i == index) rowHeight = h;
        else rowTop += h + RowGap;
    }
    const float range = total - view;
    float offset = (1.0f - scroll->VerticalNormalizedPosition()) * range;
    if (rowTop < offset) offset = rowTop;
    // Checked last, so a row taller than the view ends up aligned by its bottom edge. With total
    // 560, view 300 and the list at the top, a 48 high row at 336 needs 384 - 300 = 84, which
    // gives a position of 1 - 84 / 260, about 0.68.
    if (rowTop + rowHeight > offset + view) offset = rowTop + rowHeight - view;
    scroll->SetVerticalNormalizedPosition(std::clamp(1.0f - offset / range, 0.0f, 1.0f));
}

void ArchivePageView::SelectFirstItem() {
    if (_items.empty()) return;
    // One frame later: the tab has switched by then.
    platform::Forget(SelectFirstItemAsync(_items.front(), GetCancellationTokenOnDestroy()));
}

platform::Task<> ArchivePageView::SelectFirstItemAsync(platform::WeakRef<StreamingArchiveItemView> first,
                                                       platform::CancellationToken ct) {
    co_await platform::DelayFrame(1, ct);
    // The row may have been destroyed during the frame, for example by a new SetArchiveList, so it
    // is looked up again only after the wait.
    StreamingArchiveItemView* row = first.Get();
    CustomButtonView* header = row ? row->Header() : nullptr;
    if (header && platform::EventSystem::Current()) header->Select();
}

void ArchivePageView::OnDestroy() {
    // The callback holds a bare pointer to this page, so it is taken from rows that may still be
    // animating before the page goes.
    for (auto& item : _items)
        if (StreamingArchiveItemView* row = item.Get()) row->SetHeightChangedCallback(nullptr);
    _itemDisposables.Dispose();
    _onArchiveItemSelected.OnCompleted();
}

}  // namespace game
