#pragma once

#include "domain/leak/Leak.h"
#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseValue.h"
#include "support/Date.h"
#include "support/UserFacingError.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

namespace leak_record_json {
class EvidenceWriting;
}

// Why a leak could not be turned into its row or back. Unlike hands, a damaged leak row
// fails the read: leak state drives training and retests and must not vanish silently.
class LeakRecordError : public UserFacingError {
public:
    enum class Kind {
        invalidRecordIdentity,
        invalidGameFormat,
        invalidLeakState,
        invalidLeakFixState,
        invalidSampleKind,
        missingEvidenceSpots,
        failedToEncodeEvidenceSpots,
        failedToDecodeEvidenceSpots,
        failedToEncodeRetestHistory,
        failedToDecodeRetestHistory,
        failedToEncodeProgress,
        failedToDecodeProgress,
    };

    static LeakRecordError invalidRecordIdentity(std::string id, std::string leakId);
    static LeakRecordError invalidGameFormat(std::string id, std::string rawValue);
    static LeakRecordError invalidLeakState(std::string id, std::string leakId);
    static LeakRecordError invalidLeakFixState(std::string id, std::string leakId);
    static LeakRecordError invalidSampleKind(std::string id, std::string leakId, std::string rawValue);
    static LeakRecordError missingEvidenceSpots(std::string leakId);
    static LeakRecordError failedToEncodeEvidenceSpots(std::string leakId, std::string reason);
    static LeakRecordError failedToDecodeEvidenceSpots(std::string leakId, std::string reason);
    static LeakRecordError failedToEncodeRetestHistory(std::string leakId, std::string reason);
    static LeakRecordError failedToDecodeRetestHistory(std::string leakId, std::string reason);
    static LeakRecordError failedToEncodeProgress(std::string leakId, std::string reason);
    static LeakRecordError failedToDecodeProgress(std::string leakId, std::string reason);

    Kind kind() const { return kind_; }
    // The values the case carries; those a case does not carry are empty.
    const std::string& id() const { return id_; }
    const std::string& leakId() const { return leakId_; }
    const std::string& rawValue() const { return rawValue_; }
    const std::string& reason() const { return reason_; }

private:
    LeakRecordError(Kind kind, std::string description, std::string id, std::string leakId, std::string rawValue,
                    std::string reason);

    Kind kind_;
    std::string id_;
    std::string leakId_;
    std::string rawValue_;
    std::string reason_;
};

// The row of table "leak": a leak spread over 30 columns, with its evidence spots, retest
// history and progress as JSON text.
struct LeakRecord {
    std::string id;
    std::optional<std::string> pokerIdentityID;
    std::optional<std::string> heroUsername;
    std::string gameFormat;
    std::string leakId;
    std::string status;
    std::string fixState;
    Date detectedDate;
    Date lastUpdated;
    double confidence = 0;
    std::string severity;
    double estimatedCostBBPer100 = 0;
    double frequency = 0;
    double targetMinExpected = 0;
    double targetMaxExpected = 0;
    int64_t sampleSize = 0;
    std::string sampleKind;
    int64_t eventCount = 0;
    std::string evidenceSpotsJSON;
    int64_t analysisVersion = 0;
    int64_t drillsCompleted = 0;
    std::optional<double> trainingAccuracy;
    std::optional<Date> lastTrainedDate;
    std::optional<double> retestStartFrequency;
    std::optional<int64_t> retestStartSampleSize;
    std::optional<int64_t> retestStartEventCount;
    std::optional<int64_t> retestTargetAdditionalSample;
    std::string retestHistoryJSON;
    bool retired = false;
    std::optional<std::string> progressJSON;

    static constexpr std::string_view databaseTableName = "leak";
    static constexpr std::array<std::string_view, 30> databaseColumnNames{
        "id", "pokerIdentityID", "heroUsername", "gameFormat", "leakId", "status", "fixState", "detectedDate",
        "lastUpdated", "confidence", "severity", "estimatedCostBBPer100", "frequency", "targetMinExpected",
        "targetMaxExpected", "sampleSize", "sampleKind", "eventCount", "evidenceSpotsJSON", "analysisVersion",
        "drillsCompleted", "trainingAccuracy", "lastTrainedDate", "retestStartFrequency", "retestStartSampleSize",
        "retestStartEventCount", "retestTargetAdditionalSample", "retestHistoryJSON", "retired", "progressJSON"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    // Throws LeakRecordError (only the three encoding cases).
    static LeakRecord fromLeak(const Leak& leak);
    // The same, the evidence text written through `writing` into `evidenceBuffer`'s memory.
    static LeakRecord fromLeak(const Leak& leak, leak_record_json::EvidenceWriting& writing,
                               std::string evidenceBuffer);
    // Throws LeakRecordError (every case but the encoding ones); the checks run in a fixed
    // order and the first failure is reported.
    Leak toLeak() const;
    // The same with the spots the direct reader (leak_record_json::readEvidenceSpots) already
    // read from this row's evidence text, which is then not read again; none reads it here.
    Leak toLeak(std::optional<LeakEvidenceSet> evidenceSpots) const;

    DatabaseArguments databaseValues() const&;
    // The same, moving the texts out of a record that is going away.
    DatabaseArguments databaseValues() &&;
    static LeakRecord fromRow(const DatabaseRow& row);

    friend bool operator==(const LeakRecord&, const LeakRecord&) = default;
};

} // namespace oxa
