#pragma once

#include <string>
#include <vector>

#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Tween.h"
#include "Repository/Enums/GameEnums.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class Image;
class RectTransform;
}  // namespace game::platform

namespace game {

// The staff roll's panel: builds the credits, the logos and the thank-you text at run time,
// then plays one timeline: the background turns to the mode's colour, the content scrolls up
// across the screen, the closing content and the thank-you fade in, a hold, and the end event.
class StaffPanelView : public BasePanelView {
public:
    static constexpr float TopMargin = 100.0f;
    static constexpr float BottomMargin = 100.0f;
    static constexpr float LogoSpacing = 50.0f;
    static constexpr float LogoTopMargin = 100.0f;
    static constexpr float FadeDuration = 0.5f;
    static constexpr float AutoCloseDuration = 6.0f;
    static constexpr float MinScrollDuration = 10.0f;
    static constexpr const char* ThankYouMessage = "Thank you for playing!!";
    // The credits table's entry of the thank-you text; without it the English text shows.
    static constexpr const char* ThankYouKey = "ThankYou";
    static std::string ThankYouText();
    static constexpr float ThankYouFontSize = 60.0f;

    // Template set-up.
    void SetBackgroundImage(platform::Image* image) { _backgroundImage = platform::RefOf(image); }
    void SetBackgroundColors(platform::Color title, platform::Color story);
    void SetStartDelayDuration(float seconds) { _startDelayDuration = seconds; }
    void SetBrandLogos(std::vector<std::string> sprites) { _brandLogos = std::move(sprites); }
    void SetTotalDurations(float title, float story);

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void SetBackground(bool isStoryClear);
    platform::Task<> SetCreditsContentAsync(std::string creditsText, platform::CancellationToken ct);
    void StartScroll(bool canCancel);
    void KillScrollIfNeeded();
    void StopBGM();
    platform::Observable<platform::Unit> OnScrollCompleted() const { return _onScrollCompleted.AsObservable(); }

    bool IsReady() const { return _isReady; }
    float TotalTargetDuration() const { return _isStoryClear ? _storyTotalDuration : _titleTotalDuration; }
    // Length of the running timeline and of its scroll; 0 before it starts.
    float SequenceDuration() const { return _sequenceDuration; }
    float ScrollDuration() const { return _scrollDuration; }
    float ContentHeight() const { return _contentHeight; }
    platform::RectTransform* ScrollTarget() const;
    const std::string& PlayedBgmPath() const { return _playedBgmPath; }

protected:
    bool UseFadeAnimation() const override { return true; }
    void OnDestroy() override;

private:
    float CanvasHeight() const;
    void ClearGeneratedObjects();
    void EnsureScrollTarget();
    void EnsureScrollTargetCanvasGroup();
    void CreateCreditsText(platform::GameObject& target, const std::string& creditsText);
    void CreateBrandLogos(platform::GameObject& target);
    void CreateThankYouText();
    // A credit item's height follows its text; every item hangs from the top centre.
    static void InitSize(platform::GameObject& child);
    static void InitAnchorAndPivot(platform::GameObject& child);
    float SetChildrenPositions();
    void PlayBGM();

    // The panel's own rectangle, taken when it is initialised: the screen the roll crosses.
    platform::WeakRef<platform::RectTransform> _rectTransform;
    platform::WeakRef<platform::Image> _backgroundImage;
    std::string _titleBackgroundSprite, _storyBackgroundSprite;
    platform::Color _titleBackgroundColor{0, 0, 0, 1};
    platform::Color _storyBackgroundColor{0, 0, 0, 1};
    float _startDelayDuration = 2.0f;
    platform::WeakRef<platform::GameObject> _scrollTarget;
    bool _scrollTargetGenerated = false;
    platform::WeakRef<platform::CanvasGroup> _displayAfterScrollCanvasGroup;
    float _creditFontSize = 36.0f;
    platform::Color _creditTextColor{1, 1, 1, 1};
    float _creditTextWidth = 800.0f;
    std::vector<std::string> _brandLogos;
    platform::Vector2 _logoSize{300, 100};
    BGMName _titleBgmName = BGMName::BGM_OP_Duo;
    BGMName _storyBgmName = BGMName::BGM_OP_Duo;
    float _titleTotalDuration = 95.0f;
    float _storyTotalDuration = 95.0f;

    platform::Tween _scrollSequence;
    bool _isReady = false;
    bool _isStoryClear = false;
    platform::Color _targetBackgroundColor{1, 1, 1, 1};
    platform::Subject<platform::Unit> _onScrollCompleted;
    std::vector<platform::WeakRef<platform::GameObject>> _generatedObjects;
    platform::WeakRef<platform::CanvasGroup> _thankYouCanvasGroup;
    platform::WeakRef<platform::CanvasGroup> _scrollTargetCanvasGroup;
    float _sequenceDuration = 0;
    float _scrollDuration = 0;
    float _contentHeight = 0;
    std::string _playedBgmPath;
};

}  // namespace game
