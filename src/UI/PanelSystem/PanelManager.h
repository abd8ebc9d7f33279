#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Common/SceneSingleton.h"
#include "Platform/Assets/AssetHandle.h"
#include "Platform/Async/Cancellation.h"
#include "Platform/Async/Task.h"
#include "Platform/Reactive/Subject.h"
#include "UI/PanelSystem/CanvasType.h"
#include "UI/PanelSystem/IPanelView.h"
#include "UI/PanelSystem/PanelInfo.h"
#include "UI/PanelSystem/PanelParameter.h"
#include "UI/PanelSystem/PanelTemplate.h"

namespace game::platform {
class Canvas;
}

namespace game {

// Loads every screen, dialog and overlay by address onto one of the five layers, keeps them by
// name, shows, hides and destroys them, saves and restores the UI selection around panels that
// take the focus, and tells the map camera whether the visible panels let it move.
class PanelManager : public SceneSingleton<PanelManager> {
public:
    using TemplateHandle = platform::AssetHandle<PanelTemplate>;

    // Stores the layers and gives them their sort orders (0, 50, 100, 200, 300).
    void SetupCanvases(platform::Canvas* mainCanvas, platform::Canvas* mainCoverCanvas, platform::Canvas* popUpCanvas,
                       platform::Canvas* loadingCanvas, platform::Canvas* transitionCanvas);

    // Loads, instantiates, initialises and registers the panel hidden; a registered name is
    // re-initialised instead. None when the panel cannot be made, or while the same name is
    // being prepared.
    template <typename T>
    platform::Task<T*> PreparePanelAsync(std::string panelName, std::string assetAddress, CanvasType canvasType,
                                         bool allowCameraControl, platform::CancellationToken ct,
                                         PanelParameterPtr parameter = nullptr) {
        IPanelView* view = co_await PrepareCoreAsync(std::move(panelName), std::move(assetAddress), canvasType,
                                                     allowCameraControl, std::move(ct), std::move(parameter),
                                                     &PickView<T>);
        co_return dynamic_cast<T*>(view);
    }
    // Whether a panel lets the map camera move is the catalogue's to say; a panel it does not list
    // lets it.
    template <typename T>
    platform::Task<T*> PreparePanelAsync(std::string panelName, std::string assetAddress, CanvasType canvasType,
                                         platform::CancellationToken ct, PanelParameterPtr parameter = nullptr) {
        const bool camera = CatalogueAllowsCameraControl(panelName);
        return PreparePanelAsync<T>(std::move(panelName), std::move(assetAddress), canvasType, camera, std::move(ct),
                                    std::move(parameter));
    }

    // Prepares the panel and shows it when a view came back.
    template <typename T>
    platform::Task<T*> ShowPanelAsync(std::string panelName, std::string assetAddress, CanvasType canvasType,
                                      bool allowCameraControl, platform::CancellationToken ct,
                                      PanelParameterPtr parameter = nullptr) {
        std::string name = panelName;
        T* view = co_await PreparePanelAsync<T>(std::move(panelName), std::move(assetAddress), canvasType,
                                                allowCameraControl, ct, std::move(parameter));
        if (view) co_await ShowPreparedPanelAsync(name, ct);
        co_return view;
    }
    template <typename T>
    platform::Task<T*> ShowPanelAsync(std::string panelName, std::string assetAddress, CanvasType canvasType,
                                      platform::CancellationToken ct, PanelParameterPtr parameter = nullptr) {
        const bool camera = CatalogueAllowsCameraControl(panelName);
        return ShowPanelAsync<T>(std::move(panelName), std::move(assetAddress), canvasType, camera, std::move(ct),
                                 std::move(parameter));
    }

    platform::Task<> ShowPreparedPanelAsync(std::string panelName, platform::CancellationToken ct);
    platform::Task<> HidePanelAsync(std::string panelName, platform::CancellationToken ct);
    platform::Task<> DestroyPanelAsync(std::string panelName, platform::CancellationToken ct);
    // Destroys every panel but "GlobalFade", one after another, then clears the history.
    platform::Task<> DestroyAllPanelsAsync(platform::CancellationToken ct);

    template <typename T>
    T* GetPanel(std::string_view panelName) const {
        const PanelInfo* info = Find(panelName);
        return info ? dynamic_cast<T*>(info->LiveView()) : nullptr;
    }
    bool HasPanel(std::string_view panelName) const { return Find(panelName) != nullptr; }
    const PanelInfo* GetPanelInfo(std::string_view panelName) const { return Find(panelName); }
    // Names in registration order.
    std::vector<std::string> PanelNamesInOrder() const;
    bool IsPreparing(std::string_view panelName) const { return _preparingPanels.contains(std::string(panelName)); }

    // Names of the panels shown through the manager, oldest first; a name leaves when its panel
    // is destroyed.
    const std::vector<std::string>& PanelHistory() const { return _panelHistory; }

    // Whether a panel shown after this one still holds the focus (a dialog over it): the panel
    // beneath must not take the selection until that one gives it back.
    bool IsFocusHeldAbove(std::string_view panelName) const;
    // The name of each panel that gave the focus back, after the earlier selection is restored.
    platform::Observable<std::string> OnFocusReturned() const { return _focusReturned.AsObservable(); }

    // False while a visible panel forbids moving the map camera.
    bool IsCameraControlAllowed() const;
    static bool CatalogueAllowsCameraControl(std::string_view panelName);
    void SetIsCameraControlAllowed(std::string_view panelName, bool allowCameraControl);

    platform::Canvas* GetCanvas(CanvasType canvasType) const;

protected:
    void OnDestroy() override;

private:
    class PreparingMark;
    using ViewPicker = IPanelView* (*)(platform::GameObject&);
    template <typename T>
    static IPanelView* PickView(platform::GameObject& object) {
        return object.GetComponent<T>();
    }

    platform::Task<IPanelView*> PrepareCoreAsync(std::string panelName, std::string assetAddress, CanvasType canvasType,
                                                 bool allowCameraControl, platform::CancellationToken ct,
                                                 PanelParameterPtr parameter, ViewPicker pick);
    // Registered and its object still there; a record whose object went away with its canvas is
    // forgotten first (its template released), so the name can be prepared again.
    bool DropIfObjectGone(const std::string& panelName);
    // Restores the selection saved when the panel was shown, once.
    void GiveFocusBack(PanelInfo& info);
    void ReleaseHandle(const std::string& panelName);
    void Forget(const std::string& panelName);

    PanelInfo* Find(std::string_view panelName);
    const PanelInfo* Find(std::string_view panelName) const;

    std::array<platform::WeakRef<platform::Canvas>, CanvasTypeCount> _canvases;
    std::vector<PanelInfo> _panels;  // registration order
    std::map<std::string, TemplateHandle, std::less<>> _assetHandles;
    std::set<std::string, std::less<>> _preparingPanels;
    std::vector<std::string> _panelHistory;
    std::uint64_t _focusCount = 0;
    platform::Subject<std::string> _focusReturned;
};

}  // namespace game
