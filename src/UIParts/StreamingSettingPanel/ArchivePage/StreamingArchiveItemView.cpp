#include "UIParts/StreamingSettingPanel/ArchivePage/StreamingArchiveItemView.h"

#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"

namespace game {

namespace {
template <typename T>
platform::WeakRef<T> RefOrNone(T* p) {
    return p ? p->template Ref<T>() : platform::WeakRef<T>();
}
void Write(const platform::WeakRef<platform::Text>& ref, std::string text) {
    if (platform::Text* t = ref.Get()) t->SetText(std::move(text));
}
}  // namespace

void StreamingArchiveItemView::SetParts(const Parts& parts) {
    _header = RefOrNone(parts.header);
    _title = RefOrNone(parts.title);
    _rankIcon = RefOrNone(parts.rankIcon);
    _style = RefOrNone(parts.style);
    _category = RefOrNone(parts.category);
    _policy = RefOrNone(parts.policy);
    _viewers = RefOrNone(parts.viewers);
    _fans = RefOrNone(parts.fans);
    _money = RefOrNone(parts.money);
    for (int i = 0; i < 4; ++i) _scores[i] = RefOrNone(parts.scores[i]);
}

std::string StreamingArchiveItemView::RankIconAddress(StreamingRank rank) {
    const char* letter = "E";
    switch (rank) {
        case StreamingRank::D: letter = "D"; break;
        case StreamingRank::C: letter = "C"; break;
        case StreamingRank::B: letter = "B"; break;
        case StreamingRank::A: letter = "A"; break;
        case StreamingRank::S: letter = "S"; break;
        default: break;
    }
    return std::string("Assets/Project/UIParts/Common/Image/RankIcon/rank_") + letter + ".png";
}

void StreamingArchiveItemView::Start() {
    if (CustomButtonView* header = _header.Get())
        if (CustomButton* button = header->GetCustomButton())
            button->OnClickAsObservable().Subscribe([this](platform::Unit) { _onItemClicked.OnNext(_data); }).AddTo(_disposables);
}

void StreamingArchiveItemView::OnDestroy() {
    _disposables.Dispose();
    _onItemClicked.OnCompleted();
}

void StreamingArchiveItemView::Setup(const StreamingArchiveData& data) {
    _data = data;
    if (platform::Text* title = _title.Get()) {
        title->SetRichText(false);
        title->SetText(data.Title);
    }
    Write(_style, StreamingTextFormat::StyleName(data.Style));
    Write(_category, StreamingTextFormat::CategoryName(data.Category));
    Write(_policy, StreamingTextFormat::PolicyName(data.Policy));
    Write(_viewers, StreamingTextFormat::FormatPersonCount(data.ViewerCount));
    Write(_fans, StreamingTextFormat::FormatPersonCount(data.FanCount));
    Write(_money, StreamingTextFormat::FormatNumber(data.Money) + "G");
    const std::int32_t scores[4] = {data.ScorePlanning, data.ScoreVoice, data.ScoreGame, data.ScoreTalk};
    for (int i = 0; i < 4; ++i) Write(_scores[i], StreamingTextFormat::FormatNumber(scores[i]));
    if (platform::Image* icon = _rankIcon.Get()) icon->SetSprite(RankIconAddress(data.Rank));
}

}  // namespace game
