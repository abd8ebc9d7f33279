#include "UIParts/GameAchievementPanel/GameAchievementPanelTemplate.h"

#include "Localization/LocalizationHelper.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UI/PanelSystem/PanelTemplate.h"
#include "UIParts/BaseFrame/HudStyle.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"
#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"

namespace game {

using platform::TextAnchor;
using platform::UIFactory;
using platform::UILayout;

namespace {
}  // namespace

void GameAchievementPanelTemplate::Register() {
    PanelTemplate::Register(
        PanelCatalog::TemplateAddress(PanelNames::GameAchievement), std::string(PanelNames::GameAchievement),
        [](platform::GameObject& root) {
            platform::CanvasGroup* group = PanelStyle::MakePanelRoot(root);
            platform::GameObject* card = HudStyle::DialogCard(root, {1340.0f, 690.0f}, {0.0f, -60.0f});
            platform::Text* heading = HudStyle::Label(card, "Heading", 36.0f, PanelStyle::TitleText, {0.0f, 1.0f},
                                                      {40.0f, -24.0f}, {500.0f, 56.0f}, TextAnchor::MiddleLeft);
            heading->SetBold(true);
            heading->SetText(LocalizationHelper::MainScreenText("Achievement_Title"));
            CustomButtonView* close =
                PanelStyle::MakeButton(card, "CloseButton", PanelStyle::ButtonRole::Secondary, {0, 0}, {180.0f, 56.0f});
            UIFactory::Rect(close->GetGameObject()).Place({1.0f, 1.0f}, {-32.0f, -24.0f}, {180.0f, 56.0f});
            close->SetText(LocalizationHelper::UiText("閉じる"));

            // Filter tabs.
            std::array<CustomButtonView*, 4> filters{};
            const std::array<const char*, 4> filterKeys{"デフォルト", "未達成", "達成済み", "受取済み"};
            for (std::size_t i = 0; i < filters.size(); ++i) {
                filters[i] = PanelStyle::MakeButton(card, "Filter" + std::to_string(i), PanelStyle::ButtonRole::Secondary,
                                                    {0, 0}, {150.0f, 50.0f});
                UIFactory::Rect(filters[i]->GetGameObject())
                    .Place({0.0f, 1.0f}, {40.0f + 160.0f * static_cast<float>(i), -96.0f}, {150.0f, 50.0f});
                filters[i]->SetText(LocalizationHelper::UiText(filterKeys[i]));
                platform::Image* badge = UIFactory::CreateImage(&filters[i]->GetGameObject(), "Badge", {}, PanelStyle::Accent);
                UIFactory::Rect(badge->GetGameObject()).Place({1.0f, 1.0f}, {-4.0f, -4.0f}, {14.0f, 14.0f});
                badge->SetRaycastTarget(false);
                filters[i]->SetNotificationBadge(&badge->GetGameObject());
                badge->GetGameObject().SetActive(false);
                platform::Image* selected = UIFactory::CreateImage(&filters[i]->GetGameObject(), "SelectedMark", {}, PanelStyle::Accent);
                UILayout::BottomStrip(selected->GetGameObject(), 5.0f);
                selected->SetRaycastTarget(false);
                selected->GetGameObject().SetActive(i == 0);
            }

            // Counters: not reached, reached, claimed.
            std::array<platform::Text*, 3> counters{};
            const std::array<const char*, 3> counterKeys{"未達成", "達成済み", "受取済み"};
            for (std::size_t i = 0; i < counters.size(); ++i) {
                platform::GameObject* box = HudStyle::Card(card, "Counter" + std::to_string(i), {1.0f, 1.0f},
                                                           {-32.0f - 210.0f * static_cast<float>(2 - i), -96.0f},
                                                           {200.0f, 50.0f}, PanelStyle::Secondary);
                HudStyle::Label(box, "Label", 18.0f, PanelStyle::MutedText, {0.0f, 0.5f}, {10.0f, 0.0f}, {100.0f, 40.0f},
                                TextAnchor::MiddleLeft)
                    ->SetText(LocalizationHelper::UiText(counterKeys[i]));
                counters[i] = HudStyle::Label(box, "Value", 22.0f, PanelStyle::TitleText, {1.0f, 0.5f}, {-10.0f, 0.0f},
                                              {86.0f, 40.0f}, TextAnchor::MiddleRight);
            }

            // The list.
            platform::ScrollRect* scroll = UIFactory::CreateScrollView(card, "AchievementList");
            UIFactory::Rect(scroll->GetGameObject()).Place({0.0f, 1.0f}, {40.0f, -166.0f}, {600.0f, 490.0f});
            platform::Text* noData = HudStyle::Label(card, "NoData", 26.0f, PanelStyle::MutedText, {0.0f, 1.0f},
                                                     {40.0f, -380.0f}, {600.0f, 60.0f}, TextAnchor::MiddleCenter);
            noData->SetText(LocalizationHelper::MainScreenText("Achievement_NoData"));

            // The detail.
            platform::GameObject* detail = HudStyle::Card(card, "Detail", {1.0f, 1.0f}, {-32.0f, -166.0f}, {620.0f, 490.0f});
            platform::Text* title = HudStyle::Label(detail, "Title", 32.0f, PanelStyle::TitleText, {0.5f, 1.0f},
                                                    {0.0f, -30.0f}, {560.0f, 52.0f}, TextAnchor::MiddleCenter);
            title->SetBold(true);
            platform::Text* description = PanelStyle::MakeText(detail, "Description", 24.0f, PanelStyle::BodyText,
                                                               TextAnchor::UpperCenter);
            UIFactory::Rect(description->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, -92.0f}, {540.0f, 100.0f});
            description->SetBestFit(true, 16.0f);
            description->SetEllipsis(true);
            HudStyle::Label(detail, "RewardLabel", 20.0f, HudStyle::Gold, {0.5f, 1.0f}, {0.0f, -206.0f}, {540.0f, 32.0f},
                            TextAnchor::MiddleCenter)
                ->SetText(LocalizationHelper::MainScreenText("Achievement_Reward"));
            platform::Text* reward = PanelStyle::MakeText(detail, "RewardValue", 26.0f, PanelStyle::TitleText,
                                                          TextAnchor::UpperCenter);
            UIFactory::Rect(reward->GetGameObject()).Place({0.5f, 1.0f}, {0.0f, -246.0f}, {540.0f, 120.0f});
            reward->SetRichText(true);
            reward->SetBestFit(true, 16.0f);
            reward->SetEllipsis(true);
            CustomButtonView* claim =
                PanelStyle::MakeButton(detail, "ClaimButton", PanelStyle::ButtonRole::Primary, {0, 0}, {320.0f, 68.0f});
            UIFactory::Rect(claim->GetGameObject()).Place({0.5f, 0.0f}, {0.0f, 32.0f}, {320.0f, 68.0f});

            auto* view = root.AddComponent<GameAchievementPanelView>();
            view->SetCanvasGroup(group);
            view->SetCloseButtonView(close);
            view->SetList(scroll, &noData->GetGameObject());
            view->SetFilterButtons(filters);
            view->SetCounters(counters);
            view->SetDetail(title, description, reward, claim);
        });
}

}  // namespace game
