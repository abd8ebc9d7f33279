/*
 * Declares the view that carries out the stage's orders and sends the player's input back. Calls
 * that show something come in as methods, while taps and button clicks go out as observables. The
 * parts arrive as raw pointers in SetParts and have weak counterparts among the members, because
 * tasks that wait can outlast the objects they draw on. The text reveal, the pointer's bounce and
 * the background motion each have a cancellation source as a member, apart from the tokens callers
 * pass in. Images and templates sit in maps by address, next to the loads under way and the
 * addresses that failed.
 */
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Assets/AssetHandle.h"
#include "Platform/Assets/ImageAsset.h"
#include "Platform/Math/Vector2.h"
#include "Platform/Math/Vector3.h"
#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/UI/EventHandlers.h"
#include "Repository/Enums/GameEnums.h"
#include "Repository/MasterData/StageCharaData.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class Image;
class RectTransform;
class Text;
}  // namespace game::platform

namespace game {

class CharacterBlinkController;
class CustomButtonView;
class PanelTemplate;
class StoryCharacterAnchor;
class StoryEmoteIconPlayer;

// The stage on which an episode is played: background, still, three character slots, the two
// screen effects, the speaker's name plate, the text box and the box for monologue and narration,
// the skip, auto and settings buttons and the "next" pointer. It holds what is on screen and
// nothing of the story's progress; the stage state drives it line by line.
class StoryStagePanelView : public BasePanelView, public platform::IPointerClickHandler {
public:
    static constexpr float CharacterDisplayInterval = 0.03f;
    static constexpr float MotionScaleMultiplier = 1.1f;
    // These keys are plain C strings, so == between two of them compares addresses and not
    // letters. Compare them with a std::string, such as the imageKey the display methods take.
    static constexpr const char* NoBackgroundKey = "Background_None";
    static constexpr const char* NoStillKey = "Still_None";
    static constexpr const char* NoSoundKey = "SE_None";
    // The fade-in has a length per effect and the fade-out is shared: 0.2 both ways for the
    // concentration line, 0.3 in and 0.2 out for the vignette.
    static constexpr float ConcentrationLineFadeIn = 0.2f;
    static constexpr float VignetteFadeIn = 0.3f;
    static constexpr float EffectFadeOut = 0.2f;

    // What the template hands the view; every part may be absent.
    struct Parts {
        // Raw pointers own nothing and do not turn null when their object is destroyed. A default
        // Parts has them all null, which is a valid, empty stage.
        platform::Image* backgroundImage = nullptr;
        platform::Image* stillImage = nullptr;
        platform::RectTransform* leftCharacterTransform = nullptr;
        platform::RectTransform* centerCharacterTransform = nullptr;
        platform::RectTransform* rightCharacterTransform = nullptr;
        platform::Image* concentrationLineImage = nullptr;
        platform::Image* vignetteImage = nullptr;
        platform::RectTransform* speakerParentTransform = nullptr;
        platform::Text* speakerNameText = nullptr;
        platform::Text* contentText = nullptr;
        platform::GameObject* optionContentObject = nullptr;
        platform::Text* optionContentText = nullptr;
        CustomButtonView* skipButton = nullptr;
        CustomButtonView* autoButton = nullptr;
        CustomButtonView* settingButton = nullptr;
        platform::Image* autoButtonIcon = nullptr;
        std::string autoOnSprite;
        std::string autoOffSprite;
        platform::RectTransform* nextPointer = nullptr;
        // The two defaults repeat those of _pointerBounceHeight and _pointerBounceSpeed, so change
        // them in both places or a view without parts will differ from one with default parts.
        float pointerBounceHeight = 20.0f;
        float pointerBounceSpeed = 3.0f;
    };

    // One character slot: left 0, center 1, right 2.
    struct SlotRecord {
        // The references are weak, so a filled record does not keep its character alive. Check
        // what each one yields before use, even in a slot that was filled a moment ago.
        platform::WeakRef<platform::GameObject> obj;
        platform::WeakRef<platform::Image> image;
        platform::WeakRef<CharacterBlinkController> blink;
        platform::WeakRef<StoryCharacterAnchor> anchor;
        platform::WeakRef<StoryEmoteIconPlayer> emotePlayer;
        platform::Vector2 originalPos;
        // Starts at one and not zero, so that multiplying by the scale of an unfilled record
        // leaves a size as it is; with MotionScaleMultiplier that gives 1.1.
        platform::Vector3 originalScale{1.0f, 1.0f, 1.0f};
    };

    // Asset name -> address; the generated asset-name table unless a test puts its own in.
    using AssetNameLookup = std::function<std::optional<std::string>(std::string_view name)>;
    // The lookup belongs to the class and not to one view, so a test that replaces it changes it
    // for every stage until it is set again.
    static void SetAssetNameLookup(AssetNameLookup lookup);
    // An empty optional stands for a name without an address, which keeps it apart from an address
    // that is an empty string. The view may lack a closing zero, so do not pass its data on as a C
    // string.
    static std::optional<std::string> AddressOfName(std::string_view name);

    StoryStagePanelView();
    // With the body out of line, code that includes this header need not destroy the map of
    // PanelTemplate handles itself, which matters because PanelTemplate is only forward declared
    // here.
    ~StoryStagePanelView() override;

    void SetParts(const Parts& parts);

    // ---- requests published to the stage state ----
    // Taps merged with the submit input; every read builds a new stream.
    platform::Observable<platform::Unit> OnNextPageRequested() const;
    // Carries the taps alone, without the submit input that OnNextPageRequested merges in. Like
    // the three button streams it hands out the observable side, so that pushing values stays with
    // the view.
    platform::Observable<platform::Unit> OnScreenTapped() const { return _onScreenTapped.AsObservable(); }
    platform::Observable<platform::Unit> OnSkipButtonClicked() const { return _onSkipButtonClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnAutoButtonClicked() const { return _onAutoButtonClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnSettingButtonClicked() const { return _onSettingButtonClicked.AsObservable(); }
    // A snapshot and not a stream: ask at the moment the answer is needed, since it can change as
    // soon as the reveal ends.
    bool IsTextDisplaying() const { return _isTextDisplaying; }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void OnPointerClick(platform::PointerEventData& eventData) override;

    // Resets the stage before an episode.
    void Initialize(StoryEpisodeKey episodeKey);
    void UpdateAutoModeDisplay(bool isAutoMode);
    void ShowNextPointer();
    void HideNextPointer();
    platform::Task<> FadeImageAsync(platform::Image* image, bool isFadeIn, float duration, platform::CancellationToken token);
    platform::Task<> CharacterFadeAsync(platform::Image* image, bool isFadeIn, float duration,
                                        platform::CancellationToken token);
    platform::Task<> FadeAndDeactivateAsync(platform::Image* image, float duration, platform::CancellationToken token);

    // ---- speaker and text ----
    // Completes when the text stands whole; a cancellation during the reveal shows it whole.
    platform::Task<> DisplayContentTextAsync(TextDisplay textDisplay, std::string speakerText, std::string contentText,
                                             platform::CancellationToken token);
    void CompleteTextDisplay();
    // The reveal's steps: one character each, a ruby word or a rich-text tag whole.
    static std::vector<std::string> GetTextDisplayUnits(const std::string& text);

    // ---- characters ----
    platform::Task<> DisplayCharacterAsync(std::vector<std::pair<StageCharaData, bool>> displayCharacterData,
                                           float duration, platform::CancellationToken token);
    // The three records go in slot order, left, center, right. They share one type, so the
    // compiler will not notice two that are swapped; the same holds for the zoom, animation and
    // emote methods below.
    void HighlightSpeaker(StoryCharaKey speaker, const StageCharaData& leftChara, const StageCharaData& centerChara,
                          const StageCharaData& rightChara);
    void ApplyCharacterZoomImmediate(const StageCharaData& leftChara, const StageCharaData& centerChara,
                                     const StageCharaData& rightChara);
    // Takes the records by value where ApplyCharacterZoomImmediate takes references. The immediate
    // form is done when it returns, but this task can still be waiting after the caller's records
    // are gone.
    platform::Task<> ApplyCharacterZoomAsync(StageCharaData leftChara, StageCharaData centerChara, StageCharaData rightChara,
                                             float duration, platform::CancellationToken token);
    platform::Task<> PlayCharacterAnimationsAsync(StageCharaData leftChara, StageCharaData centerChara,
                                                  StageCharaData rightChara, platform::CancellationToken token);
    platform::Task<> PlayEmoteIconsAsync(StageCharaData leftChara, StageCharaData centerChara, StageCharaData rightChara,
                                         platform::CancellationToken token);
    void StopAllEmoteIcons();
    void DespawnAllCharacters();

    // ---- pictures and effects ----
    platform::Task<> DisplayBackgroundImageAsync(BackgroundDisplay backgroundDisplay, std::string imageKey, float duration,
                                                 platform::CancellationToken token);
    platform::Task<> DisplayStillImageAsync(StillDisplay stillDisplay, std::string imageKey, float duration,
                                            platform::CancellationToken token);
    platform::Task<> ApplyScreenEffectAsync(ScreenEffect effect, platform::CancellationToken token);
    // Returns no task, so a caller cannot wait for the motion. It is controlled through
    // StopBackgroundMotion and can be observed through IsBackgroundPanning.
    void ApplyBackgroundMotion(BackgroundMotion motion);
    void StopBackgroundMotion();
    // The cancellation source doubles as the flag. Whatever ends the motion must also reset the
    // pointer, since a source that is merely cancelled would still read as a running motion.
    bool IsBackgroundPanning() const { return _backgroundMotionCts != nullptr; }

    // ---- music and sound ----
    // The asset name a line's music plays.
    static std::string BGMAssetName(BGMName name);
    void PlayBGM(BGMMode bgmMode, BGMName bgmName, float fadeTime);
    void PlaySE(const std::string& seKey, float waitTime);
    void StopSE();

    // ---- asset cache ----
    // The image's address once loaded, or none; each address loads once per stage.
    platform::Task<std::optional<std::string>> LoadSpriteAsync(std::string address, platform::CancellationToken token);
    // Gives back the template object itself, where LoadSpriteAsync gives back only an address. The
    // shared pointer can be null, so test it before use.
    platform::Task<std::shared_ptr<PanelTemplate>> LoadTemplateAsync(std::string address, platform::CancellationToken token);
    void ReleaseAllAssets();
    // Counts finished loads only. With two images and one template cached the result is 3, even
    // while a fourth address is still in _pendingLoads; failed addresses are not counted either.
    std::size_t CachedHandleCount() const { return _loadedSpriteHandles.size() + _loadedTemplateHandles.size(); }
    // False does not mean loaded: an address that nobody has asked for is not in the set either.
    bool IsFailedAddress(const std::string& address) const { return _failedAddresses.contains(address); }

    // ---- what tests and the stage look at ----
    const Parts& GetParts() const { return _parts; }
    // The index must be 0, 1 or 2. It is not checked, and a negative one turns into a huge
    // unsigned number in the cast. The reference is to the live record, so it shows later changes
    // to the slot.
    const SlotRecord& Slot(int index) const { return _displayCharacters[static_cast<std::size_t>(index)]; }
    // The result can be null, since a slot's container is one of the parts that may be absent.
    platform::RectTransform* SlotContainer(int index) const;
    // As with the background motion, the source must be reset to null when the bounce ends, or
    // this stays true.
    bool IsPointerBouncing() const { return _pointerBounceCts != nullptr; }
    platform::Vector2 PointerRestPosition() const { return _pointerInitialPosition; }

protected:
    void OnDestroy() override;

private:
    // Declared without its body, which is enough for the shared pointers in _pendingLoads and
    // keeps the loading details out of this header.
    struct Pending;
    // The map argument picks both the cache and the asset type. It is held by reference while the
    // load waits, so it must be a member of this view, and the view must still exist when the task
    // resumes.
    template <typename T>
    platform::Task<std::shared_ptr<T>> LoadCachedAsync(std::map<std::string, platform::AssetHandle<T>>& map,
                                                       std::string address, platform::CancellationToken token);
    // Takes a weak reference where the public fades take a pointer. The image can be destroyed
    // during the fade, so it has to be fetched and tested again after each wait.
    platform::Task<> AlphaFadeAsync(platform::WeakRef<platform::Image> image, bool isFadeIn, float duration,
                                    platform::CancellationToken token);
    void BindButton(CustomButtonView* button, platform::Subject<platform::Unit>& subject,
                    platform::Observable<platform::Unit> shortcut);
    // Static, with a weak reference in place of this. The loop must get the view anew after each
    // wait and end when it is gone; a member coroutine would resume inside a destroyed object.
    static platform::Task<> PointerBounceLoopAsync(platform::WeakRef<StoryStagePanelView> self,
                                                   platform::CancellationToken token);
    // Holds the view weakly for the same reason as the pointer's loop. The motion is a copy fixed
    // for the loop's whole life, so switching to another motion takes a new loop.
    static platform::Task<> BackgroundMotionLoopAsync(platform::WeakRef<StoryStagePanelView> self, BackgroundMotion motion,
                                                      platform::CancellationToken token);
    platform::Task<> ShowConcentrationLineAsync(platform::CancellationToken token);
    platform::Task<> ShowVignetteAsync(platform::CancellationToken token);
    platform::Task<> ShowScreenEffectAsync(platform::WeakRef<platform::Image> image, float duration,
                                           platform::CancellationToken token);
    platform::Task<> ClearScreenEffectsAsync(platform::CancellationToken token);
    // The index goes into arrays of three, so it must be 0 to 2. The parent is weak because it can
    // vanish while the task waits for assets or a fade.
    platform::Task<> CreateCharacterAsync(int positionIndex, StageCharaData characterData,
                                          platform::WeakRef<platform::RectTransform> parentTransform, bool isNewlyDisplay,
                                          float duration, platform::CancellationToken token);
    platform::Task<> EmptySlotAsync(int positionIndex, float duration, platform::CancellationToken token);
    // The key of the wanted picture is an owned copy, but noPictureKey is only borrowed and must
    // outlive the task, as the literals NoBackgroundKey and NoStillKey do. Mind the order of the
    // two flags, since swapping them still compiles.
    platform::Task<> DisplayPictureAsync(platform::WeakRef<platform::Image> image, bool show, bool remove,
                                         std::string imageKey, const char* noPictureKey, float duration,
                                         platform::CancellationToken token);
    void StopPointerBounce();
    // Takes a reference, so the caller must have tested the slot's weak object first.
    void SetCharacterDirection(platform::GameObject& object, Direction direction);
    void DestroyCharacterObject(int positionIndex);
    void DespawnChildObjects(platform::RectTransform* container);
    void SetCharacterBrightness(int positionIndex, float brightness);
    // The records are in slot order, so sourceIndex fits them as well as the slots. They are
    // passed as pointers because an array cannot hold references and copying them is needless.
    platform::RectTransform* FindApproachTarget(int sourceIndex, const std::array<const StageCharaData*, 3>& records) const;
    void BringToFront(int positionIndex);

    // Kept as handed in, for GetParts. These pointers say nothing about whether the objects still
    // live, so drawing code should go through the weak references below.
    Parts _parts;
    platform::WeakRef<platform::Image> _backgroundImage;
    platform::WeakRef<platform::Image> _stillImage;
    // Shares its index with _displayCharacters and _characterMotionOriginalPositions: left 0,
    // center 1, right 2. The three arrays must stay in step.
    std::array<platform::WeakRef<platform::RectTransform>, 3> _characterTransforms;
    platform::WeakRef<platform::Image> _concentrationLineImage;
    platform::WeakRef<platform::Image> _vignetteImage;
    platform::WeakRef<platform::RectTransform> _speakerParentTransform;
    platform::WeakRef<platform::Text> _speakerNameText;
    platform::WeakRef<platform::Text> _contentText;
    platform::WeakRef<platform::GameObject> _optionContentObject;
    platform::WeakRef<platform::Text> _optionContentText;
    platform::WeakRef<CustomButtonView> _skipButton;
    platform::WeakRef<CustomButtonView> _autoButton;
    platform::WeakRef<CustomButtonView> _settingButton;
    platform::WeakRef<platform::Image> _autoButtonIcon;
    platform::WeakRef<platform::RectTransform> _nextPointer;
    float _pointerBounceHeight = 20.0f;
    float _pointerBounceSpeed = 3.0f;

    std::array<SlotRecord, 3> _displayCharacters;
    // One handle per address, as a map cannot hold a key twice.
    std::map<std::string, platform::AssetHandle<platform::ImageAsset>> _loadedSpriteHandles;
    platform::Vector2 _pointerInitialPosition;
    // Null means no bounce is running; IsPointerBouncing relies on it.
    std::unique_ptr<platform::CancellationTokenSource> _pointerBounceCts;
    std::map<std::string, platform::AssetHandle<PanelTemplate>> _loadedTemplateHandles;
    // Kept apart from the handle maps, so that a failed address is neither counted nor taken for a
    // loaded one.
    std::set<std::string> _failedAddresses;
    // Loads under way, shared by every request for the same address.
    std::map<std::string, std::shared_ptr<Pending>> _pendingLoads;
    platform::Subject<platform::Unit> _onScreenTapped;
    platform::Subject<platform::Unit> _onSkipButtonClicked;
    platform::Subject<platform::Unit> _onAutoButtonClicked;
    platform::Subject<platform::Unit> _onSettingButtonClicked;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    // A source of the view's own, so that the reveal can be ended early without cancelling the
    // token of the caller, who goes on with the story.
    std::unique_ptr<platform::CancellationTokenSource> _textDisplayCts;
    bool _isTextDisplaying = false;
    std::unique_ptr<platform::CancellationTokenSource> _backgroundMotionCts;
    // Empty means that no position is saved. A plain vector could not say so, because (0, 0) is a
    // position a character can really have.
    std::array<std::optional<platform::Vector2>, 3> _characterMotionOriginalPositions;
    platform::Vector3 _backgroundOriginalScale{1.0f, 1.0f, 1.0f};
    platform::Vector2 _backgroundOriginalPosition;
    bool _cleanedUp = false;
};

}  // namespace game
