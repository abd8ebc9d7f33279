/*
 * Stages an outcome as one coroutine: ShowAsync blanks the page, spins the circle up, then brings
 * in headline, icon, value and message in turn. Longer effects run beside it as stored tweens,
 * whose callbacks write the members that Update and PaintRainbow read. SetParts must come first;
 * the parts are held as weak references, and an absent one is skipped. Because the page can be
 * destroyed during a wait, the coroutine keeps a weak reference to it and checks that before
 * touching members again.
 */
#include "UIParts/AdviceChoicePanel/AdviceResultPageView.h"

#include <cmath>

#include <fmt/format.h>

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"

namespace game {

namespace {

// Splits the hue circle into six sectors and blends within one. For h = 0.25, f is 1.5, so the
// sector is 1 and r is 0.5; q becomes 0.6 and p 0.2, giving {0.6, 1, 0.2}. Expects h from 0 to 1,
// which PaintRainbow ensures.
platform::Color HueColor(float h) {
    // HSV with saturation 0.8 and value 1.
    const float s = 0.8f;
    const float f = h * 6.0f;
    // The modulo sends h = 1 (f = 6) back to sector 0, so both ends of the range give the same
    // colour and the looping rainbow has no seam.
    const int i = static_cast<int>(std::floor(f)) % 6;
    const float r = f - std::floor(f);
    const float p = 1.0f - s, q = 1.0f - s * r, t = 1.0f - s * (1.0f - r);
    switch (i) {
        case 0: return {1.0f, t, p, 1.0f};
        case 1: return {q, 1.0f, p, 1.0f};
        case 2: return {p, 1.0f, t, 1.0f};
        case 3: return {p, q, 1.0f, 1.0f};
        case 4: return {t, p, 1.0f, 1.0f};
        default: return {1.0f, p, q, 1.0f};
    }
}

// Clamping keeps each channel within two hex digits; alpha is dropped. {0.6, 1, 0.2} becomes
// #99FF33.
std::string HexOf(platform::Color c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

// The characters of a text one by one, a UTF-8 sequence at a time.
std::vector<std::string> Characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xC3 takes 2 bytes, 0xE3 takes 3. A sequence cut off at
        // the end of the text is shortened by substr, and i then passes size() and ends the loop.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

void SetAlphaOf(platform::Graphic* graphic, float alpha) {
    if (!graphic) return;
    platform::Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

void SetScaleOf(platform::GameObject& object, float scale) {
    object.GetTransform().localScale = {scale, scale, 1.0f};
}

}  // namespace

void AdviceResultPageView::SetParts(Parts parts) {
    _resultText = platform::RefOf(parts.resultText);
    _effectIcon = platform::RefOf(parts.effectIcon);
    _valueText = platform::RefOf(parts.valueText);
    _messageText = platform::RefOf(parts.messageText);
    _backgroundCircle = platform::RefOf(parts.backgroundCircle);
    _backgroundImage = platform::RefOf(parts.backgroundImage);
    _ruviAnimator = platform::RefOf(parts.ruviAnimator);
    SetRuviTrigger("Idle");
}

// Without a figure the trigger is not even recorded. Names are compared exactly: an unknown one
// gets the idle sprite but the same slump as "Sadness".
void AdviceResultPageView::SetRuviTrigger(const std::string& trigger) {
    platform::Image* figure = _ruviAnimator.Get();
    if (!figure) return;
    _ruviTrigger = trigger;
    figure->SetSprite(trigger == "Happy" ? _ruviHappySprite : trigger == "Sadness" ? _ruviSadnessSprite : _ruviIdleSprite);
    // The previous tween has to stop before the scale is reset, or it would go on writing its own
    // scale over the new pose.
    _ruviTween.Kill();
    platform::GameObject& object = figure->GetGameObject();
    SetScaleOf(object, 1.0f);
    if (trigger == "Idle") return;
    // A hop for joy, a slump for a failure.
    SetScaleOf(object, trigger == "Happy" ? 1.15f : 0.9f);
    _ruviTween = platform::Tween::Scale(object, {1, 1, 1}, 0.45f)
                     .SetEase(trigger == "Happy" ? platform::Ease::OutBack : platform::Ease::OutQuad)
                     .SetUnscaled()
                     .SetLink(object);
}

std::string AdviceResultPageView::IconFor(bool isFanEvent, StreamingStyle targetStyle) const {
    if (isFanEvent) return _fanSprite;
    switch (targetStyle) {
        case StreamingStyle::Game: return _gameSprite;
        case StreamingStyle::Talk: return _talkSprite;
        case StreamingStyle::Voice: return _voiceSprite;
        default: return _planningSprite;
    }
}

void AdviceResultPageView::KillAll() {
    _ruviTween.Kill();
    _rainbowTween.Kill();
    _backgroundTween.Kill();
    _speedTween.Kill();
}

// The strings are taken by value so they live in the coroutine frame across the waits. The delays
// receive ct, but the tween waits take no token, so cancellation is also checked by hand between
// steps.
platform::Task<> AdviceResultPageView::ShowAsync(bool isSuccess, std::string displayValue, bool isFanEvent,
                                                 StreamingStyle targetStyle, std::string message,
                                                 platform::CancellationToken ct) {
    const platform::WeakRef<AdviceResultPageView> self = Ref<AdviceResultPageView>();
    constexpr auto Real = platform::DelayType::UnscaledDeltaTime;
    GetGameObject().SetActive(true);
    _rainbowTween.Kill();
    _backgroundTween.Kill();
    // PaintRainbow returns at once while this is empty, so an old headline cannot be painted back.
    _headline.clear();
    SetAlphaOf(_resultText.Get(), 0.0f);
    SetAlphaOf(_valueText.Get(), 0.0f);
    if (platform::Image* icon = _effectIcon.Get()) {
        icon->GetGameObject().SetActive(true);
        icon->SetSprite(IconFor(isFanEvent, targetStyle));
        SetScaleOf(icon->GetGameObject(), 0.0f);
        SetAlphaOf(icon, 0.0f);
    }
    if (platform::Text* text = _messageText.Get()) {
        text->GetGameObject().SetActive(true);
        text->SetText({});
        SetAlphaOf(text, 0.0f);
    }
    // The circle whirls faster and faster while the outcome is drawn.
    if (_backgroundCircle.Get()) {
        _isRotating = true;
        _currentRotationSpeed = _rotationSpeed;
        _speedTween.Kill();
        // With the default _rotationSpeed of 20 this climbs to 120 in 0.6 s, as long as the wait
        // below. The next tween reaches 720 in 0.4 s, which leaves 0.2 s of its wait at full
        // speed.
        _speedTween = platform::Tween::To(_rotationSpeed, _rotationSpeed * 6.0f, 0.6f,
                                          [this](float v) { _currentRotationSpeed = v; })
                          .SetEase(platform::Ease::InQuad)
                          .SetUnscaled()
                          .SetLink(GetGameObject());
        co_await platform::Delay(0.6, ct, Real);
        if (!self.Get()) co_return;
        _speedTween.Kill();
        _speedTween = platform::Tween::To(_currentRotationSpeed, 720.0f, 0.4f, [this](float v) { _currentRotationSpeed = v; })
                          .SetEase(platform::Ease::InCubic)
                          .SetUnscaled()
                          .SetLink(GetGameObject());
        co_await platform::Delay(0.6, ct, Real);
    } else {
        co_await platform::Delay(1.5, ct, Real);
    }
    if (!self.Get()) co_return;

    platform::Text* headline = _resultText.Get();
    if (headline) {
        _headline = LocalizationHelper::GetString("StringAdviceEventTable",
                                                  isSuccess ? "advice_result_success" : "advice_result_failure");
        headline->SetText(_headline);
        headline->SetColor(isSuccess ? platform::Color::White() : _failureColor);
    }
    SetRuviTrigger(isSuccess ? "Happy" : "Sadness");
    if (platform::Image* background = _backgroundImage.Get()) {
        background->SetColor(platform::Color::White());
        if (!isSuccess)
            _backgroundTween = platform::Tween::To(0.0f, 1.0f, _backgroundFadeDuration, [this](float t) {
                                   if (platform::Image* image = _backgroundImage.Get()) {
                                       const platform::Color to = _failureBackgroundColor;
                                       // Blends from white towards the target: with the default
                                       // red of 0.5, t = 0.5 gives 1 + (0.5 - 1) * 0.5 = 0.75.
                                       image->SetColor({1.0f + (to.r - 1.0f) * t, 1.0f + (to.g - 1.0f) * t,
                                                        1.0f + (to.b - 1.0f) * t, 1.0f});
                                   }
                               }).SetEase(platform::Ease::OutQuad).SetLink(GetGameObject());
    }
    // The headline pops in from large.
    if (headline) {
        // Nothing is awaited between filling in the text and this line, so the headline is not
        // drawn at normal size before it pops.
        SetScaleOf(headline->GetGameObject(), 2.5f);
        SetAlphaOf(headline, 1.0f);
        co_await platform::Tween::Scale(headline->GetGameObject(), {1, 1, 1}, 0.35f)
            .SetEase(platform::Ease::OutBack)
            .SetUnscaled()
            .AwaitCompletionAsync();
    }
    ct.ThrowIfCancellationRequested();
    if (!self.Get()) co_return;
    if (isSuccess && headline) {
        _hueValue = 0.0f;
        // Loops without end until Hide, OnDestroy or the next ShowAsync kills it.
        _rainbowTween = platform::Tween::To(0.0f, 1.0f, _rainbowDuration, [this](float v) {
                            _hueValue = v;
                            PaintRainbow();
                        })
                            .SetLoops(-1)
                            .SetLink(GetGameObject());
    }
    co_await platform::Delay(0.3, ct, Real);
    if (!self.Get()) co_return;

    // The icon and the value.
    platform::Image* icon = _effectIcon.Get();
    if (icon) SetAlphaOf(icon, 1.0f);
    if (platform::Text* value = _valueText.Get()) {
        value->SetText(displayValue);
        // Scaled to nothing before it turns opaque, so the value stays unseen while the icon pops
        // in ahead of it.
        SetScaleOf(value->GetGameObject(), 0.0f);
        SetAlphaOf(value, 1.0f);
    }
    if (icon)
        co_await platform::Tween::Scale(icon->GetGameObject(), {1, 1, 1}, 0.35f)
            .SetEase(platform::Ease::OutBack, 2.0f)
            .SetUnscaled()
            .AwaitCompletionAsync();
    if (!self.Get()) co_return;
    // Looked up again because the text may have gone while the icon's tween was awaited.
    if (platform::Text* value = _valueText.Get())
        co_await platform::Tween::Scale(value->GetGameObject(), {1, 1, 1}, 0.3f)
            .SetEase(platform::Ease::OutBack, 1.5f)
            .SetUnscaled()
            .AwaitCompletionAsync();
    ct.ThrowIfCancellationRequested();
    co_await platform::Delay(0.4, ct, Real);
    if (!self.Get()) co_return;

    // The message slides up into place as it fades in.
    if (platform::Text* text = _messageText.Get(); text && !message.empty()) {
        text->SetText(message);
        platform::RectTransform& rect = platform::UIFactory::Rect(text->GetGameObject());
        // The resting position is read before the text is moved 15 units down, so the tween can
        // bring it back. Move and Fade both last 0.4 s, so awaiting the fade covers the slide too.
        const platform::Vector2 home = rect.AnchoredPosition();
        rect.SetAnchoredPosition({home.x, home.y - 15.0f});
        platform::Tween::Move(rect, home, 0.4f).SetEase(platform::Ease::OutQuad).SetUnscaled();
        co_await platform::Tween::Fade(*text, 1.0f, 0.4f).SetEase(platform::Ease::OutQuad).SetUnscaled().AwaitCompletionAsync();
        ct.ThrowIfCancellationRequested();
    }
    if (!self.Get()) co_return;
    if (_backgroundCircle.Get()) {
        _speedTween.Kill();
        // Not awaited: the task finishes while the circle is still slowing down.
        _speedTween = platform::Tween::To(_currentRotationSpeed, _slowRotationSpeed, 1.2f,
                                          [this](float v) { _currentRotationSpeed = v; })
                          .SetEase(platform::Ease::OutCubic)
                          .SetUnscaled()
                          .SetLink(GetGameObject());
    }
}

// Wraps each character in its own colour tag. It builds from _headline, not from the text on
// screen, which already holds the tags of the previous pass.
void AdviceResultPageView::PaintRainbow() {
    platform::Text* headline = _resultText.Get();
    if (!headline || _headline.empty()) return;
    std::string painted;
    int index = 0;
    for (const std::string& character : Characters(_headline)) {
        float hue = _hueValue + _charOffset * static_cast<float>(index++);
        // Subtracting the floor wraps the hue: with _hueValue at 0.9 and an offset of 0.08, the
        // third character has 1.06 and ends at 0.06.
        hue = std::clamp(hue - std::floor(hue), 0.0f, 1.0f);
        painted += "<color=" + HexOf(HueColor(hue)) + ">" + character + "</color>";
    }
    headline->SetRichText(true);
    headline->SetText(painted);
}

void AdviceResultPageView::Update() {
    platform::RectTransform* circle = _backgroundCircle.Get();
    if (!_isRotating || !circle) return;
    // The sum itself keeps growing; the wrap at 360 applies to the value written out. At a speed
    // of 720 and a frame of 1/60 s it advances by 12.
    _rotation += _currentRotationSpeed * platform::FrameLoop::Instance().UnscaledDeltaTime();
    circle->GetGameObject().GetTransform().localRotation = std::fmod(_rotation, 360.0f);
}

// Does not stop a ShowAsync in progress; that is up to the token its caller passed.
void AdviceResultPageView::Hide() {
    _rainbowTween.Kill();
    _backgroundTween.Kill();
    SetRuviTrigger("Idle");
    GetGameObject().SetActive(false);
}

void AdviceResultPageView::OnDestroy() {
    // Tween callbacks capture this as a raw pointer, so they must stop before the object goes.
    KillAll();
    _isRotating = false;
}

}  // namespace game
