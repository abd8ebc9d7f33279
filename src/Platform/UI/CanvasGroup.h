#pragma once

#include <cstdint>

#include "Platform/Scene/Component.h"

namespace game::platform {

// Opacity, interactability and raycast blocking for a whole subtree. Alphas multiply down the
// tree; a group that ignores its parents starts afresh.
class CanvasGroup : public Component {
public:
    // From this combined opacity up, what a group holds counts as seen.
    static constexpr float ShownAlpha = 0.5f;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
    bool IgnoreParentGroups() const { return _ignoreParentGroups; }
    void SetIgnoreParentGroups(bool value);

    // Whether every group from `object` up allows interaction (and raycasts).
    static bool AllowsInteraction(const class GameObject& object);
    // The combined alpha of the groups from `object` up.
    static float CombinedAlpha(const class GameObject& object);
    // Moves on whenever an answer of AllowsInteraction may have changed: a group's setting, a group
    // switched on or off, an object given another parent.
    static std::uint64_t InteractionVersion();
    static void InteractionChanged();

protected:
    void OnEnable() override { InteractionChanged(); }
    void OnDisable() override { InteractionChanged(); }

private:
    float _alpha = 1.0f;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    bool _ignoreParentGroups = false;
};

}  // namespace game::platform
