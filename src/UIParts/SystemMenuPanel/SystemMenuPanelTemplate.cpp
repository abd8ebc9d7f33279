/*
 * Registers the builder of the system menu under the panel's template address. The builder makes
 * the shared frame, adds the view to the root, places three entries on the card and gives them to
 * the view, then attaches the frame. Clicks and navigation are wired later, when the view is
 * initialised.
 */
#include "UIParts/SystemMenuPanel/SystemMenuPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/UIFactory.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/SystemMenuPanel/OptionsPanelFrame.h"
#include "UIParts/SystemMenuPanel/SystemMenuPanelView.h"

namespace game {

namespace {

constexpr platform::Vector2 kCardSize{640.0f, 500.0f};
constexpr platform::Vector2 kEntrySize{440.0f, 84.0f};
constexpr float kEntryGap = 28.0f;


CustomButtonView* MakeEntry(platform::GameObject* card, const char* name, const char* key, int index,
                            PanelStyle::ButtonRole role) {
    CustomButtonView* button = PanelStyle::MakeButton(card, name, role, {0, 0}, kEntrySize);
    // Distance from the card's top edge to the entry's: with BodyTop at 110 the entries start at
    // 124, 236 and 348. The last one ends at 432, inside the card's height of 500; a fourth would
    // start at 460 and run over the edge.
    const float top = OptionsPanelFrame::BodyTop + 14 + static_cast<float>(index) * (kEntrySize.y + kEntryGap);
    platform::UIFactory::Rect(button->GetGameObject()).Place({0.5f, 1.0f}, {0, -top}, kEntrySize);
    button->SetText(LocalizationHelper::UiText(key));
    // Explicit mode relies on neighbours set by hand; SystemMenuPanelView::InitializeAsync sets
    // them once all three entries are known.
    if (CustomButton* b = button->GetCustomButton()) b->SetNavigationMode(platform::Navigation::Mode::Explicit);
    return button;
}

}  // namespace

void SystemMenuPanelTemplate::Register() {
    PanelTemplate::Register(PanelCatalog::TemplateAddress(PanelNames::SystemMenu), std::string(PanelNames::SystemMenu),
                            [](platform::GameObject& root) {
                                OptionsPanelFrame frame = OptionsPanelFrame::Make(root, kCardSize, LocalizationHelper::UiText("システムメニュー"));
                                auto* view = root.AddComponent<SystemMenuPanelView>();
                                // C++ does not fix the order in which these arguments are
                                // evaluated, so each entry's place comes from its index and not
                                // from the order of creation.
                                view->SetButtons(
                                    MakeEntry(frame.card, "SaveButton", "セーブ", 0, PanelStyle::ButtonRole::Primary),
                                    MakeEntry(frame.card, "SettingsButton", "設定", 1, PanelStyle::ButtonRole::Primary),
                                    MakeEntry(frame.card, "ReturnToTitleButton", "タイトルに戻る", 2,
                                              PanelStyle::ButtonRole::Secondary));
                                frame.Attach(*view);
                            });
}

}  // namespace game
