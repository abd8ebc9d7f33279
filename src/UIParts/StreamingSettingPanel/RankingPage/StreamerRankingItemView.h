#pragma once

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One row of the streamer ranking: rank, thumbnail, name, description and fans; the player's own
// row stands out.
class StreamerRankingItemView : public platform::Component {
public:
    static constexpr platform::Color Top3RankColor{1.0f, 0.80f, 0.25f, 1.0f};
    static constexpr platform::Color NormalRankColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color PlayerNameColor{1.0f, 0.55f, 0.75f, 1.0f};
    static constexpr platform::Color NormalNameColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color PlayerBackgroundColor{0.45f, 0.18f, 0.36f, 0.95f};
    static constexpr platform::Color NormalBackgroundColor{0.16f, 0.17f, 0.28f, 0.95f};

    void SetParts(platform::Text* rank, platform::Text* name, platform::Text* description, platform::Text* fans,
                  platform::Image* thumbnail, platform::Image* background);
    void Setup(const StreamerRankingData& data);
    const StreamerRankingData& Data() const { return _data; }
    platform::Text* NameText() const { return _name.Get(); }
    platform::Text* FanText() const { return _fans.Get(); }

private:
    StreamerRankingData _data;
    platform::WeakRef<platform::Text> _rank, _name, _description, _fans;
    platform::WeakRef<platform::Image> _thumbnail, _background;
};

}  // namespace game
