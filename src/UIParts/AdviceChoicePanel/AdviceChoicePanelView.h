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

class CustomButtonView;

// The manager's advice during a stream: a line, up to three choices with their costs and odds, and
// a skip; then a short wait and the outcome. It only shows and reports: the stream decides.
class AdviceChoicePanelView : public BasePanelView {
public:
    enum class Page { Choice, Loading, Result };
    static constexpr int MaxChoices = 3;

    struct Parts {
        platform::Text* managerText = nullptr;
        std::array<CustomButtonView*, MaxChoices> choiceButtons{};
        std::array<platform::Text*, MaxChoices> descriptionTexts{};
        CustomButtonView* skipButton = nullptr;
        platform::GameObject* choicePage = nullptr;
        platform::GameObject* loadingPage = nullptr;
        platform::GameObject* resultPage = nullptr;
        platform::Text* resultTitleText = nullptr;
        platform::Text* resultValueText = nullptr;
        platform::Text* resultMessageText = nullptr;
    };
    void SetParts(Parts parts) { _parts = parts; }

    platform::Task<> InitializeAsync(PanelParameterPtr parameter, platform::CancellationToken ct) override;
    void Dispose() override;

    platform::Observable<int> OnChoiceSelected() const { return _onChoiceSelected.AsObservable(); }
    platform::Observable<platform::Unit> OnSkipClicked() const { return _onSkipClicked.AsObservable(); }

    void Setup(const std::string& managerText, const std::vector<std::string>& choiceTexts,
               const std::vector<std::string>& descriptionTexts);
    void ClearTexts();
    void SetChoiceInteractable(int index, bool interactable);
    void SelectFirstInteractable();
    void ShowPage(Page page);
    platform::Task<> ShowLoadingPageAsync();
    platform::Task<> ShowResultPageAsync(bool isSuccess, std::string displayValue, bool isFanEvent,
                                         StreamingStyle targetStyle, std::string message,
                                         platform::CancellationToken ct);

    Page CurrentPage() const { return _page; }
    CustomButtonView* ChoiceButton(int index) const;
    CustomButtonView* SkipButton() const { return _parts.skipButton; }
    platform::Text* ManagerText() const { return _parts.managerText; }
    platform::Text* DescriptionText(int index) const;
    platform::Text* ResultMessageText() const { return _parts.resultMessageText; }
    platform::Text* ResultValueText() const { return _parts.resultValueText; }

protected:
    bool UseFadeAnimation() const override { return true; }
    // Cancel (Escape, the pad's back button) answers as the skip button does.
    bool CloseOnCancel() const override { return true; }

private:
    void SetupNavigation();

    Parts _parts;
    Page _page = Page::Choice;
    std::unique_ptr<platform::CompositeDisposable> _disposables;
    platform::Subject<int> _onChoiceSelected;
    platform::Subject<platform::Unit> _onSkipClicked;
};

}  // namespace game
