/*
 * Prepares the story stage panel for tests and gives it picture and sound names of their own.
 * SetUp installs a name lookup that reads the names map first and the game's address table second;
 * Open then prepares, initializes and shows the panel; TearDown takes the lookup away again. Chara
 * and Slots build the character values a test hands to the stage.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "Addressable/AddressableAssetAddressUtility.h"
#include "Platform/Assets/AssetStore.h"
#include "UI/PanelSystem/PanelCatalog.h"
#include "UI/PanelSystem/PanelNames.h"
#include "UIParts/StoryStagePanel/StoryStagePanelView.h"
#include "support/Game/PanelViewTestSupport.h"

namespace game::testing {

// Pictures that exist (placeholders listed in the catalogue) and one that fails to load.
inline constexpr const char* PictureA = "Assets/Project/Images/Thumbnails/Building_House_thumbnail.png";
inline constexpr const char* PictureB = "Assets/Project/Images/Thumbnails/Building_Shack_thumbnail.png";
inline constexpr const char* MissingPicture = "Assets/Project/UIParts/StoryStagePanel/NotInTheCatalogue.png";

// The stage panel prepared, reset and shown as the stage state does, with asset names of the
// test's own on top of the game's table.
class StoryStagePanelFixture : public GamePanelFixture {
protected:
    void SetUp() override {
        GamePanelFixture::SetUp();
        names = {{"Background_Test", PictureA}, {"Background_Other", PictureB}, {"Background_Broken", MissingPicture},
                 {"Still_Test", PictureB},       {"BGM_Main", "Audio/BGM/BGM_Main"},  {"BGM_Story_Main", "Audio/BGM/BGM_Story_Main"},
                 {"SE_STORY_Door_Open", "Audio/SE/SE_STORY_Door_Open"}};
        // Captures this and reads the map at each call, so a name that a test adds after SetUp is
        // found too. An entry here wins over the game's table, and a name in neither gives
        // nullopt.
        StoryStagePanelView::SetAssetNameLookup([this](std::string_view name) -> std::optional<std::string> {
            if (auto it = names.find(std::string(name)); it != names.end()) return it->second;
            if (AddressableAssetAddressUtility::IsValueExist(name))
                return std::string(AddressableAssetAddressUtility::GetValueByName(name));
            return std::nullopt;
        });
    }
    void TearDown() override {
        // The lookup is set through a static function and points at this fixture, so it has to go
        // before the fixture does; otherwise a later call would read a destroyed map.
        StoryStagePanelView::SetAssetNameLookup(nullptr);
        GamePanelFixture::TearDown();
    }
    // Gives null when the panel could not be prepared, so a test must check before using it.
    // Initialize has to run between preparing and showing, here with episode Ep01.
    StoryStagePanelView* Open() {
        const std::string name(PanelNames::StoryStage);
        view = Await(manager->PreparePanelAsync<StoryStagePanelView>(name, PanelCatalog::TemplateAddress(name), CanvasType::Main, {}));
        if (!view) return nullptr;
        view->Initialize(StoryEpisodeKey::Ep01);
        Await(manager->ShowPreparedPanelAsync(name, {}));
        return view;
    }
    static StageCharaData Chara(StoryCharaKey key, Face face = Face::Normal, Direction direction = Direction::Left) {
        StageCharaData chara;
        chara.CharaName = key;
        chara.Face = face;
        chara.Direction = direction;
        return chara;
    }
    static std::vector<std::pair<StageCharaData, bool>> Slots(StageCharaData left, bool leftNew, StageCharaData center,
                                                              bool centerNew, StageCharaData right, bool rightNew) {
        return {{left, leftNew}, {center, centerNew}, {right, rightNew}};
    }
    std::size_t LiveHandles() const { return platform::AssetStore::Instance().LiveHandleCount(); }

    std::map<std::string, std::string> names;
    StoryStagePanelView* view = nullptr;
};

}  // namespace game::testing
