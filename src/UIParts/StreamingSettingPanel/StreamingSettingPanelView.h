#pragma once

#include <string>

#include "Platform/Reactive/Reactive.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class GameObject;
class Text;
}  // namespace game::platform

namespace game {

class ArchivePageView;
class CustomButtonView;
class RankingPageView;
class SettingsPageView;
class ToggleButtonView;

enum class StreamingSettingTab { Settings = 0, Ranking = 1, Archive = 2 };

// The stream set-up panel: three tabs (settings, ranking, archive) over their pages, four check
// marks for what is filled in, the start button, the close button and an alert line. The view
// owns the current tab; its handler only asks for the next or the previous one.
class StreamingSettingPanelView : public BasePanelView {
public:
    static constexpr int TabCount = 3;

    // Template set-up.
    void SetTabButtons(ToggleButtonView* settings, ToggleButtonView* ranking, ToggleButtonView* archive);
    void SetPages(SettingsPageView* settings, RankingPageView* ranking, ArchivePageView* archive);
    void SetSubModal(platform::GameObject* subModal);
    void SetCheckIcons(platform::GameObject* title, platform::GameObject* style, platform::GameObject* category,
                       platform::GameObject* policy);
    void SetStartButton(CustomButtonView* button);
    void SetAlert(platform::GameObject* area, platform::Text* text);

    SettingsPageView* SettingsPage() const;
    RankingPageView* RankingPage() const;
    ArchivePageView* ArchivePage() const;
    CustomButtonView* StartButton() const;
    platform::GameObject* CheckIcon(int index) const;
    platform::GameObject* AlertArea() const { return _alertArea.Get(); }
    platform::Text* AlertText() const { return _alertText.Get(); }
    platform::GameObject* SubModal() const { return _subModal.Get(); }
    ToggleButtonView* TabButton(int i) const { return i >= 0 && i < TabCount ? _tabButtons[i].Get() : nullptr; }

    int CurrentTab() const { return _currentTab; }
    platform::Observable<StreamingSettingTab> OnTabChanged() const { return _onTabChanged.AsObservable(); }
    platform::Observable<platform::Unit> OnStartButtonClicked() const { return _onStartButtonClicked.AsObservable(); }
    platform::Observable<platform::Unit> OnCancelButtonClicked() const { return _onCancelButtonClicked.AsObservable(); }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    void SetActiveTab(StreamingSettingTab tab);
    void NextTab() { SetActiveTab(static_cast<StreamingSettingTab>((_currentTab + 1) % TabCount)); }
    void PreviousTab() { SetActiveTab(static_cast<StreamingSettingTab>((_currentTab + 2) % TabCount)); }
    void UpdateCheckItems(bool hasTitle, bool hasStyle, bool hasCategory, bool hasPolicy);
    void SetStartButtonInteractable(bool interactable);
    void ShowAlert(const std::string& message);
    void HideAlert();
    void SelectInitialElement();
    bool IsAnyDropdownOpen() const;
    bool WasAnyDropdownClosedByCancelThisFrame() const;
    bool IsTitleBeingEdited() const;

protected:
    bool UseFadeAnimation() const override { return true; }
    bool CloseOnCancel() const override { return false; }
    void OnDestroy() override;

private:
    platform::WeakRef<ToggleButtonView> _tabButtons[TabCount];
    platform::WeakRef<SettingsPageView> _settingsPageView;
    platform::WeakRef<RankingPageView> _rankingPageView;
    platform::WeakRef<ArchivePageView> _archivePageView;
    platform::WeakRef<platform::GameObject> _subModal;
    platform::WeakRef<platform::GameObject> _checkIcons[4];
    platform::WeakRef<CustomButtonView> _startButton;
    platform::WeakRef<platform::GameObject> _alertArea;
    platform::WeakRef<platform::Text> _alertText;

    platform::Subject<StreamingSettingTab> _onTabChanged;
    platform::Subject<platform::Unit> _onStartButtonClicked;
    platform::Subject<platform::Unit> _onCancelButtonClicked;
    int _currentTab = -1;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
    bool _disposed = false;

    // The tabs and the close button are one row above the page; the arrows walk it and lead
    // between it, the page shown and the start button.
    void UpdateTabNavigation();
};

}  // namespace game
