#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "GameFlow/ISubPanelHandler.h"
#include "Platform/Async/CompletionSource.h"
#include "Platform/Async/Liveness.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/ObjectRef.h"
#include "Constants/CommonSounds.h"

namespace game {

class StaffPanelModel;
class StaffPanelView;

// The staff roll. From the title it stops the title music, plays the credits and brings the
// title music back. After the story it first darkens the screen, lets the caller clear its own
// panel under the dark (`onFadedOut`), plays the credits and ends with the screen dark again for
// the caller's next step. Cancel, the close button or a click end it early, Convenience too.
class StaffPanelHandler : public ISubPanelHandler {
public:
    using FadedOutCallback = std::function<platform::Task<>(platform::CancellationToken)>;

    static constexpr const char* CancelSound = CommonSounds::Cancel;
    static constexpr const char* TitleIntroBgm = "Audio/BGM/BGM_OP_InstLoop_A_Master";
    static constexpr const char* TitleLoopBgm = "Audio/BGM/BGM_OP_InstLoop_B_Master";
    static constexpr float BgmFadeOutSeconds = 0.5f;

    StaffPanelHandler();
    StaffPanelHandler(bool isStoryClear, FadedOutCallback onFadedOut);
    ~StaffPanelHandler() override;

    // Always false; ends when the roll is over and its panel gone.
    platform::Task<bool> ShowAsync(platform::CancellationToken ct) override;
    void Dispose() override;

    StaffPanelView* View() const { return _view.Get(); }
    bool IsActive() const { return _isActive; }

private:
    platform::Task<> FadeOutBGMAsync();
    void BindCloseEvents();
    platform::Task<> CloseAsync();
    platform::Task<> RestoreBGMAsync();
    static void PlayTitleBGM();

    platform::WeakRef<StaffPanelView> _view;
    std::unique_ptr<StaffPanelModel> _model;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    platform::CompletionSource<> _closeTcs;
    std::string _previousBGMPath;
    bool _isActive = false;
    bool _isStoryClear = false;
    FadedOutCallback _onFadedOut;
    platform::Liveness _liveness;
};

}  // namespace game
