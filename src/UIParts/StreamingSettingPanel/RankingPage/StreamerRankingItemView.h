/*
 * Declares a row component that keeps a copy of its entry and weak references to the widgets
 * showing it. The public colour constants are defaults that each instance copies into its own
 * fields, and filling the row reads those fields. Both part setters should run before Setup,
 * because a part attached later stays unfilled until the next Setup.
 */
#pragma once

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}  // namespace game::platform

namespace game {

// One row of the streamer ranking: rank, thumbnail, name, description and fans; the player's own
// row stands out.
class StreamerRankingItemView : public platform::Component {
public:
    // Colours come in pairs, a highlighted one and a normal one. The rank colour depends on the
    // rank and the others on whether the row is the player's, so a player in second place gets
    // both highlights.
    static constexpr platform::Color Top3RankColor{1.0f, 0.80f, 0.25f, 1.0f};
    static constexpr platform::Color NormalRankColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color PlayerNameColor{1.0f, 0.55f, 0.75f, 1.0f};
    static constexpr platform::Color NormalNameColor{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr platform::Color PlayerBackgroundColor{0.45f, 0.18f, 0.36f, 0.95f};
    static constexpr platform::Color NormalBackgroundColor{0.16f, 0.17f, 0.28f, 0.95f};
    static constexpr platform::Color NormalDescriptionTextColor{0.86f, 0.88f, 0.95f, 1.0f};
    static constexpr platform::Color PlayerDescriptionTextColor{1.0f, 0.86f, 0.93f, 1.0f};
    // The markers behind the rank: a crown for the top three, a star below them.
    static constexpr const char* Top3IconAddress = "Assets/Project/UIParts/Common/Image/RankingIcon/ranking_top3.png";
    static constexpr const char* Under4IconAddress = "Assets/Project/UIParts/Common/Image/RankingIcon/ranking_under4.png";

    void SetParts(platform::Text* rank, platform::Text* name, platform::Text* description, platform::Text* fans,
                  platform::Image* thumbnail, platform::Image* background);
    // Takes the two marks that Setup switches between; either may be null, and that mark is then
    // skipped.
    void SetRankMarks(platform::GameObject* top3Icon, platform::GameObject* under4Icon);
    // Can be called again on the same row: texts, colours and marks are all set afresh from the
    // new entry.
    void Setup(const StreamerRankingData& data);
    // This and the other widget getters return null when the part was not set or has since been
    // destroyed.
    platform::GameObject* Top3Icon() const { return _top3Icon.Get(); }
    platform::GameObject* Under4Icon() const { return _under4Icon.Get(); }
    platform::Text* DescriptionText() const { return _description.Get(); }
    // The entry from the last Setup, or a default one before the first call. The reference is into
    // the row, so it must not outlive it.
    const StreamerRankingData& Data() const { return _data; }
    platform::Text* NameText() const { return _name.Get(); }
    platform::Text* FanText() const { return _fans.Get(); }

private:
    StreamerRankingData _data;
    platform::WeakRef<platform::Text> _rank, _name, _description, _fans;
    platform::WeakRef<platform::Image> _thumbnail, _descriptionBackground;
    platform::WeakRef<platform::GameObject> _top3Icon, _under4Icon;
    platform::Color _top3RankColor = Top3RankColor, _normalRankColor = NormalRankColor;
    platform::Color _playerNameColor = PlayerNameColor, _normalNameColor = NormalNameColor;
    platform::Color _playerDescriptionTextColor = PlayerDescriptionTextColor,
                    _normalDescriptionTextColor = NormalDescriptionTextColor;
    platform::Color _playerBackgroundColor = PlayerBackgroundColor, _normalBackgroundColor = NormalBackgroundColor;
};

}  // namespace game
