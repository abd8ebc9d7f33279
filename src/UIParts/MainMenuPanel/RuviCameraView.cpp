#include "UIParts/MainMenuPanel/RuviCameraView.h"

#include <cmath>

#include "Platform/Scene/GameObject.h"
#include "Ruvi/RuviRenderCamera.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"

namespace game {

namespace {
}  // namespace

void RuviCameraView::SetBubble(platform::GameObject* bubble, platform::Text* text) {
    _bubble = bubble ? bubble->Ref() : platform::WeakRef<platform::GameObject>();
    _bubbleText = platform::RefOf(text);
}
void RuviCameraView::SetMentalGauge(platform::Image* fill, platform::Text* value) {
    _mentalFill = platform::RefOf(fill);
    _mentalValue = platform::RefOf(value);
}
void RuviCameraView::SetProgress(platform::GameObject* group, platform::Image* fill, platform::Text* value) {
    _progressGroup = group ? group->Ref() : platform::WeakRef<platform::GameObject>();
    _progressFill = platform::RefOf(fill);
    _progressValue = platform::RefOf(value);
}

void RuviCameraView::SetPicture(platform::Image* picture) {
    _picture = platform::RefOf(picture);
    _pictureFound = picture != nullptr;
    if (picture) _backdrop = picture->GetColor();
}

platform::Image* RuviCameraView::Picture() {
    if (!_pictureFound) {
        _pictureFound = true;
        if (platform::GameObject* child = GetGameObject().FindChild(PictureName))
            SetPicture(child->GetComponent<platform::Image>());
    }
    return _picture.Get();
}

void RuviCameraView::RefreshPicture() {
    platform::Image* picture = Picture();
    if (!picture) return;
    const RuviRenderCamera* camera = RuviRenderCamera::Current();
    if (camera && camera->HasRendered()) {
        picture->SetSprite(camera->RenderTexture());
        picture->SetColor(platform::Color::White());
    } else {
        picture->SetSprite({});
        picture->SetColor(_backdrop);
    }
}

void RuviCameraView::SetFukidashiText(const std::string& text) {
    if (platform::Text* label = _bubbleText.Get()) label->SetText(text);
}
void RuviCameraView::SetFukidashiVisible(bool visible) {
    if (platform::GameObject* bubble = _bubble.Get()) bubble->SetActive(visible);
}

void RuviCameraView::SetMentalGaugeImmediate(int current, int max) {
    const float fraction = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    if (platform::Image* fill = _mentalFill.Get()) {
        fill->SetFillAmount(fraction);
        // Bands of the mental value itself: 70 and above, 30 to 69, below 30.
        fill->SetColor(current >= 70   ? platform::Color{0.3f, 0.8f, 0.3f, 1}
                       : current >= 30 ? platform::Color{1.0f, 0.7f, 0.2f, 1}
                                       : platform::Color{0.9f, 0.2f, 0.2f, 1});
    }
    if (platform::Text* value = _mentalValue.Get())
        value->SetText(MainMenuPanelView::FormatNumber(current) + "/" + MainMenuPanelView::FormatNumber(max));
}

void RuviCameraView::SetProgressGaugeImmediate(int remainingDays, int totalDays) {
    const int percent =
        totalDays < 1 ? 0
                      : static_cast<int>(std::nearbyint(static_cast<double>(totalDays - remainingDays) / totalDays * 100.0));
    if (platform::Image* fill = _progressFill.Get()) fill->SetFillAmount(static_cast<float>(percent) / 100.0f);
    if (platform::Text* value = _progressValue.Get()) value->SetText(std::to_string(percent) + "/100");
}

void RuviCameraView::SetProgressVisible(bool visible) {
    if (platform::GameObject* group = _progressGroup.Get()) group->SetActive(visible);
}

std::string RuviCameraView::FukidashiText() const { return _bubbleText ? _bubbleText->GetText() : std::string(); }
std::string RuviCameraView::MentalText() const { return _mentalValue ? _mentalValue->GetText() : std::string(); }
float RuviCameraView::MentalFill() const { return _mentalFill ? _mentalFill->FillAmount() : 0.0f; }

}  // namespace game
