/*
 * Writes one ranking entry into the widgets of a row. The parts are handed over first as weak
 * references, then Setup copies the entry and pushes it to each part that still exists. Two
 * independent choices drive the look: the rank picks the mark and the rank colour, and the player
 * flag picks the name, description and background colours.
 */
#include "UIParts/StreamingSettingPanel/RankingPage/StreamerRankingItemView.h"

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"

namespace game {

namespace {
}  // namespace

void StreamerRankingItemView::SetParts(platform::Text* rank, platform::Text* name, platform::Text* description,
                                       platform::Text* fans, platform::Image* thumbnail, platform::Image* background) {
    _rank = platform::RefOf(rank);
    _name = platform::RefOf(name);
    _description = platform::RefOf(description);
    _fans = platform::RefOf(fans);
    _thumbnail = platform::RefOf(thumbnail);
    _descriptionBackground = platform::RefOf(background);
}

void StreamerRankingItemView::SetRankMarks(platform::GameObject* top3Icon, platform::GameObject* under4Icon) {
    _top3Icon = top3Icon ? top3Icon->Ref() : platform::WeakRef<platform::GameObject>();
    _under4Icon = under4Icon ? under4Icon->Ref() : platform::WeakRef<platform::GameObject>();
}

void StreamerRankingItemView::Setup(const StreamerRankingData& data) {
    _data = data;
    if (platform::Text* rank = _rank.Get()) {
        rank->SetText(std::to_string(data.Rank));
        // Ranks up to 3 take the highlight colour. The marks below split at the same point, so
        // rank 3 shows the first mark and rank 4 the second, never both.
        rank->SetColor(data.Rank < 4 ? _top3RankColor : _normalRankColor);
    }
    if (platform::GameObject* top3 = _top3Icon.Get()) top3->SetActive(data.Rank < 4);
    if (platform::GameObject* under4 = _under4Icon.Get()) under4->SetActive(data.Rank > 3);
    if (platform::Text* name = _name.Get()) {
        // Names are shown literally: with rich text off, markup typed into a name cannot change
        // how the row looks.
        name->SetRichText(false);
        name->SetText(data.Name);
        name->SetColor(data.IsPlayer ? _playerNameColor : _normalNameColor);
    }
    if (platform::Text* description = _description.Get()) {
        description->SetText(data.Description);
        description->SetColor(data.IsPlayer ? _playerDescriptionTextColor : _normalDescriptionTextColor);
    }
    if (platform::Text* fans = _fans.Get()) fans->SetText(StreamingTextFormat::FormatNumber(data.FanCount));
    if (platform::Image* background = _descriptionBackground.Get())
        background->SetColor(data.IsPlayer ? _playerBackgroundColor : _normalBackgroundColor);
    // An empty key leaves the image as it was. A key that resolves to an empty address disables
    // the image instead.
    if (platform::Image* thumbnail = _thumbnail.Get(); thumbnail && !data.ThumbnailKey.empty()) {
        const std::string address(AddressableAssetAddressUtility::FindValueByName(data.ThumbnailKey));
        thumbnail->SetSprite(address);
        thumbnail->SetEnabled(!address.empty());
    }
}

}  // namespace game
