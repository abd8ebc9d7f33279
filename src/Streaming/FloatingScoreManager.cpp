#include "Streaming/FloatingScoreManager.h"

#include <algorithm>
#include <string>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Random.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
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

void FloatingScoreManager::Land(State& state, StreamingModel& model, Flight& flight) {
    if (flight.landed) return;
    flight.landed = true;
    --state.inFlight;
    model.AddPopupScore(flight.popup.Value, flight.popup.StatusType);
}

void FloatingScoreManager::OnScorePopup(const ScorePopupData& popup) {
    auto flight = std::make_shared<Flight>();
    flight->popup = popup;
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
    if (popup.IsFromSkillCard)
        if (platform::RectTransform* card = popup.SkillCardTransform.Get()) from = Centre(card->ScreenRect());
    _state->flights.push_back(flight);
    platform::Forget(FlyAsync(_state, _model, _view, flight, from, _cts->Token()));
}

platform::Task<> FloatingScoreManager::FlyAsync(std::shared_ptr<State> state, std::shared_ptr<StreamingModel> model,
                                                platform::WeakRef<StreamingPanelView> viewRef,
                                                std::shared_ptr<Flight> flight, platform::Vector2 from,
                                                platform::CancellationToken ct) {
    platform::WeakRef<platform::GameObject> label;
    platform::Vector2 to = from;
    if (StreamingPanelView* view = viewRef.Get()) {
        const auto targets = view->GetScoreTargetRectTransforms();
        if (auto it = targets.find(flight->popup.StatusType); it != targets.end() && it->second)
            to = Centre(it->second->ScreenRect());
        platform::Text* text = platform::UIFactory::CreateText(&view->GetGameObject(), "ScorePopup",
                                                               "+" + std::to_string(flight->popup.Value), 30);
        text->SetBold(true);
        text->SetColor(StatusColor(flight->popup.StatusType));
        text->SetRaycastTarget(false);
        platform::RectTransform& rect = platform::UIFactory::Rect(text->GetGameObject());
        rect.SetAnchors({0, 1}, {0, 1});
        rect.SetPivot({0.5f, 0.5f});
        rect.SetSizeDelta({160, 40});
        label = text->GetGameObject().Ref();
    }
    const platform::RectF screen =
        viewRef.Get() ? platform::UIFactory::Rect(viewRef->GetGameObject()).ScreenRect() : platform::RectF{};
    float elapsed = 0.0f;
    try {
        while (!flight->landed && elapsed < FlightSeconds) {
            const float t = std::clamp(elapsed / FlightSeconds, 0.0f, 1.0f);
            const float eased = 1.0f - (1.0f - t) * (1.0f - t);
            if (platform::GameObject* object = label.Get()) {
                const platform::Vector2 at{from.x + (to.x - from.x) * eased, from.y + (to.y - from.y) * eased};
                platform::UIFactory::Rect(*object).SetAnchoredPosition({at.x - screen.x, -(at.y - screen.y)});
            }
            co_await platform::Yield(ct);
            elapsed += platform::FrameLoop::Instance().UnscaledDeltaTime();
        }
    } catch (...) {
        // Stopped early: the points still count below.
    }
    if (platform::GameObject* object = label.Get()) platform::GameObject::Destroy(object);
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
