#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace game::platform {

// Templates built in code, under their asset address: loading the address through the store
// gives what the registered function builds. The template type is the registrant's own.
class TemplateRegistry {
public:
    struct Entry {
        std::type_index type;
        std::function<std::shared_ptr<void>()> build;
    };

    // A later registration of the same address replaces the earlier one.
    template <typename T>
    static void Register(std::string address, std::function<std::shared_ptr<T>()> build) {
        Put(std::move(address), Entry{std::type_index(typeid(T)), [build = std::move(build)]() -> std::shared_ptr<void> {
                                          return build();
                                      }});
    }
    static void Unregister(std::string_view address);
    static const Entry* Find(std::string_view address);
    static void ClearForTests();

private:
    static void Put(std::string address, Entry entry);
    static std::unordered_map<std::string, Entry>& Entries();
};

}  // namespace game::platform
