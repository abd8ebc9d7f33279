#pragma once

#include <string>
#include <vector>

#include "GameInputs/InputDeviceType.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "Platform/UI/Image.h"

namespace game {

// Key icons placed in a panel: one image slot per action, following the device kind.
// Set up by the panel's template before its first frame.
class InputGlyphView : public platform::Component {
public:
    void SetActionTypes(std::vector<std::string> actionTypes) { _actionTypes = std::move(actionTypes); }
    void SetIconImages(std::vector<platform::WeakRef<platform::Image>> images) { _iconImages = std::move(images); }
    // Whether the icons hide on touch screens (default true).
    void SetHideOnTouch(bool hide) { _hideOnTouch = hide; }

    const std::vector<std::string>& ActionTypes() const { return _actionTypes; }

protected:
    void Start() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void Refresh(InputDeviceType deviceType);

    std::vector<std::string> _actionTypes;
    std::vector<platform::WeakRef<platform::Image>> _iconImages;
    bool _hideOnTouch = true;
    platform::CompositeDisposable _disposables;
};

}  // namespace game
