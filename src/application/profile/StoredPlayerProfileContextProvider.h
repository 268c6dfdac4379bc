#pragma once

#include "application/profile/PlayerProfileContextProviding.h"
#include "application/repositories/PlayerProfileSnapshotRepository.h"

#include <memory>

namespace oxa {

// The profile context of a scope's latest stored snapshot; an outdated or missing snapshot
// gives none. Repository errors are passed on unchanged.
class StoredPlayerProfileContextProvider final : public PlayerProfileContextProviding {
public:
    explicit StoredPlayerProfileContextProvider(std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository);

    std::optional<PlayerProfileContext> profileContext(const AnalysisScope& scope) override;

private:
    std::shared_ptr<PlayerProfileSnapshotRepository> snapshotRepository_;
};

} // namespace oxa
