/*
 * Pushes values from the presenter into the camera window's widgets and reads them back. The
 * widgets are held by weak references, so a setter does nothing once its target is gone and a
 * getter falls back to an empty string, zero or false. The picture works the other way round:
 * RefreshPicture pulls from a render camera, and LateUpdate runs it, so the image follows the
 * camera without the presenter's help.
 */
#include "UIParts/MainMenuPanel/RuviCameraView.h"

#include <algorithm>
#include <cmath>

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Ruvi/RuviRenderCamera.h"
#include "UIParts/Common/GaugeView.h"

namespace game {

void RuviCameraView::SetBubble(platform::GameObject* bubble, platform::Text* text) {
    _fukidashiObject = platform::RefOf(bubble);
    _serifText = platform::RefOf(text);
}

void RuviCameraView::SetGauges(GaugeView* mental, GaugeView* progress, platform::GameObject* progressGroup) {
    _mentalGaugeView = platform::RefOf(mental);
    _progressGaugeView = platform::RefOf(progress);
    _progressObject = platform::RefOf(progressGroup);
}

// Takes the picture's present colour as the backdrop, so it should be called before RefreshPicture
// has painted the picture white. A null picture keeps the earlier backdrop and makes the next
// Picture call look the child up by name.
void RuviCameraView::SetPicture(platform::Image* picture) {
    _ruviRawImage = platform::RefOf(picture);
    _pictureFound = picture != nullptr;
    if (picture) _backdrop = picture->GetColor();
}

platform::Image* RuviCameraView::Picture() {
    if (!_pictureFound) {
        // Set before the search, so a window without such a child is searched once and not again
        // on later frames.
        _pictureFound = true;
        if (platform::GameObject* child = GetGameObject().FindChild(PictureName))
            SetPicture(child->GetComponent<platform::Image>());
    }
    return _ruviRawImage.Get();
}

void RuviCameraView::SetRenderCamera(RuviRenderCamera* camera) { _renderCamera = platform::RefOf(camera); }

void RuviCameraView::RefreshPicture() {
    platform::Image* picture = Picture();
    if (!picture) return;
    // A camera given through SetRenderCamera wins; without one, the current camera is asked for
    // anew on each refresh.
    const RuviRenderCamera* camera = _renderCamera ? _renderCamera.Get() : RuviRenderCamera::Current();
    if (camera && camera->HasRendered()) {
        picture->SetSprite(camera->RenderTexture());
        picture->SetColor(platform::Color::White());
    } else {
        // Sprite and colour change together: leaving the old texture or the white in place would
        // show a stale or blank frame instead of the backdrop.
        picture->SetSprite({});
        picture->SetColor(_backdrop);
    }
}

void RuviCameraView::SetFukidashiText(const std::string& text) {
    if (platform::Text* label = _serifText.Get()) label->SetText(text);
}
void RuviCameraView::SetFukidashiVisible(bool visible) {
    if (platform::GameObject* bubble = _fukidashiObject.Get()) bubble->SetActive(visible);
}

void RuviCameraView::SetMentalGaugeImmediate(int current, int max) {
    if (GaugeView* gauge = _mentalGaugeView.Get()) gauge->SetGaugeImmediate(current, max);
}
void RuviCameraView::UpdateMentalGauge(int current, int max) {
    if (GaugeView* gauge = _mentalGaugeView.Get()) gauge->UpdateGauge(current, max);
}
void RuviCameraView::UpdateMentalGaugeColor(int mentalValue, bool animate) {
    if (GaugeView* gauge = _mentalGaugeView.Get()) gauge->UpdateMentalColor(mentalValue, animate);
}

// With 10 days in total and 3 remaining, 7 / 10 gives 70 percent. A total below 1 gives 0, which
// also avoids dividing by zero. The result is not clamped here, so remainingDays should lie
// between 0 and totalDays.
void RuviCameraView::SetProgressGaugeImmediate(int remainingDays, int totalDays) {
    const int percent =
        totalDays < 1 ? 0
                      : static_cast<int>(std::nearbyint(static_cast<double>(totalDays - remainingDays) / totalDays * 100.0));
    if (GaugeView* gauge = _progressGaugeView.Get()) gauge->SetGaugeImmediate(percent, 100);
}

// Fill and text are set apart, so the bar can glide between whole percentages: 0.374 fills the bar
// to 0.374 while the text stays at 37. Just the fill is clamped; displayPercent goes to the gauge
// as given.
void RuviCameraView::SetProgressSmooth(float normalizedProgress, int displayPercent) {
    GaugeView* gauge = _progressGaugeView.Get();
    if (!gauge) return;
    gauge->SetSliderValueDirect(std::clamp(normalizedProgress, 0.0f, 1.0f));
    gauge->SetValues(displayPercent, 100);
    gauge->UpdateValueText(displayPercent, 100);
}

void RuviCameraView::SetProgressVisible(bool visible) {
    if (platform::GameObject* group = _progressObject.Get()) group->SetActive(visible);
}

void RuviCameraView::ResetProgressGauge() {
    if (GaugeView* gauge = _progressGaugeView.Get()) gauge->SetGaugeImmediate(0, 100);
}

std::string RuviCameraView::FukidashiText() const { return _serifText ? _serifText->GetText() : std::string(); }
bool RuviCameraView::IsFukidashiVisible() const { return _fukidashiObject && _fukidashiObject->ActiveSelf(); }
std::string RuviCameraView::ProgressText() const {
    GaugeView* gauge = _progressGaugeView.Get();
    return gauge && gauge->ValueText() ? gauge->ValueText()->GetText() : std::string();
}
float RuviCameraView::ProgressFill() const {
    GaugeView* gauge = _progressGaugeView.Get();
    return gauge ? gauge->DisplayValue() : 0.0f;
}
bool RuviCameraView::IsProgressVisible() const { return _progressObject && _progressObject->ActiveSelf(); }

}  // namespace game
