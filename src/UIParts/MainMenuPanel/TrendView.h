#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Constants/CommonSounds.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}

namespace game {

// The HUD's trend: the category of the week with its style as a name and an icon. A newly drawn
// trend plays a sound and lights a highlight for a few seconds; the one found at binding does not.
class TrendView : public platform::Component {
public:
    static constexpr double ChangeEffectSeconds = 3.0;

    struct StyleSprites {
        std::string planning, game, talk, voice;
    };

    // Template set-up.
    void SetParts(platform::Text* categoryText, platform::Text* genreText, platform::Image* genreIcon,
                  platform::GameObject* changeEffect);
    void SetStyleSprites(const StyleSprites& sprites);

    void Bind(std::optional<platform::Observable<StreamingCategory>> trend);
    void Unbind();

    static std::string CategoryDisplayName(StreamingCategory category);
    static std::string StyleDisplayName(StreamingStyle style);
    bool IsChangeEffectShown() const;
    platform::Text* CategoryText() const { return _categoryText.Get(); }
    platform::Text* GenreText() const { return _genreText.Get(); }
    platform::Image* GenreIcon() const { return _genreIcon.Get(); }

protected:
    void OnDestroy() override;

private:
    void ShowCategory(StreamingCategory category);
    void PlayChangeEffect();
    static platform::Task<> ChangeEffectAsync(platform::WeakRef<platform::GameObject> effect, platform::CancellationToken ct);

    platform::WeakRef<platform::Text> _categoryText;
    platform::WeakRef<platform::Text> _genreText;
    platform::WeakRef<platform::Image> _genreIcon;
    std::string _planningSprite, _gameSprite, _talkSprite, _voiceSprite;
    platform::WeakRef<platform::GameObject> _changeEffect;
    std::string _changeSEPath = CommonSounds::Load;
    platform::CompositeDisposable _disposables;
    std::unique_ptr<platform::CancellationTokenSource> _effectCts;
    bool _isFirstValue = true;
};

}  // namespace game
