/*
 * Picks a resident's next line by a weighted draw and looks up its text. Lines that are locked or
 * already on screen are left out first, then a random number is matched against the running sum of
 * the remaining weights. Missing stores or no remaining line give nullopt; without a canvas
 * manager, lines on screen are not filtered.
 */
#include "Wander/SoliloquySelectorService.h"

#include <vector>

#include "Localization/LocalizationHelper.h"
#include "Platform/Random.h"
#include "Repository/Storage/GameStorage.h"
#include "Repository/Storage/SystemStorage.h"
#include "Repository/Stores/StaticDataStore.h"
#include "Repository/Stores/StoreAccess.h"
#include "Wander/SoliloquyCanvasManager.h"

namespace game {

std::optional<SoliloquyData> SoliloquySelectorService::SelectSoliloquy(game::ResidentKey residentKey) {
    const StaticDataStore* statics = StoreAccess::Static();
    if (!statics || statics->SoliloquyDataDictionary().empty()) return std::nullopt;
    GameStorage* storage = StoreAccess::CurrentGameStorage();
    if (!storage || !storage->GetSystemStorage()) return std::nullopt;
    const SystemStorage& system = *storage->GetSystemStorage();
    const SoliloquyCanvasManager* canvas = SoliloquyCanvasManager::ExistingInstance();
    std::vector<const SoliloquyData*> candidates;
    for (const auto& [key, line] : statics->SoliloquyDataDictionary()) {
        if (line.ResidentKey != residentKey || !system.IsReadStoryName(line.UnlockEpisodeKey)) continue;
        if (canvas && canvas->DisplayingSoliloquyKeys().contains(line.Key)) continue;
        candidates.push_back(&line);
    }
    if (candidates.empty()) return std::nullopt;
    long long total = 0;
    for (const SoliloquyData* line : candidates) total += line->Probability;
    platform::Random& random = platform::Random::Instance();
    // With no positive total the weights cannot decide, so the candidates are drawn evenly.
    if (total <= 0) return *candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
    // The sum is kept in 64 bits and capped here, because Range is given an int.
    const int r = random.Range(0, static_cast<int>(std::min<long long>(total, INT32_MAX)));
    long long sum = 0;
    for (const SoliloquyData* line : candidates) {
        sum += line->Probability;
        // Weights 1 and 3 draw r from 0 to 3: 0 picks the first line, 1 to 3 the second.
        if (sum > r) return *line;
    }
    return *candidates.back();
}

std::string SoliloquySelectorService::GetLocalizedText(const SoliloquyData& soliloquy) {
    return LocalizationHelper::GetString(TableName, soliloquy.BodyKey);
}

}  // namespace game
