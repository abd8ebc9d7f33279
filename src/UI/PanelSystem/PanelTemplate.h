#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game::platform {
class GameObject;
}

namespace game {

// A panel's object template, registered in code under its address: instantiating it builds the
// panel's object tree with its view component under a parent. The tree is built inactive and
// switched on once whole, so every component wakes with its siblings and children already there.
class PanelTemplate {
public:
    using Builder = std::function<void(platform::GameObject& root)>;

    PanelTemplate(std::string name, Builder build) : _name(std::move(name)), _build(std::move(build)) {}

    const std::string& Name() const { return _name; }
    platform::GameObject* Instantiate(platform::GameObject* parent) const;

    // Registers a template under its address; a later registration replaces the earlier one.
    static void Register(const std::string& address, std::string name, Builder build);

private:
    std::string _name;
    Builder _build;
};

}  // namespace game
