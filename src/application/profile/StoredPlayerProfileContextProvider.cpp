#include "application/profile/StoredPlayerProfileContextProvider.h"

#include "application/profile/PlayerProfileContextBuilder.h"

namespace oxa {

StoredPlayerProfileContextProvider::StoredPlayerProfileContextProvider(
    std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository)
    : snapshotRepository_(std::move(snapshotRepository)) {}

std::optional<PlayerProfileContext> StoredPlayerProfileContextProvider::profileContext(const AnalysisScope& scope) {
    const auto stored = snapshotRepository_->fetchLatestSnapshot(scope);
    // Only the newest row counts: an older current row behind an outdated one is not used.
    if (!stored || stored->schemaVersion != PlayerProfileSnapshot::currentSchemaVersion) return std::nullopt;
    return PlayerProfileContextBuilder{}.build(stored->snapshot);
}

} // namespace oxa
