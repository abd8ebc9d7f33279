/*
 * Keeps the three presenters the story stage hands over to in one process-wide holder, which
 * starts with headless versions. Setters replace an entry and getters read the current one. The
 * headless versions log and then run the steps they were handed, so work placed in those steps,
 * such as leaving for the main screen, still happens without a real screen.
 */
#include "GameFlow/StateHandlers/StoryStageHandOffs.h"

#include "Platform/Log.h"

namespace game {

namespace {

class HeadlessMoviePlayer final : public IStoryMoviePlayer {
public:
    platform::Task<> PlayAsync(std::string videoAddress, Step onFadedOut, Step onBeforeFadeIn,
                               platform::CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        platform::Log::Info("Story stage: no movie player; \"{}\" is passed over.", videoAddress);
        // Both steps are awaited in the order a real movie would run them, and an empty one is
        // skipped because calling an empty std::function throws.
        if (onFadedOut) co_await onFadedOut();
        if (onBeforeFadeIn) co_await onBeforeFadeIn();
    }
    void Skip() override {}
};

class HeadlessStaffRoll final : public IStaffRollPresenter {
public:
    platform::Task<> ShowAsync(bool isStoryClear, std::function<platform::Task<>()> onFadedOut,
                               platform::CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        platform::Log::Info("Story stage: no staff roll screen; the {} roll is passed over.",
                            isStoryClear ? "story-clear" : "title");
        if (onFadedOut) co_await onFadedOut();
    }
};

class HeadlessSettingsScreen final : public IStorySettingsScreen {
public:
    platform::Task<> ShowAsync(platform::CancellationToken ct) override {
        ct.ThrowIfCancellationRequested();
        platform::Log::Info("Story stage: the settings screen is not available yet.");
        co_return;
    }
};

struct HandOffs {
    std::shared_ptr<IStoryMoviePlayer> movie = std::make_shared<HeadlessMoviePlayer>();
    std::shared_ptr<IStaffRollPresenter> staffRoll = std::make_shared<HeadlessStaffRoll>();
    std::shared_ptr<IStorySettingsScreen> settings = std::make_shared<HeadlessSettingsScreen>();
};

// The function-local static is built on first use, so a setter called during start-up does not
// depend on static initialisation order.
HandOffs& Current() {
    static HandOffs handOffs;
    return handOffs;
}

}  // namespace

// Null is stored as it is, unlike in the other two setters, and MoviePlayer() then returns null,
// which callers must check.
void StoryStageHandOffs::SetMoviePlayer(std::shared_ptr<IStoryMoviePlayer> player) { Current().movie = std::move(player); }

void StoryStageHandOffs::SetStaffRoll(std::shared_ptr<IStaffRollPresenter> presenter) {
    // Null puts the headless version back, so StaffRoll() can dereference without a check.
    Current().staffRoll = presenter ? std::move(presenter) : std::make_shared<HeadlessStaffRoll>();
}

void StoryStageHandOffs::SetSettingsScreen(std::shared_ptr<IStorySettingsScreen> screen) {
    Current().settings = screen ? std::move(screen) : std::make_shared<HeadlessSettingsScreen>();
}

void StoryStageHandOffs::Reset() { Current() = HandOffs{}; }

IStoryMoviePlayer* StoryStageHandOffs::MoviePlayer() { return Current().movie.get(); }
IStaffRollPresenter& StoryStageHandOffs::StaffRoll() { return *Current().staffRoll; }
IStorySettingsScreen& StoryStageHandOffs::SettingsScreen() { return *Current().settings; }

}  // namespace game
