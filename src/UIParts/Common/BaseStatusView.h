#pragma once

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"
#include "UIParts/MainMenuPanel/BaseStatus.h"

namespace game::platform {
class Text;
}

namespace game {

// A status bar of the player's money, fans and power, kept in step with what it is bound to.
class BaseStatusView : public platform::Component {
public:
    void SetTexts(platform::Text* money, platform::Text* fans, platform::Text* power);
    // A new binding replaces the one before.
    void Bind(const BaseStatus& status);
    void Unbind();
    bool IsBound() const { return _isBound; }

    platform::Text* MoneyText() const { return _money.Get(); }
    platform::Text* FansText() const { return _fans.Get(); }
    platform::Text* PowerText() const { return _power.Get(); }

protected:
    void OnDestroy() override { Unbind(); }

private:
    platform::WeakRef<platform::Text> _money, _fans, _power;
    platform::CompositeDisposable _disposables;
    bool _isBound = false;
};

}  // namespace game
