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

// The protagonist's camera window: her picture, a speech bubble, her mental gauge and the
// progress of the commission she is on.
class RuviCameraView : public platform::Component {
public:
    void SetBubble(platform::GameObject* bubble, platform::Text* text);
    void SetMentalGauge(platform::Image* fill, platform::Text* value);
    void SetProgress(platform::GameObject* group, platform::Image* fill, platform::Text* value);
    // Her picture; without one set, the child named PictureName is used.
    void SetPicture(platform::Image* picture);
    static constexpr const char* PictureName = "RuviRawImage";

    void SetFukidashiText(const std::string& text);
    void SetFukidashiVisible(bool visible);
    // Current over maximum; the fill takes the mental colour of its band.
    void SetMentalGaugeImmediate(int current, int max);
    // Percent done of the commission in hand.
    void SetProgressGaugeImmediate(int remainingDays, int totalDays);
    void SetProgressVisible(bool visible);

    std::string FukidashiText() const;
    std::string MentalText() const;
    float MentalFill() const;
    platform::Image* MentalFillImage() const { return _mentalFill.Get(); }
    platform::Image* Picture();
    // Shows what her render camera draws once it has drawn a frame; until then a plain backdrop.
    void RefreshPicture();

protected:
    void LateUpdate() override { RefreshPicture(); }

private:
    platform::WeakRef<platform::GameObject> _bubble;
    platform::WeakRef<platform::Text> _bubbleText;
    platform::WeakRef<platform::Image> _mentalFill;
    platform::WeakRef<platform::Text> _mentalValue;
    platform::WeakRef<platform::GameObject> _progressGroup;
    platform::WeakRef<platform::Image> _progressFill;
    platform::WeakRef<platform::Text> _progressValue;
    platform::WeakRef<platform::Image> _picture;
    bool _pictureFound = false;
    platform::Color _backdrop{};
};

}  // namespace game
