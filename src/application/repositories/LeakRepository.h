#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The player's detected leaks, each owned by one poker identity (or, for legacy rows, one
// hero name) and one game format. Retired leaks stay out of the ordinary reads.
class LeakRepository {
public:
    // Receives the stored leak to change in place; may throw to abandon the write.
    using Mutation = std::function<void(Leak&)>;

    // Which analysis wrote a stored leak.
    struct StoredVersion {
        std::string leakId;
        std::optional<int64_t> analysisVersion;
    };

    virtual ~LeakRepository() = default;

    // Throws LeakRepositoryError (notFound) when no current leak of the scope has the id.
    virtual void modifyLeak(const std::string& leakId, const AnalysisScope& scope, const Mutation& mutation) = 0;
    virtual std::optional<Leak> fetchLeak(const std::string& leakId, const AnalysisScope& scope) = 0;
    // Current leaks, newest first.
    virtual std::vector<Leak> fetchLeaks(const AnalysisScope& scope) = 0;
    // Current, unresolved leaks, most severe first.
    virtual std::vector<Leak> fetchActiveLeaks(const AnalysisScope& scope) = 0;
    // fetchActiveLeaks for a caller that knows the evidence some rows hold, by the row's leak
    // `id` text (Uuid::string): such a row's evidence text (most of it) is not read, and the leak
    // carries the set given for it instead.
    virtual std::vector<Leak> fetchActiveLeaksKnowingEvidence(const AnalysisScope& scope,
                                                             const std::map<std::string, LeakEvidenceSet>& /*byRowID*/) {
        return fetchActiveLeaks(scope);
    }

    struct CurrentAndActiveLeaks {
        std::vector<Leak> current; // as fetchLeaks gives them
        std::vector<Leak> active;  // as fetchActiveLeaks gives them
    };
    // Both reads at once (active, then current): a repository may read each leak, and its
    // evidence, only once, the active ones being among the current.
    virtual CurrentAndActiveLeaks fetchCurrentAndActiveLeaks(const AnalysisScope& scope) {
        std::vector<Leak> active = fetchActiveLeaks(scope);
        return {fetchLeaks(scope), std::move(active)};
    }
    // Inserts only; a stored id fails.
    virtual void saveLeak(const Leak& leak) = 0;
    virtual std::vector<Leak> fetchActiveLeaksForHero(const std::string& heroUsername,
                                                      std::optional<GameFormat> gameFormat) = 0;
    virtual std::vector<Leak> fetchLeaksForHero(const std::string& heroUsername,
                                                std::optional<GameFormat> gameFormat) = 0;
    // Updates the stored row of the leak's id; a missing row fails.
    virtual void updateLeak(const Leak& leak) = 0;
    // The current leaks of fetchLeaks, only which analysis wrote each: their evidence, most of a
    // row, is not read.
    virtual std::vector<StoredVersion> fetchLeakVersions(const AnalysisScope& scope) {
        std::vector<StoredVersion> versions;
        for (const Leak& leak : fetchLeaks(scope)) versions.push_back({leak.leakId, leak.analysisVersion});
        return versions;
    }
    // Every leak of the scope's format, retired ones included, newest first.
    virtual std::vector<Leak> fetchAllLeaks(const AnalysisScope& scope) = 0;
    // fetchAllLeaks for an analysis that replaces the evidence of some leaks: the stored
    // evidence of a leak whose id `replacing` names (most of its row) is not read, and the leak
    // carries the set given for it instead.
    virtual std::vector<Leak> fetchAllLeaksReplacingEvidence(const AnalysisScope& scope,
                                                             const std::map<std::string, LeakEvidenceSet>& replacing) {
        std::vector<Leak> leaks = fetchAllLeaks(scope);
        for (Leak& leak : leaks)
            if (const auto found = replacing.find(leak.leakId); found != replacing.end())
                leak.evidenceSpots = found->second;
        return leaks;
    }
    // updateLeak, except that a stored row that already holds what the leak's would is left as
    // it is (a stored row is compared as written, its evidence included).
    virtual void updateLeakUnlessStored(const Leak& leak) { updateLeak(leak); }

    // One write of an analysis's merge: saveLeak, updateLeak or updateLeakUnlessStored.
    struct LeakWrite {
        enum class Kind { insert, update, updateUnlessStored };
        Kind kind = Kind::update;
        Leak leak;
    };
    // The writes in order, as those calls would make them: when one fails, the writes before it
    // stay stored, the later ones are not made and its error is rethrown. A repository may make
    // them in one transaction.
    virtual void writeLeaks(const std::vector<LeakWrite>& writes) {
        for (const LeakWrite& write : writes) {
            switch (write.kind) {
            case LeakWrite::Kind::insert: saveLeak(write.leak); break;
            case LeakWrite::Kind::update: updateLeak(write.leak); break;
            case LeakWrite::Kind::updateUnlessStored: updateLeakUnlessStored(write.leak); break;
            }
        }
    }
    virtual std::optional<Leak> fetchLeakForHero(const std::string& leakId, const std::string& heroUsername,
                                                 std::optional<GameFormat> gameFormat) = 0;
    // The number of rows deleted; a blank name deletes nothing.
    virtual int64_t deleteLeaks(const std::string& heroUsername) = 0;
    virtual void modifyLeakForHero(const std::string& leakId, const std::string& heroUsername,
                                   std::optional<GameFormat> gameFormat, const Mutation& mutation) = 0;
};

} // namespace oxa
