/*
 * Turns a tutorial key into an ordered list of steps written out in code, each naming its text by
 * key and some adding a movie or an awaited action. The player's language is read once per build
 * and picks the movie addresses alone; the texts stay keys until a step is asked for its localized
 * text.
 */
#include "Tutorial/TutorialScenarioBuilder.h"

#include "Repository/Storage/Setting.h"
#include "Repository/Stores/GameStore.h"
#include "Repository/Stores/SaveDataStore.h"

namespace game {

namespace {

constexpr const char* kMovieRoot = "Assets/Project/UIParts/TutorialGuide/Video_Tutorial01_";

// Movie("Scenario", "ja") ends in "Video_Tutorial01_Scenario_ja.mp4"; the root already carries its
// trailing underscore.
std::string Movie(const char* name, const char* language) {
    return std::string(kMovieRoot) + name + "_" + language + ".mp4";
}

bool IsJapanesePlayer() {
    GameStore* store = GameStore::ExistingInstance();
    if (!store || !store->Save) return true;
    const auto& setting = store->Save->Setting();
    if (!setting) return true;
    return setting->CurrentLanguage().Value() == Language::ja;
}

}  // namespace

std::vector<TutorialStep> TutorialScenarioBuilder::Build(std::string_view tutorialKey) {
    if (tutorialKey == Tutorial01) return BuildTutorial01();
    return {};
}

std::vector<TutorialStep> TutorialScenarioBuilder::BuildTutorial01() {
    // One language for all four movies, chosen before any step exists.
    const char* language = IsJapanesePlayer() ? "ja" : "en";
    const std::string scenario = Movie("Scenario", language);
    const std::string commission = Movie("Commission", language);
    const std::string equipment = Movie("Equipment", language);
    const std::string streaming = Movie("Streaming", language);

    using T = TutorialStepType;
    using A = TutorialActionType;
    auto message = [](int n) { return TutorialStep(T::Message, "Tutorial01_" + std::to_string(n)); };
    auto movie = [](int n, const std::string& address) {
        return TutorialStep(T::MessageWithVideo, "Tutorial01_" + std::to_string(n), A::None, address);
    };
    // The nullopt fills the movie's place, so that the equipment key lands in the constructor's
    // fifth parameter.
    auto action = [](int n, A type, std::optional<std::string> equipmentKey = std::nullopt) {
        return TutorialStep(T::Action, "Tutorial01_" + std::to_string(n), type, std::nullopt, std::move(equipmentKey));
    };

    // The numbers run from 1 to 30 without a gap, so text "Tutorial01_9" sits at index 8. Progress
    // is saved as an index: inserting, removing or moving a step changes where an existing save
    // resumes.
    return {
        message(1),  message(2),  movie(3, scenario), message(4),  message(5),
        movie(6, commission), message(7),  message(8),  action(9, A::CompleteCommission),
        message(10), message(11), message(12), message(13), message(14),
        movie(15, equipment), message(16), message(17), message(18),
        action(19, A::PlaceEquipment, std::string("Building_Bookshelf")),
        message(20), message(21), message(22), message(23), movie(24, streaming),
        message(25), message(26), action(27, A::CompleteStreaming),
        message(28), message(29), message(30),
    };
}

}  // namespace game
