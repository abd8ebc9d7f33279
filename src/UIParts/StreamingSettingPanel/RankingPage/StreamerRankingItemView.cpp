#include "UIParts/StreamingSettingPanel/RankingPage/StreamerRankingItemView.h"

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"

namespace game {

namespace {
template <typename T>
platform::WeakRef<T> RefOrNone(T* p) {
    return p ? p->template Ref<T>() : platform::WeakRef<T>();
}
}  // namespace

void StreamerRankingItemView::SetParts(platform::Text* rank, platform::Text* name, platform::Text* description,
                                       platform::Text* fans, platform::Image* thumbnail, platform::Image* background) {
    _rank = RefOrNone(rank);
    _name = RefOrNone(name);
    _description = RefOrNone(description);
    _fans = RefOrNone(fans);
    _thumbnail = RefOrNone(thumbnail);
    _background = RefOrNone(background);
}

void StreamerRankingItemView::Setup(const StreamerRankingData& data) {
    _data = data;
    if (platform::Text* rank = _rank.Get()) {
        rank->SetText(std::to_string(data.Rank));
        rank->SetColor(data.Rank < 4 ? Top3RankColor : NormalRankColor);
    }
    if (platform::Text* name = _name.Get()) {
        name->SetRichText(false);
        name->SetText(data.Name);
        name->SetColor(data.IsPlayer ? PlayerNameColor : NormalNameColor);
    }
    if (platform::Text* description = _description.Get()) description->SetText(data.Description);
    if (platform::Text* fans = _fans.Get()) fans->SetText(StreamingTextFormat::FormatNumber(data.FanCount));
    if (platform::Image* background = _background.Get())
        background->SetColor(data.IsPlayer ? PlayerBackgroundColor : NormalBackgroundColor);
    if (platform::Image* thumbnail = _thumbnail.Get(); thumbnail && !data.ThumbnailKey.empty()) {
        const std::string address(AddressableAssetAddressUtility::GetValueByName(data.ThumbnailKey));
        thumbnail->SetSprite(address);
        thumbnail->SetEnabled(!address.empty());
    }
}

}  // namespace game
