#pragma once

#include "application/profile/ProfileHandSummary.h"
#include "domain/hand/ParsedHand.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/LeakEvidenceSet.h"
#include "domain/profile/PlayerProfileReport.h"

#include <map>
#include <optional>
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
    // That rebuild in two steps, so that the first, which reads only the facts, can run beside
    // other work: the sums of the facts' hands, then the rebuild from them. None from a service
    // that does not rebuild so; the caller then rebuilds in one step.
    virtual std::optional<ProfileHandSummary> summedFacts(const AnalysisScope& /*scope*/,
                                                          const ScopeHandFacts& /*facts*/) const {
        return std::nullopt;
    }
    // The second step, with what summedFacts gave for the scope's facts; the default throws
    // std::logic_error.
    virtual PlayerProfileReport rebuildProfileSnapshotFromSums(const AnalysisScope& scope, const ProfileHandSummary& sums,
                                                               const StoredEvidence& evidence);
};

} // namespace oxa
