/*
 * Lets code react to pointer events without a component class of its own: each handler passes its
 * event to Fire, which runs the callbacks added for that type in the order they were added. An
 * enabled trigger takes down and click events even with no callback for them, so the search for a
 * handler stops here and does not reach the parents.
 */
#pragma once

#include <functional>
#include <vector>

#include "Platform/Scene/Component.h"
#include "Platform/UI/EventHandlers.h"

namespace game::platform {

// Forwards pointer events on its object to callbacks (a label that clicks its control).
class EventTrigger : public Component,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    enum class EventType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick };
    using Callback = std::function<void(PointerEventData&)>;

    void Add(EventType type, Callback callback) { _entries.push_back({type, std::move(callback)}); }
    void Clear() { _entries.clear(); }

    void OnPointerEnter(PointerEventData& e) override { Fire(EventType::PointerEnter, e); }
    void OnPointerExit(PointerEventData& e) override { Fire(EventType::PointerExit, e); }
    void OnPointerDown(PointerEventData& e) override { Fire(EventType::PointerDown, e); }
    void OnPointerUp(PointerEventData& e) override { Fire(EventType::PointerUp, e); }
    void OnPointerClick(PointerEventData& e) override { Fire(EventType::PointerClick, e); }

private:
    struct Entry {
        EventType type;
        Callback callback;
    };
    void Fire(EventType type, PointerEventData& e) {
        // Runs on a copy, so a callback may add or clear entries; the change counts from the next
        // event.
        auto snapshot = _entries;
        for (auto& entry : snapshot)
            if (entry.type == type) entry.callback(e);
    }
    std::vector<Entry> _entries;
};

}  // namespace game::platform
