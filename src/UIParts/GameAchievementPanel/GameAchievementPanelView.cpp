#include "UIParts/GameAchievementPanel/GameAchievementPanelView.h"

#include <algorithm>

#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeText.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/UILayout.h"
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "UIParts/MainMenuPanel/MainMenuPanelView.h"
#include "UIParts/Common/CustomButton.h"
#include "UIParts/Common/CustomButtonView.h"
#include "UIParts/Common/PanelStyle.h"

namespace game {

using platform::UIFactory;

namespace {

std::string Read(const platform::WeakRef<platform::Text>& text) { return text ? text->GetText() : std::string(); }

// "+1,000" for a whole number, the text itself otherwise.
std::string Gain(const std::string& value) {
    const auto number = TextRules::TryParseInt32(value);
    return "<color=#00FFFF>+" + (number ? MainMenuPanelView::FormatNumber(*number) : value) + "</color>";
}

platform::Color MarkColor(AchievementStatus status) {
    switch (status) {
        case AchievementStatus::Completed:
            return {1.0f, 0.851f, 0.353f, 1};
        case AchievementStatus::Claimed:
            return {0.42f, 0.85f, 0.60f, 1};
        default:
            return {0.40f, 0.43f, 0.58f, 1};
    }
}

const char* MarkGlyph(AchievementStatus status) {
    switch (status) {
        case AchievementStatus::Completed:
            return "!";
        case AchievementStatus::Claimed:
            return "✓";
        default:
            return "·";
    }
}

}  // namespace

void GameAchievementPanelView::SetList(platform::ScrollRect* scroll, platform::GameObject* noData) {
    _scroll = platform::RefOf(scroll);
    _noData = noData ? noData->Ref() : platform::WeakRef<platform::GameObject>();
}
void GameAchievementPanelView::SetFilterButtons(const std::array<CustomButtonView*, 4>& buttons) {
    for (std::size_t i = 0; i < buttons.size(); ++i) _filterButtons[i] = platform::RefOf(buttons[i]);
}
void GameAchievementPanelView::SetCounters(const std::array<platform::Text*, 3>& counters) {
    for (std::size_t i = 0; i < counters.size(); ++i) _counters[i] = platform::RefOf(counters[i]);
}
void GameAchievementPanelView::SetDetail(platform::Text* title, platform::Text* description, platform::Text* reward,
                                         CustomButtonView* claim) {
    _detailTitle = platform::RefOf(title);
    _detailDescription = platform::RefOf(description);
    _rewardText = platform::RefOf(reward);
    _claimButton = platform::RefOf(claim);
}
void GameAchievementPanelView::SetCloseButtonView(CustomButtonView* close) { SetCloseButton(close); }

void GameAchievementPanelView::Start() {
    for (std::size_t i = 0; i < _filterButtons.size(); ++i) {
        CustomButtonView* view = _filterButtons[i].Get();
        if (!view || !view->GetCustomButton()) continue;
        const AchievementStatus filter = Filters[i];
        view->GetCustomButton()->OnClickAsObservable().Subscribe([this, filter](platform::Unit) { _onFilterSelected.OnNext(filter); }).AddTo(_disposables);
    }
}

void GameAchievementPanelView::OnDestroy() {
    _rowDisposables.Dispose();
    _disposables.Dispose();
    BasePanelView::OnDestroy();
}

platform::Observable<platform::Unit> GameAchievementPanelView::OnClaimButtonClicked() const {
    CustomButtonView* view = _claimButton.Get();
    CustomButton* button = view ? view->GetCustomButton() : nullptr;
    return button ? button->OnClickAsObservable() : platform::Observable<platform::Unit>::Never();
}

void GameAchievementPanelView::ClearRows() {
    _rowDisposables.Clear();
    for (CustomButtonView* row : _rowViews)
        if (row) platform::GameObject::DestroyImmediate(&row->GetGameObject());
    _rowViews.clear();
    _rowNames.clear();
}

std::string GameAchievementPanelView::StatusMarkSprite(AchievementStatus status) {
    return std::string("UI/Achievement/Status_") + std::string(EnumUtility::ToIdentifier(status));
}

void GameAchievementPanelView::UpdateAchievementList(const std::vector<AchievementData>& rows, AchievementStatus filter) {
    ClearRows();
    for (std::size_t i = 0; i < _filterButtons.size(); ++i)
        if (CustomButtonView* b = _filterButtons[i].Get())
            if (platform::GameObject* mark = b->GetGameObject().FindChild("SelectedMark")) mark->SetActive(Filters[i] == filter);
    if (platform::GameObject* noData = _noData.Get()) noData->SetActive(rows.empty());
    platform::ScrollRect* scroll = _scroll.Get();
    platform::RectTransform* content = scroll ? scroll->Content() : nullptr;
    if (!content) return;
    const float width = 560.0f;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const AchievementData& row = rows[i];
        CustomButtonView* button = PanelStyle::MakeButton(&content->GetGameObject(), "Row" + std::to_string(i),
                                                          PanelStyle::ButtonRole::Secondary, {0, 0}, {width, RowHeight - 8});
        UIFactory::Rect(button->GetGameObject())
            .Place({0.5f, 1.0f}, {0.0f, -static_cast<float>(i) * RowHeight - 4.0f}, {width, RowHeight - 8});
        if (platform::Text* label = PanelStyle::LabelOf(*button)) {
            label->SetText(LocalizationHelper::GetString("StringGameAchievementTitleTable", row.Data.TitleKey));
            label->SetAlignment(platform::TextAnchor::MiddleLeft);
            platform::UILayout::Fill(label->GetGameObject(), {64.0f, 16.0f, 0.0f, 0.0f});
        }
        // A coloured mark with its glyph until the status icons are drawn.
        platform::Image* mark = UIFactory::CreateImage(&button->GetGameObject(), "StatusMark", {}, MarkColor(row.Status));
        UIFactory::Rect(mark->GetGameObject()).Place({0.0f, 0.5f}, {14.0f, 0.0f}, {36.0f, 36.0f});
        mark->SetRaycastTarget(false);
        platform::Text* glyph = PanelStyle::MakeText(&mark->GetGameObject(), "Glyph", 24.0f, PanelStyle::Screen,
                                                     platform::TextAnchor::MiddleCenter);
        platform::UILayout::Fill(glyph->GetGameObject());
        glyph->SetText(MarkGlyph(row.Status));
        glyph->SetBold(true);
        const GameAchievementName name = row.Data.GameAchievementName;
        if (CustomButton* inner = button->GetCustomButton()) {
            inner->OnClickAsObservable()
                .Subscribe([this, name](platform::Unit) {
                    _onAchievementSelected.OnNext(name);
                    _onListButtonClicked.OnNext(name);
                })
                .AddTo(_rowDisposables);
            inner->OnSelectAsObservable().Subscribe([this, name](platform::Unit) { _onAchievementSelected.OnNext(name); }).AddTo(_rowDisposables);
        }
        _rowViews.push_back(button);
        _rowNames.push_back(name);
    }
    content->SetSizeDelta({0.0f, static_cast<float>(rows.size()) * RowHeight + 8.0f});
    UpdateNavigation();
}

void GameAchievementPanelView::UpdateNavigation() {
    const std::size_t n = _rowViews.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The list wraps: up from the first row is the last, down from the last is the first.
        _rowViews[i]->SetNavigationTarget(NavigationDirection::Up, _rowViews[(i + n - 1) % n]->GetCustomButton());
        _rowViews[i]->SetNavigationTarget(NavigationDirection::Down, _rowViews[(i + 1) % n]->GetCustomButton());
        if (CustomButtonView* claim = _claimButton.Get()) _rowViews[i]->SetNavigationTarget(NavigationDirection::Right, claim->GetCustomButton());
    }
}

void GameAchievementPanelView::SetCounterValue(AchievementStatus status, int current, int total) {
    const int index = static_cast<int>(status) - 1;
    if (index < 0 || index > 2) return;
    if (platform::Text* text = _counters[static_cast<std::size_t>(index)].Get())
        text->SetText(std::to_string(current) + "/" + std::to_string(total));
}

std::string GameAchievementPanelView::RewardTextOf(const GameAchievementData& data) {
    using C = GameAchievementRewardCategory;
    const auto& rewards = data.GameAchievementClearRewardList;
    if (rewards.empty()) return {};
    const GameAchievementClearReward& first = rewards.front();
    switch (first.Category) {
        case C::Item_Money:
            return LocalizationHelper::UiText("お金") + " " + Gain(first.Value);
        case C::Item_Mental:
            return LocalizationHelper::UiText("メンタル") + " " + Gain(first.Value);
        case C::Item_Power:
            return LocalizationHelper::UiText("パワー") + " " + Gain(first.Value);
        case C::Item_Fans:
            return LocalizationHelper::UiText("ファン") + " " + Gain(first.Value);
        case C::Commission: {
            std::string text = LocalizationHelper::UiText("案件受注");
            for (const auto& reward : rewards)
                if (reward.Category == C::Commission)
                    text += "\n・" + LocalizationHelper::GetString("StringProjectTitleTable", reward.Value + "_title");
            return text;
        }
        case C::Equipment:
            // A value that names no building shows no reward rather than a raw key.
            if (!EnumTraits<BuildingName>::Index().FindValue(first.Value, false)) return {};
            return LocalizationHelper::GetString("StringEquipmentNameTable", first.Value + "_name");
        case C::ProjectCountAddition:
            return FillPlaceholder(LocalizationHelper::UiText("案件数X"), "<color=#00FFFF>+" + first.Value + "</color>");
        case C::AdviceEventUnlock:
            return LocalizationHelper::UiText(first.Value == "Early" ? "序盤アドバイスイベント解放" : "終盤アドバイスイベント解放");
        case C::StreamingPolicyUnlock:
            return FillPlaceholder(LocalizationHelper::UiText("配信方針解放X"),
                                   LocalizationHelper::GetString("StringStreamingPolicyTable", first.Value + "_name"));
        default:
            return {};
    }
}

void GameAchievementPanelView::UpdateDetailView(const AchievementData* row) {
    const bool has = row && !row->Data.TitleKey.empty();
    if (platform::Text* t = _detailTitle.Get())
        t->SetText(has ? LocalizationHelper::GetString("StringGameAchievementTitleTable", row->Data.TitleKey) : "");
    if (platform::Text* t = _detailDescription.Get())
        t->SetText(has && !row->Data.DescriptionKey.empty()
                       ? LocalizationHelper::GetString("StringGameAchievementDescriptionTable", row->Data.DescriptionKey)
                       : "");
    if (platform::Text* t = _rewardText.Get()) t->SetText(has ? RewardTextOf(row->Data) : "");
    const AchievementStatus status = has ? row->Status : AchievementStatus::None;
    if (CustomButtonView* claim = _claimButton.Get()) {
        claim->SetText(LocalizationHelper::UiText(status == AchievementStatus::Completed ? "報酬を受け取る"
                          : status == AchievementStatus::Claimed ? "報酬受け取り済み"
                                                                 : "未達成"));
        claim->SetInteractable(status == AchievementStatus::Completed);
    }
}

void GameAchievementPanelView::UpdateAchievementItemButtonView(GameAchievementName name, AchievementStatus status) {
    for (std::size_t i = 0; i < _rowNames.size(); ++i) {
        if (_rowNames[i] != name || !_rowViews[i]) continue;
        if (platform::GameObject* mark = _rowViews[i]->GetGameObject().FindChild("StatusMark")) {
            if (auto* image = mark->GetComponent<platform::Image>()) image->SetColor(MarkColor(status));
            if (platform::GameObject* glyph = mark->FindChild("Glyph"))
                if (auto* text = glyph->GetComponent<platform::Text>()) text->SetText(MarkGlyph(status));
        }
        return;
    }
}

bool GameAchievementPanelView::IsClaimButtonInteractable() const {
    CustomButtonView* claim = _claimButton.Get();
    return claim && claim->GetCustomButton() && claim->GetCustomButton()->Interactable();
}

void GameAchievementPanelView::SelectClaimButton() {
    CustomButtonView* claim = _claimButton.Get();
    if (!claim) return;
    _isDetailButtonSelected = true;
    claim->Select();
}

void GameAchievementPanelView::SelectButton(std::optional<GameAchievementName> name) {
    _isDetailButtonSelected = false;
    if (_rowViews.empty()) return;
    std::size_t index = 0;
    if (name)
        for (std::size_t i = 0; i < _rowNames.size(); ++i)
            if (_rowNames[i] == *name) index = i;
    _rowViews[index]->Select();
    if (platform::ScrollRect* scroll = _scroll.Get(); scroll && _rowViews.size() > 1)
        scroll->SetNormalizedPosition({0.0f, 1.0f - static_cast<float>(index) / static_cast<float>(_rowViews.size() - 1)});
}

void GameAchievementPanelView::SetFilterBadge(bool active) {
    if (CustomButtonView* completed = _filterButtons[2].Get()) completed->SetNotificationBadgeActive(active);
}

std::string GameAchievementPanelView::DetailTitle() const { return Read(_detailTitle); }
std::string GameAchievementPanelView::RewardText() const { return Read(_rewardText); }
std::string GameAchievementPanelView::CounterText(AchievementStatus status) const {
    const int index = static_cast<int>(status) - 1;
    return index < 0 || index > 2 ? std::string() : Read(_counters[static_cast<std::size_t>(index)]);
}
bool GameAchievementPanelView::IsNoDataShown() const { return _noData && _noData->ActiveSelf(); }

}  // namespace game
