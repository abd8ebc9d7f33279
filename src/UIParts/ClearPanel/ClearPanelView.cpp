/*
 * Puts the clear screen into a hidden state and then plays it in through a chain of coroutines.
 * InitializeAsync stores the figures and blanks the widgets; RevealAsync, which relies on those
 * stored values, awaits the cast, the figures and, for a story clear, the bonus, before it enables
 * Continue. The panel can be destroyed while a stage is waiting, so the stages work on copies held
 * in their own frames and check a weak reference before touching members again.
 */
#include "UIParts/ClearPanel/ClearPanelView.h"

#include <algorithm>

#include "Platform/Async/Awaitables.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Text.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"

namespace game {

namespace {
std::string ReadClearText(const platform::WeakRef<platform::Text>& text) { return text ? text->GetText() : std::string(); }

// The end of the next unit to reveal: a whole tag, or one whole UTF-8 character.
std::size_t NextClearRevealUnit(const std::string& text, std::size_t at) {
    // Expects at to be inside the text and returns a position beyond it, which is what makes the
    // caller's loop advance.
    if (text[at] == '<') {
        const std::size_t close = text.find('>', at);
        // A '<' that is never closed falls through and counts as an ordinary character.
        if (close != std::string::npos) return close + 1;
    }
    // UTF-8 continuation bytes have 10 as their top bits. For the bytes C3 A9 the scan starts at
    // 1, sees A9 & C0 == 80 and moves on to 2, so a character is never cut in half.
    std::size_t next = at + 1;
    while (next < text.size() && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80) ++next;
    return next;
}

// Keeps the order of the input, which later is the order in which the cast appears.
ClearPanelView::CharacterList ClearCharacterRefsOf(const std::vector<platform::CanvasGroup*>& groups) {
    ClearPanelView::CharacterList list;
    for (platform::CanvasGroup* group : groups) list.push_back(platform::RefOf(group));
    return list;
}
}  // namespace

void ClearPanelView::SetTexts(platform::Text* title, platform::Text* playTime, platform::Text* fans, platform::Text* money) {
    _titleText = platform::RefOf(title);
    _playTimeValueText = platform::RefOf(playTime);
    _fanCountValueText = platform::RefOf(fans);
    _moneyValueText = platform::RefOf(money);
}
void ClearPanelView::SetCharacterImages(const std::vector<platform::CanvasGroup*>& storyClear,
                                        const std::vector<platform::CanvasGroup*>& gameClear) {
    _storyClearCharacterImages = ClearCharacterRefsOf(storyClear);
    _gameClearCharacterImages = ClearCharacterRefsOf(gameClear);
}
void ClearPanelView::SetBonusGroup(platform::CanvasGroup* bonus) { _clearBonusGroup = platform::RefOf(bonus); }
void ClearPanelView::SetContinueButton(CustomButtonView* button) { _continueButton = platform::RefOf(button); }

platform::Task<> ClearPanelView::InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // A raw pointer into parameter, which this coroutine holds by value, so it stays usable after
    // the await above.
    const PanelParameter* bag = parameter.get();
    const std::string title = bag ? bag->Get<std::string>("title", "") : std::string();
    _playTimeValue = bag ? bag->Get<std::string>("playTime", "") : std::string();
    _fanCountValue = bag ? bag->Get<std::string>("fanCount", "") : std::string();
    _moneyValue = bag ? bag->Get<std::string>("money", "") : std::string();
    // No parameter at all counts as a story clear, while a parameter without the key gives None.
    // RevealAsync then shows the story cast for None but leaves out the bonus.
    _clearType = bag ? bag->Get<ClearType>("clearType", ClearType::None) : ClearType::Story;
    SetTitle(title);
    ClearAllValues();
    HideCharacters(_storyClearCharacterImages);
    HideCharacters(_gameClearCharacterImages);
    if (platform::CanvasGroup* bonus = _clearBonusGroup.Get()) bonus->SetAlpha(0.0f);
    // Disabled until RevealAsync finishes, so the player cannot continue past a half-shown screen.
    if (CustomButtonView* button = _continueButton.Get()) button->SetInteractable(false);
    _revealed = false;
}

platform::Task<> ClearPanelView::RevealAsync(platform::CancellationToken ct) {
    // A weak reference to this view, tested after each awaited stage; once it is empty, reading a
    // member would touch a destroyed object.
    auto self = Ref<ClearPanelView>();
    const CharacterList& characters = _clearType == ClearType::Game ? _gameClearCharacterImages : _storyClearCharacterImages;
    // The list is passed by value, so the reveal works on its own copy even though characters
    // refers to a member.
    if (!characters.empty()) co_await RevealCharactersAsync(characters, ct);
    if (!self) co_return;
    co_await RevealStatsAsync(_playTimeValue, _fanCountValue, _moneyValue, ct);
    if (!self) co_return;
    if (_clearType == ClearType::Story) co_await FadeInClearBonusAsync(ct);
    if (!self) co_return;
    // Reached only when the stages ran to their end. A cancellation leaves by exception before
    // this line, with _revealed still false and Continue still disabled.
    _revealed = true;
    if (CustomButtonView* button = _continueButton.Get()) {
        button->SetInteractable(true);
        button->Select();
    }
}

void ClearPanelView::SetTitle(const std::string& text) {
    if (platform::Text* label = _titleText.Get()) label->SetText(text);
}

void ClearPanelView::ClearAllValues() {
    for (const auto* text : {&_playTimeValueText, &_fanCountValueText, &_moneyValueText})
        if (platform::Text* t = text->Get()) t->SetText("");
}

void ClearPanelView::HideCharacters(const CharacterList& list) {
    for (const auto& group : list)
        if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(0.0f);
}

// Static and given its group by value, so it needs no live view. With a 0.5 s duration and frames
// of 0.25 s, alpha goes 0.5, then 1. A duration of zero skips the loop, and with it the division,
// and shows the group at once.
platform::Task<> ClearPanelView::FadeInAsync(platform::WeakRef<platform::CanvasGroup> group, float duration,
                                             platform::CancellationToken ct) {
    float elapsed = 0.0f;
    if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(0.0f);
    while (elapsed < duration) {
        ct.ThrowIfCancellationRequested();
        // Unscaled time keeps the fade running when game time is slowed or stopped; the lower
        // bound of 0 keeps alpha from moving backwards.
        elapsed += std::max(0.0f, static_cast<float>(platform::FrameLoop::Instance().UnscaledDeltaTime()));
        if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(std::clamp(elapsed / duration, 0.0f, 1.0f));
        co_await platform::Yield(ct);
    }
    if (platform::CanvasGroup* g = group.Get()) g->SetAlpha(1.0f);
}

platform::Task<> ClearPanelView::RevealCharactersAsync(CharacterList list, platform::CancellationToken ct) {
    // Both settings are copied before the first wait, so nothing after it reads a member.
    const float fade = _characterFadeDurationSeconds;
    const float interval = _characterRevealIntervalSeconds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        ct.ThrowIfCancellationRequested();
        // An entry whose object is gone is passed over together with its pause.
        if (!list[i]) continue;
        co_await FadeInAsync(list[i], fade, ct);
        // No pause follows the last picture. With the default timings three pictures take about 3
        // * 0.3 + 2 * 0.4 = 1.7 s and four about 2.4 s.
        if (i + 1 < list.size()) co_await platform::Delay(interval, ct, platform::DelayType::UnscaledDeltaTime);
    }
}

platform::Task<> ClearPanelView::RevealStatsAsync(std::string playTime, std::string fanCount, std::string money,
                                                  platform::CancellationToken ct) {
    auto self = Ref<ClearPanelView>();
    // Copied up front because the second and third stages use it after waits; the labels are
    // members, hence the check of self before each later one.
    const double pause = _statDelaySeconds;
    co_await RevealTextAsync(_playTimeValueText, playTime, ct);
    co_await platform::Delay(pause, ct, platform::DelayType::UnscaledDeltaTime);
    if (!self) co_return;
    co_await RevealTextAsync(_fanCountValueText, fanCount, ct);
    co_await platform::Delay(pause, ct, platform::DelayType::UnscaledDeltaTime);
    if (!self) co_return;
    co_await RevealTextAsync(_moneyValueText, money, ct);
}

platform::Task<> ClearPanelView::RevealTextAsync(platform::WeakRef<platform::Text> label, std::string text,
                                                 platform::CancellationToken ct) {
    // An empty figure returns before the label is touched, so it costs no typing time, though the
    // pause after it in RevealStatsAsync still runs.
    if (!label || text.empty()) co_return;
    const double interval = _revealIntervalSeconds;
    label->SetText("");
    // One visible character at a time; a rich-text tag comes whole with the character after it.
    for (std::size_t at = 0; at < text.size();) {
        ct.ThrowIfCancellationRequested();
        at = NextClearRevealUnit(text, at);
        // Skips the update and the wait after a tag. For "<b>12</b>" the label shows "<b>1", then
        // "<b>12"; the closing tag ends the loop without being shown.
        if (text[at - 1] == '>') continue;
        if (!label) co_return;
        label->SetText(text.substr(0, at));
        co_await platform::Delay(interval, ct, platform::DelayType::UnscaledDeltaTime);
    }
    // Writes the full text, which brings in a closing tag that the loop passed over.
    if (label) label->SetText(text);
}

platform::Task<> ClearPanelView::FadeInClearBonusAsync(platform::CancellationToken ct) {
    if (!_clearBonusGroup) co_return;
    co_await FadeInAsync(_clearBonusGroup, _clearBonusFadeDurationSeconds, ct);
}

// The button is looked up at the call, so SetContinueButton has to come before subscribing.
// Without a button the caller gets a stream that never emits and needs no null test.
platform::Observable<platform::Unit> ClearPanelView::OnContinueButtonClicked() const {
    CustomButtonView* view = _continueButton.Get();
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

std::string ClearPanelView::TitleText() const { return ReadClearText(_titleText); }
std::string ClearPanelView::PlayTimeText() const { return ReadClearText(_playTimeValueText); }
std::string ClearPanelView::FansText() const { return ReadClearText(_fanCountValueText); }
std::string ClearPanelView::MoneyText() const { return ReadClearText(_moneyValueText); }
// Without a group this reads 0, the same as a bonus that is still hidden.
float ClearPanelView::ClearBonusAlpha() const { return _clearBonusGroup ? _clearBonusGroup->Alpha() : 0.0f; }

}  // namespace game
