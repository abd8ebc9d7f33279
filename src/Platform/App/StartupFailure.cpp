/*
 * Reports a fatal start-up problem and checks whether the asset catalogue can be loaded and has
 * entries; both checks share one helper that turns exceptions into text.
 */
#include "Platform/App/StartupFailure.h"

#include <cstdio>
#include <exception>

#include <SDL.h>

#include "Platform/Assets/AssetCatalog.h"
#include "Platform/Assets/AssetStore.h"
#include "Platform/Log.h"

namespace game::platform {

int StartupFailure::Report(const std::string& title, const std::string& reason, bool windowed, const MessageBox& box) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), reason.c_str());
    // Flushed first, because the message box blocks until the player closes it.
    std::fflush(stderr);
    if (windowed) {
        if (box) {
            box(title, reason);
        } else if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), reason.c_str(), nullptr) != 0) {
            Log::Warning("The message box could not be shown: {}", SDL_GetError());
        }
    }
    return ExitCode;
}

namespace {

// Takes the loading step as a callable, so that the load itself runs inside the try, whether it
// answers a reference or a new catalogue.
template <typename Load>
std::optional<std::string> CatalogueProblem(Load load) {
    try {
        // A catalogue that loads but is empty counts as a problem too.
        if (load().Size() == 0) return "the asset catalogue lists no assets";
    } catch (const std::exception& error) {
        return std::string(error.what());
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> StartupFailure::CheckAssetCatalogue() {
    return CatalogueProblem([]() -> const AssetCatalog& { return AssetStore::Instance().Catalog(); });
}

std::optional<std::string> StartupFailure::CheckAssetCatalogueFile(const std::filesystem::path& file) {
    return CatalogueProblem([&file] { return AssetCatalog::LoadFile(file); });
}

}  // namespace game::platform
