#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/leak/LeakEvidenceSet.h"
#include "domain/leak/LeakLifecycle.h"
#include "domain/leak/LeakProgress.h"
#include "domain/leak/LeakRetestRecord.h"
#include "domain/leak/LeakSeverity.h"
#include "domain/leak/LeakTargetBounds.h"
#include "support/Date.h"
#include "support/Json.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The stored record of one detected leak: one catalogue leak measured for one scope, with
// its lifecycle, fix state, training, retests and progress. Identified by `id`.
struct Leak {
    Uuid id;
    std::optional<PokerIdentityID> pokerIdentityID; // absent in the legacy scope keyed by hero name
    std::string heroUsername;
    GameFormat gameFormat = GameFormat::cash;
    std::string leakId;
    LeakLifecycle status = LeakLifecycle::new_;
    LeakFixState fixState = LeakFixState::awareness;
    Date detectedDate;
    Date lastUpdated;
    double confidence = 0;
    LeakSeverity severity = LeakSeverity::low;
    double estimatedCostBBPer100 = 0;
    double frequency = 0;
    LeakTargetBounds targetBounds;
    int64_t sampleSize = 0;
    LeakSampleKind sampleKind = LeakSampleKind::hands;
    int64_t eventCount = 0;
    LeakEvidenceSet evidenceSpots;
    std::optional<int64_t> analysisVersion;
    int64_t drillsCompleted = 0;
    std::optional<double> trainingAccuracy;
    std::optional<Date> lastTrainedDate;
    std::optional<double> retestStartFrequency;
    std::optional<int64_t> retestStartSampleSize;
    std::optional<int64_t> retestStartEventCount;
    std::optional<int64_t> retestTargetAdditionalSample;
    std::vector<LeakRetestRecord> retestHistory; // oldest first
    bool isRetired = false;
    std::optional<LeakProgress> progress;

    // An absent event count becomes the number of evidence spots; the analysis version
    // starts at 0, the leak is not retired and has no progress.
    Leak(Uuid id, std::optional<PokerIdentityID> pokerIdentityID, std::string heroUsername, GameFormat gameFormat,
         std::string leakId, LeakLifecycle status, LeakFixState fixState, Date detectedDate, Date lastUpdated,
         double confidence, LeakSeverity severity, double estimatedCostBBPer100, double frequency,
         LeakTargetBounds targetBounds, int64_t sampleSize, LeakSampleKind sampleKind,
         std::optional<int64_t> eventCount, LeakEvidenceSet evidenceSpots, int64_t drillsCompleted,
         std::optional<double> trainingAccuracy, std::optional<Date> lastTrainedDate,
         std::optional<double> retestStartFrequency, std::optional<int64_t> retestStartSampleSize,
         std::optional<int64_t> retestStartEventCount, std::optional<int64_t> retestTargetAdditionalSample,
         std::vector<LeakRetestRecord> retestHistory);

    LeakDisplayStatus displayStatus() const;
    // The sample still to gather before the running retest is judged; absent without a retest.
    std::optional<int64_t> remainingRetestSample() const;
    // Each evidence hand once, in the order of its first spot.
    std::vector<Uuid> evidenceHandIds() const;

    friend bool operator==(const Leak&, const Leak&) = default;
};

// Every field under its own name; optional fields only when present. Dates take the form of
// the encoder in use.
void to_json(Json& json, const Leak& leak);

} // namespace oxa

namespace oxa::json {
template <>
Leak decode<Leak>(const Json& value);
} // namespace oxa::json
