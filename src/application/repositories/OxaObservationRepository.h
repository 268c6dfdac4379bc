#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/memory/OxaObservation.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The coach's observations and the ids the player dismissed, so that a writer deriving the
// same observation again does not bring it back.
class OxaObservationRepository {
public:
    virtual ~OxaObservationRepository() = default;

    virtual void saveObservation(const OxaObservation& observation) = 0;
    // Stores nothing, without error, when the observation's id (or, for an identity with a
    // hero name, its hero-name id under the same identity) was dismissed.
    virtual void saveObservationUnlessDismissed(const OxaObservation& observation) = 0;
    virtual void deleteObservation(const Uuid& id) = 0;
    virtual void deleteObservationsByIDs(const std::vector<Uuid>& ids) = 0;
    virtual void dismissObservation(const Uuid& id, Date moment) = 0;
    // Throws PokerIdentityScopeError (missingIdentity) for a scope without identity.
    virtual void deleteObservationsInScope(const AnalysisScope& scope) = 0;
    // Deletes the hero's observations and dismissals; an absent or blank name deletes nothing.
    virtual void clearDismissals(const std::optional<std::string>& heroUsername) = 0;
    // Current observations, newest first, at most `limit`.
    virtual std::vector<OxaObservation> fetchObservationsForHero(int64_t limit,
                                                                 const std::optional<std::string>& heroUsername,
                                                                 std::optional<GameFormat> gameFormat,
                                                                 std::optional<OxaObservation::SubjectType> subjectType,
                                                                 const std::optional<std::string>& subjectID) = 0;
    virtual std::vector<OxaObservation> fetchObservations(int64_t limit, const AnalysisScope& scope,
                                                          std::optional<OxaObservation::SubjectType> subjectType,
                                                          const std::optional<std::string>& subjectID) = 0;
    // Deletes observations that expired before the cut-off.
    virtual void deleteExpiredObservations(Date cutoff) = 0;
};

} // namespace oxa
