#pragma once

#include <memory>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Observable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class GameObject;
class Text;
}

namespace game {

class CustomButtonView;

// The play/pause control: the icon of the clock's state lit over its highlight. It reports its
// clicks and the StopTime input as one stream and pauses nothing itself; a switch of state fades
// the icons in, and clicks during that fade are ignored.
class TimeStatusRadioButtonView : public platform::Component {
public:
    static constexpr platform::Color ActiveColor{1.0f, 0.851f, 0.353f, 1.0f};
    static constexpr platform::Color InactiveColor{1.0f, 1.0f, 1.0f, 0.35f};

    // Template set-up: the button that takes the clicks, the two icons and their highlights.
    void SetParts(CustomButtonView* button, platform::Text* playIcon, platform::GameObject* playBackground,
                  platform::Text* pauseIcon, platform::GameObject* pauseBackground);

    platform::Observable<platform::Unit> OnClickAsObservable() const;
    void SetPaused(bool isPaused);
    void SetPausedImmediate(bool isPaused);

    bool IsPaused() const { return _isPaused; }
    bool IsAnimating() const { return _isAnimating; }
    float IconAlpha() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void ApplyLook(bool isPaused);
    void SetIconAlpha(float alpha);
    platform::Task<> FadeToStateAsync(bool isPaused, platform::CancellationToken ct);

    // An icon's picture in one state: the HUD draws its icons as glyphs in a tint.
    struct IconSprite {
        std::string glyph;
        platform::Color color;
    };
    void ShowSprite(platform::Text* icon, const IconSprite& sprite);

    platform::WeakRef<platform::Text> _playIconImage;
    IconSprite _playActiveSprite{"\u25B6", ActiveColor};
    IconSprite _playInactiveSprite{"\u25B6", InactiveColor};
    platform::WeakRef<platform::GameObject> _playBackground;
    platform::WeakRef<platform::Text> _pauseIconImage;
    IconSprite _pauseActiveSprite{"\u275A\u275A", ActiveColor};
    IconSprite _pauseInactiveSprite{"\u275A\u275A", InactiveColor};
    platform::WeakRef<platform::GameObject> _pauseBackground;
    float _fadeDuration = 0.2f;
    platform::Subject<platform::Unit> _onClickSubject;
    bool _isPaused = false;
    bool _isAnimating = false;
    platform::CancellationToken _destroyCancellationToken;
    // One fade at a time: a new switch cancels the running one.
    std::unique_ptr<platform::CancellationTokenSource> _fadeCts;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
