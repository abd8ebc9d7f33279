#pragma once

#include <array>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Repository/Enums/GameEnums.h"
#include "UIParts/Common/BasePanelView.h"

namespace game::platform {
class GameObject;
class Text;
}  // namespace game::platform

namespace game {

class AdviceChoicePageView;
class AdviceLoadingPageView;
class AdviceResultPageView;
class BaseStatusView;
class CustomButtonView;
struct BaseStatus;

// The manager's advice during a stream, on three pages: the choice (with the status bar), a short
// wait, and the outcome. It only shows and reports: the stream decides.
class AdviceChoicePanelView : public BasePanelView {
public:
    enum class Page { Choice, Loading, Result };
    using PageType = Page;
    static constexpr int MaxChoices = 3;
    static constexpr float PageFadeDuration = 0.3f;

    struct Parts {
        BaseStatusView* baseStatusView = nullptr;
        AdviceChoicePageView* choicePage = nullptr;
        AdviceLoadingPageView* loadingPage = nullptr;
        AdviceResultPageView* resultPage = nullptr;
    };
    void SetParts(Parts parts) { _parts = parts; }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    platform::Observable<int> OnChoiceSelected() const;
    platform::Observable<platform::Unit> OnSkipClicked() const;

    void Setup(const std::string& managerText, const std::vector<std::string>& choiceTexts,
               const std::vector<std::string>& descriptionTexts);
    void ClearTexts();
    // The status bar of money, fans and power while the choice is open.
    void BindStatus(const BaseStatus& status);
    void UnbindStatus();
    void SetChoiceInteractable(int index, bool interactable);
    void SelectFirstInteractable();
    void ShowPage(Page page);
    platform::Task<> ShowLoadingPageAsync();
    platform::Task<> ShowResultPageAsync(bool isSuccess, std::string displayValue, bool isFanEvent,
                                         StreamingStyle targetStyle, std::string message,
                                         platform::CancellationToken ct);

    Page CurrentPage() const { return _page; }
    AdviceChoicePageView* ChoicePage() const { return _parts.choicePage; }
    AdviceLoadingPageView* LoadingPage() const { return _parts.loadingPage; }
    AdviceResultPageView* ResultPage() const { return _parts.resultPage; }
    BaseStatusView* StatusBar() const { return _parts.baseStatusView; }
    CustomButtonView* ChoiceButton(int index) const;
    CustomButtonView* SkipButton() const;
    platform::Text* ManagerText() const;
    platform::Text* DescriptionText(int index) const;
    platform::Text* ResultMessageText() const;
    platform::Text* ResultValueText() const;

protected:
    bool UseFadeAnimation() const override { return true; }
    // Cancel (Escape, the pad's back button) answers as the skip button does.
    bool CloseOnCancel() const override { return true; }

private:
    static platform::Task<> FadeOutPageAsync(platform::WeakRef<platform::GameObject> page);

    Parts _parts;
    Page _page = Page::Choice;
    // Reopened by each showing; until then a subscription added late (after a close or a Dispose)
    // is released at once.
    platform::CompositeDisposable _disposables;
};

}  // namespace game
