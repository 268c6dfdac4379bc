#pragma once

#include "application/profile/ProfileHandSummary.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/LeakEvidenceSet.h"
#include "domain/profile/PlayerProfileReport.h"

#include <map>
#include <string>
#include <vector>

namespace oxa {

// What leak analysis needs of the player profile service: the profile of a scope brought up to
// date after its leaks changed. Errors of the profile layer and its repositories are thrown.
class PlayerProfileMaintaining {
public:
    virtual ~PlayerProfileMaintaining() = default;

    // Reuses the stored profile snapshot while the scope's hands are unchanged, otherwise
    // rebuilds and stores a new one.
    virtual void loadProfileReport(const AnalysisScope& scope) = 0;
    // Builds a profile snapshot of the scope from these hands and stores it when it changed.
    virtual PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope& scope,
                                                       const std::vector<ParsedHand>& hands) = 0;
    // The same from the hands' derived facts. Only a service that reads facts is handed them; the
    // default throws std::logic_error.
    virtual PlayerProfileReport rebuildProfileSnapshot(const AnalysisScope& scope, const ScopeHandFacts& facts);
    // The same for an analysis that has just stored these evidence sets, by leak row id
    // (Uuid::string): each such row holds exactly its set, so the rebuild need not read it back.
    using StoredEvidence = std::map<std::string, LeakEvidenceSet>;
    virtual PlayerProfileReport rebuildProfileSnapshotKnowingEvidence(const AnalysisScope& scope,
                                                                      const ScopeHandFacts& facts,
                                                                      const StoredEvidence& /*evidence*/) {
        return rebuildProfileSnapshot(scope, facts);
    }
};

} // namespace oxa
