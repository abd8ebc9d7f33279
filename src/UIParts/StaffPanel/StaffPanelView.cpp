/*
 * Builds the roll's content under the panel and moves it with one linear tween whose value is the
 * elapsed seconds. The calls depend on their order: InitializeAsync stores the panel's rectangle,
 * SetBackground chooses the mode, SetCreditsContentAsync builds the content and sets _isReady, and
 * StartScroll returns at once until that flag is set. SetBackground has to precede StartScroll,
 * since the mode decides the colour, the music and the total duration. Objects made at run time
 * are listed in _generatedObjects, through which a rebuild or OnDestroy destroys them. Scene
 * objects are held by weak references, so they are checked before use.
 */
#include "UIParts/StaffPanel/StaffPanelView.h"

#include <algorithm>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Localization/LocalizationHelper.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/StaffPanel/StaffPanelModel.h"
#include "Repository/Enums/EnumUtility.h"

namespace game {

using platform::CancellationToken;
using platform::Color;
using platform::GameObject;
using platform::RectTransform;
using platform::Task;
using platform::UIFactory;
using platform::Unit;

namespace {

// With anchors and pivot at the top centre, the anchored y is the height of the rectangle's top
// edge relative to its parent's top edge: -100 means 100 units below it. The scroll target and its
// children both rely on this.
void TopCentre(RectTransform& rect) {
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
}

// Blends the four channels linearly, alpha included, and does not clamp t; the caller does. White
// to black at t = 0.25 gives 0.75 for red, green and blue.
Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

std::string StaffPanelView::ThankYouText() {
    std::string text = LocalizationHelper::GetString(StaffPanelModel::Table, ThankYouKey);
    // Text equal to the key itself counts as a missing entry, and the built-in message takes its
    // place.
    return text == ThankYouKey ? std::string(ThankYouMessage) : text;
}

void StaffPanelView::SetBackgroundColors(Color title, Color story) {
    _titleBackgroundColor = title;
    _storyBackgroundColor = story;
}

void StaffPanelView::SetTotalDurations(float title, float story) {
    _titleTotalDuration = title;
    _storyTotalDuration = story;
}

// Gives 0 until InitializeAsync has stored the rectangle, and again once that rectangle is gone.
float StaffPanelView::CanvasHeight() const {
    const RectTransform* rect = _rectTransform.Get();
    return rect ? rect->Rect().height : 0.0f;
}

RectTransform* StaffPanelView::ScrollTarget() const {
    GameObject* target = _scrollTarget.Get();
    return target ? &UIFactory::Rect(*target) : nullptr;
}

Task<> StaffPanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(parameter, ct);
    // The panel starts transparent and lets clicks through. This comes after the base
    // initialisation so that these values are the ones that remain.
    if (platform::CanvasGroup* group = Group()) {
        group->SetAlpha(0);
        group->SetBlocksRaycasts(false);
    }
    _rectTransform = platform::RefOf(PanelRect());
    _isReady = false;
    if (RectTransform* target = ScrollTarget()) {
        TopCentre(*target);
        // Puts the top edge of a target that already exists on the panel's bottom edge, out of
        // sight.
        target->SetAnchoredPosition({0, -CanvasHeight()});
    }
    if (platform::CanvasGroup* after = _displayAfterScrollCanvasGroup.Get()) after->SetAlpha(0);
    // No button keeps the focus: Submit must not press one behind the credits.
    if (platform::EventSystem* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&GetGameObject());
}

void StaffPanelView::SetBackground(bool isStoryClear) {
    // The mode is stored before the image check, so the music and the duration follow it even
    // without a background image.
    _isStoryClear = isStoryClear;
    platform::Image* image = _backgroundImage.Get();
    if (!image) return;
    image->SetSprite(isStoryClear ? _storyBackgroundSprite : _titleBackgroundSprite);
    _targetBackgroundColor = isStoryClear ? _storyBackgroundColor : _titleBackgroundColor;
    // White is the starting tint. The target colour is just remembered here, and the timeline
    // blends towards it during the start delay.
    image->SetColor(Color::White());
}

void StaffPanelView::ClearGeneratedObjects() {
    for (auto& ref : _generatedObjects)
        if (GameObject* object = ref.Get()) GameObject::Destroy(object);
    _generatedObjects.clear();
    // The flag tells a scroll target made by this view from one that was already there. Dropping
    // the reference at once makes EnsureScrollTarget build a new target, even if the destroyed one
    // could still be reached for a while.
    if (_scrollTargetGenerated) {
        _scrollTarget = {};
        _scrollTargetGenerated = false;
    }
    _thankYouCanvasGroup = nullptr;
    _scrollTargetCanvasGroup = nullptr;
}

void StaffPanelView::EnsureScrollTarget() {
    if (_scrollTarget) return;
    GameObject* target = UIFactory::CreateRect(&GetGameObject(), "ScrollTarget");
    UIFactory::Rect(*target).Stretch();
    // Index 0 puts the content behind the template's click layer and close button.
    // CreateThankYouText later takes index 0 for its container, which moves this target to index
    // 1.
    target->SetSiblingIndex(0);
    _scrollTarget = target->Ref();
    _scrollTargetGenerated = true;
    _generatedObjects.push_back(target->Ref());
}

void StaffPanelView::EnsureScrollTargetCanvasGroup() {
    GameObject* target = _scrollTarget.Get();
    if (!target) return;
    auto* group = target->GetComponent<platform::CanvasGroup>();
    if (!group) group = target->AddComponent<platform::CanvasGroup>();
    // The content stays hidden while it is built and laid out; StartScroll sets the alpha to 1
    // once the start position is in place.
    group->SetAlpha(0);
    _scrollTargetCanvasGroup = platform::RefOf(group);
}

void StaffPanelView::CreateCreditsText(GameObject& target, const std::string& creditsText) {
    platform::Text* text = UIFactory::CreateText(&target, "CreditsText", creditsText, _creditFontSize);
    text->SetRichText(true);
    text->SetAlignment(platform::TextAnchor::UpperCenter);
    text->SetHorizontalOverflow(platform::Text::HorizontalOverflow::Wrap);
    // Its box is as tall as the text; a rounding of the height must not cut the last line.
    text->SetVerticalOverflow(platform::Text::VerticalOverflow::Overflow);
    text->SetColor(_creditTextColor);
    text->SetRaycastTarget(false);
    // The width is fixed here because it decides where lines wrap. The height of 0 is a
    // placeholder that InitSize replaces with the text's preferred height when the roll starts.
    UIFactory::Rect(text->GetGameObject()).SetSizeDelta({_creditTextWidth, 0});
    _generatedObjects.push_back(text->GetGameObject().Ref());
}

// SetChildrenPositions stacks children in their sibling order, so logos created after the credits
// text come in below it, in the order of _brandLogos. Empty names are skipped and take no space.
void StaffPanelView::CreateBrandLogos(GameObject& target) {
    for (const std::string& sprite : _brandLogos) {
        if (sprite.empty()) continue;
        platform::Image* logo = UIFactory::CreateImage(&target, "BrandLogo", sprite);
        logo->SetPreserveAspect(true);
        logo->SetRaycastTarget(false);
        UIFactory::Rect(logo->GetGameObject()).SetSizeDelta(_logoSize);
        _generatedObjects.push_back(logo->GetGameObject().Ref());
    }
}

void StaffPanelView::CreateThankYouText() {
    // The container hangs from the panel and not from the scroll target, so the thank-you text
    // stays centred while the credits move. Its own canvas group lets the timeline fade it in
    // separately.
    GameObject* container = UIFactory::CreateRect(&GetGameObject(), "ThankYouContainer");
    UIFactory::Rect(*container).Stretch();
    auto* thanksGroup = container->AddComponent<platform::CanvasGroup>();
    thanksGroup->SetAlpha(0);
    _thankYouCanvasGroup = platform::RefOf(thanksGroup);
    platform::Text* thanks = UIFactory::CreateText(container, "ThankYouText", ThankYouText(), ThankYouFontSize);
    thanks->SetAlignment(platform::TextAnchor::MiddleCenter);
    thanks->SetHorizontalOverflow(platform::Text::HorizontalOverflow::Wrap);
    thanks->SetColor(_creditTextColor);
    thanks->SetRaycastTarget(false);
    UIFactory::Rect(thanks->GetGameObject()).Place({0.5f, 0.5f}, {0, 0}, {_creditTextWidth, 200});
    container->SetSiblingIndex(0);
    _generatedObjects.push_back(container->Ref());
}

Task<> StaffPanelView::SetCreditsContentAsync(std::string creditsText, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    _isReady = false;
    // A scroll target this view made goes with the rest and is made again.
    ClearGeneratedObjects();
    EnsureScrollTarget();
    EnsureScrollTargetCanvasGroup();
    GameObject* target = _scrollTarget.Get();
    RectTransform& targetRect = UIFactory::Rect(*target);
    TopCentre(targetRect);
    // Parks the content a whole screen below the bottom edge: with a height of 1080 its top edge
    // is at -2160, and StartScroll later brings it to -1080.
    targetRect.SetAnchoredPosition({0, -2 * CanvasHeight()});

    if (!creditsText.empty()) CreateCreditsText(*target, creditsText);
    CreateBrandLogos(*target);
    CreateThankYouText();

    // The panel may be destroyed while this coroutine is suspended. The weak reference is taken
    // before the wait and tested after it, so that no member is touched on a dead object.
    auto self = Ref<StaffPanelView>();
    co_await platform::Yield(ct);
    if (!self) co_return;
    // The layout is brought up to date before _isReady lets StartScroll measure the children.
    platform::Canvas::ForceUpdateCanvases();
    _isReady = true;
}

void StaffPanelView::InitSize(GameObject& child) {
    RectTransform& rect = UIFactory::Rect(child);
    // Just the height follows the text, while the width stays as set. Children without a Text,
    // such as the logos, keep the size they were given.
    if (auto* text = child.GetComponent<platform::Text>()) rect.SetSizeDelta({rect.SizeDelta().x, text->PreferredSize(1)});
}

void StaffPanelView::InitAnchorAndPivot(GameObject& child) { TopCentre(UIFactory::Rect(child)); }

// Stacks the children downwards and returns the height of the whole content, margins included. A
// text 2000 tall followed by two logos 100 tall gives offsets of 100, 2200 and 2350: the first
// logo adds LogoTopMargin, the second LogoSpacing. The result is 2350 + 100 + 100 = 2550.
float StaffPanelView::SetChildrenPositions() {
    GameObject* target = _scrollTarget.Get();
    if (!target) return 0;
    float y = TopMargin;
    bool firstLogo = true;
    for (std::size_t i = 0; i < target->ChildCount(); ++i) {
        GameObject* child = target->Child(i);
        // Children that are destroyed but still listed, as can happen after a rebuild, must not
        // leave gaps in the stack.
        if (!child || child->IsDestroyed()) continue;
        RectTransform& rect = UIFactory::Rect(*child);
        // The size has to be settled before y advances by it below.
        InitSize(*child);
        InitAnchorAndPivot(*child);
        if (!child->GetComponent<platform::Text>() && child->GetComponent<platform::Image>()) {
            y += firstLogo ? LogoTopMargin : LogoSpacing;
            firstLogo = false;
        }
        rect.SetAnchoredPosition({0, -y});
        y += rect.SizeDelta().y;
    }
    return y + BottomMargin;
}

void StaffPanelView::StartScroll(bool canCancel) {
    if (!_isReady) return;
    if (CustomButton* close = CloseButton()) close->GetGameObject().SetActive(canCancel);
    // A roll that is still running is ended first, so that two timelines do not move the same
    // target.
    KillScrollIfNeeded();
    PlayBGM();
    platform::CanvasGroup* after = _displayAfterScrollCanvasGroup.Get();
    platform::CanvasGroup* thanks = _thankYouCanvasGroup.Get();
    if (after) after->SetAlpha(0);
    if (thanks) thanks->SetAlpha(0);
    RectTransform* target = ScrollTarget();
    if (!target) return;

    // The content's height is also its final y: there the bottom margin has just reached the
    // screen's top edge and everything has scrolled out.
    const float end = SetChildrenPositions();
    const float delay = _startDelayDuration;
    const float total = TotalTargetDuration();
    // The content's top edge starts on the screen's bottom edge: the credits come in from below.
    const float start = -CanvasHeight();
    TopCentre(*target);
    target->SetAnchoredPosition({0, start});
    if (platform::CanvasGroup* group = _scrollTargetCanvasGroup.Get()) group->SetAlpha(1);

    const float colourTime = delay > 0 ? delay : 0.0f;
    // The scroll gets what the total leaves after the delay, two fades and the closing hold: 95 -
    // (2 + 1 + 6) = 86 seconds with the defaults. A short total is overruled by the minimum: 15
    // would leave 6, so the scroll takes 10 and the roll outlasts its total.
    const float scroll = std::max(total - (delay + 2 * FadeDuration + AutoCloseDuration), MinScrollDuration);
    const float afterFade = after ? FadeDuration : 0.0f;
    const float thanksFade = thanks ? FadeDuration : 0.0f;
    _contentHeight = end;
    _scrollDuration = scroll;
    // A missing group adds no fade time, so the timeline can be shorter than the total. With the
    // defaults and just the thank-you group it is 2 + 86 + 0 + 0.5 + 6 = 94.5 seconds.
    _sequenceDuration = colourTime + scroll + afterFade + thanksFade + AutoCloseDuration;

    // The tick works on copies of the weak references and on local values, not on members, and
    // tests each reference before use.
    auto image = _backgroundImage;
    auto afterRef = _displayAfterScrollCanvasGroup;
    auto thanksRef = _thankYouCanvasGroup;
    auto targetRef = _scrollTarget;
    const Color colour = _targetBackgroundColor;
    if (platform::Image* bg = image.Get(); bg && colourTime > 0) bg->SetColor(Color::White());
    // One timeline for the whole roll: each phase is a stretch of its time.
    _scrollSequence =
        platform::Tween::To(0.0f, _sequenceDuration, _sequenceDuration,
                            [=](float t) {
                                // A phase of zero length is skipped, which also avoids dividing by
                                // zero. The scroll needs no such test, because its duration is at
                                // least MinScrollDuration.
                                if (platform::Image* bg = image.Get(); bg && colourTime > 0)
                                    bg->SetColor(Mix(Color::White(), colour, std::clamp(t / colourTime, 0.0f, 1.0f)));
                                if (GameObject* object = targetRef.Get()) {
                                    // Clamping holds the content at its start during the delay and
                                    // at its end afterwards. At t = 45 with the defaults, k = (45
                                    // - 2) / 86 = 0.5, so a roll from -1080 to 2550 stands at 735.
                                    const float k = std::clamp((t - colourTime) / scroll, 0.0f, 1.0f);
                                    UIFactory::Rect(*object).SetAnchoredPosition({0, start + (end - start) * k});
                                }
                                // The closing content fades in first and the thank-you text after
                                // it. Nothing changes in the remaining AutoCloseDuration, which
                                // forms the hold before the completion event.
                                const float afterStart = colourTime + scroll;
                                if (platform::CanvasGroup* g = afterRef.Get(); g && afterFade > 0)
                                    g->SetAlpha(std::clamp((t - afterStart) / afterFade, 0.0f, 1.0f));
                                if (platform::CanvasGroup* g = thanksRef.Get(); g && thanksFade > 0)
                                    g->SetAlpha(std::clamp((t - afterStart - afterFade) / thanksFade, 0.0f, 1.0f));
                            })
            .SetEase(platform::Ease::Linear)
            .SetLink(GetGameObject())
            .OnComplete([this, self = Ref<StaffPanelView>()] {
                // The weak reference is tested before any member is read, and a subject that
                // OnDestroy has disposed gets no event.
                if (self && !_onScrollCompleted.IsDisposed()) _onScrollCompleted.OnNext(Unit{});
            });
}

void StaffPanelView::KillScrollIfNeeded() {
    if (_scrollSequence.IsActive() && !_scrollSequence.IsComplete()) _scrollSequence.Kill(false);
}

void StaffPanelView::StopBGM() { platform::AudioManager::Instance().StopBgm(); }

// Picks the track by mode. BGM_InsertSong gets a path built from its enum name, while other names
// are looked up in the address table. BGM_None or a name without an address starts nothing and
// leaves _playedBgmPath as it was.
void StaffPanelView::PlayBGM() {
    const BGMName name = _isStoryClear ? _storyBgmName : _titleBgmName;
    if (name == BGMName::BGM_None) return;
    const std::string text = EnumUtility::ToString(name);
    std::string path;
    if (name == BGMName::BGM_InsertSong) {
        path = "Audio/BGM/" + text;
    } else if (AddressableAssetAddressUtility::IsValueExist(text)) {
        path = std::string(AddressableAssetAddressUtility::GetValueByName(text));
    } else {
        return;
    }
    _playedBgmPath = path;
    platform::AudioPlayOptions once;
    // The music's start is not awaited, so the roll does not wait for it.
    platform::Forget(platform::AudioManager::Instance().PlayBgmAsync(path, once, {}));
}

void StaffPanelView::OnDestroy() {
    // The timeline goes first, so that it no longer runs against objects and a subject that are
    // about to be torn down. The base class comes last.
    KillScrollIfNeeded();
    ClearGeneratedObjects();
    _onScrollCompleted.Dispose();
    BasePanelView::OnDestroy();
}

}  // namespace game
