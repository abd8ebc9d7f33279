/*
 * Builds the splash panel's object tree in code and supplies a default sequence for it. Register
 * stores a builder under the panel's template address; the builder lays out a stage and a logo
 * root with one image slot and two drawn logos, then hands these to the view. The logo keys tie
 * the two halves together: DefaultSplashData names its logos by the same keys the builder gives to
 * AddDrawnLogo.
 */
#include "UIParts/SplashPanel/SplashPanelTemplate.h"

#include "Platform/Scene/GameObject.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/SplashPanel/SplashPanelView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {

// Shared by the stage and the bars of the play sign; the sign looks cut out of its tile only while
// both use the same colour.
constexpr platform::Color kStage{0.031f, 0.035f, 0.075f, 1.0f};
constexpr platform::Color kSoftPink{1.0f, 0.78f, 0.87f, 1.0f};

platform::Image* Box(platform::GameObject* parent, const std::string& name, platform::Color color, platform::Vector2 size,
                     platform::Vector2 offset) {
    platform::Image* image = UIFactory::CreateImage(parent, name, {}, color);
    // Decoration must not take the taps meant for the stage.
    image->SetRaycastTarget(false);
    UILayout::CentreBox(image->GetGameObject(), size, offset);
    return image;
}

platform::Text* Words(platform::GameObject* parent, const std::string& name, const std::string& text, float size,
                      platform::Color color, platform::Vector2 box, platform::Vector2 offset, bool bold) {
    platform::Text* t = PanelStyle::MakeText(parent, name, size, color, TextAnchor::MiddleCenter);
    t->SetText(text);
    t->SetBold(bold);
    t->FitOneLine(PanelStyle::Metrics().minFontSize);
    UILayout::CentreBox(t->GetGameObject(), box, offset);
    return t;
}

// The team's mark: a pink tile with a play sign cut from it, the team's name and its role line.
platform::GameObject* TeamMark(platform::GameObject* parent) {
    platform::GameObject* logo = UIFactory::CreateRect(parent, "TeamLogo");
    UILayout::Fill(*logo);
    Box(logo, "Tile", PanelStyle::Accent, {150, 150}, {-330, 0});
    // A play sign drawn as a stack of ever shorter bars.
    for (int i = 0; i < 9; ++i) {
        // Heights fall from 78 at i = 0 to 9.2 at i = 8. Bars 7 wide at a step of 7 touch without
        // gaps and span x from -361.5 to -298.5, which centres the sign on the tile at -330.
        const float h = 78.0f - 8.6f * static_cast<float>(i);
        Box(logo, "Play" + std::to_string(i), kStage, {7, h}, {-358.0f + 7.0f * static_cast<float>(i), 0});
    }
    Words(logo, "Name", "RUVI PROJECT", 84.0f, PanelStyle::TitleText, {560, 100}, {110, 26}, true);
    Box(logo, "Rule", PanelStyle::Accent, {540, 4}, {110, -34});
    Words(logo, "Role", "GAME DEVELOPMENT TEAM", 30.0f, PanelStyle::BodyText, {560, 44}, {110, -66}, false);
    return logo;
}

// The game's title: its name over a pink rule, with the live badge and the credit line.
platform::GameObject* TitleMark(platform::GameObject* parent) {
    platform::GameObject* logo = UIFactory::CreateRect(parent, "TitleLogo");
    UILayout::Fill(*logo);
    // The badge spans x from -75 to 75, the dot from -51 to -37 and the text box from -26 to 54,
    // so both sit inside it without touching; move all three together.
    Box(logo, "Badge", PanelStyle::Accent, {150, 52}, {0, 118});
    Box(logo, "BadgeDot", platform::Color::White(), {14, 14}, {-44, 118});
    Words(logo, "BadgeText", "LIVE", 30.0f, PanelStyle::TitleText, {80, 44}, {14, 118}, true);
    Words(logo, "Name", "Ruvi's Stream Days", 96.0f, PanelStyle::TitleText, {1100, 120}, {0, 18}, true);
    Box(logo, "Rule", PanelStyle::Accent, {760, 5}, {0, -56});
    Words(logo, "Credit", "ART · SOUND · STORY  by  THE RUVI PROJECT TEAM", 28.0f, kSoftPink, {1000, 44}, {0, -96}, false);
    return logo;
}

}  // namespace

void SplashPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::Splash), std::string(PanelNames::Splash), [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            // The stage catches every tap, so a tap anywhere skips.
            PanelStyle::MakeFill(&root, "Stage", kStage);

            platform::GameObject* logoRoot = UIFactory::CreateRect(&root, "Logo");
            UILayout::Fill(*logoRoot);
            // One group covers the image slot and both drawn logos, so a single alpha fades
            // whichever is active. Starting at 0 keeps the logo hidden until something raises it.
            auto* logoGroup = logoRoot->AddComponent<platform::CanvasGroup>();
            logoGroup->SetAlpha(0.0f);
            logoGroup->SetBlocksRaycasts(false);

            platform::Image* image = UIFactory::CreateImage(logoRoot, "LogoImage", {}, platform::Color::White());
            image->SetRaycastTarget(false);
            UILayout::CentreBox(image->GetGameObject(), {960, 540});
            image->GetGameObject().SetActive(false);
            platform::GameObject* team = TeamMark(logoRoot);
            platform::GameObject* title = TitleMark(logoRoot);
            // The drawn logos and the image slot share the same centre, so all start inactive; two
            // active at once would overlap.
            team->SetActive(false);
            title->SetActive(false);

            auto* view = root.AddComponent<SplashPanelView>();
            view->SetCanvasGroup(group);
            view->SetLogoImage(image);
            view->SetLogoCanvasGroup(logoGroup);
            // A logo entry whose LogoSprite equals this key refers to the drawn object, so a
            // changed key has to change for both.
            view->AddDrawnLogo(TeamLogo, team);
            view->AddDrawnLogo(TitleLogo, title);
        });
}

// Only the keys are set; the rest comes from the struct defaults. Each logo gets 0.5 + 2.0 + 0.5 =
// 3.0 seconds, and with one pause of 0.3 between the two the sequence adds up to 6.3 seconds. The
// sound paths stay empty.
SplashData SplashPanelTemplate::DefaultSplashData() {
    SplashData data;
    SplashLogoData team;
    team.LogoSprite = TeamLogo;
    SplashLogoData title;
    title.LogoSprite = TitleLogo;
    data.Logos = {team, title};
    return data;
}

}  // namespace game
