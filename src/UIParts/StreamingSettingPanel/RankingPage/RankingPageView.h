#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
class GameObject;
class Image;
class ScrollRect;
class Text;
}  // namespace game::platform

namespace game {

class RankingScrollbar;
class StreamerRankingItemView;

// The ranking tab: this week's trend (category and genre) and the streamer ranking, one row each.
class RankingPageView : public platform::Component {
public:
    using RowTemplate = std::function<StreamerRankingItemView*(platform::GameObject& parent)>;

    void SetTrendTexts(platform::Text* category, platform::Text* genre, platform::Image* genreIcon);
    void SetRankingList(platform::GameObject* content, platform::ScrollRect* scrollRect, RowTemplate row);
    void SetScrollbar(RankingScrollbar* scrollbar);

    void SetTrendCategory(std::string categoryName);
    void SetTrendGenre(std::string genreName, StreamingStyle style);
    void SetRankingList(const std::vector<StreamerRankingData>& rankings);
    void AddRankingItem(const StreamerRankingData& data);
    // One frame later (the tab has switched by then), the scrollbar takes the focus in its steps.
    void SelectScrollbar();
    RankingScrollbar* Scrollbar() const { return _scrollbar.Get(); }

    const std::vector<platform::WeakRef<StreamerRankingItemView>>& Rows() const { return _rankingItems; }
    platform::Text* TrendCategoryText() const { return _trendCategory.Get(); }
    platform::Text* TrendGenreText() const { return _trendGenre.Get(); }

    static std::string GenreIconAddress(StreamingStyle style);

private:
    // One frame later the scrollbar takes the focus in its steps; the list stays at its top.
    static platform::Task<> SelectScrollbarAsync(platform::WeakRef<RankingScrollbar> bar, int steps,
                                                 platform::CancellationToken ct);
    platform::WeakRef<platform::Text> _trendCategory, _trendGenre;
    platform::WeakRef<platform::Image> _genreIcon;
    platform::WeakRef<platform::GameObject> _rankingListContent;
    platform::WeakRef<platform::ScrollRect> _scrollRect;
    platform::WeakRef<RankingScrollbar> _scrollbar;
    int _scrollSteps = 50;
    RowTemplate _rowTemplate;
    std::vector<platform::WeakRef<StreamerRankingItemView>> _rankingItems;
};

}  // namespace game
