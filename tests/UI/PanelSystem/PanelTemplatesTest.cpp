/*
 * Builds the panel templates that the game registers and takes each through the real manager. The
 * addresses come from the catalogue, and those the template registry answers are prepared, shown,
 * hidden and destroyed one after another. Along the way each view is compared with its catalogue
 * entry by class name, layer and focus flag, so catalogue and template code must agree. A
 * catalogued panel without a template is skipped, unless it is one of the few named as required.
 */
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Platform/Assets/AssetStore.h"
#include "Platform/Assets/TemplateRegistry.h"
#include "Platform/Localization/LocalizationService.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/Common/CommonPanelTemplates.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {
namespace {

// The class name of a view as the catalogue writes it (without the namespace).
std::string ClassNameOf(const IPanelView& view) {
    int status = 0;
    // The typeid of a reference to a polymorphic class gives the dynamic type, hence the concrete
    // view. __cxa_demangle allocates its result with malloc, so the pointer frees it with
    // std::free and not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status),
                                                      std::free);
    std::string name = status == 0 ? demangled.get() : typeid(view).name();
    // For "game::SomeView" the last "::" is at index 4, so six characters go and "SomeView"
    // remains. A name without a namespace is left whole.
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

struct RegisteredTemplate {
    // Points into the catalogue, so the storage behind Entries() must outlive the vector.
    const PanelCatalogEntry* entry;
    std::string address;
};

// Every catalogue address the game's registration code answers, the commission bonus variant
// included.
std::vector<RegisteredTemplate> RegisteredTemplates() {
    std::vector<RegisteredTemplate> found;
    for (const auto& entry : PanelCatalog::Entries()) {
        // Panels without a bonus variant give the same address twice, and the set reduces that to
        // one. ProjectComplete keeps two, so it is tested once per template.
        std::set<std::string> addresses{PanelCatalog::TemplateAddress(entry.name),
                                        PanelCatalog::TemplateAddress(entry.name, true)};
        for (const auto& address : addresses)
            if (platform::TemplateRegistry::Find(address)) found.push_back({&entry, address});
    }
    return found;
}

class PanelTemplatesTest : public GamePanelFixture {
protected:
};

TEST_F(PanelTemplatesTest, EveryRegisteredTemplateBuildsAWiredViewThatShowsAndHides) {
    const std::vector<RegisteredTemplate> templates = RegisteredTemplates();
    std::set<std::string_view> names;
    for (const auto& t : templates) names.insert(t.entry->name);
    // The panels the game flow cannot start without.
    for (std::string_view required : {PanelNames::GlobalFade, PanelNames::Loading, PanelNames::Confirm})
        EXPECT_TRUE(names.contains(required)) << required << " has no registered template";

    for (const auto& t : templates) {
        SCOPED_TRACE(t.address);
        const std::string name(t.entry->name);
        const std::size_t releasesBefore = platform::AssetStore::Instance().ReleaseCount();
        IPanelView* view =
            Await(manager->PreparePanelAsync<IPanelView>(name, t.address, t.entry->layer, t.entry->allowCameraControl, {}));
        ASSERT_NE(view, nullptr) << "the template yields no view";
        EXPECT_EQ(ClassNameOf(*view), t.entry->viewClass);
        EXPECT_TRUE(view->IsWired()) << "a reference of the view is not set by its template";
        EXPECT_EQ(view->AffectsFocus(), t.entry->affectsFocus);
        ASSERT_NE(view->PanelRect(), nullptr);
        // Taken from the view while it is alive and used until the panel is destroyed below.
        platform::GameObject& object = view->PanelRect()->GetGameObject();
        EXPECT_EQ(object.Parent(), &manager->GetCanvas(t.entry->layer)->GetGameObject());

        Await(manager->ShowPreparedPanelAsync(name, {}));
        EXPECT_TRUE(object.ActiveInHierarchy());
        Await(manager->HidePanelAsync(name, {}));
        EXPECT_FALSE(object.ActiveInHierarchy()) << "hiding left the panel on screen";

        Await(manager->DestroyPanelAsync(name, {}));
        EXPECT_FALSE(manager->HasPanel(name));
        // Exactly one release for the one load made in this round.
        EXPECT_EQ(platform::AssetStore::Instance().ReleaseCount(), releasesBefore + 1);
        // Lets the deferred destruction run before the next round, which may use the same panel
        // name with another template.
        Frame();
    }
}

}  // namespace
}  // namespace game::testing
