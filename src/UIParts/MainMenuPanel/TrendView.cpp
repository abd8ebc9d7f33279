/*
 * Shows each category from a bound stream as a name, a style name and a style icon, and marks a
 * change with a sound and a timed highlight. Bind replaces the earlier subscription and sends each
 * value to ShowCategory, which fills the widgets first and then, except for the first value,
 * starts the highlight. SetParts has to come before Bind, since Bind subscribes to nothing without
 * a category text. Unbind ends both the subscription and the pending highlight wait, and OnDestroy
 * relies on it.
 */
#include "UIParts/MainMenuPanel/TrendView.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingData.h"

namespace game {

void TrendView::SetParts(platform::Text* categoryText, platform::Text* genreText, platform::Image* genreIcon,
                         platform::GameObject* changeEffect) {
    _categoryText = platform::RefOf(categoryText);
    _genreText = platform::RefOf(genreText);
    _genreIcon = platform::RefOf(genreIcon);
    _changeEffect = platform::RefOf(changeEffect);
}

void TrendView::SetStyleSprites(const StyleSprites& sprites) {
    _planningSprite = sprites.planning;
    _gameSprite = sprites.game;
    _talkSprite = sprites.talk;
    _voiceSprite = sprites.voice;
}

// The localized name needs the store, its static data and an entry for the category; if one of
// them is absent, the enum's identifier is shown instead, so the label is not left blank.
std::string TrendView::CategoryDisplayName(StreamingCategory category) {
    if (category == StreamingCategory::None) return "-";
    GameStore* store = GameStore::Instance();
    if (store && store->Static)
        if (const StreamingCategoryData* data = store->Static->StreamingCategoryDataDictionary().Find(category))
            return LocalizationHelper::GetString("StringStreamingCategoryTable", data->NameKey);
    return std::string(EnumUtility::ToIdentifier(category));
}

std::string TrendView::StyleDisplayName(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Planning: return LocalizationHelper::UiText("企画");
        case StreamingStyle::Game: return LocalizationHelper::UiText("ゲーム");
        case StreamingStyle::Talk: return LocalizationHelper::UiText("トーク");
        case StreamingStyle::Voice: return LocalizationHelper::UiText("ボイス");
        default: return "-";
    }
}

// An absent stream leaves the present binding as it is; to clear it, call Unbind.
void TrendView::Bind(std::optional<platform::Observable<StreamingCategory>> trend) {
    if (!trend) return;
    Unbind();
    // Unbind has just disposed the container, so it is reopened before it takes the new
    // subscription.
    _disposables.Reopen();
    // Set before Subscribe, because a stream that replays its current value can call ShowCategory
    // before Subscribe returns.
    _isFirstValue = true;
    if (platform::GameObject* effect = _changeEffect.Get()) effect->SetActive(false);
    if (!_categoryText) return;
    trend->Subscribe([this](StreamingCategory category) { ShowCategory(category); }).AddTo(_disposables);
}

void TrendView::ShowCategory(StreamingCategory category) {
    if (platform::Text* text = _categoryText.Get()) text->SetText(CategoryDisplayName(category));
    const StreamingStyle style =
        category == StreamingCategory::None ? StreamingStyle::None : StreamingSettingData::GetStyleFromCategory(category);
    if (platform::Text* genre = _genreText.Get()) genre->SetText(StyleDisplayName(style));
    if (platform::Image* icon = _genreIcon.Get()) {
        // Styles without a picture, None among them, give null here. That clears the sprite and
        // disables the image, as does a known style whose sprite path is empty.
        const std::string* sprite = style == StreamingStyle::Planning ? &_planningSprite
                                    : style == StreamingStyle::Game   ? &_gameSprite
                                    : style == StreamingStyle::Talk   ? &_talkSprite
                                    : style == StreamingStyle::Voice  ? &_voiceSprite
                                                                      : nullptr;
        icon->SetSprite(sprite ? *sprite : std::string());
        icon->SetEnabled(sprite && !sprite->empty());
    }
    if (_isFirstValue) {
        _isFirstValue = false;
        return;
    }
    platform::AudioManager::Instance().PlaySe(_changeSEPath);
    PlayChangeEffect();
}

// Every call starts the wait over: a change 2 seconds into a highlight cancels the running wait
// and begins a new one of 3 seconds. The linked source also ends the wait when the component is
// destroyed.
void TrendView::PlayChangeEffect() {
    if (!_changeEffect) return;
    if (_effectCts) _effectCts->Cancel();
    _effectCts = std::make_unique<platform::CancellationTokenSource>(
        platform::CancellationTokenSource::CreateLinked(GetCancellationTokenOnDestroy()));
    platform::Forget(ChangeEffectAsync(_changeEffect, _effectCts->Token()));
}

// Static and given a weak reference, so it touches no member of the view across the wait; the
// object is looked up again afterwards because it may be gone by then. Unscaled time keeps the
// wait independent of the game's time scale.
platform::Task<> TrendView::ChangeEffectAsync(platform::WeakRef<platform::GameObject> effect, platform::CancellationToken ct) {
    if (platform::GameObject* object = effect.Get()) object->SetActive(true);
    co_await platform::Delay(ChangeEffectSeconds, ct, platform::DelayType::UnscaledDeltaTime);
    if (platform::GameObject* object = effect.Get()) object->SetActive(false);
}

bool TrendView::IsChangeEffectShown() const { return _changeEffect && _changeEffect->ActiveSelf(); }

void TrendView::Unbind() {
    if (_effectCts) {
        _effectCts->Cancel();
        _effectCts.reset();
    }
    _disposables.Dispose();
}

void TrendView::OnDestroy() { Unbind(); }

}  // namespace game
