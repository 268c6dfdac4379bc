/*
 * Picks the leak in one pass over the scope's active leaks, carrying the best one so far and its
 * spot count.
 */
#include "DashboardTabWindow.h"

#include "app/container/ServiceContainer.h"
#include "app/shell/AccountShell.h"

namespace oxa::bench {

std::optional<std::string> leakWithMostEvidence(OpenedAccount& account) {
    const auto& context = account.shell()->context();
    const std::optional<AnalysisScope> scope = context.settings->analysisScope();
    if (!scope) return std::nullopt;
    std::optional<std::string> chosen;
    size_t most = 0;
    for (const Leak& leak : context.services->leakRepository->fetchActiveLeaks(*scope)) {
        const size_t spots = leak.evidenceSpots.storage().size();
        // Strict comparison: of two equal counts the earlier leak stays, while a leak without
        // spots can still be chosen.
        if (!chosen || spots > most) {
            chosen = leak.leakId;
            most = spots;
        }
    }
    return chosen;
}

} // namespace oxa::bench
