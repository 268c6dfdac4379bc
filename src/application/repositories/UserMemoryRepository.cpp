/*
 * Answers scope and hero queries on top of the virtual fetches an implementation supplies. Scoped
 * queries fetch by the scope's hero name first and then filter in memory.
 */
#include "application/repositories/UserMemoryRepository.h"

namespace oxa {

namespace {
std::vector<UserMemory> applying(std::vector<UserMemory> memories, const AnalysisScope& scope) {
    std::vector<UserMemory> kept;
    // Kept memories are moved out of the by-value argument, and their order is preserved.
    for (auto& memory : memories)
        if (memory.appliesToScope(scope)) kept.push_back(std::move(memory));
    return kept;
}
} // namespace

std::vector<UserMemory> UserMemoryRepository::activeMemoriesForScope(const std::optional<AnalysisScope>& scope,
                                                                     std::optional<MemoryCategory> category) {
    if (!scope) return {};
    return applying(fetchActiveMemoriesForHero(scope->heroUsername, category), *scope);
}

std::vector<UserMemory> UserMemoryRepository::activeMemoriesForHero(const std::string& heroUsername) {
    return fetchActiveMemoriesForHero(heroUsername, std::nullopt);
}

std::vector<UserMemory> UserMemoryRepository::dismissedMemoriesForScope(const std::optional<AnalysisScope>& scope,
                                                                        int64_t limit) {
    if (!scope) return {};
    // The limit applies before the filter: with a limit of 10, if 4 of the 10 fetched memories
    // apply, 4 are returned and no further ones are fetched.
    return applying(fetchDismissedMemoriesForHero(scope->heroUsername, limit), *scope);
}

} // namespace oxa
