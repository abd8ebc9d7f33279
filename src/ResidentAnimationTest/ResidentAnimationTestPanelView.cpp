/*
 * Builds the viewer's panel in code and turns clicks into values that the presenter subscribes to.
 * The two columns hold rows that are destroyed and made anew with each list, and a click on a row
 * publishes its name and marks that row alone. The spawn coroutine replaces the one figure on show
 * and lends out its animator. Handlers and the coroutine keep weak references to the view, since a
 * click or a resumed frame may come after its end.
 */
#include "ResidentAnimationTest/ResidentAnimationTestPanelView.h"

#include <fmt/format.h>

#include "Platform/Async/Awaitables.h"
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/UIFactory.h"
#include "Platform/UI/VerticalLayoutGroup.h"
#include "Repository/Common/TextRules.h"
#include "Repository/Enums/EnumUtility.h"
#include "ResidentAnimationTest/ResidentAnimationTestPanelModel.h"
#include "ResidentAnimationTest/ResidentNameButtonView.h"
#include "Wander/WanderResidentView.h"

namespace game {

namespace {

// SpeedText returns a reference, so its fallback must outlive the call; a local string would not.
const std::string s_empty;

// Makes a heading and, below it, a list whose layout group stacks the rows. The callers place the
// columns at x 20 and 340, which leaves 20 between them at a width of 300.
platform::GameObject* Column(platform::GameObject* parent, const char* name, float x, const char* title) {
    platform::Text* heading = platform::UIFactory::CreateText(parent, std::string(name) + "Title", title, 20.0f);
    platform::UIFactory::Rect(heading->GetGameObject()).Place({0.0f, 1.0f}, {x, -16.0f}, {300.0f, 28.0f});
    platform::GameObject* list = platform::UIFactory::CreateRect(parent, name);
    platform::UIFactory::Rect(*list).Place({0.0f, 1.0f}, {x, -50.0f}, {300.0f, 830.0f});
    auto* layout = list->AddComponent<platform::VerticalLayoutGroup>();
    layout->SetSpacing(2.0f);
    // The layout sets the width of the rows but leaves their height to the rows themselves.
    layout->SetChildControlSize(true, false);
    layout->SetChildForceExpand(true, false);
    return list;
}

platform::Text* Label(platform::GameObject* parent, const char* name, float y, std::string text) {
    platform::Text* label = platform::UIFactory::CreateText(parent, name, std::move(text), 20.0f);
    platform::UIFactory::Rect(label->GetGameObject()).Place({0.0f, 1.0f}, {700.0f, y}, {420.0f, 28.0f});
    return label;
}

}  // namespace

ResidentAnimationTestPanelView* ResidentAnimationTestPanelView::Build(platform::GameObject* canvas) {
    platform::GameObject* root = platform::UIFactory::CreateRect(canvas, "ResidentAnimationTestPanel");
    platform::UIFactory::Rect(*root).Stretch();
    auto* view = root->AddComponent<ResidentAnimationTestPanelView>();
    view->_characterSelectListParent = Column(root, "ResidentList", 20.0f, "Residents");
    view->_animationListParent = Column(root, "AnimationList", 340.0f, "Animations");
    view->_residentNameText = Label(root, "ResidentName", -50.0f, "");
    view->_animationNameText = Label(root, "AnimationName", -84.0f, "");
    Label(root, "SpeedTitle", -140.0f, "Speed");
    // Starts at 1 to agree with the model's initial speed; the view is not told of that speed
    // until a figure has been spawned.
    view->_animationSpeedInputField = Label(root, "Speed", -170.0f, "1");
    // The order must follow the numeric values of UnitDirection, because SetDirectionButtonColor
    // compares a button's index with the direction cast to int.
    static constexpr const char* facings[4] = {"BottomLeft", "BottomRight", "TopLeft", "TopRight"};
    for (int i = 0; i < 4; ++i) {
        platform::Button* button = platform::UIFactory::CreateButton(root, facings[i], facings[i]);
        // Two by two: the remainder of i picks the column and the quotient the row. TopRight has i
        // = 3, so x = 700 + 170 = 870 and y = -240 - 60 = -300.
        platform::UIFactory::Rect(button->GetGameObject())
            .Place({0.0f, 1.0f}, {700.0f + static_cast<float>(i % 2) * 170.0f, -240.0f - static_cast<float>(i / 2) * 60.0f},
                   {160.0f, 50.0f});
        view->_directionButtons[static_cast<std::size_t>(i)] = button;
        view->_directionImages[static_cast<std::size_t>(i)] = button->GetGameObject().GetComponent<platform::Image>();
        auto self = view->Ref<ResidentAnimationTestPanelView>();
        button->OnClick().AddListener([self, i] {
            if (auto* v = self.Get()) v->_clicked[static_cast<std::size_t>(i)].OnNext();
        });
    }
    // The speed steps by a tenth either way, as if typed into the field.
    for (int step : {-1, 1}) {
        platform::Button* button = platform::UIFactory::CreateButton(root, step < 0 ? "Slower" : "Faster", step < 0 ? "-" : "+");
        platform::UIFactory::Rect(button->GetGameObject())
            .Place({0.0f, 1.0f}, {step < 0 ? 800.0f : 870.0f, -166.0f}, {60.0f, 36.0f});
        auto self = view->Ref<ResidentAnimationTestPanelView>();
        button->OnClick().AddListener([self, step] {
            auto* v = self.Get();
            if (!v) return;
            // A text that is not a number counts as 1, so the buttons still work after such an
            // entry: Faster then gives 1.1.
            const float current = TextRules::TryParseFloat(v->SpeedText()).value_or(1.0f);
            // Clamped at zero, so Slower at 0.0 stays at 0.0. Writing one decimal keeps float
            // error from building up, as the next step starts from the text.
            v->OnSpeedTextChanged(fmt::format("{:.1f}", std::max(0.0f, current + 0.1f * static_cast<float>(step))));
        });
    }
    return view;
}

void ResidentAnimationTestPanelView::DisplayCharacterList(const std::vector<std::string>& nameList) {
    // The animation rows go as well, since they belong to the figure chosen from the old list.
    // Both lists hold raw pointers, so they are cleared along with the rows.
    for (ResidentNameButtonView* row : _residentButtonList) platform::GameObject::Destroy(&row->GetGameObject());
    for (ResidentNameButtonView* row : _animationButtonList) platform::GameObject::Destroy(&row->GetGameObject());
    _residentButtonList.clear();
    _animationButtonList.clear();
    for (const std::string& name : nameList) {
        ResidentNameButtonView* row = ResidentNameButtonView::Create(_characterSelectListParent, name);
        auto self = Ref<ResidentAnimationTestPanelView>();
        row->_button->OnClick().AddListener([self, row, name] {
            auto* view = self.Get();
            if (!view) return;
            if (view->_residentNameText) view->_residentNameText->SetText(name);
            // Publishing the name is what makes the presenter start a spawn. The animation rows of
            // the former figure stay until the new animator's names arrive.
            view->_selectedResidentName.SetValue(name);
            if (view->_animationNameText) view->_animationNameText->SetText("");
            // Going through the whole list leaves exactly one row marked, whichever was marked
            // before.
            for (ResidentNameButtonView* other : view->_residentButtonList) {
                if (other == row) other->Select();
                else other->Deselect();
            }
        });
        _residentButtonList.push_back(row);
    }
    // Keys and pads move from a selection: with none they would move nothing.
    platform::EventSystem* events = platform::EventSystem::Current();
    if (events && !_residentButtonList.empty()) {
        platform::GameObject* selected = events->CurrentSelectedGameObject();
        // A selection that is still in use is kept. One that is pending destruction, such as a row
        // removed above, counts as none.
        if (!selected || selected->IsPendingDestroy())
            events->SetSelectedGameObject(&_residentButtonList.front()->GetGameObject());
    }
}

void ResidentAnimationTestPanelView::DisplayAnimationList(const std::vector<std::string>& animationNameList) {
    for (ResidentNameButtonView* row : _animationButtonList) platform::GameObject::Destroy(&row->GetGameObject());
    _animationButtonList.clear();
    // The old choice belonged to the previous list. The presenter ignores the empty name, so
    // nothing is played by this reset.
    _selectedAnimationName.SetValue("");
    for (const std::string& name : animationNameList) {
        ResidentNameButtonView* row = ResidentNameButtonView::Create(_animationListParent, name);
        auto self = Ref<ResidentAnimationTestPanelView>();
        // The name is copied into the handler because the list passed in may be gone by the time
        // of the click.
        row->_button->OnClick().AddListener([self, row, name] {
            auto* view = self.Get();
            if (!view) return;
            view->_selectedAnimationName.SetValue(name);
            if (view->_animationNameText) view->_animationNameText->SetText(name);
            for (ResidentNameButtonView* other : view->_animationButtonList) {
                if (other == row) other->Select();
                else other->Deselect();
            }
        });
        _animationButtonList.push_back(row);
    }
}

void ResidentAnimationTestPanelView::SetDirectionButtonColor(UnitDirection direction) {
    for (int i = 0; i < 4; ++i)
        if (platform::Image* image = _directionImages[static_cast<std::size_t>(i)])
            image->SetColor(i == static_cast<int>(direction) ? _selectedColor : platform::Color::White());
}

void ResidentAnimationTestPanelView::SetAnimationSpeed(float speed) {
    // Only the text changes here and no speed is published, so showing the model's speed does not
    // send it back to the model.
    if (_animationSpeedInputField) _animationSpeedInputField->SetText(fmt::format("{}", speed));
}

void ResidentAnimationTestPanelView::OnSpeedTextChanged(const std::string& text) {
    // The field shows the text even when it is not a number; in that case no speed is published
    // and the last one stays in force.
    if (_animationSpeedInputField) _animationSpeedInputField->SetText(text);
    if (const auto speed = TextRules::TryParseFloat(text)) _onSpeedValue.OnNext(*speed);
}

const std::string& ResidentAnimationTestPanelView::SpeedText() const {
    return _animationSpeedInputField ? _animationSpeedInputField->GetText() : s_empty;
}

// The name is taken by value so that the coroutine's frame owns it across the wait.
platform::Task<ResidentAnimator*> ResidentAnimationTestPanelView::SpawnResidentAnimator(std::string name,
                                                                                        platform::CancellationToken token) {
    // Tested before anything is destroyed: a call that is already cancelled leaves the present
    // figure standing.
    token.ThrowIfCancellationRequested();
    // The old figure goes before the new name is checked, so an unknown name leaves no figure on
    // show.
    if (platform::GameObject* previous = _spawned.Get()) platform::GameObject::Destroy(previous);
    _spawned = {};
    const std::string suffix = ResidentAnimationTestPanelModel::TownFigureSuffix;
    // Cuts the suffix off and parses the rest. "Resident_Solvane_Guest5_For_WorldTemplate" has 41
    // characters, the suffix 18, so the first 23 remain: "Resident_Solvane_Guest5". A name without
    // the suffix gives no key and is refused below.
    const auto key = name.ends_with(suffix) ? EnumUtility::TryParse<ResidentKey>(name.substr(0, name.size() - suffix.size()), false)
                                            : std::nullopt;
    if (!key || *key == ResidentKey::Resident_None || !EnumUtility::IsDefined(*key))
        throw std::runtime_error(fmt::format("No town figure is named \"{}\"", name));
    auto self = Ref<ResidentAnimationTestPanelView>();
    // The figure's sheet is read on the next frame, as a load would be.
    co_await platform::Yield(token);
    // The view may have been destroyed during the wait, so from here on the members are reached
    // through this pointer and not through this.
    ResidentAnimationTestPanelView* view = self.Get();
    // Reported as a cancellation, which the presenter takes quietly, while other exceptions are
    // logged as warnings.
    if (!view) throw platform::OperationCanceledException();
    // A newer choice may have come during the wait. Stopping before the figure is made means there
    // is none to clean up.
    token.ThrowIfCancellationRequested();
    platform::GameObject* figure = WanderResidentView::CreateFigure(*key, nullptr);
    figure->GetTransform().localPosition = {0.0f, 0.0f, 0.0f};
    auto* resident = figure->GetComponent<WanderResidentView>();
    resident->Initialize(0);
    // Remembered so that the next spawn or OnDestroy can remove it.
    view->_spawned = figure->Ref();
    // Points into the figure's own component, so it is valid only as long as the figure is.
    co_return &resident->Animator();
}

void ResidentAnimationTestPanelView::OnDestroy() {
    // The view destroys the figure itself, as it does when a new one replaces it.
    if (platform::GameObject* spawned = _spawned.Get()) platform::GameObject::Destroy(spawned);
    _spawned = {};
    // The test allows for a subject that has already been disposed elsewhere.
    if (!_onSpeedValue.IsDisposed()) _onSpeedValue.Dispose();
    for (auto& clicked : _clicked)
        if (!clicked.IsDisposed()) clicked.Dispose();
}

}  // namespace game
