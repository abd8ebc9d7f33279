#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Manager/NoticeType.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Render/IRenderer.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class Image;
class RectTransform;
class Text;
}

namespace game {

// The toast box: one message with a colour scheme and an icon per notice type. It slides down
// into view and back up out of it; it never takes the focus.
class NoticeBoxView : public BasePanelView {
public:
    static constexpr float DefaultDisplayDuration = 3.0f;
    // The game's own tones for the three kinds: gold for a new episode, indigo for an achievement,
    // the alert's crimson for a breakage.
    static constexpr platform::Color StoryUnlockBackground{1.0f, 0.80f, 0.30f, 1};
    static constexpr platform::Color StoryUnlockText{0.118f, 0.133f, 0.251f, 1};
    static constexpr platform::Color AchievementBackground{0.27f, 0.31f, 0.66f, 1};
    static constexpr platform::Color EquipmentBreakBackground{0.62f, 0.13f, 0.22f, 1};
    static constexpr platform::Color LightText{1, 1, 1, 1};

    // Template set-up.
    void SetMessageText(platform::Text* text);
    void SetBackgroundImage(platform::Image* image);
    void SetIconImage(platform::Image* image);
    void SetIcons(std::string info, std::string storyUnlock, std::string achievement, std::string equipmentBreak);
    void SetSlidePositions(float hiddenPosY, float visiblePosY);
    // Further places the box may rest at, tried in turn when the one before would cover a control
    // the player can use (the field switch, a panel's buttons).
    void SetOtherRestingPositions(std::vector<float> posY) { _otherRestingPosY = std::move(posY); }
    // Where the box rests for the notice now on screen.
    float RestingPosY() const { return _restingPosY; }

    bool AffectsFocus() const override { return false; }
    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    platform::Task<> ShowAsync(platform::CancellationToken ct) override;
    platform::Task<> HideAsync(platform::CancellationToken ct) override;

    void SetNotice(const std::string& message, NoticeType type);
    void SetMessage(const std::string& message);
    void ApplyStyle(NoticeType type);
    void SetColors(platform::Color background, platform::Color text);
    // An empty address hides the icon.
    void SetIcon(const std::string& sprite);
    float GetDisplayDuration() const { return _displayDuration; }

    bool IsVisible() const { return _isVisible; }
    float HiddenPosY() const { return _hiddenPosY; }
    float VisiblePosY() const { return _visiblePosY; }
    platform::Text* MessageText() const { return _messageText.Get(); }
    platform::Image* BackgroundImage() const { return _backgroundImage.Get(); }
    platform::Image* IconImage() const { return _iconImage.Get(); }
    platform::RectTransform* BoxRect() const { return _boxRect.Get(); }

protected:
    void Awake() override;
    void LateUpdate() override;
    bool CloseOnCancel() const override { return false; }

private:
    float ChooseRestingPosY() const;
    platform::Task<> SlideAsync(float to, float duration, bool easeOut, platform::CancellationToken ct);

    platform::WeakRef<platform::Text> _messageText;
    platform::WeakRef<platform::Image> _backgroundImage;
    platform::WeakRef<platform::Image> _iconImage;
    platform::WeakRef<platform::RectTransform> _boxRect;
    std::string _infoIcon, _storyUnlockIcon, _achievementIcon, _equipmentBreakIcon;
    float _slideInDuration = 0.3f;
    float _slideOutDuration = 0.3f;
    float _displayDuration = DefaultDisplayDuration;
    float _hiddenPosY = 650.0f;
    float _visiblePosY = 460.0f;
    std::vector<float> _otherRestingPosY;
    float _restingPosY = 460.0f;
    platform::Color _defaultBackgroundColor{1, 1, 1, 1};
    platform::Color _defaultTextColor{0, 0, 0, 1};
    bool _isVisible = false;
    // Bumped by every slide: a superseded slide stops where it is.
    int _slideVersion = 0;
    bool _isSliding = false;
    // Screens change over a few frames (fades, slides): a look every few frames is enough.
    static constexpr int KeepClearEveryFrames = 4;
    int _framesUntilKeepClear = 0;
};

}  // namespace game
