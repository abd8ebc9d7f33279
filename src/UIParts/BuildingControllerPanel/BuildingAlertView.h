#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class CanvasGroup;
class Text;
}  // namespace game::platform

namespace game {

// A banner over the office: a timed alert that fades in, holds and fades out, or a message that
// stays until hidden. Every new request replaces what the banner was doing.
class BuildingAlertView : public platform::Component {
public:
    void SetCanvasGroup(platform::CanvasGroup* group);
    void SetDescriptionText(platform::Text* text);

    float FadeInDuration = 0.3f;
    float FadeOutDuration = 0.3f;
    float DisplayDuration = 2.0f;

    void ShowAlert(const std::string& message);
    platform::Task<> ShowAlertAsync(std::string message, std::optional<float> customDuration);
    void ShowPersistent(const std::string& message);
    platform::Task<> ShowPersistentAsync(std::string message);
    void HideAlert();
    void HidePersistent() { HideAlert(); }
    void CancelCurrentAnimation();

    std::string Message() const;
    float Opacity() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Task<> FadeAsync(float from, float to, float duration, platform::CancellationToken ct);
    void SetOpacity(float alpha);
    platform::CancellationToken Restart(const std::string& message);

    platform::WeakRef<platform::CanvasGroup> _canvasGroup;
    platform::WeakRef<platform::Text> _descriptionText;
    std::unique_ptr<platform::CancellationTokenSource> _currentCts;
};

}  // namespace game
