#pragma once

#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Tween.h"
#include "Repository/Enums/GameEnums.h"

namespace game::platform {
class Image;
class RectTransform;
class Text;
}  // namespace game::platform

namespace game {

// The advice's outcome: a whirling circle that speeds up, the headline popping in (rainbow on a
// success, grey-blue on a failure over a darkening page), the icon of what it touched with the
// value, then the manager's message sliding up.
class AdviceResultPageView : public platform::Component {
public:
    struct Parts {
        platform::Text* resultText = nullptr;
        platform::Image* effectIcon = nullptr;
        platform::Text* valueText = nullptr;
        platform::Text* messageText = nullptr;
        platform::RectTransform* backgroundCircle = nullptr;
        platform::Image* backgroundImage = nullptr;
        // Her figure on the page, reacting to the outcome.
        platform::Image* ruviAnimator = nullptr;
    };
    void SetParts(Parts parts);

    platform::Task<> ShowAsync(bool isSuccess, std::string displayValue, bool isFanEvent, StreamingStyle targetStyle,
                               std::string message, platform::CancellationToken ct);
    void Hide();
    // The icon of what an advice touched: the fans for a fan event, else the style's status.
    std::string IconFor(bool isFanEvent, StreamingStyle targetStyle) const;

    platform::Text* ValueText() const { return _valueText.Get(); }
    platform::Text* MessageText() const { return _messageText.Get(); }
    platform::Image* EffectIcon() const { return _effectIcon.Get(); }
    platform::Image* BackgroundImage() const { return _backgroundImage.Get(); }
    bool IsRainbow() const { return _rainbowTween.IsActive(); }
    platform::Image* RuviFigure() const { return _ruviAnimator.Get(); }
    const std::string& RuviTrigger() const { return _ruviTrigger; }
    // "Happy", "Sadness" or "Idle": her pose on the page.
    void SetRuviTrigger(const std::string& trigger);

    std::string _planningSprite = "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Planning_icon.png";
    std::string _gameSprite = "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Gameplay_icon.png";
    std::string _talkSprite = "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Talk_icon.png";
    std::string _voiceSprite = "Assets/Project/UIParts/Common/Image/StatusIcon/Status_Voice_icon.png";
    std::string _fanSprite = "Assets/Project/UIParts/Common/Image/ItemIcon/Item_Fans_icon.png";
    float _rotationSpeed = 20.0f;
    float _slowRotationSpeed = 8.0f;
    platform::Color _failureBackgroundColor{0.5f, 0.5f, 0.55f, 1.0f};
    float _backgroundFadeDuration = 1.5f;
    platform::Color _failureColor{0.4f, 0.5f, 0.7f, 1.0f};
    float _rainbowDuration = 1.0f;
    float _charOffset = 0.08f;
    // Her pose for each trigger.
    std::string _ruviHappySprite = "Assets/Project/UIParts/StoryStagePanel/StoryScriptCharacter/Chara_Ruvi/Chara_Ruvi_Face_Smiling_image.png";
    std::string _ruviSadnessSprite = "Assets/Project/UIParts/StoryStagePanel/StoryScriptCharacter/Chara_Ruvi/Chara_Ruvi_Face_Sad_image.png";
    std::string _ruviIdleSprite = "Assets/Project/UIParts/StoryStagePanel/StoryScriptCharacter/Chara_Ruvi/Chara_Ruvi_Face_Normal_image.png";

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void PaintRainbow();
    void KillAll();

    platform::WeakRef<platform::Text> _resultText;
    platform::WeakRef<platform::Image> _effectIcon;
    platform::WeakRef<platform::Text> _valueText;
    platform::WeakRef<platform::Text> _messageText;
    platform::WeakRef<platform::RectTransform> _backgroundCircle;
    platform::WeakRef<platform::Image> _backgroundImage;
    platform::WeakRef<platform::Image> _ruviAnimator;
    std::string _ruviTrigger;
    platform::Tween _ruviTween;
    platform::Tween _rainbowTween, _backgroundTween, _speedTween;
    std::string _headline;
    float _hueValue = 0.0f;
    bool _isRotating = false;
    float _currentRotationSpeed = 0.0f;
    float _rotation = 0.0f;
};

}  // namespace game
