#pragma once

#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Selectable.h"

namespace game::platform {
class RectTransform;
class ScrollRect;
}  // namespace game::platform

namespace game {

// The ranking list's scrollbar: while it holds the focus, up and down move the list one step of
// `NumberOfSteps` (top to bottom), so a pad or the keys walk the whole list. Its handle follows
// the list however it is scrolled.
class RankingScrollbar : public platform::Selectable {
public:
    void SetParts(platform::ScrollRect* scrollRect, platform::RectTransform* handle);
    void SetNumberOfSteps(int steps) { _numberOfSteps = steps; }
    int NumberOfSteps() const { return _numberOfSteps; }
    platform::ScrollRect* ScrollRect() const { return _scrollRect.Get(); }

    void OnMove(platform::AxisEventData& e) override;

protected:
    void Update() override;

private:
    void PlaceHandle();

    platform::WeakRef<platform::ScrollRect> _scrollRect;
    platform::WeakRef<platform::RectTransform> _handle;
    int _numberOfSteps = 0;
};

}  // namespace game
