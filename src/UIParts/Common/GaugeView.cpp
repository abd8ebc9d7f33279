/*
 * Shows a value against its maximum as a slider and a text, and plays short effects when the value
 * changes. UpdateGauge is the animated path: it compares the new value with the stored one, starts
 * the effects and glides the slider, while SetGaugeImmediate stops everything and jumps. Each
 * effect has its own tween handle, killed and set back to rest before it is started again, so
 * repeated updates do not pile up. Tween callbacks hold weak links, since a gauge or part may be
 * gone when they run. The flash and the mental colour share the stored rest colour of the fill,
 * which is where a flash returns to.
 */
#include "UIParts/Common/GaugeView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Slider.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Utilities/CommissionTexts.h"

namespace game {

using platform::Color;
using platform::Ease;
using platform::Tween;

namespace {

// Blends all four channels, alpha included, without limiting t. From 0.2 to 0.8 at t = 0.5 a
// channel gives 0.5.
Color LerpGaugeColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// True when no channel, alpha included, differs by more than 0.01. Stored colours are floats, so
// this is used in place of an exact comparison.
bool GaugeColorsClose(Color a, Color b) {
    return std::fabs(a.r - b.r) <= 0.01f && std::fabs(a.g - b.g) <= 0.01f && std::fabs(a.b - b.b) <= 0.01f &&
           std::fabs(a.a - b.a) <= 0.01f;
}

// Sets the scale outright instead of multiplying it, so effects treat 1 as the rest size.
void SetGaugeScale(platform::GameObject& object, float scale) {
    object.GetTransform().localScale = {scale, scale, scale};
}

// Also called on handles whose effect has not run yet, so Kill must accept a default Tween.
void KillGaugeTween(Tween& tween) {
    tween.Kill();
    tween = Tween();
}

}  // namespace

void GaugeView::SetParts(platform::Slider* slider, platform::Text* valueText, platform::Image* fillImage,
                         platform::Image* backgroundImage) {
    _slider = platform::RefOf(slider);
    _valueText = platform::RefOf(valueText);
    _fillImage = platform::RefOf(fillImage);
    _backgroundImage = platform::RefOf(backgroundImage);
    if (slider) {
        // The slider works in shares of the maximum, not in raw values. It then takes on the
        // display value already held, without raising a change event.
        slider->SetRange(0.0f, 1.0f);
        slider->SetValueWithoutNotify(_currentDisplayValue);
    }
}

// Runs its set-up once, from Start or from the first update that needs it, whichever comes first.
// Parts should be set before that: a fill that arrives later does not have its colour read here,
// and without a value text that has a parent no change text is made.
void GaugeView::EnsureStarted() {
    if (_started) return;
    _started = true;
    // Read before any flash can tint the fill, as this colour is what effects restore.
    if (platform::Image* fill = _fillImage.Get()) _originalFillColor = fill->GetColor();
    platform::Text* value = _valueText.Get();
    platform::GameObject* parent = value ? value->GetGameObject().Parent() : nullptr;
    if (!parent) return;
    platform::Text* change = platform::UIFactory::CreateText(parent, ChangeAmountTextName, "", _changeTextFontSize);
    platform::RectTransform& rect = platform::UIFactory::Rect(change->GetGameObject());
    // Anchored to the parent's right edge with the pivot on the text's own left, so it begins
    // _changeTextOffsetX beyond that edge: 80 by default.
    rect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    rect.SetPivot({0.0f, 0.5f});
    rect.SetAnchoredPosition({_changeTextOffsetX, 0.0f});
    rect.SetSizeDelta({100.0f, 50.0f});
    change->SetBold(true);
    change->SetAlignment(platform::TextAnchor::MiddleLeft);
    change->SetHorizontalOverflow(platform::Text::HorizontalOverflow::Overflow);
    change->SetVerticalOverflow(platform::Text::VerticalOverflow::Overflow);
    change->SetRaycastTarget(false);
    // The home position, to which the text returns after each float.
    _changeTextOriginalPosition = rect.AnchoredPosition();
    change->GetGameObject().SetActive(false);
    _changeAmountText = platform::RefOf(change);
}

// Stores the value as given and clamps only what the slider shows. With 150 of 100 the display
// value is 1.5 and the slider stands at 1; the next glide then starts from 1.5.
void GaugeView::SetDisplayValue(float value) {
    _currentDisplayValue = value;
    if (platform::Slider* slider = _slider.Get()) slider->SetValueWithoutNotify(std::clamp(value, 0.0f, 1.0f));
}

// Going from 50 to 80 of 100 floats "+30" and glides the slider from 0.5 to 0.8. The flash, punch
// and float need an earlier SetGaugeImmediate and a changed value; the glide and the text pulse
// run on every call.
void GaugeView::UpdateGauge(int current, int max) {
    EnsureStarted();
    // Taken before the new value overwrites it, since the difference drives the effects.
    const int previous = _currentValue;
    _currentValue = current;
    _maxValue = max;
    if (_isInitialized && current != previous) {
        const int delta = current - previous;
        const bool rise = delta > 0;
        PlayFlash(rise);
        PlayPunch();
        PlayChangeText(delta, rise);
    }
    KillGaugeTween(_sliderTween);
    // Starts from what is displayed now, not from the old target, so an update in the middle of a
    // glide carries on without a jump.
    const float from = _currentDisplayValue;
    // A maximum of zero or less counts as an empty gauge, which also avoids dividing by zero.
    const float to = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
    platform::WeakRef<GaugeView> self = Ref<GaugeView>();
    _sliderTween = Tween::To(from, to, _animationDuration, [self](float v) {
                       if (GaugeView* gauge = self.Get()) gauge->SetDisplayValue(v);
                   }).SetEase(_easeType).SetLink(GetGameObject());
    PulseValueText();
    // The numbers show the final value at once; only the slider takes time to get there.
    UpdateValueText(current, max);
}

void GaugeView::SetGaugeImmediate(int current, int max) {
    EnsureStarted();
    // Must come before the new value is written, or a running glide would overwrite it on its next
    // step.
    StopAllEffects();
    _currentValue = current;
    _maxValue = max;
    SetDisplayValue(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f);
    UpdateValueText(current, max);
    // From here on UpdateGauge has a real value to compare with, so the first fill of the gauge
    // does not flash as a change.
    _isInitialized = true;
}

// Moves the slider alone: the stored current and maximum, and the text, stay as they are.
void GaugeView::SetSliderValueDirect(float normalizedValue) {
    SetDisplayValue(std::clamp(normalizedValue, 0.0f, 1.0f));
}

void GaugeView::UpdateValueText(int current, int max) {
    if (platform::Text* text = _valueText.Get())
        text->SetText(CommissionTexts::FormatN0(current) + "/" + CommissionTexts::FormatN0(max));
}

void GaugeView::PlayFlash(bool rise) {
    platform::Image* fill = _fillImage.Get();
    KillGaugeTween(_colorTween);
    if (!fill) return;
    // A flash killed halfway leaves the fill tinted, so it goes back to rest before the next one,
    // even when flashing is turned off by its count or duration.
    fill->SetColor(_originalFillColor);
    const int rounds = std::max(0, _flashCount);
    if (rounds == 0 || _flashDuration <= 0.0f) return;
    const Color flash = rise ? _increaseFlashColor : _decreaseFlashColor;
    const float roundTime = _flashDuration;
    platform::WeakRef<platform::Image> ref = platform::RefOf(fill);
    platform::WeakRef<GaugeView> self = Ref<GaugeView>();
    // One linear clock over all rounds; each round is out-quad there and in-quad back.
    _colorTween = Tween::To(0.0f, static_cast<float>(rounds) * roundTime, static_cast<float>(rounds) * roundTime,
                            [ref, self, flash, roundTime, rounds](float elapsed) {
                                platform::Image* image = ref.Get();
                                GaugeView* gauge = self.Get();
                                if (!image || !gauge) return;
                                // Read on each step, so a band change during the flash is picked
                                // up and the fill ends on the new colour.
                                const Color rest = gauge->_originalFillColor;
                                const float inRound = std::fmod(elapsed, roundTime);
                                // The end has its own branch, so the fill finishes exactly on the
                                // rest colour whatever fmod makes of a rounded time.
                                const bool last = elapsed >= static_cast<float>(rounds) * roundTime;
                                if (last) {
                                    image->SetColor(rest);
                                    return;
                                }
                                // With rounds of 0.15 s, half is 0.075. At 0.1875 s the second
                                // round is 0.0375 in, half of its way out, and out-quad of 0.5 is
                                // 0.75, so the colour is three quarters of the way to the flash.
                                const float half = roundTime * 0.5f;
                                if (inRound < half)
                                    image->SetColor(LerpGaugeColor(rest, flash, platform::Evaluate(Ease::OutQuad, inRound / half)));
                                else
                                    image->SetColor(
                                        LerpGaugeColor(flash, rest, platform::Evaluate(Ease::InQuad, (inRound - half) / half)));
                            })
                      .SetLink(GetGameObject());
}

void GaugeView::PlayPunch() {
    platform::Slider* slider = _slider.Get();
    KillGaugeTween(_scaleTween);
    if (!slider) return;
    // Undoes whatever scale a killed punch left behind.
    SetGaugeScale(slider->GetGameObject(), 1.0f);
    const float strength = _punchScale;
    platform::WeakRef<platform::Slider> ref = platform::RefOf(slider);
    // A punch with one vibration and elasticity 0.5: out to the strength, back past the rest by
    // half of it, and home, dying away over the time.
    _scaleTween = Tween::To(0.0f, 1.0f, _punchDuration, [ref, strength](float t) {
                      platform::Slider* s = ref.Get();
                      if (!s) return;
                      // One full sine wave: the first half grows the slider, the second shrinks
                      // it. With strength 0.1, t = 0.25 gives 1 + 0.1 * 0.75 = 1.075, and t = 0.75
                      // gives 1 - 0.1 * 0.5 * 0.25 = 0.9875.
                      const float wave = std::sin(t * 3.14159265f * 2.0f);
                      const float amplitude = wave >= 0.0f ? 1.0f : 0.5f;
                      const float offset = t >= 1.0f ? 0.0f : strength * wave * amplitude * (1.0f - t);
                      SetGaugeScale(s->GetGameObject(), 1.0f + offset);
                  }).SetLink(GetGameObject());
}

void GaugeView::PlayChangeText(int delta, bool rise) {
    platform::Text* change = _changeAmountText.Get();
    if (!change) return;
    // There is one change text, so a new change cuts the previous float short and reuses it.
    KillGaugeTween(_changeTextSequence);
    // A fall carries its own minus sign.
    change->SetText(std::string(rise ? "+" : "") + std::to_string(delta));
    Color color = rise ? _increaseTextColor : _decreaseTextColor;
    // Full alpha again, as the last float may have left the text faded out.
    color.a = 1.0f;
    change->SetColor(color);
    platform::RectTransform& rect = platform::UIFactory::Rect(change->GetGameObject());
    // Shifted sideways by up to 10 either way, so floats in quick succession do not all rise along
    // the same line.
    const platform::Vector2 start{_changeTextOriginalPosition.x + platform::Random::Instance().Range(-10.0f, 10.0f),
                                  _changeTextOriginalPosition.y};
    rect.SetAnchoredPosition(start);
    change->GetGameObject().SetActive(true);
    const float duration = _changeTextDuration;
    const float rise_ = _changeTextMoveDistance;
    const platform::Vector2 rest = _changeTextOriginalPosition;
    platform::WeakRef<platform::Text> ref = platform::RefOf(change);
    // The rise over the whole time; the fade over its last 70 %.
    _changeTextSequence =
        Tween::To(0.0f, duration, duration, [ref, start, rise_, duration](float elapsed) {
            platform::Text* text = ref.Get();
            if (!text) return;
            // A duration of zero counts as finished, which avoids the division.
            const float t = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
            platform::UIFactory::Rect(text->GetGameObject())
                .SetAnchoredPosition({start.x, start.y + rise_ * platform::Evaluate(Ease::OutQuad, t)});
            // For a duration of 1 s the fade starts at 0.3 s. At 0.65 s f is 0.5, in-quad makes it
            // 0.25, and the alpha is 0.75.
            const float fadeStart = 0.3f * duration;
            const float fadeTime = 0.7f * duration;
            const float f = fadeTime > 0.0f ? std::clamp((elapsed - fadeStart) / fadeTime, 0.0f, 1.0f) : 1.0f;
            text->SetAlpha(1.0f - platform::Evaluate(Ease::InQuad, f));
        })
            .SetLink(GetGameObject())
            .OnComplete([ref, rest] {
                if (platform::Text* text = ref.Get()) {
                    // Hidden first, then put back home, which drops both the rise and the sideways
                    // shift.
                    text->GetGameObject().SetActive(false);
                    platform::UIFactory::Rect(text->GetGameObject()).SetAnchoredPosition(rest);
                }
            });
}

void GaugeView::PulseValueText() {
    platform::Text* text = _valueText.Get();
    KillGaugeTween(_textScaleTween);
    if (!text) return;
    SetGaugeScale(text->GetGameObject(), 1.0f);
    const float peak = _textScaleMultiplier;
    const float duration = _textScaleDuration;
    platform::WeakRef<platform::Text> ref = platform::RefOf(text);
    _textScaleTween = Tween::To(0.0f, duration, duration, [ref, peak, duration](float elapsed) {
                          platform::Text* t = ref.Get();
                          if (!t) return;
                          const float half = duration * 0.5f;
                          float scale = 1.0f;
                          // Tested first, so a zero duration does not reach the divisions by half,
                          // and the last step lands exactly on 1.
                          if (half <= 0.0f || elapsed >= duration) scale = 1.0f;
                          else if (elapsed < half)
                              scale = 1.0f + (peak - 1.0f) * platform::Evaluate(Ease::OutQuad, elapsed / half);
                          else
                              scale = peak + (1.0f - peak) * platform::Evaluate(Ease::InQuad, (elapsed - half) / half);
                          SetGaugeScale(t->GetGameObject(), scale);
                      }).SetLink(GetGameObject());
}

void GaugeView::UpdateMentalColor(int mentalValue, bool animate) {
    EnsureStarted();
    platform::Image* fill = _fillImage.Get();
    if (!fill) return;
    // Bands of the mental value itself, not of its share of the maximum.
    const Color picked = mentalValue >= 70 ? _highMentalColor : mentalValue >= 30 ? _mediumMentalColor : _lowMentalColor;
    // Compared with the rest colour, not with the fill's present one, which may be in the middle
    // of a flash. Staying in the same band therefore changes nothing.
    if (GaugeColorsClose(picked, _originalFillColor)) return;
    // Stored before the transition starts, so a flash begun meanwhile already returns to the new
    // band.
    _originalFillColor = picked;
    platform::Image* background = _backgroundImage.Get();
    if (!animate || _colorTransitionDuration <= 0.0f) {
        fill->SetColor(picked);
        if (background) background->SetColor(picked);
        return;
    }
    const auto tweenColour = [&](platform::Image& image) {
        // Starts from the colour on screen, so the blend does not jump. The step callback runs
        // after this function has returned, so it captures copies and a weak link, not references.
        const Color from = image.GetColor();
        platform::WeakRef<platform::Image> ref = platform::RefOf(&image);
        Tween::To(0.0f, 1.0f, _colorTransitionDuration, [ref, from, picked](float t) {
            if (platform::Image* i = ref.Get()) i->SetColor(LerpGaugeColor(from, picked, t));
        }).SetEase(Ease::OutQuad).SetLink(image.GetGameObject());
    };
    tweenColour(*fill);
    if (background) tweenColour(*background);
}

// Kills the tweens before resetting what they drive, or a live one could write over the reset.
// Fill colour, scales and change text go back to rest; the slider stays where its glide was
// stopped.
void GaugeView::StopAllEffects() {
    KillGaugeTween(_sliderTween);
    KillGaugeTween(_colorTween);
    KillGaugeTween(_scaleTween);
    KillGaugeTween(_textScaleTween);
    KillGaugeTween(_changeTextSequence);
    if (platform::Image* fill = _fillImage.Get()) fill->SetColor(_originalFillColor);
    if (platform::Slider* slider = _slider.Get()) SetGaugeScale(slider->GetGameObject(), 1.0f);
    if (platform::Text* text = _valueText.Get()) SetGaugeScale(text->GetGameObject(), 1.0f);
    if (platform::Text* change = _changeAmountText.Get()) {
        change->GetGameObject().SetActive(false);
        platform::UIFactory::Rect(change->GetGameObject()).SetAnchoredPosition(_changeTextOriginalPosition);
    }
}

void GaugeView::OnDestroy() {
    StopAllEffects();
    // The change text was created under the value text's parent, which need not be this gauge's
    // object, so the gauge removes it itself.
    if (platform::Text* change = _changeAmountText.Get()) platform::GameObject::Destroy(&change->GetGameObject());
}

}  // namespace game
