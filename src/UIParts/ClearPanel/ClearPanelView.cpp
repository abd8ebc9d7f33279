#include "UIParts/ClearPanel/ClearPanelView.h"

#include "Platform/Async/Awaitables.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {
std::string Read(const platform::WeakRef<platform::Text>& text) { return text ? text->GetText() : std::string(); }

// The end of the next unit to reveal: a whole tag, or one whole UTF-8 character.
std::size_t NextUnit(const std::string& text, std::size_t at) {
    if (text[at] == '<') {
        const std::size_t close = text.find('>', at);
        if (close != std::string::npos) return close + 1;
    }
    std::size_t next = at + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    return next;
}
}  // namespace

void ClearPanelView::SetTexts(platform::Text* title, platform::Text* playTime, platform::Text* fans, platform::Text* money) {
    _title = platform::RefOf(title);
    _playTime = platform::RefOf(playTime);
    _fans = platform::RefOf(fans);
    _money = platform::RefOf(money);
}
void ClearPanelView::SetBonusGroup(platform::CanvasGroup* bonus) { _bonus = platform::RefOf(bonus); }
void ClearPanelView::SetContinueButton(CustomButtonView* button) { _continueButton = platform::RefOf(button); }

platform::Task<> ClearPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    const PanelParameter* bag = parameter.get();
    const std::string title = bag ? bag->Get<std::string>("title", "") : std::string();
    _playTimeValue = bag ? bag->Get<std::string>("playTime", "") : std::string();
    _fansValue = bag ? bag->Get<std::string>("fanCount", "") : std::string();
    _moneyValue = bag ? bag->Get<std::string>("money", "") : std::string();
    _clearType = bag ? bag->Get<ClearType>("clearType", ClearType::None) : ClearType::Story;
    if (platform::Text* t = _title.Get()) t->SetText(title);
    for (const auto* text : {&_playTime, &_fans, &_money})
        if (platform::Text* t = text->Get()) t->SetText("");
    if (platform::CanvasGroup* bonus = _bonus.Get()) bonus->SetAlpha(0.0f);
    if (CustomButtonView* button = _continueButton.Get()) button->SetInteractable(false);
    _revealed = false;
}

platform::Task<> ClearPanelView::TypeAsync(platform::WeakRef<platform::Text> text, std::string value,
                                           platform::CancellationToken ct) {
    for (std::size_t at = 0; at < value.size();) {
        at = NextUnit(value, at);
        if (!text) co_return;
        text->SetText(value.substr(0, at));
        if (value[at - 1] != '>') co_await platform::Delay(TypeSecondsPerCharacter, ct);
    }
}

platform::Task<> ClearPanelView::RevealAsync(platform::CancellationToken ct) {
    auto self = Ref<ClearPanelView>();
    co_await TypeAsync(_playTime, _playTimeValue, ct);
    co_await platform::Delay(PauseBetweenLines, ct);
    co_await TypeAsync(_fans, _fansValue, ct);
    co_await platform::Delay(PauseBetweenLines, ct);
    co_await TypeAsync(_money, _moneyValue, ct);
    if (!self) co_return;
    if (_clearType != ClearType::Game) {
        for (float elapsed = 0.0f; elapsed < 0.5f; elapsed += 0.05f) {
            if (platform::CanvasGroup* bonus = _bonus.Get()) bonus->SetAlpha(elapsed / 0.5f);
            co_await platform::Delay(0.05, ct);
            if (!self) co_return;
        }
        if (platform::CanvasGroup* bonus = _bonus.Get()) bonus->SetAlpha(1.0f);
    }
    _revealed = true;
    if (CustomButtonView* button = _continueButton.Get()) {
        button->SetInteractable(true);
        button->Select();
    }
}

platform::Observable<platform::Unit> ClearPanelView::OnContinueButtonClicked() const {
    CustomButtonView* view = _continueButton.Get();
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

std::string ClearPanelView::TitleText() const { return Read(_title); }
std::string ClearPanelView::PlayTimeText() const { return Read(_playTime); }
std::string ClearPanelView::FansText() const { return Read(_fans); }
std::string ClearPanelView::MoneyText() const { return Read(_money); }

}  // namespace game
