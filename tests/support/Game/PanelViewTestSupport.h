#pragma once

#include <memory>
#include <string>
#include <vector>

#include "support/Game/PanelTestSupport.h"
#include "Platform/App/AssetFileResolver.h"
#include "Platform/Log.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Audio/IAudioBackend.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/IUIInputSource.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/Tween.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/Localization/LocalizationService.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "support/UITestSupport.h"

namespace game::testing {

// A sound device that remembers every sound it was asked to play, by address.
class RecordingAudioBackend final : public platform::IAudioBackend {
public:
    struct Clip : platform::AudioClip {
        explicit Clip(std::string f) : file(std::move(f)) {}
        std::string file;
    };
    explicit RecordingAudioBackend(std::shared_ptr<std::vector<std::string>> played) : _played(std::move(played)) {}
    const char* Name() const override { return "recording"; }
    std::shared_ptr<platform::AudioClip> Load(const std::string& file, platform::AudioChannel) override {
        return std::make_shared<Clip>(file);
    }
    platform::AudioVoiceId Play(const std::shared_ptr<platform::AudioClip>& clip, platform::AudioChannel, float, bool) override {
        _played->push_back(static_cast<const Clip&>(*clip).file);
        return ++_next;
    }
    void SetVolume(platform::AudioVoiceId, float) override {}
    void Stop(platform::AudioVoiceId) override {}
    void Pause(platform::AudioVoiceId) override {}
    void Resume(platform::AudioVoiceId) override {}
    bool IsPlaying(platform::AudioVoiceId) const override { return false; }

private:
    std::shared_ptr<std::vector<std::string>> _played;
    platform::AudioVoiceId _next = 0;
};

// What the fixtures' event system reads: the pointer as fed by hand, and navigation, submit and
// cancel from the input provider, so keys and pad buttons reach the UI through the game's own
// bindings, as a player's do. Hand-set navigation, submit and cancel still count as well.
class FixtureUIInput final : public platform::IUIInputSource {
public:
    explicit FixtureUIInput(const platform::UIInputState& hand) : _hand(hand) {}
    bool HasPointer() const override { return _hand.HasPointer(); }
    platform::Vector2 PointerPosition() const override { return _hand.PointerPosition(); }
    platform::PointerButtonState Button(platform::PointerButton b) const override { return _hand.Button(b); }
    platform::Vector2 ScrollDelta() const override { return _hand.ScrollDelta(); }
    platform::Vector2 NavigateVector() const override {
        if (const InputProvider* provider = InputProvider::ExistingInstance()) {
            const platform::Vector2 v = provider->NavigateVector();
            if (v.x != 0.0f || v.y != 0.0f) return v;
        }
        return _hand.NavigateVector();
    }
    bool SubmitPressed() const override {
        const InputProvider* provider = InputProvider::ExistingInstance();
        return _hand.SubmitPressed() || (provider && provider->SubmitPressed());
    }
    bool CancelPressed() const override {
        const InputProvider* provider = InputProvider::ExistingInstance();
        return _hand.CancelPressed() || (provider && provider->CancelPressed());
    }

private:
    const platform::UIInputState& _hand;
};

// Panels on real layers with an event system that takes the pointer fed by hand and keys and pad
// buttons through the real input system; every sound played is recorded by its address.
class PanelViewFixture : public PanelFixture {
protected:
    void SetUp() override {
        PanelFixture::SetUp();
        platform::Tween::KillAll();
        platform::Canvas::SetOutputSize({1600, 900});
        platform::Text::SetFontMetrics(&metrics);
        platform::Text::SetUILanguage("en");
        for (auto* canvas : canvases) platform::UIFactory::Rect(canvas->GetGameObject()).Stretch();
        events = platform::UIFactory::CreateEventSystem(&uiInput);
        platform::AssetFileResolver::Set([](const std::string& address) { return std::optional<std::string>(address); });
        platform::AudioManager::Instance().SetBackend(std::make_unique<RecordingAudioBackend>(played));
    }
    void TearDown() override {
        platform::Tween::KillAll();
        platform::AudioManager::Instance().Reset();
        platform::AudioManager::Instance().SetBackend(nullptr);
        platform::AssetFileResolver::Set(nullptr);
        PanelFixture::TearDown();
        platform::Text::SetFontMetrics(nullptr);
    }

    // One frame with the hand-fed input, then its one-frame flags cleared.
    void Frame(float dt = 1.0f / 60.0f) {
        Frames(1, dt);
        pointer.EndFrame();
    }
    void PointAt(platform::GameObject& object) {
        platform::Canvas::ForceUpdateCanvases();
        const platform::RectF r = platform::UIFactory::Rect(object).ScreenRect();
        pointer.pointerPosition = {r.x + r.width / 2, r.y + r.height / 2};
    }
    void PointAway() { pointer.pointerPosition = {2, 2}; }
    void Click(platform::GameObject& object) {
        PointAt(object);
        Frame();
        pointer.Press();
        Frame();
        pointer.Release();
        Frame();
    }
    // The Submit key, pressed and released, as the player presses it.
    void Submit() {
        keyboard->QueueKey(SubmitKey, true);
        Frame();
        keyboard->QueueKey(SubmitKey, false);
        Frame();
    }
    // The arrow keys of a direction (each axis beyond half), pressed for a frame and released.
    void Navigate(platform::Vector2 direction) {
        const std::vector<const char*> keys = ArrowKeysOf(direction);
        for (const char* key : keys) keyboard->QueueKey(key, true);
        Frame();
        for (const char* key : keys) keyboard->QueueKey(key, false);
        Frame();
    }
    static std::vector<const char*> ArrowKeysOf(platform::Vector2 direction) {
        std::vector<const char*> keys;
        if (direction.x > 0.5f) keys.push_back("rightArrow");
        if (direction.x < -0.5f) keys.push_back("leftArrow");
        if (direction.y > 0.5f) keys.push_back("upArrow");
        if (direction.y < -0.5f) keys.push_back("downArrow");
        return keys;
    }
    static constexpr const char* SubmitKey = "f";
    int PlayedCount(const std::string& sound) const {
        int n = 0;
        for (const auto& s : *played) n += s == sound;
        return n;
    }

    FixedFontMetrics metrics;
    platform::UIInputState pointer;
    FixtureUIInput uiInput{pointer};
    platform::EventSystem* events = nullptr;
    std::shared_ptr<std::vector<std::string>> played = std::make_shared<std::vector<std::string>>();
};

// The game's own panel templates registered, texts loaded and English selected.
class GamePanelFixture : public PanelViewFixture {
protected:
    void SetUp() override {
        PanelViewFixture::SetUp();
        CommonPanelTemplates::RegisterAll();
        platform::LocalizationService::Instance().WaitForInitialization();
        platform::LocalizationService::Instance().SetSelectedLocale("en");
    }
};

}  // namespace game::testing
