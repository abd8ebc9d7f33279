/*
 * Carries a panel from template to registered view, through showing and hiding, to its release.
 * Preparation loads the template, instantiates it under a layer's canvas and adds a record; the
 * other operations look that record up by name. Most of them suspend, and meanwhile the manager,
 * the record or the object may go, so after a wait they check a weak reference to the manager and
 * look the record up again. Template handles live in a map beside the records, and each must be
 * released before its name is forgotten.
 */
#include "UI/PanelSystem/PanelManager.h"

#include <algorithm>
#include <exception>

#include "Addressable/AddressableWrapper.h"
#include "GameInputs/InputProvider.h"
#include "Platform/Log.h"
#include "Platform/UI/Canvas.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"

namespace game {

using platform::CancellationToken;
using platform::OperationCanceledException;
using platform::Task;

namespace {

PanelParameterPtr OrEmpty(const PanelParameterPtr& parameter) {
    return parameter ? parameter : std::make_shared<PanelParameter>();
}

}  // namespace

// Takes a name off the preparing set however the preparation ends, also when its task is
// destroyed after the manager.
class PanelManager::PreparingMark {
public:
    // The set receives the member, not the argument, which has already been moved from.
    PreparingMark(PanelManager& manager, std::string name) : _manager(manager.Ref<PanelManager>()), _name(std::move(name)) {
        manager._preparingPanels.insert(_name);
    }
    ~PreparingMark() {
        if (PanelManager* manager = _manager.Get()) manager->_preparingPanels.erase(_name);
    }
    // A copy would take the name off the set when it died, while the preparation was still
    // running.
    PreparingMark(const PreparingMark&) = delete;
    PreparingMark& operator=(const PreparingMark&) = delete;

private:
    platform::WeakRef<PanelManager> _manager;
    std::string _name;
};

void PanelManager::SetupCanvases(platform::Canvas* mainCanvas, platform::Canvas* mainCoverCanvas,
                                 platform::Canvas* popUpCanvas, platform::Canvas* loadingCanvas,
                                 platform::Canvas* transitionCanvas) {
    // The order must follow the values of CanvasType, since the index is cast back to a layer:
    // index 2 is PopUp and gets sort order 100. A null canvas empties its slot, and preparing a
    // panel on that layer then gives none.
    const std::array<platform::Canvas*, CanvasTypeCount> canvases{mainCanvas, mainCoverCanvas, popUpCanvas,
                                                                  loadingCanvas, transitionCanvas};
    for (int i = 0; i < CanvasTypeCount; ++i) {
        platform::Canvas* canvas = canvases[static_cast<std::size_t>(i)];
        _canvases[static_cast<std::size_t>(i)] = canvas ? canvas->Ref<platform::Canvas>() : platform::WeakRef<platform::Canvas>();
        if (canvas) canvas->SetSortOrder(SortingOrderOf(static_cast<CanvasType>(i)));
    }
}

platform::Canvas* PanelManager::GetCanvas(CanvasType canvasType) const {
    const auto index = static_cast<int>(canvasType);
    if (index < 0 || index >= CanvasTypeCount) return nullptr;
    return _canvases[static_cast<std::size_t>(index)].Get();
}

// A live panel of this name is only initialised again: the address, layer, camera flag and bag of
// the new call do not change its record. Otherwise cancellation reaches the caller as an
// exception, while other failures of a first preparation are logged and give none.
Task<IPanelView*> PanelManager::PrepareCoreAsync(std::string panelName, std::string assetAddress,
                                                 CanvasType canvasType, bool allowCameraControl, CancellationToken ct,
                                                 PanelParameterPtr parameter, ViewPicker pick) {
    ct.ThrowIfCancellationRequested();
    auto life = Ref<PanelManager>();

    if (!DropIfObjectGone(panelName)) {
        // Cannot be null: DropIfObjectGone returns false only for a record whose object exists.
        PanelInfo* existing = Find(panelName);
        IPanelView* view = existing->View;
        co_await view->InitializeAsync(OrEmpty(parameter), ct);
        co_return view;
    }
    if (_preparingPanels.contains(panelName)) co_return nullptr;

    // Made only after the check above; otherwise a refused second call would, on leaving, erase
    // the mark of the first.
    PreparingMark preparing(*this, panelName);
    // Declared outside the try block so that the handler can undo whatever was reached.
    TemplateHandle handle;
    platform::WeakRef<platform::GameObject> instance;
    try {
        handle = AddressableWrapper::LoadAssetAsync<PanelTemplate>(assetAddress);
        std::shared_ptr<PanelTemplate> loaded = co_await handle.Task(ct);
        ct.ThrowIfCancellationRequested();
        if (!life) {  // the manager went away while the template loaded
            if (handle.IsValid()) AddressableWrapper::Release(handle);
            co_return nullptr;
        }

        if (!loaded) {
            if (handle.IsValid()) AddressableWrapper::Release(handle);
            co_return nullptr;
        }
        // Looked up after the load, because the canvas may have gone during the wait.
        platform::Canvas* canvas = GetCanvas(canvasType);
        if (!canvas) {
            AddressableWrapper::Release(handle);
            co_return nullptr;
        }
        platform::GameObject* object = loaded->Instantiate(&canvas->GetGameObject());
        instance = object->Ref();
        // None when the template's root has no component of the requested type.
        IPanelView* view = pick(*object);
        if (!view) {
            platform::GameObject::Destroy(object);
            AddressableWrapper::Release(handle);
            co_return nullptr;
        }

        // The record is added only after this succeeds, so until then HasPanel is false and
        // IsPreparing true.
        co_await view->InitializeAsync(OrEmpty(parameter), ct);
        // Thrown to reach the cleanup below, which destroys the object if it is still there and
        // releases the template.
        if (!life || !instance) throw OperationCanceledException();

        PanelInfo info;
        info.PanelName = panelName;
        info.AssetAddress = assetAddress;
        info.CanvasType = canvasType;
        info.PanelObject = instance;
        info.View = view;
        info.Parameter = parameter;
        info.IsVisible = false;
        info.AllowCameraControl = allowCameraControl;
        _panels.push_back(std::move(info));
        _assetHandles.insert_or_assign(panelName, handle);
        co_return view;
    } catch (...) {
        // Kept so that the cleanup runs first, whatever the error; it is rethrown below only to
        // tell a cancellation from a failure.
        const std::exception_ptr error = std::current_exception();
        if (instance) platform::GameObject::Destroy(instance.Get());
        if (handle.IsValid()) AddressableWrapper::Release(handle);
        if (life) Forget(panelName);
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException&) {
            throw;
        } catch (const std::exception& e) {
            platform::Log::Error("Panel {} could not be prepared from {}: {}", panelName, assetAddress, e.what());
        } catch (...) {
            platform::Log::Error("Panel {} could not be prepared from {}", panelName, assetAddress);
        }
    }
    co_return nullptr;
}

Task<> PanelManager::ShowPreparedPanelAsync(std::string panelName, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    PanelInfo* info = Find(panelName);
    if (!info || info->IsVisible) co_return;
    IPanelView* view = info->LiveView();
    if (!view) co_return;

    // A show still under way (fading in) holds the selection from before it already.
    if (view->AffectsFocus() && !info->HoldsFocus)
        if (auto* input = InputProvider::Instance()) {
            // Saved before the view starts to show, while the earlier selection is still in place.
            input->PushFocusState(panelName);
            info->HoldsFocus = true;
            // Counts from 1, which leaves 0 to mean "holds no focus" in IsFocusHeldAbove.
            info->FocusOrder = ++_focusCount;
        }
    auto life = Ref<PanelManager>();
    try {
        co_await view->ShowAsync(ct);
    } catch (...) {
        // A show that failed leaves the panel hidden: the selection goes back now.
        if (life)
            if (PanelInfo* failed = Find(panelName); failed && failed->View == view) GiveFocusBack(*failed);
        throw;
    }
    if (!life) co_return;
    // The earlier record pointer may dangle by now, as the list can change during the wait.
    // Comparing views also rules out a new panel registered under the same name.
    if (PanelInfo* shown = Find(panelName); shown && shown->View == view) {
        shown->IsVisible = true;
        // Each completed show adds an entry, so a panel hidden and shown again is listed twice.
        _panelHistory.push_back(panelName);
    }
}

// A panel still fading in does not count as visible yet, so this returns at once for it.
Task<> PanelManager::HidePanelAsync(std::string panelName, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    PanelInfo* info = Find(panelName);
    if (!info || !info->IsVisible) co_return;
    // Without a view the object went away with its canvas: nothing is left to hide.
    if (IPanelView* view = info->LiveView()) {
        auto life = Ref<PanelManager>();
        co_await view->HideAsync(ct);
        if (!life) co_return;
        // A panel destroyed meanwhile gave its selection back when it went.
        info = Find(panelName);
        if (!info || info->View != view) co_return;
    }
    info->IsVisible = false;
    GiveFocusBack(*info);
}

Task<> PanelManager::DestroyPanelAsync(std::string panelName, CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    PanelInfo* info = Find(panelName);
    if (!info) co_return;
    if (info->IsVisible) {
        auto life = Ref<PanelManager>();
        // Hiding also gives the focus back. If it throws, the panel stays registered and its
        // object is kept.
        co_await HidePanelAsync(panelName, ct);
        if (!life) co_return;
        info = Find(panelName);
        if (!info) co_return;  // destroyed by someone else meanwhile
    }
    // Destroyed before its show finished (during a fade-in): nothing hid it, so the selection
    // saved for it is given back here.
    GiveFocusBack(*info);
    if (platform::GameObject* object = info->PanelObject.Get()) {
        if (info->View) info->View->Dispose();
        platform::GameObject::Destroy(object);
    }
    // Must precede Forget, which drops the handle without releasing it.
    ReleaseHandle(panelName);
    Forget(panelName);
}

Task<> PanelManager::DestroyAllPanelsAsync(CancellationToken ct) {
    ct.ThrowIfCancellationRequested();
    auto life = Ref<PanelManager>();
    // Walks a copy of the names, because each destruction removes a record from the list. A name
    // already gone by its turn is passed over.
    for (const std::string& name : PanelNamesInOrder()) {
        if (name == PanelNames::GlobalFade) continue;
        co_await DestroyPanelAsync(name, ct);
        if (!life) co_return;
    }
    _panelHistory.clear();
}

std::vector<std::string> PanelManager::PanelNamesInOrder() const {
    std::vector<std::string> names;
    names.reserve(_panels.size());
    for (const auto& info : _panels) names.push_back(info.PanelName);
    return names;
}

// One visible panel that forbids is enough; hidden ones do not count, and with no panels the
// answer is true.
bool PanelManager::IsCameraControlAllowed() const {
    for (const auto& info : _panels)
        if (info.IsVisible && !info.AllowCameraControl) return false;
    return true;
}

bool PanelManager::CatalogueAllowsCameraControl(std::string_view panelName) {
    const PanelCatalogEntry* entry = PanelCatalog::Find(panelName);
    return entry ? entry->allowCameraControl : true;
}

// Does nothing for an unregistered name. The value survives a later preparation of the same live
// panel.
void PanelManager::SetIsCameraControlAllowed(std::string_view panelName, bool allowCameraControl) {
    if (PanelInfo* info = Find(panelName)) info->AllowCameraControl = allowCameraControl;
}

bool PanelManager::DropIfObjectGone(const std::string& panelName) {
    PanelInfo* info = Find(panelName);
    if (!info) return true;
    if (info->PanelObject) return false;
    platform::Log::Warning("Panel {} lost its object; it is prepared afresh", panelName);
    GiveFocusBack(*info);
    ReleaseHandle(panelName);
    Forget(panelName);
    return true;
}

bool PanelManager::IsFocusHeldAbove(std::string_view panelName) const {
    const PanelInfo* below = Find(panelName);
    // With a menu at order 3 and a dialog at 4, the menu has focus above it and the dialog has
    // not. A panel that holds none compares from 0, so any other live holder counts as above.
    const std::uint64_t order = below && below->HoldsFocus ? below->FocusOrder : 0;
    return std::any_of(_panels.begin(), _panels.end(), [&](const PanelInfo& other) {
        return &other != below && other.HoldsFocus && other.FocusOrder > order && other.LiveView();
    });
}

void PanelManager::GiveFocusBack(PanelInfo& info) {
    if (!info.HoldsFocus) return;
    // Cleared before the calls below, so a listener that closes the same panel does not restore
    // the selection twice.
    info.HoldsFocus = false;
    const std::string name = info.PanelName;  // a listener may change the panel list
    if (auto* input = InputProvider::Instance()) input->PopFocusState(name);
    _focusReturned.OnNext(name);
}

void PanelManager::ReleaseHandle(const std::string& panelName) {
    auto it = _assetHandles.find(panelName);
    if (it == _assetHandles.end()) return;
    if (it->second.IsValid()) AddressableWrapper::Release(it->second);
    _assetHandles.erase(it);
}

// Removes every history entry of the name too. The argument must not refer to the record's own
// string, which is erased first.
void PanelManager::Forget(const std::string& panelName) {
    std::erase_if(_panels, [&](const PanelInfo& info) { return info.PanelName == panelName; });
    _assetHandles.erase(panelName);
    std::erase(_panelHistory, panelName);
}

// The pointer lies inside the vector and is good only until a panel is added or removed.
PanelInfo* PanelManager::Find(std::string_view panelName) {
    auto it = std::find_if(_panels.begin(), _panels.end(), [&](const PanelInfo& info) { return info.PanelName == panelName; });
    return it == _panels.end() ? nullptr : &*it;
}

const PanelInfo* PanelManager::Find(std::string_view panelName) const {
    return const_cast<PanelManager*>(this)->Find(panelName);
}

// Releases the templates of registered panels; a preparation still waiting holds its own handle
// and releases it once it finds the manager gone.
void PanelManager::OnDestroy() {
    for (auto& [name, handle] : _assetHandles)
        if (handle.IsValid()) AddressableWrapper::Release(handle);
    _assetHandles.clear();
    _panels.clear();
    _preparingPanels.clear();
    _panelHistory.clear();
    for (auto& canvas : _canvases) canvas.Reset();
    SceneSingleton<PanelManager>::OnDestroy();
}

}  // namespace game
