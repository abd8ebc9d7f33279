#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "GameInputs/InputDeviceType.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UIParts/InputGlyph/InputGuideEntry.h"
#include "UIParts/InputGlyph/InputGuideItemView.h"

namespace game::platform {
class GameObject;
}

namespace game {

// The on-screen input guide: a strip of icon-and-label rows, filled per screen state and
// following the device kind. Hidden while it has nothing to show and on touch screens.
class InputGuideView : public platform::Component {
public:
    // Builds one row under the container.
    using RowTemplate = std::function<InputGuideItemView*(platform::GameObject& container)>;

    // The standard strip for a screen's lower-right corner: a translucent bar that grows to the
    // left as rows are added, rows right-aligned with the standard row template.
    static InputGuideView* Create(platform::GameObject& parent, float raiseBy = 0.0f);

    void SetRowTemplate(RowTemplate rowTemplate) { _rowTemplate = std::move(rowTemplate); }
    void SetContainer(platform::WeakRef<platform::GameObject> container) { _container = std::move(container); }

    void SetGuides(const std::vector<InputGuideEntry>& entries);
    void ClearGuides();
    // Raised, the strip stands clear of what lies along the screen's bottom edge (the main menu's
    // row); lowered, it keeps to the corner, below a panel drawn over that row.
    void SetRaised(bool raised);
    // Where the strip stands now, offset from the corner it is anchored to (canvas units, y up).
    platform::Vector2 Placement() const;

    // The rows built by the last SetGuides, in entry order.
    std::vector<InputGuideItemView*> ActiveItems() const;
    const std::optional<std::vector<InputGuideEntry>>& CurrentEntries() const { return _currentEntries; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnDeviceTypeChanged(InputDeviceType deviceType);
    void BuildRows(InputDeviceType deviceType);
    void SetVisible(bool visible);
    // A place the strip may stand: its offset from the corner and where it then lies on screen.
    struct Place {
        platform::Vector2 offset;
        platform::RectF onScreen;
        float scale = 1.0f;  // output pixels per canvas unit
    };
    // Its own place first, then the others the screen leaves free (the corner, the top centre, the
    // lower left, the bottom centre).
    std::vector<Place> Places() const;
    // What the panels show near the places, as a count that moves whenever any of it changes.
    std::uint64_t ShownNear(const std::vector<Place>& places) const;
    // The sort order of the layer the strip is drawn with (looked up again when the layers change).
    int OwnLayer() const;
    mutable int _ownLayer = 0;
    mutable std::uint64_t _ownLayerAt = 0;
    // Moves the strip to the first place where it covers no control and no text the panels show;
    // where every place covers something, to the one that covers least.
    void KeepClearOfControls(const std::vector<Place>& places);
    static InputDeviceType CurrentDeviceType();

    RowTemplate _rowTemplate;
    float _cornerMargin = 0.0f;
    float _raiseBy = 0.0f;
    bool _raised = true;
    // Screens change over a few frames (fades, slides): every few frames the guide asks whether
    // what the panels show near its places changed, and looks at them only when it did.
    static constexpr int KeepClearEveryFrames = 4;
    int _framesUntilKeepClear = 0;
    std::uint64_t _shownLookedAt = 0;
    // What the strip covers: the panel layers up to its own (what lies below them, the map's labels
    // and bubbles, follows the world; what lies above is drawn over the strip).
    static constexpr int LowestPanelLayer = SortingOrderOf(CanvasType::Main);
    // How far a control's focus frame reaches beyond it (canvas units).
    static constexpr float FocusRing = 10.0f;
    platform::WeakRef<platform::GameObject> _container;
    std::vector<platform::WeakRef<InputGuideItemView>> _activeItems;
    // The entry each active row was built from (entries without actions have no row).
    std::vector<std::size_t> _entryOfItem;
    std::optional<std::vector<InputGuideEntry>> _currentEntries;
    void FollowDeviceType();
    platform::CompositeDisposable _disposables;
    bool _followsDeviceType = false;
};

}  // namespace game
