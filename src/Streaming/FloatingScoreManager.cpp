#include "Streaming/FloatingScoreManager.h"

#include <cmath>

#include <algorithm>
#include <string>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Streaming/FloatingScoreView.h"
#include "UIParts/StreamingPanel/StreamingModel.h"
#include "UIParts/StreamingPanel/StreamingPanelView.h"

namespace game {

namespace {

platform::Vector2 Centre(const platform::RectF& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

platform::Color StatusColor(StreamStatus status) {
    switch (status) {
        case StreamStatus::Status_Planning: return {0.99f, 0.62f, 0.25f, 1.0f};
        case StreamStatus::Status_Talk: return {0.36f, 0.78f, 0.98f, 1.0f};
        case StreamStatus::Status_Voice: return {0.96f, 0.48f, 0.80f, 1.0f};
        case StreamStatus::Status_Gameplay: return {0.52f, 0.90f, 0.45f, 1.0f};
        default: return platform::Color::White();
    }
}

}  // namespace

FloatingScoreManager::FloatingScoreManager(std::shared_ptr<StreamingModel> model,
                                           platform::WeakRef<StreamingPanelView> view, platform::Random* random,
                                           HeadOrigin headOrigin)
    : _model(std::move(model)), _view(std::move(view)), _random(random), _headOrigin(std::move(headOrigin)) {
    if (!_model) return;
    _model->OnScorePopup().Subscribe([this](const ScorePopupData& popup) { OnScorePopup(popup); }).AddTo(_disposables);
}

const char* FloatingScoreManager::ScoreSound(StreamStatus status) {
    switch (status) {
        case StreamStatus::Status_Planning:
        case StreamStatus::Status_All: return "Audio/SE/SE_Stream_ScorePlanning";
        case StreamStatus::Status_Talk: return "Audio/SE/SE_Stream_ScoreTalk";
        case StreamStatus::Status_Voice: return "Audio/SE/SE_Stream_ScoreVoice";
        case StreamStatus::Status_Gameplay: return "Audio/SE/SE_Stream_ScoreGame";
        default: return nullptr;
    }
}

int FloatingScoreManager::FinalValue(const ScorePopupData& popup, const StreamingModel& model) {
    if (popup.IsAdviceBonus || popup.IsFromSkillCard || !model.IsAdviceBuffActive()) return popup.Value;
    return static_cast<int>(std::nearbyint(model.AdviceBuffScoreMultiplier() * static_cast<float>(popup.Value)));
}

void FloatingScoreManager::Land(State& state, StreamingModel& model, Flight& flight) {
    if (flight.landed) return;
    flight.landed = true;
    --state.inFlight;
    model.AddPopupScore(flight.value, flight.popup.StatusType);
}

void FloatingScoreManager::OnScorePopup(const ScorePopupData& popup) {
    if (const char* sound = ScoreSound(popup.StatusType)) platform::AudioManager::Instance().PlaySe(sound);
    auto flight = std::make_shared<Flight>();
    flight->popup = popup;
    flight->value = FinalValue(popup, *_model);
    ++_state->inFlight;
    // Someone in the crowd cheers for every score, whether or not it can be shown.
    const std::optional<platform::Vector2> head = _headOrigin && !popup.IsFromSkillCard ? _headOrigin() : std::nullopt;
    StreamingPanelView* view = _view.Get();
    if (!view) {
        Land(*_state, *_model, *flight);
        return;
    }
    // Chunks rise from the stage in the lower middle; skill rewards leave from their card.
    platform::Random& random = _random ? *_random : platform::Random::Instance();
    const platform::RectF screen = platform::UIFactory::Rect(view->GetGameObject()).ScreenRect();
    platform::Vector2 from{screen.x + screen.width * random.Range(0.38f, 0.62f), screen.y + screen.height * 0.72f};
    if (head) from = *head;
    FloatingScoreView* score = FloatingScoreView::Create(view->GetGameObject());
    platform::RectTransform* card = popup.IsFromSkillCard ? popup.SkillCardTransform.Get() : nullptr;
    if (card) {
        score->SetupAtPosition(Centre(card->ScreenRect()), flight->value, popup.StatusType);
    } else {
        // Over the head that cheered for it.
        score->Setup({}, from, flight->value, popup.StatusType);
    }
    std::optional<platform::Color> color;
    if (popup.IsAdviceBonus) color = _model->ConsumeAdviceBonusColor(flight->value);
    else if (!popup.IsFromSkillCard && _model->IsAdviceBuffActive()) color = _model->AdviceBuffScoreColor();
    score->SetScoreColor(color.value_or(StatusColor(popup.StatusType)));
    const auto icons = view->GetCategoryIconDictionary();
    if (auto it = icons.find(popup.StatusType); it != icons.end()) score->SetIcon(it->second);
    const auto targets = view->GetScoreTargetRectTransforms();
    platform::RectTransform* target = nullptr;
    if (auto it = targets.find(popup.StatusType); it != targets.end() && it->second) target = it->second;
    else if (auto planning = targets.find(StreamStatus::Status_Planning); planning != targets.end()) target = planning->second;
    _state->flights.push_back(flight);
    platform::Forget(FlyAsync(_state, _model, score->Ref<FloatingScoreView>(), platform::RefOf(target), flight,
                              _cts->Token()));
}

platform::Task<> FloatingScoreManager::FlyAsync(std::shared_ptr<State> state, std::shared_ptr<StreamingModel> model,
                                                platform::WeakRef<FloatingScoreView> popup,
                                                platform::WeakRef<platform::RectTransform> target,
                                                std::shared_ptr<Flight> flight, platform::CancellationToken ct) {
    try {
        if (FloatingScoreView* view = popup.Get()) co_await view->PlayAnimationAsync(target.Get(), ct);
    } catch (...) {
        // Stopped early: the points still count below.
    }
    if (FloatingScoreView* view = popup.Get()) platform::GameObject::Destroy(&view->GetGameObject());
    Land(*state, *model, *flight);
    std::erase(state->flights, flight);
}

platform::Task<> FloatingScoreManager::WaitForAllPopupsAsync(platform::CancellationToken ct) {
    std::shared_ptr<State> state = _state;
    // Polled frame by frame from here: a wait condition that holds the state could outlive the
    // manager the last landing lets go.
    while (state->inFlight > 0) co_await platform::Yield(ct);
}

void FloatingScoreManager::Dispose() {
    _disposables.Dispose();
    if (_cts) {
        _cts->Cancel();
        _cts.reset();
    }
    if (_model && _state) {
        const auto flights = _state->flights;
        for (const auto& flight : flights) Land(*_state, *_model, *flight);
        _state->flights.clear();
    }
}

}  // namespace game
