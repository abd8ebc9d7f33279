/*
 * Drives the camera window: the fukidashi text, the mental gauge and the commission's progress.
 * Construction subscribes to the item storage, the state store and RuviActionManager, and their
 * changes redraw the text or gauge. Progress takes a second path: SetCalendarModel starts a
 * per-frame update that moves a fraction forward with the calendar's day length and queues a sound
 * at each 5 percent step. _isSmoothUpdateActive joins the two paths: a start sets it, and an end
 * clears it and hides the gauge.
 */
#include "UIParts/MainMenuPanel/RuviCameraPresenter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "GameFlow/CalendarModel.h"
#include "GameFlow/RuviActionManager.h"
#include "Localization/LocalizationHelper.h"
#include "Manager/NoticeText.h"
#include "Platform/Async/FrameLoop.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Reactive/FrameObservables.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"
#include "Repository/Stores/StateStore.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Ruvi/RuviRenderCamera.h"
#include "UIParts/MainMenuPanel/RuviCameraView.h"

namespace game {

namespace {

// Null when any link of the chain is missing, for instance with no current save; Initialize then
// leaves the mental gauge out but still subscribes to the rest.
std::shared_ptr<ItemStorage> CameraWindowItems() {
    GameStore* store = GameStore::Instance();
    if (!store || !store->Save || !store->Save->CurrentGameStorage()) return nullptr;
    return store->Save->CurrentGameStorage()->GetItemStorage();
}

StateStore* CameraWindowState() {
    GameStore* store = GameStore::Instance();
    return store && store->State ? store->State.get() : nullptr;
}

// Null means either that no commission is running or that the running one has no row, so callers
// that must tell these apart ask IsCommission() as well.
const CommissionData* RunningCommissionData(const StateStore& state) {
    GameStore* store = GameStore::Instance();
    if (!store || !store->Static || !state.IsCommission()) return nullptr;
    return store->Static->CommissionDataDictionary().Find(state.Commission().BuildingName());
}

// Rounds to the nearest whole percent, and in the default rounding mode a tie goes to the even
// number: 0.125 gives 12 and 0.375 gives 38.
int CameraPercent(float progress) { return static_cast<int>(std::nearbyint(progress * 100.0f)); }

std::string CameraComment(std::string_view key) {
    return LocalizationHelper::GetString(RuviCameraPresenter::CommentTable, key);
}

}  // namespace

RuviCameraPresenter::RuviCameraPresenter(RuviCameraView* view) : _view(platform::RefOf(view)) { Initialize(); }

RuviCameraPresenter::~RuviCameraPresenter() {
    // Goes first: the sound coroutine may still be waiting, and the dead token stops it from
    // touching this object when it resumes.
    _liveness.Invalidate();
    Dispose();
}

void RuviCameraPresenter::Dispose() {
    // Dispose alone leaves the token alive, so emptying the count is what ends the sound loop
    // after the sound now playing.
    _pendingSECount = 0;
    _disposables.Dispose();
}

void RuviCameraPresenter::Initialize() {
    RuviCameraView* view = _view.Get();
    // Without a view or a state store nothing is subscribed, and the presenter stays idle;
    // Initialize runs only from the constructor.
    if (!view) return;
    StateStore* state = CameraWindowState();
    std::shared_ptr<ItemStorage> items = CameraWindowItems();
    if (!state) return;
    if (RuviRenderCamera* camera = RuviRenderCamera::Current()) view->SetRenderCamera(camera);
    if (items) {
        // The first value is set without animation; changes after that go through refresh, which
        // animates.
        const int mental = items->GetItemCountRP(ItemName::Item_Mental).Value();
        view->SetMentalGaugeImmediate(mental, items->GetMaxMental());
        view->UpdateMentalGaugeColor(mental, false);
        // Weak, so these handlers do not keep the storage of a replaced save alive; once it is
        // gone, refresh does nothing.
        std::weak_ptr<ItemStorage> weakItems = items;
        const auto refresh = [this, weakItems] {
            RuviCameraView* v = _view.Get();
            std::shared_ptr<ItemStorage> storage = weakItems.lock();
            if (!v || !storage) return;
            const int count = storage->GetItemCountRP(ItemName::Item_Mental).Value();
            v->UpdateMentalGauge(count, storage->GetMaxMental());
            v->UpdateMentalGaugeColor(count, true);
        };
        // Skip(1) drops the current value delivered on subscribing, which the lines above have
        // just shown; without it the window would open with an animated update.
        items->GetItemCountRP(ItemName::Item_Mental).AsObservable().Skip(1).Subscribe([refresh](int) { refresh(); }).AddTo(_disposables);
        // A new maximum shows at once too, so the gauge never reads against a stale maximum.
        items->GetItemCountRP(ItemName::Item_MaxMental).AsObservable().Skip(1).Subscribe([refresh](int) { refresh(); }).AddTo(_disposables);
    }
    state->IsRuviMovingToCommission().Subscribe([this](bool) { UpdateFukidashi(); }).AddTo(_disposables);
    state->RuviCommissionTarget().Subscribe([this](BuildingName) { UpdateFukidashi(); }).AddTo(_disposables);
    // The day count and the action state both also check for an ended commission, so the gauge is
    // hidden even if no completion event arrives.
    state->Commission()
        .RemainingDaysCountRP()
        .Subscribe([this](int) {
            UpdateFukidashi();
            HideProgressOfEndedCommission();
        })
        .AddTo(_disposables);
    RuviActionManager& ruvi = RuviActionManager::Instance();
    ruvi.CurrentState()
        .Subscribe([this](RuviActionState) {
            UpdateFukidashi();
            HideProgressOfEndedCommission();
        })
        .AddTo(_disposables);
    ruvi.RestingDaysRemainingRP().Subscribe([this](int) { UpdateFukidashi(); }).AddTo(_disposables);
    // Unlike UpdateFukidashi, which changes only the text, this also makes the fukidashi visible.
    ruvi.OnMentalBreak()
        .Subscribe([this](platform::Unit) {
            if (RuviCameraView* v = _view.Get()) {
                v->SetFukidashiText(CameraComment("RuviCameraComment01"));
                v->SetFukidashiVisible(true);
            }
        })
        .AddTo(_disposables);
    state->OnCommissionCompleted()
        .Subscribe([this](const CommissionCompletedData& data) { OnCommissionCompleted(data); })
        .AddTo(_disposables);
    state->OnCommissionStarted().Subscribe([this](BuildingName) { OnCommissionStarted(); }).AddTo(_disposables);
    UpdateFukidashi();

    // Three cases follow: no commission resets and hides the gauge, a commission with a row shows
    // its days at once, and one without a row leaves the gauge as it is, since its length is
    // unknown.
    const CommissionData* row = RunningCommissionData(*state);
    if (!state->IsCommission()) {
        view->ResetProgressGauge();
        view->SetProgressVisible(false);
    } else if (row) {
        view->SetProgressGaugeImmediate(state->Commission().RemainingDaysCount(), row->RequireDateCount);
        view->SetProgressVisible(true);
    }
    if (state->IsCommission() && row) {
        const int required = row->RequireDateCount;
        const int remaining = state->Commission().RemainingDaysCount();
        // A commission already running is resumed from whole days: 5 required and 3 remaining give
        // 2/5, so 40 percent. The start fraction is 0 because the hour it began is not known here.
        _startDayFraction = 0.0f;
        _smoothProgress = required > 0 ? static_cast<float>(required - remaining) / static_cast<float>(required) : 0.0f;
        // Starting at the percent already reached keeps the sounds of earlier steps from playing
        // again.
        _lastDisplayPercent = CameraPercent(_smoothProgress);
        _isSmoothUpdateActive = true;
    }
}

// Call this once per presenter: each call adds its own per-frame subscription, and two would move
// the progress twice a frame. A null calendar is accepted, and the updates then return early. The
// pointer is read every frame, so the calendar must live until Dispose ends the subscription.
void RuviCameraPresenter::SetCalendarModel(CalendarModel* calendar) {
    _calendarModel = calendar;
    if (!_view) return;
    platform::EveryUpdate()
        .Subscribe([this](std::uint64_t) { UpdateSmoothProgress(platform::FrameLoop::Instance().DeltaTime()); })
        .AddTo(_disposables);
}

// Uses the commission's own comment when its key yields a real text. A result equal to the key
// counts as untranslated, and that, an empty text or a missing row leads to the common comment.
std::string RuviCameraPresenter::CommissionComment() const {
    StateStore* state = CameraWindowState();
    const CommissionData* row = state ? RunningCommissionData(*state) : nullptr;
    if (row && !row->CommentKey.empty()) {
        std::string text = LocalizationHelper::GetString(CommentTable, row->CommentKey);
        if (!text.empty() && text != row->CommentKey) return text;
    }
    return CameraComment("RuviCameraComment25");
}

// Picks the text from the current action state alone, so the many subscriptions can call it in any
// order and as often as they like. It never changes visibility.
void RuviCameraPresenter::UpdateFukidashi() {
    RuviCameraView* view = _view.Get();
    StateStore* state = CameraWindowState();
    if (!view || !state || !GameStore::Instance()) return;
    RuviActionManager& ruvi = RuviActionManager::Instance();
    switch (ruvi.CurrentState().Value()) {
        case RuviActionState::MovingToCommission:
            view->SetFukidashiText(CameraComment("RuviCameraComment16"));
            return;
        case RuviActionState::DoingCommission:
            // The action state can still say DoingCommission when the store no longer has one; the
            // text then stays as it was rather than falling back to the common comment.
            if (state->IsCommission()) view->SetFukidashiText(CommissionComment());
            return;
        case RuviActionState::ReturningToOffice:
            view->SetFukidashiText(CameraComment("RuviCameraComment17"));
            return;
        case RuviActionState::DoingEquipmentAction:
            // No key, or an empty one, keeps the previous text.
            if (std::optional<std::string> key = ruvi.GetCurrentCommentKey(); key && !key->empty())
                view->SetFukidashiText(CameraComment(*key));
            return;
        case RuviActionState::MentalBreak:
            view->SetFukidashiText(CameraComment("RuviCameraComment01"));
            return;
        case RuviActionState::Resting:
        {
            // The count is used twice: to choose the counted form of the string and to fill in the
            // number.
            const int days = ruvi.RestingDaysRemaining();
            view->SetFukidashiText(FillPlaceholder(
                LocalizationHelper::GetCountedString(CommentTable, RestDaysCommentKey, days), std::to_string(days)));
        }
            return;
        default:
            view->SetFukidashiText(CameraComment("RuviCameraComment19"));
            return;
    }
}

// Takes the localized name if there is one, or else the enum's name without its "Building_"
// prefix, so the completion text always has some name to show. A name without the prefix is used
// whole.
std::string RuviCameraPresenter::BuildingDisplayName(BuildingName building) {
    GameStore* store = GameStore::Instance();
    const BuildingData* row =
        store && store->Static ? store->Static->BuildingDataDictionary().Find(building) : nullptr;
    if (row && !row->NameKey.empty()) {
        std::string text = LocalizationHelper::GetString("StringBuildingNameTable", row->NameKey);
        if (!text.empty() && text != row->NameKey) return text;
    }
    std::string name = EnumUtility::ToString(building);
    constexpr std::string_view prefix = "Building_";
    if (name.starts_with(prefix)) name.erase(0, prefix.size());
    return name;
}

void RuviCameraPresenter::OnCommissionStarted() {
    RuviCameraView* view = _view.Get();
    if (!view) return;
    // The part of today already gone at the start. At 0.4, a 3-day commission has 2.6 days left to
    // fill the gauge, so it reaches 100 percent at a day's end and not in the middle of one.
    _startDayFraction = _calendarModel ? _calendarModel->DayProgressFraction() : 0.0f;
    _smoothProgress = 0.0f;
    _lastDisplayPercent = 0;
    _isSmoothUpdateActive = true;
    view->SetProgressSmooth(0.0f, 0);
    view->SetProgressVisible(true);
    // Last, so the text is chosen from the state as it is after the start.
    UpdateFukidashi();
}

void RuviCameraPresenter::OnCommissionCompleted(const CommissionCompletedData& data) {
    RuviCameraView* view = _view.Get();
    if (!view) return;
    const std::string name = BuildingDisplayName(data.BuildingName);
    std::string text;
    if (data.IsBonusApplied()) {
        // The bonus text may carry a second placeholder for the multiplier, written with one
        // decimal: 1.5 stays "1.5" and 2 becomes "2.0". A translation without it is used as it is.
        text = CameraComment("RuviCameraComment24");
        // The multiplier first, so a name can never be taken for a placeholder.
        if (text.find("{1}") != std::string::npos) text = FillPlaceholder(text, fmt::format("{:.1f}", data.BonusMultiplier), "{1}");
        text = FillPlaceholder(text, name);
    } else {
        text = FillPlaceholder(CameraComment("RuviCameraComment23"), name);
    }
    view->SetFukidashiText(text);
    view->SetFukidashiVisible(true);
    // Stops the per-frame update, and also makes a later HideProgressOfEndedCommission return
    // early, as the gauge is already hidden.
    _isSmoothUpdateActive = false;
    view->SetProgressVisible(false);
}

// Does nothing while a commission runs or once the progress has been ended, so the day and state
// handlers can both call it and the reset happens once.
void RuviCameraPresenter::HideProgressOfEndedCommission() {
    RuviCameraView* view = _view.Get();
    StateStore* state = CameraWindowState();
    if (!view || !state || state->IsCommission() || !_isSmoothUpdateActive) return;
    _isSmoothUpdateActive = false;
    view->ResetProgressGauge();
    view->SetProgressVisible(false);
}

// Adds this frame's share of the whole commission. With 60-second days, 3 days required and a
// start at 0.5, the total is 150 seconds, so a 0.05-second frame adds about 0.00033. The day
// length is read each time, so a change of speed alters the pace from then on and the gauge does
// not jump.
void RuviCameraPresenter::UpdateSmoothProgress(float deltaTime) {
    RuviCameraView* view = _view.Get();
    StateStore* state = CameraWindowState();
    if (!view || !state || !_calendarModel || !GameStore::Instance()) return;
    // While the calendar is paused the fraction stays where it is and goes on from there.
    if (_calendarModel->IsPaused().Value() || !state->IsCommission() || !_isSmoothUpdateActive) return;
    const CommissionData* row = RunningCommissionData(*state);
    if (!row || row->RequireDateCount <= 0) return;
    const float totalSeconds =
        _calendarModel->CurrentDayDuration() * (static_cast<float>(row->RequireDateCount) - _startDayFraction);
    // Guards the division below, for a day length of zero or a start fraction that uses up all
    // required days.
    if (totalSeconds <= 0.0f) return;
    // A negative delta counts as zero, so the gauge cannot run backwards.
    _smoothProgress = std::clamp(_smoothProgress + std::max(0.0f, deltaTime) / totalSeconds, 0.0f, 1.0f);
    const int percent = CameraPercent(_smoothProgress);
    // Integer division finds the 5 percent steps passed: from 9 to 10 goes from 1 to 2 and queues
    // one sound, and a long frame from 9 to 21 queues three. Reaching 100 plays none.
    if (percent < 100 && percent > _lastDisplayPercent && percent / 5 > _lastDisplayPercent / 5) {
        _pendingSECount += percent / 5 - _lastDisplayPercent / 5;
        StartSoundQueue();
    }
    // Updated after the comparison, which needs the percent of the previous frame.
    _lastDisplayPercent = percent;
    view->SetProgressSmooth(_smoothProgress, percent);
}

// Plays the queued sounds one after another from a single coroutine. While it runs, further calls
// return at once, and the loop picks up what they added to _pendingSECount.
void RuviCameraPresenter::StartSoundQueue() {
    if (_isSEPlaying) return;
    _isSEPlaying = true;
    // The presenter and its token are passed as parameters because those are copied into the
    // coroutine; captures would die with the temporary lambda at the first wait.
    platform::Forget([](RuviCameraPresenter* self, platform::LivenessToken alive) -> platform::Task<> {
        struct Done {
            RuviCameraPresenter* self;
            platform::LivenessToken alive;
            // Clears the flag however the coroutine ends, an exception included, or no later sound
            // could start. The token is tested first because self may be gone.
            ~Done() {
                if (alive) self->_isSEPlaying = false;
            }
        } done{self, alive};
        // The token comes before self in the condition, so a presenter destroyed during a sound is
        // not read.
        while (alive && self->_pendingSECount > 0) {
            // Taken off before the wait, so steps added while the sound plays are counted on top
            // and not lost.
            --self->_pendingSECount;
            co_await platform::AudioManager::Instance().PlaySeAsync(ProgressSound);
        }
    }(this, _liveness.Token()));
}

}  // namespace game
