/*
 * Runs the stream set-up screen from opening to a started stream or a cancel. ShowAsync builds the
 * model, prepares the panel, fills it, binds input and then waits on one completion source, which
 * the start button, the cancel paths and the caller's cancellation token all complete; a flag set
 * by the start button alone tells the outcomes apart. Edits on the page go to the model, whose
 * settings, validity and cost come back to the view through subscriptions. CloseAsync keeps the
 * settings in a static for the next opening to restore. The equipment popup runs as a detached
 * task beside that wait, so both check a liveness token before using the handler after an await.
 */
#include "GameFlow/SubPanelHandlers/StreamingSettingPanelHandler.h"

#include "GameFlow/SubPanelHandlers/StreamPanelClosing.h"

#include <algorithm>
#include <exception>

#include "GameFlow/GameFlowManager.h"
#include "GameFlow/RuviActionManager.h"
#include "GameFlow/SubPanelRegistry.h"
#include "GameInputs/InputProvider.h"
#include "Localization/LocalizationHelper.h"
#include "Repository/Common/TextRules.h"
#include "Utilities/CommissionTexts.h"
#include "Platform/Async/Forget.h"
#include "Platform/Audio/AudioManager.h"
#include "Platform/Log.h"
#include "Platform/Render/Utf8.h"
#include "Repository/Enums/EnumUtility.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/ItemStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelManager.h"
#include "UIParts/StreamingSettingPanel/ArchivePage/ArchivePageView.h"
#include "UIParts/StreamingSettingPanel/RankingPage/RankingPageView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelParameter.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/EquipmentSelectPanel/EquipmentSelectPanelView.h"
#include "UIParts/StreamingSettingPanel/SettingsPage/SettingsPageView.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingModel.h"
#include "UIParts/StreamingSettingPanel/StreamingSettingPanelView.h"
#include "UIParts/StreamingSettingPanel/StreamingTextFormat.h"
#include "Constants/CommonSounds.h"

namespace game {

using platform::CancellationToken;
using platform::Task;
using platform::Unit;

namespace {

constexpr const char* UITable = "StringUITable";
constexpr const char* CursorSound = CommonSounds::Cursor;
constexpr const char* DecideSound = CommonSounds::Decide;
constexpr const char* CancelSound = CommonSounds::Cancel;

void PlaySe(const char* path) { platform::AudioManager::Instance().PlaySe(path); }

// Borrowed pointer, fetched anew for each check instead of being kept. Null when no game is
// current, which the cost checks read as nothing being short.
ItemStorage* CurrentItems() {
    GameStorage* game = StoreAccess::CurrentGameStorage();
    return game ? game->GetItemStorage().get() : nullptr;
}

// The Japanese literals are lookup keys and must match the string table's entries. A style without
// a label, None included, shows as a dash.
std::string TrendStyleName(StreamingStyle style) {
    switch (style) {
        case StreamingStyle::Planning: return LocalizationHelper::GetString(UITable, "企画");
        case StreamingStyle::Game: return LocalizationHelper::GetString(UITable, "ゲーム");
        case StreamingStyle::Talk: return LocalizationHelper::GetString(UITable, "トーク");
        case StreamingStyle::Voice: return LocalizationHelper::GetString(UITable, "ボイス");
        default: return "-";
    }
}

// A category without a static data row falls back to its enum name, so the ranking page still has
// something to show; only None gives the dash.
std::string TrendCategoryName(StreamingCategory category) {
    if (category == StreamingCategory::None) return "-";
    const StaticDataStore* statics = StoreAccess::Static();
    const StreamingCategoryData* row = statics ? statics->StreamingCategoryDataDictionary().Find(category) : nullptr;
    if (!row) return EnumUtility::ToString(category);
    return LocalizationHelper::GetString("StringStreamingCategoryTable", row->NameKey);
}

}  // namespace

// Static because the registered factory makes a new handler on each call, so a member would forget
// the settings between openings. Empty means there is nothing to restore.
std::optional<StreamingSettingData> StreamingSettingPanelHandler::s_lastSettings;

StreamingSettingPanelHandler::StreamingSettingPanelHandler(StartStreamingAction startStreaming, platform::Random* random)
    : _startStreaming(std::move(startStreaming)), _random(random) {
    // An empty std::function tests false and gets the default action. That lambda captures nothing
    // and uses the application's token, so the stream depends neither on this handler's lifetime
    // nor on the token of the showing.
    if (!_startStreaming)
        _startStreaming = [](std::shared_ptr<StreamingSettingData> settings) {
            GameFlowManager& flow = GameFlowManager::Instance();
            // The flow owns the stream from here; the set-up panel is already gone.
            platform::Forget(flow.GoToStreamingAsync(std::move(settings), flow.ApplicationCancellationToken()));
        };
}

StreamingSettingPanelHandler::~StreamingSettingPanelHandler() {
    // Invalidated before anything is released, so a coroutine that resumes from here on sees the
    // handler as gone and leaves its members alone.
    _liveness.Invalidate();
    Dispose();
}

void StreamingSettingPanelHandler::RegisterSubPanel() {
    SubPanelRegistry::Instance().Register(SubPanelKind::StreamingSetting,
                                          [] { return std::make_shared<StreamingSettingPanelHandler>(); });
}

void StreamingSettingPanelHandler::ClearStaticState() { s_lastSettings.reset(); }
// The pointer looks into the static itself and dangles after ClearStaticState, so it is for
// immediate use. Null when nothing is remembered.
const StreamingSettingData* StreamingSettingPanelHandler::LastSettings() {
    return s_lastSettings ? &*s_lastSettings : nullptr;
}

StreamingSettingPanelView* StreamingSettingPanelHandler::View() const { return _view.Get(); }

// Runs at the end of a showing as well as from the destructor, so it must cope with a model that
// is already gone. It does not finish the handler for good: the next ShowAsync reopens the main
// group and builds a new model.
void StreamingSettingPanelHandler::Dispose() {
    _popupDisposables.Dispose();
    if (_model) {
        _model->Dispose();
        _model.reset();
    }
    _disposables.Dispose();
}

// An exception is held in a local until the clean-up below has run, then rethrown. Cancellation
// during the wait for the player does not throw: it completes the close source, so the panel
// closes the normal way and the result is false.
Task<bool> StreamingSettingPanelHandler::ShowAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    const platform::LivenessToken alive = _liveness.Token();
    _token = ct;
    _disposables.Reopen();
    _shouldStartStreaming = false;
    _isActive = false;
    // A fresh source for each showing; the one completed by an earlier showing would end the wait
    // at once.
    _closeTcs = platform::CompletionSource<void>();
    // The cancellation callback holds its own copy of the source instead of this, so it never
    // reaches into a handler that has been destroyed.
    platform::CompletionSource<void> closeTcs = _closeTcs;
    platform::CancellationRegistration registration = ct.Register([closeTcs]() mutable { closeTcs.TrySetResult(); });

    std::exception_ptr error;
    bool result = false;
    try {
        _model = std::make_unique<StreamingSettingModel>(_random);
        PanelManager* panels = PanelManager::Instance();
        // Without a panel manager the view stays null, the whole block is skipped and the call
        // returns false after its clean-up.
        StreamingSettingPanelView* view =
            panels ? co_await panels->PreparePanelAsync<StreamingSettingPanelView>(
                         PanelName, PanelCatalog::TemplateAddress(PanelName), CanvasType::Main, ct)
                   : nullptr;
        if (!alive) co_return false;
        if (view) {
            _view = view->Ref<StreamingSettingPanelView>();
            // Filled before BindEvents, so the first values written to the page do not come back
            // through this handler's subscriptions as player edits, and before the panel is shown,
            // so the player does not see it empty.
            SetupInitialData();
            UpdateMentalBreakAlert();
            BindEvents();
            co_await panels->ShowPreparedPanelAsync(PanelName, ct);
            if (!alive) co_return false;
            // Raised only once the panel is fully shown. The input filters in BindEvents test it,
            // so presses made during the opening are dropped.
            _isActive = true;
            // Asked for again through the weak reference, because the panel can be destroyed while
            // the showing is awaited.
            if (StreamingSettingPanelView* shown = _view.Get()) shown->SelectInitialElement();
            co_await _closeTcs.Task();
            if (!alive) co_return false;
            co_await CloseAsync();
            if (!alive) co_return false;
            // The stream starts after the set-up panel has closed but before Dispose drops the
            // model. The action receives a shared pointer, so the settings outlive that model.
            if (_shouldStartStreaming && _model) _startStreaming(_model->CurrentSettings().Value());
            result = _shouldStartStreaming;
        }
    } catch (...) {
        error = std::current_exception();
    }
    // If the handler died during an await, its members are gone and only the locals error and
    // result may still be used.
    if (alive.IsAlive()) {
        _isActive = false;
        // A failure on the way must not leave the panel covering the main screen.
        if (error) {
            StreamPanelClosing::DestroyPanelAfterFailure(PanelName, static_cast<bool>(_view));
            _view = nullptr;
        }
        Dispose();
    }
    if (error) std::rethrow_exception(error);
    co_return result;
}

// ---- initial data ----

void StreamingSettingPanelHandler::SetupInitialData() {
    StreamingSettingPanelView* view = _view.Get();
    if (!view || !_model) return;
    SettingsPageView* page = view->SettingsPage();
    const StaticDataStore* statics = StoreAccess::Static();
    // The page gets its category and policy tables before RestorePreviousSettings sets a
    // remembered category and policy on it.
    if (page && statics)
        page->SetStaticData(&statics->StreamingCategoryDataDictionary(), &statics->StreamingPolicyDataDictionary());
    if (s_lastSettings) RestorePreviousSettings();
    // Must follow the restore, which also writes the remembered title; in the other order the old
    // title would replace the newly numbered one.
    SetDefaultTitle();
    SetCostWithInsufficiency(_model->Cost().Value().get());
    UpdateCheckItems();
    view->SetStartButtonInteractable(_model->IsSettingsValid().Value());
    if (ArchivePageView* archive = view->ArchivePage()) archive->SetArchiveList(_model->Archives().Items());
    GameStorage* game = StoreAccess::CurrentGameStorage();
    SystemStorage* system = game ? game->GetSystemStorage().get() : nullptr;
    // The saved trend wins; the model's own is used only when there is no current game or system
    // storage.
    const StreamingCategory trend = system ? system->TrendCategoryRP().Value() : _model->TrendCategory().Value();
    if (RankingPageView* ranking = view->RankingPage()) {
        ranking->SetTrendCategory(TrendCategoryName(trend));
        // The genre is derived from the same category that was just shown, so the two lines of the
        // ranking page cannot disagree.
        const StreamingStyle style = StreamingSettingData::GetStyleFromCategory(trend);
        ranking->SetTrendGenre(TrendStyleName(style), style);
        ranking->SetRankingList(_model->StreamerRanking().Items());
    }
}

// Remembered equipment is kept only if it is still available, in its remembered order: of A, B and
// C with B no longer available, A and C come back. The static itself stays unfiltered until
// CloseAsync replaces it.
void StreamingSettingPanelHandler::RestorePreviousSettings() {
    if (!s_lastSettings || !_model) return;
    const std::vector<AvailableEquipment> available = _model->GetAvailableEquipments();
    std::vector<BuildingName> equipment;
    for (BuildingName name : s_lastSettings->SelectedEquipments)
        if (std::any_of(available.begin(), available.end(), [name](const AvailableEquipment& a) { return a.Name == name; }))
            equipment.push_back(name);
    StreamingSettingData restored;
    restored.Title = s_lastSettings->Title;
    restored.Style = s_lastSettings->Style;
    restored.Category = s_lastSettings->Category;
    restored.Policy = s_lastSettings->Policy;
    restored.SelectedEquipments = equipment;
    _model->RestoreSettings(&restored);
    StreamingSettingPanelView* view = _view.Get();
    if (SettingsPageView* page = view ? view->SettingsPage() : nullptr) {
        page->SetTitle(restored.Title);
        page->SetStyle(restored.Style);
        page->SetCategory(restored.Category);
        page->SetPolicy(restored.Policy);
        page->SetThumbnailForStyle(restored.Style);
        page->UpdateSelectedEquipmentDisplay(&equipment);
    }
}

// The number is the archive count plus one, so with four archives the title ends in "#5". It is
// set on both model and page, because this runs before the subscription that copies settings to
// the page exists.
void StreamingSettingPanelHandler::SetDefaultTitle() {
    if (!_model) return;
    const std::string title = LocalizationHelper::GetString(UITable, "ルヴィの配信") + " #" +
                              std::to_string(_model->Archives().Items().size() + 1);
    _model->SetTitle(title);
    StreamingSettingPanelView* view = _view.Get();
    if (SettingsPageView* page = view ? view->SettingsPage() : nullptr) page->SetTitle(title);
}

// Holding exactly the cost is enough: with a cost of 500, 500 in hand passes and 499 is short. A
// zero cost is never short, and neither is anything when the cost or the item storage is missing.
// A null cost is still handed on to the page.
void StreamingSettingPanelHandler::SetCostWithInsufficiency(const StreamingCost* cost) {
    ItemStorage* items = CurrentItems();
    const bool moneyShort =
        cost && items && cost->Money > 0 && items->GetItemCountRP(ItemName::Item_Money).Value() < cost->Money;
    const bool powerShort =
        cost && items && cost->Power > 0 && items->GetItemCountRP(ItemName::Item_Power).Value() < cost->Power;
    StreamingSettingPanelView* view = _view.Get();
    if (SettingsPageView* page = view ? view->SettingsPage() : nullptr) page->SetCost(cost, moneyShort, powerShort, false);
}

// A title made only of blanks counts as missing. The last mark is fixed on and does not depend on
// the settings.
void StreamingSettingPanelHandler::UpdateCheckItems() {
    StreamingSettingPanelView* view = _view.Get();
    if (!view || !_model) return;
    const std::shared_ptr<StreamingSettingData>& settings = _model->CurrentSettings().Value();
    if (!settings) return;
    view->UpdateCheckItems(!TextRules::IsBlank(settings->Title), settings->Style != StreamingStyle::None,
                           settings->Category != StreamingCategory::None, true);
}

// Without an action manager nothing is blocked. The state is read on each call and not cached, so
// the start button's filter judges the moment of the click.
bool StreamingSettingPanelHandler::IsBlockedByMentalState() const {
    RuviActionManager* manager = RuviActionManager::ExistingInstance();
    if (!manager) return false;
    const RuviActionState state = manager->CurrentState().Value();
    // The bed rest after a break counts as resting: a stream would leave its flag behind.
    return state == RuviActionState::MentalBreak || state == RuviActionState::Resting || manager->IsMentalBreakResting();
}

// One alert line serves two causes, and the mental state takes precedence: while it blocks, a
// shortfall is not mentioned. This also sets the start button, so whatever can change either cause
// has to call it.
void StreamingSettingPanelHandler::UpdateMentalBreakAlert() {
    StreamingSettingPanelView* view = _view.Get();
    if (!view) return;
    if (IsBlockedByMentalState()) {
        view->ShowAlert(LocalizationHelper::GetString(UITable, "休養中は配信できません"));
        view->SetStartButtonInteractable(false);
        return;
    }
    // Go Live greyed by a shortfall says which resource is short.
    const std::string shortfall = ShortResourceText();
    if (shortfall.empty()) view->HideAlert();
    else view->ShowAlert(shortfall);
    view->SetStartButtonInteractable(_model && _model->IsSettingsValid().Value());
}

// Money is tested before power, so when both are short only money is named. The comparison must
// stay the same as in SetCostWithInsufficiency, or the alert and the marked cost would contradict
// each other.
std::string StreamingSettingPanelHandler::ShortResourceText() const {
    ItemStorage* items = CurrentItems();
    const std::shared_ptr<const StreamingCost> cost = _model ? _model->Cost().Value() : nullptr;
    if (!items || !cost) return {};
    const std::pair<ItemName, std::int64_t> needs[] = {{ItemName::Item_Money, cost->Money}, {ItemName::Item_Power, cost->Power}};
    for (const auto& [item, need] : needs)
        if (need > 0 && items->GetItemCountRP(item).Value() < need)
            return CommissionTexts::FillPositional(LocalizationHelper::GetString(UITable, "Xが不足しています"),
                                                   {CommissionTexts::ItemDisplayName(item)});
    return {};
}

// ---- bindings ----

void StreamingSettingPanelHandler::BindEvents() {
    // The callbacks capture plain this and rely on the group being disposed before the handler
    // goes. Dispose drops the model before this group, and the view is a weak reference, so
    // callbacks test both instead of trusting the check made here.
    StreamingSettingPanelView* view = _view.Get();
    if (!view || !_model) return;
    platform::CompositeDisposable& group = _disposables;

    // The filter stands before Take(1), so a refused click does not use up the only one. Validity
    // and mental state are tested again at the click, whatever the button looked like.
    view->OnStartButtonClicked()
        .Where([this](Unit) { return _isActive && _model && _model->IsSettingsValid().Value() && !IsBlockedByMentalState(); })
        .Take(1)
        .Subscribe([this](Unit) {
            PlaySe(DecideSound);
            // Set before the source completes, because completing it may resume ShowAsync, which
            // reads the flag to decide whether to start.
            _shouldStartStreaming = true;
            _closeTcs.TrySetResult();
        })
        .AddTo(group);
    // Both buttons are merged ahead of Take(1), so together they close the panel and play the
    // sound once. An open list or the equipment popup keeps the panel open and leaves the one
    // click unspent.
    view->OnCancelButtonClicked()
        .Merge(view->OnCloseButtonClicked())
        .Where([this](Unit) {
            StreamingSettingPanelView* v = _view.Get();
            return _isActive && !_isEquipmentSelectPanelVisible && !(v && v->IsAnyDropdownOpen());
        })
        .Take(1)
        .Subscribe([this](Unit) {
            PlaySe(CancelSound);
            _closeTcs.TrySetResult();
        })
        .AddTo(group);
    InputProvider* input = InputProvider::ExistingInstance();
    if (input) {
        // No Take(1) here: HandleCancelInput may refuse a press, and a later one must still get
        // through.
        input->OnCancelAsObservable().Where([this](Unit) { return _isActive; }).Subscribe([this](Unit) { HandleCancelInput(); }).AddTo(group);
        // The shoulder buttons are ignored while the equipment popup is open, so the tabs behind
        // it do not switch.
        input->OnLeftShoulderObservable()
            .Where([this](Unit) { return _isActive && !_isEquipmentSelectPanelVisible; })
            .Subscribe([this](Unit) {
                PlaySe(CursorSound);
                if (StreamingSettingPanelView* v = _view.Get()) v->PreviousTab();
            })
            .AddTo(group);
        input->OnRightShoulderObservable()
            .Where([this](Unit) { return _isActive && !_isEquipmentSelectPanelVisible; })
            .Subscribe([this](Unit) {
                PlaySe(CursorSound);
                if (StreamingSettingPanelView* v = _view.Get()) v->NextTab();
            })
            .AddTo(group);
    }
    // From page to model. The settings subscription further down writes values back to the page,
    // which may raise these events again; DistinctUntilChanged drops such repeats of the same
    // value.
    if (SettingsPageView* page = view->SettingsPage()) {
        page->OnTitleChanged().DistinctUntilChanged().Subscribe([this](const std::string& t) {
            if (_model) _model->SetTitle(t);
        }).AddTo(group);
        page->OnStyleChanged().DistinctUntilChanged().Subscribe([this](StreamingStyle style) {
            if (_model) _model->SetStyle(style);
            StreamingSettingPanelView* v = _view.Get();
            // The thumbnail follows the style here, since the settings subscription does not set
            // it.
            if (SettingsPageView* p = v ? v->SettingsPage() : nullptr) p->SetThumbnailForStyle(style);
        }).AddTo(group);
        page->OnCategoryChanged().DistinctUntilChanged().Subscribe([this](StreamingCategory category) {
            if (_model) _model->SetCategory(category);
        }).AddTo(group);
        page->OnPolicyChanged().DistinctUntilChanged().Subscribe([this](StreamingPolicy policy) {
            if (_model) _model->SetPolicy(policy);
        }).AddTo(group);
        page->OnEquipmentSelectButtonClicked().Subscribe([this](Unit) {
            PlaySe(CursorSound);
            ShowEquipmentSelectionPanel();
        }).AddTo(group);
        page->OnEquipmentSelectionChanged().Subscribe([this](const std::vector<BuildingName>& list) {
            OnEquipmentSelectionChanged(list);
        }).AddTo(group);
    }
    if (ArchivePageView* archive = view->ArchivePage())
        archive->OnArchiveItemSelected().Subscribe([](const StreamingArchiveData&) {}).AddTo(group);
    // From model to page: a change to the settings rewrites title, style, category and policy
    // together. The equipment display is not among them; OnEquipmentSelectionChanged takes care of
    // that.
    _model->CurrentSettings()
        .Subscribe([this](const std::shared_ptr<StreamingSettingData>& settings) {
            StreamingSettingPanelView* v = _view.Get();
            SettingsPageView* page = v ? v->SettingsPage() : nullptr;
            if (page && settings) {
                page->SetTitle(settings->Title);
                page->SetStyle(settings->Style);
                page->SetCategory(settings->Category);
                page->SetPolicy(settings->Policy);
            }
            UpdateCheckItems();
        })
        .AddTo(group);
    // Validity, the action state and the cost can each change what the alert should say, so each
    // of the three subscriptions ends in UpdateMentalBreakAlert.
    _model->IsSettingsValid()
        .Subscribe([this](bool valid) {
            if (StreamingSettingPanelView* v = _view.Get()) v->SetStartButtonInteractable(valid && !IsBlockedByMentalState());
            UpdateMentalBreakAlert();
        })
        .AddTo(group);
    if (RuviActionManager* manager = RuviActionManager::ExistingInstance())
        manager->CurrentState().Subscribe([this](RuviActionState) { UpdateMentalBreakAlert(); }).AddTo(group);
    // The shortfall line names what the cost now on show lacks, whether or not the start's
    // validity changed with it.
    _model->Cost()
        .Subscribe([this](const std::shared_ptr<const StreamingCost>& cost) {
            SetCostWithInsufficiency(cost.get());
            UpdateMentalBreakAlert();
        })
        .AddTo(group);
}

// While the popup is open, Cancel is not meant for this panel. The test for a list closed in this
// frame is needed because the same press may have closed it already, so that it no longer reads as
// open here.
void StreamingSettingPanelHandler::HandleCancelInput() {
    if (_isEquipmentSelectPanelVisible) return;
    StreamingSettingPanelView* view = _view.Get();
    // The Cancel that closes a list, or ends the typing of the title, leaves the panel open.
    if (view && (view->IsAnyDropdownOpen() || view->WasAnyDropdownClosedByCancelThisFrame() || view->IsTitleBeingEdited()))
        return;
    // Once a start or a cancel is decided, another press must not play the cancel sound again.
    if (_closeTcs.IsCompleted()) return;
    PlaySe(CancelSound);
    _closeTcs.TrySetResult();
}

// Both the page's own event and the popup's completion end here, so the model and the display
// always receive the same list.
void StreamingSettingPanelHandler::OnEquipmentSelectionChanged(const std::vector<BuildingName>& list) {
    if (_model) _model->SetEquipmentSkills(list);
    StreamingSettingPanelView* view = _view.Get();
    if (SettingsPageView* page = view ? view->SettingsPage() : nullptr) page->UpdateSelectedEquipmentDisplay(&list);
}

// ---- equipment popup ----

void StreamingSettingPanelHandler::ShowEquipmentSelectionPanel() {
    StreamingSettingPanelView* view = _view.Get();
    if (!view || !view->SettingsPage()) return;
    platform::Forget(ShowEquipmentSelectionPanelAsync());
}

Task<> StreamingSettingPanelHandler::ShowEquipmentSelectionPanelAsync() {
    const platform::LivenessToken alive = _liveness.Token();
    // Raised before the first await, so Cancel and the tab buttons of the main panel are already
    // held back while the popup loads. After a successful opening it stays up until
    // HideEquipmentSelectionPanelAsync; a failed one has to lower it, or the main panel could no
    // longer be cancelled.
    _isEquipmentSelectPanelVisible = true;
    try {
        PanelManager* panels = PanelManager::Instance();
        // Thrown into the catch below, so a missing manager or model is logged and lowers the flag
        // just as a failed load does.
        if (!panels || !_model) throw std::runtime_error("no panel manager");
        auto parameter = std::make_shared<EquipmentSelectPanelParameter>(_model->GetAvailableEquipments(),
                                                                         _model->CurrentSettings().Value()->SelectedEquipments);
        EquipmentSelectPanelView* popup = co_await panels->PreparePanelAsync<EquipmentSelectPanelView>(
            PopupName, PanelCatalog::TemplateAddress(PopupName), CanvasType::PopUp, _token, parameter);
        if (!alive) co_return;
        if (!popup) {
            _isEquipmentSelectPanelVisible = false;
            co_return;
        }
        // Each hears its first event only; a new opening drops the last opening's.
        _popupDisposables.Reopen();
        platform::CompositeDisposable& own = _popupDisposables;
        // Closing and choosing are separate events: a completed selection only applies the list,
        // and the close event is what takes the popup down. Both callbacks carry the liveness
        // token, since the popup may raise them after the handler is gone.
        popup->OnCloseButtonClicked()
            .Take(1)
            .Subscribe([this, alive](Unit) {
                if (alive.IsAlive()) platform::Forget(HideEquipmentSelectionPanelAsync());
            })
            .AddTo(own);
        popup->OnSelectionCompleted()
            .Take(1)
            .Subscribe([this, alive](const std::vector<BuildingName>& list) {
                if (alive.IsAlive()) OnEquipmentSelectionChanged(list);
            })
            .AddTo(own);
        co_await panels->ShowPreparedPanelAsync(PopupName, _token);
    } catch (const std::exception& e) {
        platform::Log::Warning("#StreamingSetting# equipment popup failed: {}", e.what());
        if (alive.IsAlive()) _isEquipmentSelectPanelVisible = false;
    }
}

Task<> StreamingSettingPanelHandler::HideEquipmentSelectionPanelAsync() {
    const platform::LivenessToken alive = _liveness.Token();
    try {
        // Called with an empty token and not the showing's, so a cancelled showing does not keep
        // the popup from being removed.
        if (PanelManager* panels = PanelManager::ExistingInstance()) co_await panels->DestroyPanelAsync(PopupName, {});
    } catch (const std::exception& e) {
        platform::Log::Warning("#StreamingSetting# closing the equipment popup failed: {}", e.what());
    }
    if (!alive) co_return;
    // Lowered only after the popup has gone, so a Cancel pressed meanwhile does not close the main
    // panel too. A failed removal also gets here, which lets the main panel respond again. Focus
    // then returns to the button that opened the popup.
    _isEquipmentSelectPanelVisible = false;
    StreamingSettingPanelView* view = _view.Get();
    if (SettingsPageView* page = view ? view->SettingsPage() : nullptr) page->SelectEquipmentButton();
}

// ---- closing ----

Task<> StreamingSettingPanelHandler::CloseAsync() {
    // Lowered first, so input during the closing is ignored. The settings are remembered after a
    // cancel just as after a start, and copied before the await while the model is sure to exist.
    _isActive = false;
    if (_model && _model->CurrentSettings().Value()) {
        const StreamingSettingData& current = *_model->CurrentSettings().Value();
        StreamingSettingData remembered;
        remembered.Title = current.Title;
        remembered.Style = current.Style;
        remembered.Category = current.Category;
        remembered.Policy = current.Policy;
        remembered.SelectedEquipments = current.SelectedEquipments;
        s_lastSettings = remembered;
    }
    _closeTcs.TrySetResult();
    // Read before the reference is cleared on the next line; afterwards it would always say that
    // no panel was shown.
    const bool shown = static_cast<bool>(_view);
    _view = nullptr;
    // The liveness token goes along with the pointer to the subscriptions, because that group is a
    // member and dies with the handler, possibly while the panel is being destroyed.
    co_await StreamPanelClosing::DestroyPanelAndReleaseAsync(PanelName, shown, _liveness.Token(), &_disposables);
}

}  // namespace game
