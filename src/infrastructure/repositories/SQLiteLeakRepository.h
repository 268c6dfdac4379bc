#pragma once

#include "application/repositories/LeakRepository.h"
#include "infrastructure/database/DatabasePool.h"
#include "infrastructure/repositories/RecordNotFoundError.h"

#include <memory>

namespace oxa {

// The leak repository over table "leak". Every query and write is held to its owner: rows
// of one identity, or for a legacy scope the rows of one hero name once the identity scope
// guard has accepted that name. A write never moves a row to another identity or format.
class SQLiteLeakRepository final : public LeakRepository {
public:
    explicit SQLiteLeakRepository(DatabaseHandle writer);
    ~SQLiteLeakRepository() override;

    void modifyLeak(const std::string& leakId, const AnalysisScope& scope, const Mutation& mutation) override;
    std::optional<Leak> fetchLeak(const std::string& leakId, const AnalysisScope& scope) override;
    std::vector<Leak> fetchLeaks(const AnalysisScope& scope) override;
    std::vector<Leak> fetchActiveLeaks(const AnalysisScope& scope) override;
    std::vector<Leak> fetchActiveLeaksKnowingEvidence(const AnalysisScope& scope,
                                                     const std::map<std::string, LeakEvidenceSet>& byRowID) override;
    // In one read transaction; each row's evidence is decoded once and shared by both lists, and
    // with the leaks of the read before when the row's evidence text is unchanged.
    CurrentAndActiveLeaks fetchCurrentAndActiveLeaks(const AnalysisScope& scope) override;
    void saveLeak(const Leak& leak) override;
    std::vector<Leak> fetchActiveLeaksForHero(const std::string& heroUsername,
                                              std::optional<GameFormat> gameFormat) override;
    std::vector<Leak> fetchLeaksForHero(const std::string& heroUsername, std::optional<GameFormat> gameFormat) override;
    void updateLeak(const Leak& leak) override;
    std::vector<Leak> fetchAllLeaks(const AnalysisScope& scope) override;
    std::vector<StoredVersion> fetchLeakVersions(const AnalysisScope& scope) override;
    std::vector<Leak> fetchAllLeaksReplacingEvidence(const AnalysisScope& scope,
                                                     const std::map<std::string, LeakEvidenceSet>& replacing) override;
    void updateLeakUnlessStored(const Leak& leak) override;
    // In one transaction; each row's record (its evidence text, most of it) is encoded while
    // the row before is written.
    void writeLeaks(const std::vector<LeakWrite>& writes) override;
    std::optional<Leak> fetchLeakForHero(const std::string& leakId, const std::string& heroUsername,
                                         std::optional<GameFormat> gameFormat) override;
    int64_t deleteLeaks(const std::string& heroUsername) override;
    void modifyLeakForHero(const std::string& leakId, const std::string& heroUsername,
                           std::optional<GameFormat> gameFormat, const Mutation& mutation) override;

    DatabaseHandle writer;

    // The evidence the reads of current and active leaks decoded, one set per stored row, under
    // the digest of the text it was decoded from.
    struct DecodedEvidence;
    // The rows last written or read whole, by id, for the version of the table they hold at.
    struct KeptRows;

private:
    std::shared_ptr<DecodedEvidence> decodedEvidence_;
    std::shared_ptr<KeptRows> keptRows_;
};

} // namespace oxa
