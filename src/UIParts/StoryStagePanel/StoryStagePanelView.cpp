/*
 * Puts an episode's lines on the stage: characters in three slots, typed-out text, pictures,
 * screen effects, motions, music and sound. SetParts must come before InitializeAsync, which binds
 * the buttons; Initialize then empties the stage. The display methods turn names into addresses,
 * load through a cache the view owns, and change the scene. Slots 0, 1 and 2 are left, centre and
 * right, and _displayCharacters records what DisplayCharacterAsync put there for the highlight,
 * zoom, animation and emote methods. Coroutines hold weak references and look again after waiting,
 * since the view or a character may be gone by then.
 */
#include "UIParts/StoryStagePanel/StoryStagePanelView.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <typeinfo>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Addressable/AddressableWrapper.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Async/Awaitables.h"
#include "Platform/Async/Finally.h"
#include "Platform/Async/Forget.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/WhenAll.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Render/Utf8.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/RichText.h"
#include "Platform/UI/Text.h"
#include "Repository/Enums/EnumUtility.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/StoryStagePanel/CharacterBlinkController.h"
#include "UIParts/StoryStagePanel/CharacterBreathController.h"
#include "UIParts/StoryStagePanel/StoryCharacterAnchor.h"
#include "UIParts/StoryStagePanel/StoryCharacterAnimator.h"
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"

namespace game {

using platform::CancellationToken;
using platform::CancellationTokenSource;
using platform::Image;
using platform::RectTransform;
using platform::Task;
using platform::Vector2;
using platform::Vector3;
using platform::WeakRef;

namespace {

// One lookup shared by the whole process, made on first use. It starts empty, and AddressOfName
// reads an empty lookup as "use the address table".
StoryStagePanelView::AssetNameLookup& NameLookup() {
    static StoryStagePanelView::AssetNameLookup lookup;
    return lookup;
}

// Plain text is revealed one whole UTF-8 character at a time.
void AppendCharacterUnits(std::string_view text, std::vector<std::string>& units) {
    // Next moves past one character, so the bytes between the two positions make one unit. "aé"
    // gives a unit of one byte and a unit of two, and the label is not handed half a character.
    platform::Utf8Reader reader(text);
    while (!reader.AtEnd()) {
        const std::size_t from = reader.Position();
        reader.Next();
        units.emplace_back(text.substr(from, reader.Position() - from));
    }
}

// These two values start a loop in ApplyBackgroundMotion. Other values except None just end the
// motion that is running.
bool IsPan(BackgroundMotion motion) {
    return motion == BackgroundMotion::SlowPanLeft || motion == BackgroundMotion::SlowPanRight;
}

// A triangle wave: climbs from 0 to length, comes back to 0 and repeats every 2 * length. With
// length 10, x = 3 gives 3, x = 13 gives 10 - |13 - 10| = 7, and x = 20 gives 0 again.
float PingPong(float x, float length) {
    // A background of zero width gives a zero length, which would otherwise be a divisor in the
    // next line.
    if (length <= 0.0f) return 0.0f;
    // r is x reduced to one period. The clamp takes off the small overshoot that float rounding
    // can leave at either end.
    const float r = std::clamp(x - 2.0f * length * std::floor(x / (2.0f * length)), 0.0f, 2.0f * length);
    return length - std::abs(r - length);
}

}  // namespace

// A load that several requests for one address wait on.
struct StoryStagePanelView::Pending {
    // Held as void so that loads of different asset types fit in one map. The map's key carries
    // the type name, so the cast back in LoadCachedAsync meets the type that was stored.
    std::shared_ptr<void> handle;  // the AssetHandle of the load's own type
    // Counts the requests that joined after the first; the one that started the load is not
    // included. Zero therefore means that nobody else needs the result.
    int waiters = 0;
};

// Replaces the lookup for every view at once. Passing an empty one brings the address table back
// into use.
void StoryStagePanelView::SetAssetNameLookup(AssetNameLookup lookup) { NameLookup() = std::move(lookup); }

// Nullopt means there is nothing to load, and callers then skip the step or use their fallback. An
// installed lookup has the last word: when it finds nothing, the address table is not tried as
// well.
std::optional<std::string> StoryStagePanelView::AddressOfName(std::string_view name) {
    if (name.empty()) return std::nullopt;
    if (NameLookup()) return NameLookup()(name);
    // The table is asked for a value only after it has confirmed the name.
    if (!AddressableAssetAddressUtility::IsValueExist(name)) return std::nullopt;
    return std::string(AddressableAssetAddressUtility::GetValueByName(name));
}

StoryStagePanelView::StoryStagePanelView() = default;

StoryStagePanelView::~StoryStagePanelView() = default;

void StoryStagePanelView::SetParts(const Parts& parts) {
    _parts = parts;
    // The parts are held weakly, so one destroyed before the view reads as null instead of
    // dangling. The copy in _parts still supplies the two sprites of the auto icon.
    _backgroundImage = platform::RefOf(parts.backgroundImage);
    _stillImage = platform::RefOf(parts.stillImage);
    // This order fixes the meaning of a slot index. The records arrays in the methods below are
    // built in the same left, centre, right order and must stay in step with it.
    _characterTransforms = {platform::RefOf(parts.leftCharacterTransform), platform::RefOf(parts.centerCharacterTransform),
                            platform::RefOf(parts.rightCharacterTransform)};
    _concentrationLineImage = platform::RefOf(parts.concentrationLineImage);
    _vignetteImage = platform::RefOf(parts.vignetteImage);
    _speakerParentTransform = platform::RefOf(parts.speakerParentTransform);
    _speakerNameText = platform::RefOf(parts.speakerNameText);
    _contentText = platform::RefOf(parts.contentText);
    _optionContentObject = parts.optionContentObject ? parts.optionContentObject->Ref() : nullptr;
    _optionContentText = platform::RefOf(parts.optionContentText);
    _skipButton = platform::RefOf(parts.skipButton);
    _autoButton = platform::RefOf(parts.autoButton);
    _settingButton = platform::RefOf(parts.settingButton);
    _autoButtonIcon = platform::RefOf(parts.autoButtonIcon);
    _nextPointer = platform::RefOf(parts.nextPointer);
    _pointerBounceHeight = parts.pointerBounceHeight;
    _pointerBounceSpeed = parts.pointerBounceSpeed;
}

// The index must be 0 to 2, as there is no range check. The result is null once the container has
// been destroyed.
RectTransform* StoryStagePanelView::SlotContainer(int index) const {
    return _characterTransforms[static_cast<std::size_t>(index)].Get();
}

// ---------------------------------------------------------------- panel

platform::Observable<platform::Unit> StoryStagePanelView::OnNextPageRequested() const {
    // The provider is looked up when this is called, not when a tap arrives. A caller that asks
    // before a provider exists gets a stream of screen taps alone and must ask again to receive
    // submit presses.
    InputProvider* input = InputProvider::ExistingInstance();
    if (!input) return _onScreenTapped.AsObservable();
    return platform::Merge(_onScreenTapped.AsObservable(), input->OnSubmitAsObservable());
}

Task<> StoryStagePanelView::InitializeAsync(PanelParameterPtr parameter, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    co_await BasePanelView::InitializeAsync(std::move(parameter), ct);
    // OnDestroy disposes this collection; reopening it lets it take the subscriptions BindButton
    // adds next.
    _disposables.Reopen();
    // Without an input provider the shortcuts below are empty observables, which BindButton does
    // not subscribe to. The on-screen buttons work either way.
    InputProvider* input = InputProvider::ExistingInstance();
    BindButton(_skipButton.Get(), _onSkipButtonClicked,
               input ? input->OnConvenienceObservable() : platform::Observable<platform::Unit>());
    BindButton(_autoButton.Get(), _onAutoButtonClicked,
               input ? input->OnSubConvenienceObservable() : platform::Observable<platform::Unit>());
    BindButton(_settingButton.Get(), _onSettingButtonClicked,
               input ? input->OnOpenSystemMenuAsObservable() : platform::Observable<platform::Unit>());
}

// Feeds a button's clicks and its shortcut into one subject, so listeners need not know which was
// used. A missing button still leaves the shortcut working.
void StoryStagePanelView::BindButton(CustomButtonView* button, platform::Subject<platform::Unit>& subject,
                                     platform::Observable<platform::Unit> shortcut) {
    // The handlers keep a bare pointer to a member of this view. That holds because OnDestroy
    // disposes the subscriptions before it disposes the subjects.
    platform::Subject<platform::Unit>* target = &subject;
    if (button && button->GetCustomButton())
        button->GetCustomButton()->OnClickAsObservable().Subscribe([target] { target->OnNext(platform::Unit{}); }).AddTo(_disposables);
    if (InputProvider::ExistingInstance())
        shortcut.Subscribe([target] { target->OnNext(platform::Unit{}); }).AddTo(_disposables);
}

void StoryStagePanelView::OnPointerClick(platform::PointerEventData&) { _onScreenTapped.OnNext(platform::Unit{}); }

// Brings the stage to its empty state before the first line. Pictures are switched off through the
// image and effects through their object, the same switches DisplayPictureAsync and
// ShowScreenEffectAsync turn back on.
void StoryStagePanelView::Initialize(StoryEpisodeKey) {
    if (platform::Text* text = _speakerNameText.Get()) text->SetText("");
    if (platform::Text* text = _contentText.Get()) text->SetText("");
    if (platform::Text* text = _optionContentText.Get()) text->SetText("");
    if (platform::GameObject* box = _optionContentObject.Get()) box->SetActive(false);
    if (Image* image = _backgroundImage.Get()) image->SetEnabled(false);
    if (Image* image = _stillImage.Get()) image->SetEnabled(false);
    if (Image* image = _concentrationLineImage.Get()) image->GetGameObject().SetActive(false);
    if (Image* image = _vignetteImage.Get()) image->GetGameObject().SetActive(false);
    // Must come before the characters are despawned, because it also puts the characters'
    // positions back.
    StopBackgroundMotion();
    if (RectTransform* pointer = _nextPointer.Get()) {
        // The bounce is computed from this rest position, and HideNextPointer returns the pointer
        // to it.
        _pointerInitialPosition = pointer->AnchoredPosition();
        pointer->GetGameObject().SetActive(false);
    }
    DespawnAllCharacters();
    // Selection goes to the panel itself and not to one of its buttons.
    if (platform::EventSystem* events = platform::EventSystem::Current()) events->SetSelectedGameObject(&GetGameObject());
}

void StoryStagePanelView::UpdateAutoModeDisplay(bool isAutoMode) {
    if (Image* icon = _autoButtonIcon.Get()) icon->SetSprite(isAutoMode ? _parts.autoOnSprite : _parts.autoOffSprite);
}

// Can be called while the pointer is already bouncing: the old loop is stopped first, so two loops
// do not move the same pointer. The bounce then starts over from the rest position.
void StoryStagePanelView::ShowNextPointer() {
    RectTransform* pointer = _nextPointer.Get();
    if (!pointer) return;
    pointer->GetGameObject().SetActive(true);
    StopPointerBounce();
    _pointerBounceCts = std::make_unique<CancellationTokenSource>();
    // The loop is not awaited and may outlast the view, so it gets a weak reference and its own
    // token instead of relying on this.
    platform::Forget(PointerBounceLoopAsync(Ref<StoryStagePanelView>(), _pointerBounceCts->Token()));
}

// The loop is stopped before the position is put back, or its next step would move the pointer off
// its rest position again.
void StoryStagePanelView::HideNextPointer() {
    RectTransform* pointer = _nextPointer.Get();
    if (!pointer) return;
    StopPointerBounce();
    pointer->GetGameObject().SetActive(false);
    pointer->SetAnchoredPosition(_pointerInitialPosition);
}

void StoryStagePanelView::StopPointerBounce() {
    if (!_pointerBounceCts) return;
    // Taking the source out of the member first means that code resumed by Cancel finds no bounce
    // running and cannot cancel the same source twice.
    auto source = std::move(_pointerBounceCts);
    source->Cancel();
}

// Runs one step per frame until its token is cancelled or the view or pointer is gone. The view is
// fetched again on each pass because it can be destroyed during the Yield.
Task<> StoryStagePanelView::PointerBounceLoopAsync(WeakRef<StoryStagePanelView> self, CancellationToken token) {
    float t = 0.0f;
    while (!token.IsCancellationRequested()) {
        StoryStagePanelView* view = self.Get();
        if (!view) co_return;
        RectTransform* pointer = view->_nextPointer.Get();
        if (!pointer) co_return;
        // The time is scaled by the speed, so one hop lasts pi / speed seconds: a speed of 3.14
        // gives about one hop a second.
        t += platform::FrameLoop::Instance().DeltaTime() * view->_pointerBounceSpeed;
        const Vector2 rest = view->_pointerInitialPosition;
        // The absolute value turns the sine into hops to one side of the rest position: the offset
        // runs from 0 to the bounce height and back, without changing sign. Adding to the stored
        // rest position, not the current one, keeps errors from building up.
        pointer->SetAnchoredPosition({rest.x, rest.y + std::abs(std::sin(t)) * view->_pointerBounceHeight});
        co_await platform::Yield(token);
    }
}

// The raw pointer becomes a weak reference before anything can suspend, so the image may be
// destroyed during the fade.
Task<> StoryStagePanelView::FadeImageAsync(Image* image, bool isFadeIn, float duration, CancellationToken token) {
    return AlphaFadeAsync(platform::RefOf(image), isFadeIn, duration, std::move(token));
}

Task<> StoryStagePanelView::CharacterFadeAsync(Image* image, bool isFadeIn, float duration, CancellationToken token) {
    return AlphaFadeAsync(platform::RefOf(image), isFadeIn, duration, std::move(token));
}

// Moves the alpha in a straight line from its present value to 1 or 0 over the full duration,
// however near the target it starts. A token cancelled beforehand throws, but a cancellation
// during the fade returns normally with the alpha where it stood. Callers therefore carry on with
// their next step after an interrupted fade.
Task<> StoryStagePanelView::AlphaFadeAsync(WeakRef<Image> image, bool isFadeIn, float duration, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (!image) co_return;
    const float target = isFadeIn ? 1.0f : 0.0f;
    const float start = image->Alpha();
    // Sets the target at once and keeps a zero duration out of the division below.
    if (duration <= 0.0f) {
        image->SetAlpha(target);
        co_return;
    }
    const WeakRef<StoryStagePanelView> self = Ref<StoryStagePanelView>();
    float elapsed = 0.0f;
    while (true) {
        // Ends on the exact target whatever the frame times were. With a duration of 0.5 and
        // frames of 0.25, a fade in from 0 sets 0.5, then 1.0, and the next pass arrives here.
        if (elapsed >= duration) {
            if (Image* i = image.Get()) i->SetAlpha(target);
            co_return;
        }
        if (!image || !self || token.IsCancellationRequested()) co_return;
        // Time is added before the alpha is set, so the first visible change comes on the first
        // pass, before any wait.
        elapsed += platform::FrameLoop::Instance().DeltaTime();
        image->SetAlpha(start + std::clamp(elapsed / duration, 0.0f, 1.0f) * (target - start));
        try {
            co_await platform::Yield(token);
        } catch (const platform::OperationCanceledException&) {
            co_return;
        }
    }
}

// A cancellation in mid-fade does not throw, so the object is still made inactive, with its alpha
// left part way. A token cancelled before the fade starts throws, and the object stays active.
Task<> StoryStagePanelView::FadeAndDeactivateAsync(Image* image, float duration, CancellationToken token) {
    WeakRef<Image> ref = platform::RefOf(image);
    co_await AlphaFadeAsync(ref, false, duration, token);
    if (Image* i = ref.Get()) i->GetGameObject().SetActive(false);
}

void StoryStagePanelView::OnDestroy() {
    BasePanelView::OnDestroy();
    // Subscriptions go before the subjects they write to, so no button or shortcut can reach a
    // disposed subject.
    _disposables.Dispose();
    _onScreenTapped.Dispose();
    _onSkipButtonClicked.Dispose();
    _onAutoButtonClicked.Dispose();
    _onSettingButtonClicked.Dispose();
    // Emptying the member before cancelling tells the running reveal that it is no longer the
    // current one. It then leaves the label and the pointer alone instead of filling in the text.
    if (_textDisplayCts) {
        auto source = std::move(_textDisplayCts);
        source->Cancel();
    }
    StopPointerBounce();
    StopBackgroundMotion();
    DespawnAllCharacters();
    // Comes last because the characters removed just before show sprites whose handles are
    // released here.
    ReleaseAllAssets();
}

// ---------------------------------------------------------------- text

std::vector<std::string> StoryStagePanelView::GetTextDisplayUnits(const std::string& text) {
    // The label's own reading of the markup: what it takes as a tag is one step, a ruby from its
    // opening to its closing tag is one step, and what it shows as text goes by characters.
    using Kind = platform::RichTextToken::Kind;
    // If "<b>Hi</b>" is read as two tags around text, the units are "<b>", "H", "i" and "</b>",
    // four steps. Joined in order, the units give back the source text.
    std::vector<std::string> units;
    const std::string_view source = text;
    std::size_t rubyStart = std::string_view::npos;
    for (const platform::RichTextToken& token : platform::RichText::Tokenize(source)) {
        if (rubyStart != std::string_view::npos) {
            // Inside a ruby the other tokens are passed over, because the closing token below
            // takes the whole stretch at once.
            if (token.kind != Kind::RubyClose) continue;
            // The length runs from the start of the opening tag to the end of the closing one.
            // With the opening at byte 3 and a closing tag of 7 bytes at byte 20, that is 20 + 7 -
            // 3 = 24 bytes.
            units.emplace_back(source.substr(rubyStart, token.begin + token.length - rubyStart));
            rubyStart = std::string_view::npos;
            continue;
        }
        switch (token.kind) {
            case Kind::Text: AppendCharacterUnits(source.substr(token.begin, token.length), units); break;
            case Kind::RubyOpen: rubyStart = token.begin; break;
            case Kind::Tag:
            // A closing tag that arrives with no ruby open is treated like an ordinary tag.
            case Kind::RubyClose: units.emplace_back(source.substr(token.begin, token.length)); break;
        }
    }
    // The tokenizer opens a ruby only before a closing tag, so none is left open here.
    if (rubyStart != std::string_view::npos) AppendCharacterUnits(source.substr(rubyStart), units);
    return units;
}

// Shows one line unit by unit and completes when the text stands in full or a newer line has taken
// over. A second call supersedes the first, while CompleteTextDisplay cancels without replacing
// the source. The reveal tells these two cases apart by comparing tokens.
Task<> StoryStagePanelView::DisplayContentTextAsync(TextDisplay textDisplay, std::string speakerText,
                                                    std::string contentText, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    if (_textDisplayCts) {
        // The source is moved out before it is cancelled, so an earlier reveal that resumes at
        // once no longer finds its own token in the view and does not write its full text.
        auto previous = std::move(_textDisplayCts);
        previous->Cancel();
    }
    _textDisplayCts = std::make_unique<CancellationTokenSource>();
    // The reveal stops for either reason: a cancel from this view or one from the caller. A
    // caller's token that cannot be cancelled is left out of the link.
    CancellationTokenSource linked = token.CanBeCanceled()
                                         ? CancellationTokenSource::CreateLinked(_textDisplayCts->Token(), token)
                                         : CancellationTokenSource::CreateLinked(_textDisplayCts->Token());
    const CancellationToken reveal = linked.Token();
    // Serves as this run's identity. It matches the view's source only while no later call has
    // replaced it.
    const CancellationToken own = _textDisplayCts->Token();

    if (platform::GameObject* box = _optionContentObject.Get()) box->SetActive(false);
    WeakRef<platform::Text> target;
    // A choice goes to the option box and leaves the speaker name and the content label as the
    // last line set them.
    if (textDisplay == TextDisplay::Choice) {
        if (platform::GameObject* box = _optionContentObject.Get()) box->SetActive(true);
        target = _optionContentText;
    } else {
        if (platform::Text* name = _speakerNameText.Get()) name->SetText(speakerText);
        if (RectTransform* plate = _speakerParentTransform.Get()) plate->GetGameObject().SetActive(true);
        target = _contentText;
    }
    if (!target) {
        // Has to be cleared here, since the reveal cancelled above leaves the flag to its
        // successor.
        _isTextDisplaying = false;
        co_return;
    }
    if (contentText.empty()) {
        // An empty line clears its label rather than leaving the last one's words standing.
        target->SetText("");
        _isTextDisplaying = false;
        co_return;
    }
    _isTextDisplaying = true;
    target->SetText("");
    // The pointer stays hidden while text is appearing; the clean-up step below shows it again.
    HideNextPointer();
    const WeakRef<StoryStagePanelView> self = Ref<StoryStagePanelView>();
    co_await platform::Finally(
        [&]() -> platform::Task<> {
            bool cancelled = false;
            for (const std::string& unit : GetTextDisplayUnits(contentText)) {
                if (!self || !target) break;
                if (reveal.IsCancellationRequested()) {
                    cancelled = true;
                    break;
                }
                // Each unit is followed by a wait, the last one included. For "abc" the label
                // reads a, ab, abc, and the pointer appears one interval after the c.
                target->SetText(target->GetText() + unit);
                try {
                    co_await platform::Delay(CharacterDisplayInterval, reveal);
                } catch (const platform::OperationCanceledException&) {
                    cancelled = true;
                    break;
                }
            }
            StoryStagePanelView* view = self.Get();
            // True after CompleteTextDisplay or a cancel by the caller, and then the rest of the
            // text is filled in. False when a newer line or OnDestroy took the source away.
            const bool current = view && view->_textDisplayCts && view->_textDisplayCts->Token() == own;
            if (cancelled && current)
                if (platform::Text* label = target.Get()) label->SetText(contentText);
        },
        [&] {
            // A newer reveal owns the label, the flag and the pointer by now: leave them to it.
            if (StoryStagePanelView* view = self.Get(); view && view->_textDisplayCts && view->_textDisplayCts->Token() == own) {
                view->_isTextDisplaying = false;
                view->ShowNextPointer();
            }
        });
}

// The source is cancelled but kept in its member. That is what lets the reveal see itself as
// current and put up the whole text, and then show the pointer.
void StoryStagePanelView::CompleteTextDisplay() {
    if (_textDisplayCts) _textDisplayCts->Cancel();
}

// ---------------------------------------------------------------- characters

Task<> StoryStagePanelView::DisplayCharacterAsync(std::vector<std::pair<StageCharaData, bool>> displayCharacterData,
                                                  float duration, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // Expects one entry per slot in left, centre, right order. A shorter list changes nothing on
    // the stage.
    if (displayCharacterData.size() < 3) co_return;
    std::vector<Task<>> slots;
    for (int i = 0; i < 3; ++i) {
        const auto& [data, isNew] = displayCharacterData[static_cast<std::size_t>(i)];
        // The slots run side by side, so the slowest one sets the time taken. The record is passed
        // by value because the task goes on after this loop.
        slots.push_back(CreateCharacterAsync(i, data, _characterTransforms[static_cast<std::size_t>(i)], isNew, duration, token));
    }
    try {
        co_await platform::WhenAll(std::move(slots));
    } catch (const platform::OperationCanceledException&) {
    }
}

// Fades out whatever stands in the slot and removes it; an empty slot returns at once. A
// cancellation during the fade does not throw, so the character is then removed without finishing
// the fade.
Task<> StoryStagePanelView::EmptySlotAsync(int positionIndex, float duration, CancellationToken token) {
    SlotRecord& slot = _displayCharacters[static_cast<std::size_t>(positionIndex)];
    if (!slot.obj) co_return;
    const WeakRef<StoryStagePanelView> self = Ref<StoryStagePanelView>();
    // Remembered before the wait to recognise the same character afterwards, since the slot can be
    // filled again while the fade runs.
    const WeakRef<platform::GameObject> object = slot.obj;
    co_await CharacterFadeAsync(slot.image.Get(), false, duration, token);
    // Only the character that was faded goes; one that replaced it meanwhile stays.
    if (StoryStagePanelView* view = self.Get(); view && view->_displayCharacters[static_cast<std::size_t>(positionIndex)].obj == object)
        view->DestroyCharacterObject(positionIndex);
}

// Brings one slot to what the line asks for: empty, a new character, or the same one with a new
// face or direction. Failures other than cancellation are logged here, so one bad slot does not
// stop the other two.
Task<> StoryStagePanelView::CreateCharacterAsync(int positionIndex, StageCharaData characterData,
                                                 WeakRef<RectTransform> parentTransform, bool isNewlyDisplay,
                                                 float duration, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const WeakRef<StoryStagePanelView> self = Ref<StoryStagePanelView>();
    const std::size_t index = static_cast<std::size_t>(positionIndex);
    try {
        if (characterData.CharaName == StoryCharaKey::Chara_None) {
            co_await EmptySlotAsync(positionIndex, duration, token);
            co_return;
        }
        const std::string key = EnumUtility::ToString(characterData.CharaName);
        const std::string face = EnumUtility::ToString(characterData.Face);
        std::shared_ptr<PanelTemplate> characterTemplate;
        // For a key K and face F the names looked up are Kprefab, K_Face_F_image and
        // K_Face_F_image_2. They load before the slot is touched, so the old character stays in
        // view while loading.
        if (auto address = AddressOfName(key + "prefab")) characterTemplate = co_await LoadTemplateAsync(*address, token);
        if (!self) co_return;
        if (!characterTemplate) {
            // Nobody can stand for this key: the slot empties, as the stage model now records.
            co_await EmptySlotAsync(positionIndex, duration, token);
            co_return;
        }
        std::optional<std::string> faceSprite;
        std::optional<std::string> blinkSprite;
        // A picture without an address or one that fails to load leaves the optional empty. The
        // character then appears with the sprite its template gave it.
        if (auto address = AddressOfName(key + "_Face_" + face + "_image")) faceSprite = co_await LoadSpriteAsync(*address, token);
        if (auto address = AddressOfName(key + "_Face_" + face + "_image_2"))
            blinkSprite = co_await LoadSpriteAsync(*address, token);
        if (!self) co_return;

        if (isNewlyDisplay && _displayCharacters[index].obj) {
            const WeakRef<platform::GameObject> old = _displayCharacters[index].obj;
            // Half the duration goes to the old character and the full duration to the new one. At
            // 0.2 seconds, a change takes 0.1 out and 0.2 in, 0.3 in all, besides loading.
            co_await CharacterFadeAsync(_displayCharacters[index].image.Get(), false, duration * 0.5f, token);
            if (!self) co_return;
            // The slot may have changed hands during the fade, so the object is destroyed only if
            // it is still the one that was faded.
            if (_displayCharacters[index].obj == old) DestroyCharacterObject(positionIndex);
        }
        bool created = false;
        // Also true for a character that was on the line before but has no object, for instance
        // because its creation was cut short.
        if (isNewlyDisplay || !_displayCharacters[index].obj) {
            RectTransform* parent = parentTransform.Get();
            if (!parent) co_return;
            // Whatever a cancelled creation left in the container goes first.
            if (_displayCharacters[index].obj) DestroyCharacterObject(positionIndex);
            platform::GameObject* object = characterTemplate->Instantiate(&parent->GetGameObject());
            SlotRecord& slot = _displayCharacters[index];
            slot.obj = object->Ref();
            slot.image = platform::RefOf(object->GetComponent<Image>());
            RectTransform* rect = RectTransform::Of(*object);
            // Position and scale are recorded from the fresh copy, before a zoom or motion can
            // alter them. The zoom and animation methods pass these values on as the resting
            // state.
            slot.originalPos = rect ? rect->AnchoredPosition() : Vector2{};
            slot.originalScale = object->GetTransform().localScale;
            StoryCharacterAnchor* anchor = object->GetComponent<StoryCharacterAnchor>();
            slot.anchor = platform::RefOf(anchor);
            slot.blink = platform::RefOf(anchor ? anchor->BlinkController() : nullptr);
            slot.emotePlayer = platform::RefOf(anchor ? anchor->EmoteIconPlayer() : nullptr);
            if (StoryEmoteIconPlayer* player = slot.emotePlayer.Get()) {
                std::vector<RectTransform*> controls;
                // Buttons that are missing are left out; the ones present are handed over as the
                // areas the emote icon has to keep clear of.
                for (CustomButtonView* button : {_autoButton.Get(), _skipButton.Get(), _settingButton.Get()})
                    if (button) controls.push_back(RectTransform::Of(button->GetGameObject()));
                player->KeepInside(RectTransform::Of(GetGameObject()), controls);
            }
            if (anchor && anchor->BreathController()) anchor->BreathController()->Initialize(positionIndex);
            created = true;
        }
        SlotRecord& slot = _displayCharacters[index];
        platform::GameObject* object = slot.obj.Get();
        // The slot can be empty here if the object was destroyed during one of the waits above.
        if (!object) co_return;
        SetCharacterDirection(*object, characterData.Direction);
        Image* image = slot.image.Get();
        if (image && faceSprite) image->SetSprite(*faceSprite);
        if (CharacterBlinkController* blink = slot.blink.Get()) {
            if (isNewlyDisplay)
                blink->Initialize(image, faceSprite.value_or(""), blinkSprite.value_or(""));
            else
                blink->UpdateFace(faceSprite.value_or(""), blinkSprite.value_or(""));
        }
        if (isNewlyDisplay) {
            // The fade starts from the alpha the image has at this point; without an image it
            // returns at once.
            co_await CharacterFadeAsync(image, true, duration, token);
        } else if (created && image) {
            // Made again for a character already on the line before: it stands at once.
            image->SetAlpha(1.0f);
        }
    } catch (const platform::OperationCanceledException&) {
    } catch (...) {
        platform::Log::Warning("Story stage: slot {} could not be set: {}", positionIndex,
                               platform::DescribeError(std::current_exception()));
    }
}

// The sign is set from the absolute value, so repeating a call does not flip the character back. A
// scale of 1.2 becomes -1.2 for Right however often it is asked for, and 1.2 for the other
// direction.
void StoryStagePanelView::SetCharacterDirection(platform::GameObject& object, Direction direction) {
    auto& scale = object.GetTransform().localScale;
    scale.x = direction == Direction::Right ? -std::abs(scale.x) : std::abs(scale.x);
}

// Works on an empty slot too, where each reference reads as null. The emote and the blink are
// stopped while their object still exists, and clearing the record keeps later methods from
// finding the old character.
void StoryStagePanelView::DestroyCharacterObject(int positionIndex) {
    SlotRecord& slot = _displayCharacters[static_cast<std::size_t>(positionIndex)];
    if (StoryEmoteIconPlayer* player = slot.emotePlayer.Get()) player->Stop();
    if (CharacterBlinkController* blink = slot.blink.Get()) blink->StopBlink();
    if (platform::GameObject* object = slot.obj.Get()) platform::GameObject::Destroy(object);
    slot = SlotRecord{};
}

void StoryStagePanelView::DespawnChildObjects(RectTransform* container) {
    if (!container) return;
    platform::GameObject& parent = container->GetGameObject();
    // Children already on their way out, such as one DestroyCharacterObject has just handled, are
    // passed over.
    for (std::size_t i = 0; i < parent.ChildCount(); ++i)
        if (platform::GameObject* child = parent.Child(i); child && !child->IsPendingDestroy())
            platform::GameObject::Destroy(child);
}

void StoryStagePanelView::DespawnAllCharacters() {
    // The recorded characters go first so that their emotes and blinks are stopped. The sweep of
    // the containers then catches objects that no record points to.
    for (int i = 0; i < 3; ++i) DestroyCharacterObject(i);
    for (const auto& container : _characterTransforms) DespawnChildObjects(container.Get());
}

void StoryStagePanelView::SetCharacterBrightness(int positionIndex, float brightness) {
    Image* image = _displayCharacters[static_cast<std::size_t>(positionIndex)].image.Get();
    if (!image) return;
    // The alpha is carried over, so a change of brightness does not undo a fade that is under way.
    const float alpha = image->Alpha();
    image->SetColor({brightness, brightness, brightness, alpha});
}

void StoryStagePanelView::HighlightSpeaker(StoryCharaKey speaker, const StageCharaData& leftChara,
                                           const StageCharaData& centerChara, const StageCharaData& rightChara) {
    const StageCharaData* records[] = {&leftChara, &centerChara, &rightChara};
    int shown = 0;
    // A slot counts when the line names a character for it and the object is there; one whose
    // template failed to load does not.
    for (int i = 0; i < 3; ++i)
        if (records[i]->CharaName != StoryCharaKey::Chara_None && _displayCharacters[static_cast<std::size_t>(i)].obj) ++shown;
    for (int i = 0; i < 3; ++i) {
        if (!_displayCharacters[static_cast<std::size_t>(i)].obj) continue;
        // Dimming needs at least two characters. With Ruvi on the left and Diva on the right, Ruvi
        // speaking gives 1.0 and 0.5. A speaker who is not on the stage dims them both, and
        // Chara_None lights them both.
        const bool lit = shown < 2 || speaker == StoryCharaKey::Chara_None || speaker == records[i]->CharaName;
        SetCharacterBrightness(i, lit ? 1.0f : 0.5f);
    }
}

// Moves the container rather than the character, so sibling order changes while slot indexes keep
// their meaning. When several slots are raised in a loop, the highest index ends in front.
void StoryStagePanelView::BringToFront(int positionIndex) {
    if (RectTransform* container = SlotContainer(positionIndex)) container->GetGameObject().SetAsLastSibling();
}

void StoryStagePanelView::ApplyCharacterZoomImmediate(const StageCharaData& leftChara, const StageCharaData& centerChara,
                                                      const StageCharaData& rightChara) {
    const StageCharaData* records[] = {&leftChara, &centerChara, &rightChara};
    for (int i = 0; i < 3; ++i)
        if (records[i]->Zoom != CharacterZoom::None && _displayCharacters[static_cast<std::size_t>(i)].obj) BringToFront(i);
    for (int i = 0; i < 3; ++i) {
        const SlotRecord& slot = _displayCharacters[static_cast<std::size_t>(i)];
        // A record without a zoom leaves its character as it stands and does not reset it.
        if (records[i]->Zoom == CharacterZoom::None || !slot.obj) continue;
        if (RectTransform* rect = RectTransform::Of(*slot.obj.Get()))
            StoryCharacterAnimator::ApplyZoomImmediate(rect, slot.anchor.Get(), records[i]->Zoom, slot.originalScale,
                                                       slot.originalPos);
    }
}

// The records are taken by value because the task outlives the caller's line; the pointers below
// refer to these copies. Cancellation is not caught here and reaches the caller.
Task<> StoryStagePanelView::ApplyCharacterZoomAsync(StageCharaData leftChara, StageCharaData centerChara,
                                                    StageCharaData rightChara, float duration, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const StageCharaData* records[] = {&leftChara, &centerChara, &rightChara};
    for (int i = 0; i < 3; ++i)
        if (records[i]->Zoom != CharacterZoom::None && _displayCharacters[static_cast<std::size_t>(i)].obj) BringToFront(i);
    std::vector<Task<>> zooms;
    for (int i = 0; i < 3; ++i) {
        const SlotRecord& slot = _displayCharacters[static_cast<std::size_t>(i)];
        if (records[i]->Zoom == CharacterZoom::None || !slot.obj) continue;
        if (RectTransform* rect = RectTransform::Of(*slot.obj.Get()))
            zooms.push_back(StoryCharacterAnimator::ApplyZoomAsync(rect, slot.anchor.Get(), records[i]->Zoom,
                                                                   slot.originalScale, slot.originalPos, duration, token));
    }
    co_await platform::WhenAll(std::move(zooms));
}

// Takes the first other slot, counting from the left, that holds an object or is named in the
// line. From slot 2 with both others taken, that is slot 0, not the nearer slot 1. Null means the
// character is alone.
RectTransform* StoryStagePanelView::FindApproachTarget(int sourceIndex,
                                                       const std::array<const StageCharaData*, 3>& records) const {
    for (int j = 0; j < 3; ++j) {
        if (j == sourceIndex) continue;
        if (_displayCharacters[static_cast<std::size_t>(j)].obj || records[static_cast<std::size_t>(j)]->CharaName != StoryCharaKey::Chara_None)
            return SlotContainer(j);
    }
    return nullptr;
}

Task<> StoryStagePanelView::PlayCharacterAnimationsAsync(StageCharaData leftChara, StageCharaData centerChara,
                                                         StageCharaData rightChara, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const std::array<const StageCharaData*, 3> records{&leftChara, &centerChara, &rightChara};
    for (int i = 0; i < 3; ++i)
        if (records[static_cast<std::size_t>(i)]->Animation != CharacterAnimation::None && _displayCharacters[static_cast<std::size_t>(i)].obj)
            BringToFront(i);
    std::vector<Task<>> motions;
    for (int i = 0; i < 3; ++i) {
        const StageCharaData& data = *records[static_cast<std::size_t>(i)];
        const SlotRecord& slot = _displayCharacters[static_cast<std::size_t>(i)];
        if (data.Animation == CharacterAnimation::None || !slot.obj) continue;
        RectTransform* rect = RectTransform::Of(*slot.obj.Get());
        if (!rect) continue;
        RectTransform* target = nullptr;
        // Approach heads for another character's container and the two leave motions for the
        // neighbouring one. At the edge the slot's own container is used: LeaveLeft from slot 2
        // heads for 1, from slot 1 for 0, and from slot 0 for 0. Other animations get no target.
        if (data.Animation == CharacterAnimation::Approach) target = FindApproachTarget(i, records);
        else if (data.Animation == CharacterAnimation::LeaveLeft) target = SlotContainer(i == 0 ? 0 : i - 1);
        else if (data.Animation == CharacterAnimation::LeaveRight) target = SlotContainer(i == 2 ? 2 : i + 1);
        motions.push_back(StoryCharacterAnimator::PlayAnimationAsync(data.Animation, rect, data.AnimationCount,
                                                                     data.AnimationSpeed, target, slot.originalPos, token));
    }
    co_await platform::WhenAll(std::move(motions));
}

Task<> StoryStagePanelView::PlayEmoteIconsAsync(StageCharaData leftChara, StageCharaData centerChara,
                                                StageCharaData rightChara, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    const StageCharaData* records[] = {&leftChara, &centerChara, &rightChara};
    std::vector<Task<>> icons;
    for (int i = 0; i < 3; ++i) {
        StoryEmoteIconPlayer* player = _displayCharacters[static_cast<std::size_t>(i)].emotePlayer.Get();
        if (!player) continue;
        if (records[i]->EmoteIcon != EmoteIcon::None)
            icons.push_back(player->PlayAsync(records[i]->EmoteIcon, token));
        else
            player->Stop();
    }
    // Waits until the clips have started or given up, not until they end, because PlayAsync
    // completes at that point.
    co_await platform::WhenAll(std::move(icons));
}

void StoryStagePanelView::StopAllEmoteIcons() {
    for (const SlotRecord& slot : _displayCharacters)
        if (StoryEmoteIconPlayer* player = slot.emotePlayer.Get()) player->Stop();
}

// ---------------------------------------------------------------- pictures and effects

Task<> StoryStagePanelView::DisplayBackgroundImageAsync(BackgroundDisplay backgroundDisplay, std::string imageKey,
                                                        float duration, CancellationToken token) {
    // A value that is neither show nor delete turns both flags off, and the present picture stays.
    return DisplayPictureAsync(_backgroundImage, backgroundDisplay == BackgroundDisplay::ViewBackground,
                               backgroundDisplay == BackgroundDisplay::DeleteBackground, std::move(imageKey),
                               NoBackgroundKey, duration, std::move(token));
}

Task<> StoryStagePanelView::DisplayStillImageAsync(StillDisplay stillDisplay, std::string imageKey, float duration,
                                                   CancellationToken token) {
    return DisplayPictureAsync(_stillImage, stillDisplay == StillDisplay::ShowStill, stillDisplay == StillDisplay::RemoveStill,
                               std::move(imageKey), NoStillKey, duration, std::move(token));
}

// Shared by the background and the still. Cancellation ends it quietly once it is under way, while
// a token cancelled beforehand throws to the caller.
Task<> StoryStagePanelView::DisplayPictureAsync(WeakRef<Image> image, bool show, bool remove, std::string imageKey,
                                                const char* noPictureKey, float duration, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    try {
        if (remove) {
            co_await AlphaFadeAsync(image, false, duration, token);
            // Reached after an interrupted fade as well, so a removal that was cut short still
            // hides the picture.
            if (Image* i = image.Get()) i->SetEnabled(false);
            co_return;
        }
        if (!show || imageKey.empty() || imageKey == noPictureKey) co_return;
        const std::optional<std::string> address = AddressOfName(imageKey);
        if (!address) co_return;
        const std::optional<std::string> sprite = co_await LoadSpriteAsync(*address, token);
        Image* target = image.Get();
        // The load comes before any change to the image, so a missing or failed picture leaves the
        // old one standing.
        if (!sprite || !target) co_return;
        target->SetSprite(*sprite);
        // The fade starts from the alpha the image has: a picture shown after a removal fades in
        // from nothing, one that replaces a visible picture cuts at once.
        target->SetEnabled(true);
        co_await AlphaFadeAsync(image, true, duration, token);
    } catch (const platform::OperationCanceledException&) {
    }
}

Task<> StoryStagePanelView::ApplyScreenEffectAsync(ScreenEffect effect, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    try {
        // Showing one effect does not clear the other, so both can be on together. A value other
        // than these two clears them both.
        if (effect == ScreenEffect::ConcentrationLine)
            co_await ShowConcentrationLineAsync(token);
        else if (effect == ScreenEffect::Vignette)
            co_await ShowVignetteAsync(token);
        else
            co_await ClearScreenEffectsAsync(token);
    } catch (const platform::OperationCanceledException&) {
    }
}

Task<> StoryStagePanelView::ShowConcentrationLineAsync(CancellationToken token) {
    return ShowScreenEffectAsync(_concentrationLineImage, ConcentrationLineFadeIn, std::move(token));
}

Task<> StoryStagePanelView::ShowVignetteAsync(CancellationToken token) {
    return ShowScreenEffectAsync(_vignetteImage, VignetteFadeIn, std::move(token));
}

Task<> StoryStagePanelView::ShowScreenEffectAsync(WeakRef<Image> image, float duration, CancellationToken token) {
    Image* effect = image.Get();
    if (!effect) co_return;
    // From the alpha it has: one already on shows no second fade.
    effect->GetGameObject().SetActive(true);
    co_await AlphaFadeAsync(image, true, duration, std::move(token));
}

Task<> StoryStagePanelView::ClearScreenEffectsAsync(CancellationToken token) {
    std::vector<Task<>> fades;
    // Effects that are already off are skipped; fading them would hold the caller for the whole
    // fade with nothing to see. The two fades run together and take the time of one.
    for (Image* image : {_concentrationLineImage.Get(), _vignetteImage.Get()})
        if (image && image->GetGameObject().ActiveSelf()) fades.push_back(FadeAndDeactivateAsync(image, EffectFadeOut, token));
    co_await platform::WhenAll(std::move(fades));
}

void StoryStagePanelView::ApplyBackgroundMotion(BackgroundMotion motion) {
    // None means "no change": a motion already running goes on.
    if (motion == BackgroundMotion::None) return;
    // Restoring the resting scale first keeps a second pan from enlarging an already enlarged
    // picture. With a multiplier of 1.2, two starts in a row would otherwise reach 1.44.
    StopBackgroundMotion();
    if (!IsPan(motion)) return;
    Image* background = _backgroundImage.Get();
    RectTransform* rect = background ? background->GetRectTransform() : nullptr;
    if (!rect) return;
    auto& scale = background->GetGameObject().GetTransform().localScale;
    // Saved before the enlargement below, so that StopBackgroundMotion can put both values back.
    _backgroundOriginalScale = scale;
    _backgroundOriginalPosition = rect->AnchoredPosition();
    scale = {scale.x * MotionScaleMultiplier, scale.y * MotionScaleMultiplier, scale.z * MotionScaleMultiplier};
    _backgroundMotionCts = std::make_unique<CancellationTokenSource>();
    platform::Forget(BackgroundMotionLoopAsync(Ref<StoryStagePanelView>(), motion, _backgroundMotionCts->Token()));
}

Task<> StoryStagePanelView::BackgroundMotionLoopAsync(WeakRef<StoryStagePanelView> self, BackgroundMotion motion,
                                                      CancellationToken token) {
    StoryStagePanelView* view = self.Get();
    if (!view || !view->_backgroundImage) co_return;
    WeakRef<RectTransform> background = platform::RefOf(view->_backgroundImage->GetRectTransform());
    if (!background) co_return;
    const float width = background->Size().x;
    // Half the extra width the enlargement adds. For a picture at scale 1 with a centred pivot,
    // this is how far it can slide before its edge shows. A width of 1000 with a multiplier of 1.2
    // gives 100.
    const float pan = width * (MotionScaleMultiplier - 1.0f) * 0.5f;
    // One sweep of the background takes ten seconds whatever its width. The characters move at the
    // same speed over 2.5 times the distance, so a sweep of theirs takes 25 seconds: 250 units at
    // 10 a second in the example above.
    const float speed = pan / 10.0f;
    const float characters = pan * 2.5f;
    // PingPong does not go below zero, so the sign picks the side. SlowPanLeft lowers x and
    // returns to the centre without crossing to the right.
    const float d = motion == BackgroundMotion::SlowPanLeft ? -1.0f : 1.0f;
    const Vector2 centre = background->AnchoredPosition();
    std::array<WeakRef<RectTransform>, 3> slots;
    std::array<Vector2, 3> slotCentres{};
    // Takes the slot's present position as the middle of its motion and leaves a copy in the view
    // for StopBackgroundMotion. An empty slot is left unrecorded.
    auto remember = [&](StoryStagePanelView& v, std::size_t i) {
        platform::GameObject* object = v._displayCharacters[i].obj.Get();
        RectTransform* rect = object ? RectTransform::Of(*object) : nullptr;
        if (!rect) return;
        slots[i] = platform::RefOf(rect);
        slotCentres[i] = rect->AnchoredPosition();
        v._characterMotionOriginalPositions[i] = slotCentres[i];
    };
    for (std::size_t i = 0; i < 3; ++i) remember(*view, i);
    float t = 0.0f;
    while (!token.IsCancellationRequested()) {
        view = self.Get();
        if (!view || !background) co_return;
        t += platform::FrameLoop::Instance().DeltaTime();
        background->SetAnchoredPosition({centre.x + d * PingPong(t * speed, pan), centre.y});
        const float offset = d * PingPong(t * speed, characters);
        for (std::size_t i = 0; i < 3; ++i) {
            // A slot that was empty, or whose character has been destroyed, is tried again each
            // frame. A character that arrives during the pan joins it at the current offset.
            if (!slots[i]) remember(*view, i);
            if (RectTransform* rect = slots[i].Get()) rect->SetAnchoredPosition({slotCentres[i].x + offset, slotCentres[i].y});
        }
        co_await platform::Yield(token);
    }
}

void StoryStagePanelView::StopBackgroundMotion() {
    if (_backgroundMotionCts) {
        auto source = std::move(_backgroundMotionCts);
        // The loop is cancelled before positions are restored, so a later step of it does not
        // overwrite them.
        source->Cancel();
    }
    if (Image* background = _backgroundImage.Get()) {
        if (RectTransform* rect = background->GetRectTransform()) {
            background->GetGameObject().GetTransform().localScale = _backgroundOriginalScale;
            rect->SetAnchoredPosition(_backgroundOriginalPosition);
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // An empty entry means that no motion recorded this slot, so its character is not moved.
        if (!_characterMotionOriginalPositions[i]) continue;
        if (platform::GameObject* object = _displayCharacters[i].obj.Get())
            if (RectTransform* rect = RectTransform::Of(*object)) rect->SetAnchoredPosition(*_characterMotionOriginalPositions[i]);
        // Cleared so that the next stop does not apply a stale position to a character that came
        // later.
        _characterMotionOriginalPositions[i].reset();
    }
}

// ---------------------------------------------------------------- music and sound

std::string StoryStagePanelView::BGMAssetName(BGMName name) {
    // Two members name tracks under other file names.
    if (name == BGMName::BGM_MAIN) return "BGM_Main";
    if (name == BGMName::BGM_Title_Screen) return "BGM_OP_InstLoop_B_Master";
    return EnumUtility::ToString(name);
}

// Starting a track needs BgmStart and a name other than BGM_None, and a name without an address
// leaves the current music alone. BgmEnd ignores the name.
void StoryStagePanelView::PlayBGM(BGMMode bgmMode, BGMName bgmName, float fadeTime) {
    auto& audio = platform::AudioManager::Instance();
    if (bgmMode == BGMMode::BgmEnd) {
        if (fadeTime > 0.0f) {
            audio.FadeOutBgm(fadeTime, [] {
                auto& manager = platform::AudioManager::Instance();
                // This runs after the fade, when the player may be gone, so the manager is fetched
                // and checked again rather than captured.
                if (manager.HasMusicPlayer()) manager.StopBgm();
            });
        } else {
            audio.StopBgm();
        }
        return;
    }
    if (bgmMode != BGMMode::BgmStart || bgmName == BGMName::BGM_None) return;
    const std::optional<std::string> address = AddressOfName(BGMAssetName(bgmName));
    if (!address) return;
    platform::AudioPlayOptions options = platform::AudioPlayOptions::Looping();
    if (fadeTime > 0.0f) options.fadeInSeconds = fadeTime;
    // Not awaited: the method returns while the track is still loading, and the story does not
    // wait for it.
    platform::Forget(audio.PlayBgmAsync(*address, options));
}

void StoryStagePanelView::PlaySE(const std::string& seKey, float waitTime) {
    if (seKey.empty() || seKey == NoSoundKey) return;
    const std::optional<std::string> address = AddressOfName(seKey);
    if (!address) return;
    auto& audio = platform::AudioManager::Instance();
    if (!audio.HasMusicPlayer()) return;
    platform::AudioPlayOptions options;
    // A negative wait counts as none: -0.5 gives 0.
    options.delaySeconds = std::max(0.0f, waitTime);
    audio.PlaySe(*address, options);
}

void StoryStagePanelView::StopSE() {
    auto& audio = platform::AudioManager::Instance();
    // Effects are not tracked one by one in this view, so they are stopped together.
    if (audio.HasMusicPlayer()) audio.StopAllSe();
}

// ---------------------------------------------------------------- asset cache

template <typename T>
Task<std::shared_ptr<T>> StoryStagePanelView::LoadCachedAsync(std::map<std::string, platform::AssetHandle<T>>& map,
                                                              std::string address, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    // An address that failed once is not tried again until ReleaseAllAssets clears the list, so a
    // missing asset costs one load and not one per line.
    if (address.empty() || _failedAddresses.contains(address)) co_return nullptr;
    if (auto it = map.find(address); it != map.end() && it->second.IsValid() &&
                                     it->second.Status() == platform::AsyncOperationStatus::Succeeded)
        co_return it->second.Result();
    const WeakRef<StoryStagePanelView> self = Ref<StoryStagePanelView>();

    // A load of this address is already under way: wait for it and share its handle.
    const std::string pendingKey = std::string(typeid(T).name()) + "|" + address;
    // The key joins the type name to the address, so a sprite and a template with the same address
    // count as separate loads.
    if (auto it = _pendingLoads.find(pendingKey); it != _pendingLoads.end()) {
        std::shared_ptr<Pending> pending = it->second;
        // Counted before the wait, so the request that started the load can see that its result is
        // still wanted even if it is cancelled itself.
        ++pending->waiters;
        // Copied out because the entry leaves the map when the load ends. A waiter does not
        // release the handle; the cache or the starting request does.
        const platform::AssetHandle<T> handle = *std::static_pointer_cast<platform::AssetHandle<T>>(pending->handle);
        std::shared_ptr<T> asset = co_await handle.Task();
        --pending->waiters;
        token.ThrowIfCancellationRequested();
        if (!self) co_return nullptr;
        // The handle can have been released by now, and then the waiter reports no asset.
        co_return asset && handle.IsValid() ? asset : nullptr;
    }

    platform::AssetHandle<T> handle = AddressableWrapper::LoadAssetAsync<T>(address);
    auto pending = std::make_shared<Pending>();
    pending->handle = std::make_shared<platform::AssetHandle<T>>(handle);
    // Registered before the wait, so a second request made in the meantime joins this load and
    // does not start its own.
    _pendingLoads[pendingKey] = pending;
    std::shared_ptr<T> asset = co_await handle.Task();
    StoryStagePanelView* view = self.Get();
    if (!view) {
        // With the view gone, nobody else will release this handle. The map parameter belonged to
        // the view too, so it must not be touched on this path.
        if (handle.IsValid()) AddressableWrapper::Release(handle);
        co_return nullptr;
    }
    // Erased before the outcome is examined, so success, failure and cancellation alike leave no
    // finished load for later requests to join.
    view->_pendingLoads.erase(pendingKey);
    if (token.IsCancellationRequested()) {
        // Others still wait on this load: the cache keeps it for them, and releases it with the rest.
        if (pending->waiters > 0 && asset) {
            map[address] = handle;
        } else if (handle.IsValid()) {
            AddressableWrapper::Release(handle);
        }
        throw platform::OperationCanceledException();
    }
    if (asset) {
        // Another handle may already be stored under this address. It is released before being
        // overwritten, so the map owns one handle per address.
        if (auto it = map.find(address); it != map.end() && it->second.IsValid() && !(it->second == handle))
            AddressableWrapper::Release(it->second);
        map[address] = handle;
        co_return asset;
    }
    if (handle.IsValid()) AddressableWrapper::Release(handle);
    // Reached when the load itself failed. A cancelled request leaves earlier, so its address can
    // be asked for again.
    view->_failedAddresses.insert(address);
    co_return nullptr;
}

Task<std::optional<std::string>> StoryStagePanelView::LoadSpriteAsync(std::string address, CancellationToken token) {
    std::shared_ptr<platform::ImageAsset> image = co_await LoadCachedAsync(_loadedSpriteHandles, address, token);
    if (!image) co_return std::nullopt;
    // Images take a sprite by address, so the address is what is returned. The handle in the cache
    // is what keeps the asset loaded while it is shown.
    co_return image->Address();
}

Task<std::shared_ptr<PanelTemplate>> StoryStagePanelView::LoadTemplateAsync(std::string address, CancellationToken token) {
    return LoadCachedAsync(_loadedTemplateHandles, std::move(address), std::move(token));
}

void StoryStagePanelView::ReleaseAllAssets() {
    // The cache owns these handles, and callers such as LoadSpriteAsync do not release them. They
    // stay loaded from line to line until this runs.
    for (auto& [address, handle] : _loadedSpriteHandles)
        if (handle.IsValid()) AddressableWrapper::Release(handle);
    _loadedSpriteHandles.clear();
    for (auto& [address, handle] : _loadedTemplateHandles)
        if (handle.IsValid()) AddressableWrapper::Release(handle);
    _loadedTemplateHandles.clear();
    // Addresses that failed before get a new try after this.
    _failedAddresses.clear();
}

}  // namespace game
