#pragma once

#include <string>

#include "Platform/Render/IRenderer.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class GameObject;
class Image;
class Text;
}

namespace game {

class GaugeView;
class RuviRenderCamera;

// The protagonist's camera window: her picture, a speech bubble, her mental gauge and the
// progress of the commission she is on.
class RuviCameraView : public platform::Component {
public:
    // Template set-up.
    void SetBubble(platform::GameObject* bubble, platform::Text* text);
    void SetGauges(GaugeView* mental, GaugeView* progress, platform::GameObject* progressGroup);
    // Her picture; without one set, the child named PictureName is used.
    void SetPicture(platform::Image* picture);
    static constexpr const char* PictureName = "RuviRawImage";

    void SetRenderCamera(RuviRenderCamera* camera);
    void SetMentalGaugeImmediate(int current, int max);
    void UpdateMentalGauge(int current, int max);
    void UpdateMentalGaugeColor(int mentalValue, bool animate);
    void SetFukidashiText(const std::string& text);
    void SetFukidashiVisible(bool visible);
    // Percent done of the commission in hand, at once.
    void SetProgressGaugeImmediate(int remainingDays, int totalDays);
    // The fill straight at the progress, the percentage as the gauge's text, without effects.
    void SetProgressSmooth(float normalizedProgress, int displayPercent);
    void SetProgressVisible(bool visible);
    void ResetProgressGauge();

    std::string FukidashiText() const;
    bool IsFukidashiVisible() const;
    std::string ProgressText() const;
    float ProgressFill() const;
    bool IsProgressVisible() const;
    GaugeView* MentalGauge() const { return _mentalGaugeView.Get(); }
    GaugeView* ProgressGauge() const { return _progressGaugeView.Get(); }
    platform::Image* Picture();
    // Shows what her render camera draws once it has drawn a frame; until then a plain backdrop.
    void RefreshPicture();

protected:
    void LateUpdate() override { RefreshPicture(); }

private:
    platform::WeakRef<platform::Image> _ruviRawImage;
    platform::WeakRef<platform::GameObject> _fukidashiObject;
    platform::WeakRef<platform::Text> _serifText;
    platform::WeakRef<GaugeView> _mentalGaugeView;
    platform::WeakRef<GaugeView> _progressGaugeView;
    platform::WeakRef<platform::GameObject> _progressObject;
    platform::WeakRef<RuviRenderCamera> _renderCamera;
    bool _pictureFound = false;
    platform::Color _backdrop{};
};

}  // namespace game
