/*
 * Fills a page with two trend texts, a style icon and a list of rows rebuilt from ranking data.
 * The widgets are handed in first and held as weak references; later calls look each one up and
 * skip it when it is gone. Rows come from the row template, so the content object and the template
 * must be set before rankings arrive, or no row is added. Focus passes to the scrollbar one frame
 * late, in a coroutine that does not touch the page itself.
 */
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingScrollbar.h"
#include "Platform/UI/Selectable.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "UIParts/StreamingSettingPanel/RankingPage/StreamerRankingItemView.h"

namespace game {

namespace {
}  // namespace

void RankingPageView::SetTrendTexts(platform::Text* category, platform::Text* genre, platform::Image* genreIcon) {
    _trendCategory = platform::RefOf(category);
    _trendGenre = platform::RefOf(genre);
    _genreIcon = platform::RefOf(genreIcon);
}

void RankingPageView::SetRankingList(platform::GameObject* content, platform::ScrollRect* scrollRect, RowTemplate row) {
    _rankingListContent = content ? content->Ref() : platform::WeakRef<platform::GameObject>();
    _scrollRect = platform::RefOf(scrollRect);
    _rowTemplate = std::move(row);
}

std::string RankingPageView::GenreIconAddress(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Planning: return "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Planning_icon.png";
        case StreamingStyle::Game: return "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Gameplay_icon.png";
        case StreamingStyle::Talk: return "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Talk_icon.png";
        case StreamingStyle::Voice: return "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Voice_icon.png";
        default: return {};
    }
}

void RankingPageView::SetTrendCategory(std::string categoryName) {
    if (platform::Text* text = _trendCategory.Get()) text->SetText(std::move(categoryName));
}

void RankingPageView::SetTrendGenre(std::string genreName, StreamingStyle style) {
    if (platform::Text* text = _trendGenre.Get()) text->SetText(std::move(genreName));
    if (platform::Image* icon = _genreIcon.Get()) {
        // A style without an icon gives an empty address, and the image is then disabled rather
        // than left showing the previous style's picture.
        const std::string address = GenreIconAddress(style);
        icon->SetSprite(address);
        icon->SetEnabled(!address.empty());
    }
}

// Replaces the whole list: the old rows are destroyed at once, before the new ones are created
// under the same content, so the two sets never stand there together. An empty vector just clears
// the list.
void RankingPageView::SetRankingList(const std::vector<StreamerRankingData>& rankings) {
    for (auto& row : _rankingItems)
        if (StreamerRankingItemView* view = row.Get()) platform::GameObject::DestroyImmediate(&view->GetGameObject());
    _rankingItems.clear();
    for (const StreamerRankingData& data : rankings) AddRankingItem(data);
    // Vertical position 1 is the top, so a refreshed list starts at its first row.
    if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetNormalizedPosition({0.0f, 1.0f});
}

void RankingPageView::AddRankingItem(const StreamerRankingData& data) {
    platform::GameObject* content = _rankingListContent.Get();
    if (!content || !_rowTemplate) return;
    StreamerRankingItemView* row = _rowTemplate(*content);
    if (!row) return;
    row->Setup(data);
    _rankingItems.push_back(row->Ref<StreamerRankingItemView>());
}

void RankingPageView::SetScrollbar(RankingScrollbar* scrollbar) { _scrollbar = platform::RefOf(scrollbar); }

void RankingPageView::SelectScrollbar() {
    if (!_scrollbar) return;
    const platform::WeakRef<RankingScrollbar> bar = _scrollbar;
    const int steps = _scrollSteps;
    // The coroutine is static and gets copies of the bar reference and the step count, so it needs
    // no page after the wait; the token is the page's own destroy token.
    platform::Forget(SelectScrollbarAsync(bar, steps, GetCancellationTokenOnDestroy()));
}

platform::Task<> RankingPageView::SelectScrollbarAsync(platform::WeakRef<RankingScrollbar> bar, int steps,
                                                       platform::CancellationToken ct) {
    co_await platform::DelayFrame(1, ct);
    RankingScrollbar* live = bar.Get();
    // The bar may have been destroyed during the frame, so it is looked up again only after the
    // wait.
    if (!live || !platform::EventSystem::Current()) co_return;
    live->SetNumberOfSteps(steps);
    live->Select();
}

}  // namespace game
