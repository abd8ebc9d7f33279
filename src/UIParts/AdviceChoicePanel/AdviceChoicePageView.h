#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Reactive/CompositeDisposable.h"
#include "Platform/Reactive/Subject.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ObjectRef.h"

namespace game::platform {
class Text;
}

namespace game {

class CustomButtonView;

// The advice's question: the manager's line and up to three choices, each with what it costs and
// what it may bring, and a skip. Up and Down walk the choices that can be paid for, top to bottom,
// and on to the skip below them. It only reports the player's pick.
class AdviceChoicePageView : public platform::Component {
public:
    static constexpr int MaxChoices = 3;

    struct Parts {
        platform::Text* managerText = nullptr;
        std::array<CustomButtonView*, MaxChoices> choiceButtons{};
        std::array<platform::Text*, MaxChoices> descriptionTexts{};
        CustomButtonView* skipButton = nullptr;
    };
    void SetParts(Parts parts) { _parts = parts; }

    platform::Observable<int> OnChoiceSelected() const { return _onChoiceSelected.AsObservable(); }
    platform::Observable<platform::Unit> OnSkipClicked() const { return _onSkipClicked.AsObservable(); }

    void Initialize();
    void Setup(const std::string& managerText, const std::vector<std::string>& choiceTexts,
               const std::vector<std::string>& descriptionTexts);
    void ClearTexts();
    void SetChoiceInteractable(int index, bool interactable);
    void SelectFirstInteractable();
    void SetupNavigation();
    // The skip as the panel's own close asks for it.
    void Skip() { _onSkipClicked.OnNext(platform::Unit{}); }
    void Release() { _disposables.Dispose(); }

    CustomButtonView* ChoiceButton(int index) const;
    CustomButtonView* SkipButton() const { return _parts.skipButton; }
    platform::Text* ManagerText() const { return _parts.managerText; }
    platform::Text* DescriptionText(int index) const;

protected:
    void OnDestroy() override;

private:
    bool Offered(CustomButtonView* button) const;

    Parts _parts;
    platform::CompositeDisposable _disposables;
    platform::Subject<int> _onChoiceSelected;
    platform::Subject<platform::Unit> _onSkipClicked;
};

}  // namespace game
