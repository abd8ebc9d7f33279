/*
 * Shows residents' lines in pooled bubbles and keeps them over their speakers. A show is recorded
 * in three places: its entry in _activeBubbles, its line in _displayingSoliloquyKeys and its
 * number in _liveRequests. ShowSoliloquyAsync fills them, awaits the view's fades and then removes
 * them, unless ClearAllBubbles did so first. InitializeAsync has to run before any show, because
 * without the canvas and the pool a show returns at once.
 */
#include "Wander/SoliloquyCanvasManager.h"

#include <algorithm>
#include <cmath>

#include "GameFlow/GameFlowManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/Scene/ObjectPool.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/World/Camera2D.h"
#include "Wander/SoliloquyBubbleView.h"
#include "Wander/WanderResidentManager.h"
#include "World/FieldManager.h"
#include "World/WorldController.h"

namespace game {

platform::Task<> SoliloquyCanvasManager::InitializeAsync() {
    if (!_canvas) CreateCanvas();
    // Drops the subscription of an earlier call, so initializing again does not leave two handlers
    // behind.
    _disposables.Clear();
    if (GameFlowManager* flow = GameFlowManager::ExistingInstance()) {
        _disposables.Add(flow->OnStateChanged().Subscribe([this](GameState state) {
            if (state == GameState::Streaming) ClearAllBubbles();
        }));
    }
    co_return;
}

void SoliloquyCanvasManager::CreateCanvas() {
    platform::GameObject* canvas = platform::UIFactory::CreateCanvas("SoliloquyCanvas", _sortingOrder);
    canvas->SetParent(&GetGameObject());
    _canvas = canvas->Ref();
    platform::ObjectPool* pool = platform::ObjectPool::Create(
        "SoliloquyBubblePool", [](platform::GameObject* parent) { return SoliloquyBubbleView::Build(parent); });
    if (pool) {
        pool->GetGameObject().SetParent(&GetGameObject());
        _pool = platform::RefOf(pool);
    }
}

int SoliloquyCanvasManager::CalculateMaxBubbles() const {
    int residents = 0;
    if (const WanderResidentManager* manager = WanderResidentManager::InWorld()) residents = manager->CurrentResidentCount();
    return CalculateMaxBubblesFor(residents);
}

int SoliloquyCanvasManager::CalculateMaxBubblesFor(int residents) const {
    // With 20 residents per bubble, 10 residents give 1.5, rounded up to 2, and 100 give 15, cut
    // to the maximum of 8; an empty town still gets the minimum of 1. _residentsPerBubble must
    // stay above 0, and _minBubbles must not exceed _maxBubbles, as std::clamp requires.
    const int limit = static_cast<int>(std::ceil(static_cast<float>(residents) * 3.0f / static_cast<float>(_residentsPerBubble)));
    return std::clamp(limit, _minBubbles, _maxBubbles);
}

platform::Task<> SoliloquyCanvasManager::ShowSoliloquyAsync(platform::GameObject* followTarget, std::string soliloquyKey,
                                                            std::string text) {
    platform::ObjectPool* pool = _pool.Get();
    platform::GameObject* canvas = _canvas.Get();
    if (!pool || !canvas || !followTarget) co_return;
    if (const GameFlowManager* flow = GameFlowManager::ExistingInstance(); flow && flow->CurrentState() == GameState::Streaming)
        co_return;
    if (FieldManager* fields = FieldManager::ExistingInstance();
        fields && fields->CurrentFieldType().Value() != CameraViewType::World)
        co_return;
    if (static_cast<int>(_activeBubbles.size()) >= CalculateMaxBubbles()) co_return;
    // Entered before the wait so that the selector passes over this line while it is up. The
    // failure branch below has to take it out again.
    _displayingSoliloquyKeys.insert(soliloquyKey);
    platform::GameObject* bubble = pool->Get(canvas);
    auto* view = bubble ? bubble->GetComponent<SoliloquyBubbleView>() : nullptr;
    if (!view) {
        _displayingSoliloquyKeys.erase(soliloquyKey);
        if (bubble) pool->Release(bubble);
        co_return;
    }
    view->OnTakenFromPool();
    // Numbers are not reset by a clear, so an old show cannot mistake a later one for itself.
    const std::uint64_t request = ++_nextRequest;
    _liveRequests.insert(request);
    _activeBubbles.push_back({followTarget->Ref(), bubble->Ref(), _offset, request});
    // Placed before the first wait, so the bubble does not fade in where its previous show left
    // it.
    Place(_activeBubbles.back());
    view->Initialize(std::move(text));
    // Read after Initialize, which raises the number. An earlier reading would fail the comparison
    // at the end, and the bubble would not go back to the pool.
    const std::uint64_t show = view->Request();
    // The manager and the bubble may both be destroyed during the wait, so the code after it
    // reaches them through these references and not through this or view.
    auto self = Ref<SoliloquyCanvasManager>();
    auto bubbleRef = bubble->Ref();
    co_await view->ShowAsync(_displayDuration, _fadeInDuration, _fadeOutDuration);
    // Only a show that is still current ends itself: after a clear the key and the bubble may
    // already belong to another line.
    SoliloquyCanvasManager* manager = self.Get();
    if (!manager || !manager->_liveRequests.erase(request)) co_return;
    auto& list = manager->_activeBubbles;
    list.erase(std::remove_if(list.begin(), list.end(), [request](const ActiveBubble& b) { return b._request == request; }),
               list.end());
    manager->_displayingSoliloquyKeys.erase(soliloquyKey);
    platform::ObjectPool* ownPool = manager->_pool.Get();
    platform::GameObject* object = bubbleRef.Get();
    auto* ownView = object ? object->GetComponent<SoliloquyBubbleView>() : nullptr;
    // The bubble is given back only if no newer text or hand-out has raised its number and the
    // pool still counts it as out.
    if (ownView && ownView->Request() == show && ownPool && ownPool->IsHandedOut(object)) {
        ownView->OnReturnedToPool();
        ownPool->Release(object);
    }
}

void SoliloquyCanvasManager::ClearAllBubbles() {
    platform::ObjectPool* pool = _pool.Get();
    for (const ActiveBubble& bubble : _activeBubbles) {
        platform::GameObject* object = bubble._bubbleTransform.Get();
        if (!bubble.IsValid() || !object || !pool || !pool->IsHandedOut(object)) continue;
        // Told before the release, so that the show still waiting on this bubble stops at its next
        // check.
        if (auto* view = object->GetComponent<SoliloquyBubbleView>()) view->OnReturnedToPool();
        pool->Release(object);
    }
    _activeBubbles.clear();
    _displayingSoliloquyKeys.clear();
    _liveRequests.clear();
}

const platform::Camera2D* SoliloquyCanvasManager::Camera() const {
    // A camera given to SetCamera wins over the world's. It is held as a plain pointer, so it must
    // outlive its use here or be set back to null.
    if (_camera) return _camera;
    if (WorldController* world = WorldController::Instance()) return &world->MainCamera();
    return nullptr;
}

void SoliloquyCanvasManager::Place(const ActiveBubble& bubble) const {
    platform::GameObject* target = bubble._followTarget.Get();
    platform::GameObject* object = bubble._bubbleTransform.Get();
    const platform::Camera2D* camera = Camera();
    if (!target || !object || !camera) return;
    platform::Vector3 at = target->WorldPosition();
    // The offset is added in world units before the projection: with the default, a speaker at (2,
    // 3, 0) has its bubble placed from (2, 4.5, 0).
    at.x += bubble._offset.x;
    at.y += bubble._offset.y;
    at.z += bubble._offset.z;
    const platform::Vector2 screen = camera->WorldToScreenPoint(at);
    platform::UIFactory::Rect(*object).SetAnchoredPosition(platform::Canvas::ScreenToCanvas(screen));
}

void SoliloquyCanvasManager::LateUpdate() {
    for (auto it = _activeBubbles.rbegin(); it != _activeBubbles.rend();) {
        if (!it->IsValid()) {
            // A reverse iterator's base lies one past its element, hence std::next before the
            // erase. With A, B, C and B invalid, the loop goes on at A. The key and the live
            // number stay until the show ends or a clear.
            it = decltype(it)(_activeBubbles.erase(std::next(it).base()));
        } else {
            Place(*it);
            ++it;
        }
    }
}

void SoliloquyCanvasManager::OnDestroy() {
    SceneSingleton::OnDestroy();
    // The state handler captures this, so it must not outlive the manager.
    _disposables.Dispose();
    _activeBubbles.clear();
    _liveRequests.clear();
}

}  // namespace game
