/*
 * Builds a panel's object tree from a stored name and build function, and registers a factory that
 * makes a new template from its own captured copies on each call.
 */
#include "UI/PanelSystem/PanelTemplate.h"

#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Scene/GameObject.h"

namespace game {

platform::GameObject* PanelTemplate::Instantiate(platform::GameObject* parent) const {
    auto* root = platform::GameObject::Create(_name, parent);
    root->SetActive(false);
    try {
        if (_build) _build(*root);
    } catch (...) {
        // The half-built tree is destroyed while still inactive, before the builder's exception
        // goes on.
        platform::GameObject::DestroyImmediate(root);
        throw;
    }
    root->SetActive(true);
    return root;
}

void PanelTemplate::Register(const std::string& address, std::string name, Builder build) {
    platform::TemplateRegistry::Register<PanelTemplate>(
        address, [name = std::move(name), build = std::move(build)] { return std::make_shared<PanelTemplate>(name, build); });
}

}  // namespace game
