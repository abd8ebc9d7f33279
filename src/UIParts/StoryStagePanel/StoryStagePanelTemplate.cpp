/*
 * Builds the story panel and its characters as object trees in code and registers the builders
 * under the addresses they are loaded by. BuildStage creates the parts from back to front,
 * collects pointers to them in a Parts record and hands that to StoryStagePanelView.
 * BuildCharacter makes one character with its anchor markers, blink and breath controllers and
 * emote icon, all reachable through StoryCharacterAnchor. Register has to run before the addresses
 * are loaded, and the builders themselves run later, when a template is made.
 */
#include "UIParts/StoryStagePanel/StoryStagePanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "UIParts/StoryStagePanel/EmoteIconClip.h"
#include "UIParts/StoryStagePanel/EmoteIconClipAddress.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "Repository/Enums/EnumUtility.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/StoryStagePanel/CharacterBlinkController.h"
#include "UIParts/StoryStagePanel/CharacterBreathController.h"
#include "UIParts/StoryStagePanel/StoryCharacterAnchor.h"
#include "UIParts/StoryStagePanel/StoryEmoteIconPlayer.h"
#include "UIParts/StoryStagePanel/StoryStagePanelView.h"

namespace game {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;
using platform::Vector2;

namespace {

constexpr Color kStageBack{0.10f, 0.11f, 0.20f, 1.0f};
constexpr Color kBox{0.06f, 0.07f, 0.15f, 0.90f};
constexpr Color kBoxEdge{1.0f, 0.435f, 0.639f, 0.85f};
constexpr Color kPlate{1.0f, 0.435f, 0.639f, 1.0f};
constexpr Color kNarration{0.02f, 0.02f, 0.06f, 0.78f};
constexpr Vector2 kCharacterSize{520.0f, 820.0f};
constexpr float kBustMarkerY = 560.0f;
constexpr float kFaceMarkerY = 700.0f;
// Offsets of the slot centres from the middle of the 1600-wide stage. Slots are 520 wide, so the
// left one spans -740 to -220 and the centre one -260 to 260: neighbours overlap by 40, and their
// sibling order decides who stands in front.
constexpr float kSlotX[] = {-480.0f, 0.0f, 480.0f};
const char* const kSlotNames[] = {"LeftSlot", "CenterSlot", "RightSlot"};

Image* Shape(GameObject* parent, const std::string& name, Color color, Vector2 anchor, Vector2 position, Vector2 size) {
    Image* image = PanelStyle::MakeRect(parent, name, color, anchor, position, size);
    // Drawn shapes let taps through, so a tap on the dialogue box or a character still reaches the
    // stage floor below.
    image->SetRaycastTarget(false);
    return image;
}

// Keeps a drawn effect in step with the image the stage fades: shown while that image's object is
// active, as opaque as that image is.
class StageEffectArt : public platform::Component {
public:
    void Follow(Image* image) { _image = platform::RefOf(image); }

protected:
    // Copies the carrier's alpha on every late update, so the code that fades the carrier needs to
    // know nothing of the art. A missing or inactive carrier gives alpha 0, which hides the art
    // without deactivating its object; this component sits on that object and has to keep running.
    void LateUpdate() override {
        Image* image = _image.Get();
        auto* group = GetGameObject().GetComponent<platform::CanvasGroup>();
        if (!group) return;
        const bool shown = image && image->GetGameObject().ActiveInHierarchy();
        group->SetAlpha(shown ? image->Alpha() : 0.0f);
    }

private:
    platform::WeakRef<Image> _image;
};

// The image the stage fades carries no picture of its own: a point at the centre of the screen.
Image* EffectCarrier(GameObject* root, const std::string& name, GameObject*& art) {
    // The view fades and switches this carrier as if it were the effect itself. It has no size and
    // starts transparent, so nothing shows through it directly. The art is a separate sibling
    // returned through the out parameter, for the caller to draw into.
    Image* carrier = Shape(root, name, Color{1, 1, 1, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    art = UIFactory::CreateRect(root, name + "Art");
    UILayout::Fill(*art);
    auto* group = art->AddComponent<platform::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    art->AddComponent<StageEffectArt>()->Follow(carrier);
    carrier->GetGameObject().SetActive(false);
    return carrier;
}

// Speed lines streaming in from every edge toward the speaker. Parts are placed by their corner
// on the edge they start from.
void DrawConcentrationLines(GameObject* art) {
    const Color ink{1.0f, 1.0f, 1.0f, 0.85f};
    for (int i = 0; i < 26; ++i) {
        // Multiplying by a prime and taking the remainder scatters the lines while giving the same
        // picture on every build. For i = 7, 917 % 840 is 77, so the left line sits at y = 107.
        // Its partner on the right sits at 900 - 107 = 793, which keeps the two sides from
        // mirroring each other.
        const float y = 30.0f + static_cast<float>((i * 131) % 840);
        const float length = 160.0f + static_cast<float>((i * 73) % 260);
        const float thickness = i % 3 == 0 ? 6.0f : 3.0f;
        Shape(art, "LineL" + std::to_string(i), ink, {0, 0}, {0, y}, {length, thickness});
        Shape(art, "LineR" + std::to_string(i), ink, {1, 0}, {0, 900.0f - y}, {length, thickness});
    }
    for (int i = 0; i < 30; ++i) {
        const float x = 25.0f + static_cast<float>((i * 157) % 1550);
        const float length = 90.0f + static_cast<float>((i * 61) % 170);
        const float thickness = i % 3 == 0 ? 6.0f : 3.0f;
        Shape(art, "LineT" + std::to_string(i), ink, {0, 1}, {x, 0}, {thickness, length});
        Shape(art, "LineB" + std::to_string(i), ink, {0, 0}, {1600.0f - x, 0}, {thickness, length * 0.6f});
    }
}

// Darkness closing in from the edges, in soft steps.
void DrawVignette(GameObject* art) {
    const Color ink{0.0f, 0.0f, 0.04f, 0.16f};
    for (int i = 0; i < 8; ++i) {
        // Eight thin frames, each 18 further in and 5 narrower than the one before, overlap to
        // give the steps. Frame 1 has inset 18 and band 55, so its sides are 900 - 36 - 110 = 754
        // high. That fits them exactly between the top and bottom strips, so a frame does not
        // darken its own corners twice.
        const float inset = 18.0f * static_cast<float>(i);
        const float band = 60.0f - 5.0f * static_cast<float>(i);
        const float w = 1600.0f - 2 * inset;
        const float h = 900.0f - 2 * inset - 2 * band;
        Shape(art, "Top" + std::to_string(i), ink, {0.5f, 1}, {0, -inset}, {w, band});
        Shape(art, "Bottom" + std::to_string(i), ink, {0.5f, 0}, {0, inset}, {w, band});
        Shape(art, "Left" + std::to_string(i), ink, {0, 0.5f}, {inset, 0}, {band, h});
        Shape(art, "Right" + std::to_string(i), ink, {1, 0.5f}, {-inset, 0}, {band, h});
    }
}

platform::Text* RubyLabel(GameObject* parent, const std::string& name, float size) {
    platform::Text* text = PanelStyle::MakeText(parent, name, size, PanelStyle::TitleText, TextAnchor::UpperLeft);
    // Lines are revealed with their tags included, so the label has to read them as rich text;
    // otherwise the tags would show as letters.
    text->SetRichText(true);
    text->SetBestFit(true, 22.0f);
    return text;
}

// Places a button at the offset x inside the controls holder. The callers use -190, 0 and 190 with
// a width of 170, which leaves gaps of 20 and a row 550 wide in the 560-wide holder. A button
// without a label is left without text.
CustomButtonView* CornerButton(GameObject* parent, const std::string& name, const std::string& label, float x) {
    CustomButtonView* button = PanelStyle::MakeButton(parent, name, PanelStyle::ButtonRole::Secondary, {x, 0}, {170, 56});
    if (platform::Text* text = PanelStyle::LabelOf(*button)) text->SetText(label);
    return button;
}

// The order of creation is the drawing order: background, characters, still picture, effects,
// dialogue, monologue band, controls. Moving a block changes what covers what; the still, for
// example, hides the characters because it comes after them, while the dialogue stays readable
// above it.
void BuildStage(GameObject& root) {
    PanelStyle::MakePanelRoot(root);
    StoryStagePanelView::Parts parts;
    // The stage floor catches the taps that reach no button.
    Image* floor = PanelStyle::MakeFill(&root, "TapArea", kStageBack);
    floor->SetRaycastTarget(true);

    parts.backgroundImage = Shape(&root, "Background", Color::White(), {0.5f, 0.5f}, {0, 0}, {1600, 900});
    // Off until the view has a picture for it, since an enabled image without a sprite would cover
    // the floor with plain white.
    parts.backgroundImage->SetEnabled(false);

    GameObject* characters = UIFactory::CreateRect(&root, "Characters");
    UILayout::Fill(*characters);
    platform::RectTransform* slots[3]{};
    for (int i = 0; i < 3; ++i) {
        GameObject* slot = UIFactory::CreateRect(characters, kSlotNames[i]);
        UIFactory::Rect(*slot).Place({0.5f, 0.5f}, {kSlotX[i], 0}, {520, 900});
        slots[i] = &UIFactory::Rect(*slot);
    }
    parts.leftCharacterTransform = slots[0];
    parts.centerCharacterTransform = slots[1];
    parts.rightCharacterTransform = slots[2];

    parts.stillImage = Shape(&root, "Still", Color::White(), {0.5f, 0.5f}, {0, 0}, {1600, 900});
    parts.stillImage->SetEnabled(false);

    GameObject* linesArt = nullptr;
    parts.concentrationLineImage = EffectCarrier(&root, "ConcentrationLine", linesArt);
    DrawConcentrationLines(linesArt);
    GameObject* vignetteArt = nullptr;
    parts.vignetteImage = EffectCarrier(&root, "Vignette", vignetteArt);
    DrawVignette(vignetteArt);

    // Dialogue: the box along the bottom with the name plate on its upper left edge.
    Image* edge = Shape(&root, "DialogueEdge", kBoxEdge, {0.5f, 0}, {0, 24}, {1480, 244});
    Image* box = Shape(&edge->GetGameObject(), "Dialogue", kBox, {0.5f, 0.5f}, {0, 0}, {1474, 238});
    parts.contentText = RubyLabel(&box->GetGameObject(), "Content", 34.0f);
    UILayout::Fill(parts.contentText->GetGameObject(), {60, 60, 52, 30});
    // The plate belongs to the root and not to the box, so the view can show it apart from the
    // dialogue text. Keep it after the box, whose upper edge it overlaps.
    Image* plate = Shape(&root, "SpeakerPlate", kPlate, {0.5f, 0}, {-500, 244}, {360, 60});
    parts.speakerParentTransform = plate->GetRectTransform();
    parts.speakerNameText = PanelStyle::MakeText(&plate->GetGameObject(), "SpeakerName", 30.0f, PanelStyle::TitleText,
                                                 TextAnchor::MiddleCenter);
    parts.speakerNameText->FitOneLine(18.0f);
    UILayout::Fill(parts.speakerNameText->GetGameObject(), {16, 16, 4, 4});

    // Monologue and narration: a band across the middle of the screen, without a name.
    Image* option = Shape(&root, "OptionContent", kNarration, {0.5f, 0.5f}, {0, 60}, {1600, 220});
    parts.optionContentObject = &option->GetGameObject();
    parts.optionContentText = RubyLabel(&option->GetGameObject(), "OptionText", 36.0f);
    parts.optionContentText->SetAlignment(TextAnchor::MiddleCenter);
    UILayout::Fill(parts.optionContentText->GetGameObject(), {160, 160, 30, 30});

    Image* pointer = Shape(&box->GetGameObject(), "NextPointer", kPlate, {1, 0}, {-44, 30}, {22, 22});
    parts.nextPointer = pointer->GetRectTransform();

    // Controls in the top-right corner.
    GameObject* controls = UIFactory::CreateRect(&root, "Controls");
    UIFactory::Rect(*controls).Place({1, 1}, {-24, -24}, {560, 56});
    parts.autoButton = CornerButton(controls, "AutoButton", LocalizationHelper::GetString("StringUITable", "AUTO"), -190);
    parts.skipButton = CornerButton(controls, "SkipButton", LocalizationHelper::GetString("StringUITable", "スキップ"), 0);
    parts.settingButton = CornerButton(controls, "SettingButton", LocalizationHelper::GetString("StringUITable", "設定"), 190);
    parts.autoButtonIcon = Shape(&parts.autoButton->GetGameObject(), "AutoIcon", Color::White(), {0, 0.5f}, {12, 0}, {24, 24});
    parts.autoOnSprite = std::string(StoryStagePanelTemplate::AutoOnSprite);
    parts.autoOffSprite = std::string(StoryStagePanelTemplate::AutoOffSprite);

    // SetParts copies the record, so it comes last, once all the pointers and sprite names are
    // filled in.
    root.AddComponent<StoryStagePanelView>()->SetParts(parts);
}

void BuildCharacter(GameObject& root, StoryCharaKey key) {
    platform::RectTransform& rect = UIFactory::Rect(root);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The pivot is at the feet, so scaling a character makes it grow upward from the floor. The
    // slot is 900 high and anchored at its centre, so the offset of -450 below puts the feet on
    // its bottom edge.
    rect.SetPivot({0.5f, 0.0f});
    rect.SetSizeDelta(kCharacterSize);
    rect.SetAnchoredPosition({0, -450});
    auto* image = root.AddComponent<Image>();
    // The normal face is a starting picture; the view replaces it with the line's own face when
    // that sprite loads.
    image->SetSprite(StoryStagePanelTemplate::FaceImageAddress(key, Face::Normal));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // New characters come in transparent, so their entrance fades.
    image->SetAlpha(0.0f);

    // Markers are empty points measured from the character's bottom edge, at 560 and 700 of its
    // 820 height. As children they move and scale with the character.
    auto marker = [&](const char* name, float y) {
        GameObject* object = UIFactory::CreateRect(&root, name);
        platform::RectTransform& r = UIFactory::Rect(*object);
        r.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        r.SetSizeDelta({0, 0});
        r.SetAnchoredPosition({0, y});
        return object;
    };
    auto* anchor = root.AddComponent<StoryCharacterAnchor>();
    anchor->SetBustUpAnchor(marker("BustUpAnchor", kBustMarkerY));
    anchor->SetFaceUpAnchor(marker("FaceUpAnchor", kFaceMarkerY));
    anchor->SetBlinkController(root.AddComponent<CharacterBlinkController>());
    anchor->SetBreathController(root.AddComponent<CharacterBreathController>());

    GameObject* emote = UIFactory::CreateRect(&root, "EmoteIcon");
    platform::RectTransform& emoteRect = UIFactory::Rect(*emote);
    emoteRect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    emoteRect.SetSizeDelta({120, 120});
    emoteRect.SetAnchoredPosition({150, kFaceMarkerY + 110});
    auto* icon = emote->AddComponent<Image>();
    icon->SetRaycastTarget(false);
    auto* player = emote->AddComponent<StoryEmoteIconPlayer>();
    player->SetAnimator(icon);
    anchor->SetEmoteIconPlayer(player);
}

}  // namespace

std::string StoryStagePanelTemplate::CharacterTemplateAddress(StoryCharaKey key) {
    const std::string k = EnumUtility::ToString(key);
    return std::string(CharacterFolder) + k + "/" + k + std::string(PanelCatalog::TemplateExtension);
}

// For a key K and a face F the file is K/K_Face_F_image.png in the character folder, with _2
// before the extension when the eyes are closed. The view asks for the same names without folder
// and extension, so the two patterns must change together.
std::string StoryStagePanelTemplate::FaceImageAddress(StoryCharaKey key, Face face, bool eyesClosed) {
    const std::string k = EnumUtility::ToString(key);
    return std::string(CharacterFolder) + k + "/" + k + "_Face_" + EnumUtility::ToString(face) + "_image" +
           (eyesClosed ? "_2" : "") + ".png";
}

void StoryStagePanelTemplate::Register() {
    const std::string name(PanelNames::StoryStage);
    PanelTemplate::Register(PanelCatalog::TemplateAddress(name), name, [](GameObject& root) { BuildStage(root); });
    // Every emote clip is made in code: its icon picture popping in and bobbing.
    for (const auto& [icon, address] : EmoteIconClipAddress::ClipAddressMap())
        platform::TemplateRegistry::Register<EmoteIconClip>(address, [address = address] { return std::make_shared<EmoteIconClip>(address); });
    // The key is captured by value because the builder runs long after this loop has ended.
    for (StoryCharaKey key : StageCharacters)
        PanelTemplate::Register(CharacterTemplateAddress(key), EnumUtility::ToString(key),
                                [key](GameObject& root) { BuildCharacter(root, key); });
}

}  // namespace game
