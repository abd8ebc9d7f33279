/*
 * Writes three bound values into text labels with their digits grouped, through subscriptions that
 * last until the next Bind or Unbind.
 */
#include "UIParts/Common/BaseStatusView.h"

#include "Platform/UI/Text.h"
#include "UIParts/SaveDataButton/SaveDataButtonView.h"

namespace game {

void BaseStatusView::SetTexts(platform::Text* money, platform::Text* fans, platform::Text* power) {
    _money = platform::RefOf(money);
    _fans = platform::RefOf(fans);
    _power = platform::RefOf(power);
}

void BaseStatusView::Bind(const BaseStatus& status) {
    Unbind();
    _isBound = true;
    // Each subscriber keeps its own weak copy of the label, so a destroyed one is skipped, and a
    // label set after Bind is not picked up until the next Bind.
    auto write = [](platform::WeakRef<platform::Text> text) {
        return [text](std::int64_t value) {
            if (platform::Text* label = text.Get()) label->SetText(SaveDataButtonView::GroupDigits(value));
        };
    };
    status.Money.Subscribe(write(_money)).AddTo(_disposables);
    status.Fans.Subscribe([w = write(_fans)](int value) { w(value); }).AddTo(_disposables);
    status.Power.Subscribe([w = write(_power)](int value) { w(value); }).AddTo(_disposables);
}

void BaseStatusView::Unbind() {
    _disposables.Clear();
    _isBound = false;
}

}  // namespace game
