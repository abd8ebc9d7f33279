#pragma once

#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "UI/PanelSystem/PanelParameter.h"

namespace game::platform {
class RectTransform;
}

namespace game {

// What the panel manager knows of a panel's view. Views are components on the root object of a
// panel's template; the manager disposes a view just before it destroys the view's object.
class IPanelView {
public:
    virtual ~IPanelView() = default;

    // The panel's rectangle inside its canvas; none when the root is not a UI object.
    virtual platform::RectTransform* PanelRect() const = 0;
    // Fills the panel; called after instantiation and again at each later preparation.
    // The manager never passes none: a caller's missing bag becomes an empty one.
    virtual platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) = 0;
    virtual platform::Task<> ShowAsync(platform::CancellationToken ct) = 0;
    virtual platform::Task<> HideAsync(platform::CancellationToken ct) = 0;
    // Releases subscriptions and resources; safe to call more than once.
    virtual void Dispose() = 0;
    // Whether showing and hiding the panel saves and restores the UI selection.
    virtual bool AffectsFocus() const = 0;
    // Whether the references the view needs from its template are all set; a view that needs
    // more than its rectangle says which.
    virtual bool IsWired() const { return PanelRect() != nullptr; }
};

}  // namespace game
