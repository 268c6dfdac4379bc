/*
 * Builds leaks, derives the values shown for them and converts them to and from JSON. Decoding
 * passes the stored fields through the constructor, then sets the three members it takes no
 * argument for: analysisVersion, isRetired and progress. The display status and the remaining
 * retest sample are computed from the current fields on each call, so they follow any change to
 * those fields.
 */
#include "domain/leak/Leak.h"

#include "support/JsonFields.h"

#include <algorithm>
#include <unordered_set>

namespace oxa {

// Neighbouring parameters often share a type, such as the optional retest integers, so swapped
// arguments can compile unnoticed. Without an event count, the number of evidence spots is used;
// value_or evaluates that count even when a value is given. Members are initialised in declaration
// order, not list order, so eventCount must be declared ahead of evidenceSpots, whose initialiser
// moves the parameter away.
Leak::Leak(Uuid id, std::optional<PokerIdentityID> pokerIdentityID, std::string heroUsername, GameFormat gameFormat,
           std::string leakId, LeakLifecycle status, LeakFixState fixState, Date detectedDate, Date lastUpdated,
           double confidence, LeakSeverity severity, double estimatedCostBBPer100, double frequency,
           LeakTargetBounds targetBounds, int64_t sampleSize, LeakSampleKind sampleKind,
           std::optional<int64_t> eventCount, LeakEvidenceSet evidenceSpots, int64_t drillsCompleted,
           std::optional<double> trainingAccuracy, std::optional<Date> lastTrainedDate,
           std::optional<double> retestStartFrequency, std::optional<int64_t> retestStartSampleSize,
           std::optional<int64_t> retestStartEventCount, std::optional<int64_t> retestTargetAdditionalSample,
           std::vector<LeakRetestRecord> retestHistory)
    : id(id),
      pokerIdentityID(pokerIdentityID),
      heroUsername(std::move(heroUsername)),
      gameFormat(gameFormat),
      leakId(std::move(leakId)),
      status(status),
      fixState(fixState),
      detectedDate(detectedDate),
      lastUpdated(lastUpdated),
      confidence(confidence),
      severity(severity),
      estimatedCostBBPer100(estimatedCostBBPer100),
      frequency(frequency),
      targetBounds(targetBounds),
      sampleSize(sampleSize),
      sampleKind(sampleKind),
      eventCount(eventCount.value_or(static_cast<int64_t>(evidenceSpots.count()))),
      evidenceSpots(std::move(evidenceSpots)),
      analysisVersion(0),
      drillsCompleted(drillsCompleted),
      trainingAccuracy(trainingAccuracy),
      lastTrainedDate(lastTrainedDate),
      retestStartFrequency(retestStartFrequency),
      retestStartSampleSize(retestStartSampleSize),
      retestStartEventCount(retestStartEventCount),
      retestTargetAdditionalSample(retestTargetAdditionalSample),
      retestHistory(std::move(retestHistory)),
      isRetired(false) {}

// The first matching test wins, so the order of the tests is the priority. A recurring leak with 2
// completed drills shows as training, while an improving one with 2 drills stays improving; a
// resolved leak shows as resolved even if its fix state still awaits a retest.
LeakDisplayStatus Leak::displayStatus() const {
    if (status == LeakLifecycle::resolved) return LeakDisplayStatus::resolved;
    if (fixState == LeakFixState::awaitingRetest) return LeakDisplayStatus::awaitingRetest;
    if (status == LeakLifecycle::improving) return LeakDisplayStatus::improving;
    if (drillsCompleted > 0) return LeakDisplayStatus::training;
    if (status == LeakLifecycle::recurring) return LeakDisplayStatus::recurring;
    return LeakDisplayStatus::new_;
}

// Nullopt means no retest is pending, while 0 means the sample is complete. With a start of 1000,
// a current sample of 1300 and a target of 500, 300 are gathered and 200 remain.
std::optional<int64_t> Leak::remainingRetestSample() const {
    if (fixState != LeakFixState::awaitingRetest) return std::nullopt;
    // Without a recorded start the current sample stands in, so nothing counts as gathered and the
    // full target remains.
    const int64_t start = retestStartSampleSize.value_or(sampleSize);
    // A sample that shrank below the start, say 900 against 1000, counts as 0 gathered instead of
    // raising the remainder above the target.
    const int64_t gathered = std::max<int64_t>(sampleSize - start, 0);
    const int64_t target = retestTargetAdditionalSample.value_or(0);
    return std::max<int64_t>(target - gathered, 0);
}

std::vector<Uuid> Leak::evidenceHandIds() const {
    std::vector<Uuid> ids;
    std::unordered_set<Uuid> seen;
    // The insert succeeds only the first time an id is seen, and the vector keeps that order,
    // which the unordered set would lose: spots from hands A, B, A give A, B.
    for (const LeakEvidenceSpot& spot : evidenceSpots)
        if (seen.insert(spot.handId).second) ids.push_back(spot.handId);
    return ids;
}

OXA_JSON_ENCODER(Leak, id, pokerIdentityID, heroUsername, gameFormat, leakId, status, fixState, detectedDate,
                 lastUpdated, confidence, severity, estimatedCostBBPer100, frequency, targetBounds, sampleSize,
                 sampleKind, eventCount, evidenceSpots, analysisVersion, drillsCompleted, trainingAccuracy,
                 lastTrainedDate, retestStartFrequency, retestStartSampleSize, retestStartEventCount,
                 retestTargetAdditionalSample, retestHistory, isRetired, progress)

namespace json {

// Each key is read in its own statement because C++ does not fix the evaluation order of function
// arguments; reading inside the constructor call would lose the reporting order.
template <>
Leak decode<Leak>(const Json& value) {
    // Read in field order, so the first bad key is the one reported.
    const auto id = required<Uuid>(value, "id");
    auto pokerIdentityID = optional<PokerIdentityID>(value, "pokerIdentityID");
    auto heroUsername = required<std::string>(value, "heroUsername");
    const auto gameFormat = required<GameFormat>(value, "gameFormat");
    auto leakId = required<std::string>(value, "leakId");
    const auto status = required<LeakLifecycle>(value, "status");
    const auto fixState = required<LeakFixState>(value, "fixState");
    const auto detectedDate = required<Date>(value, "detectedDate");
    const auto lastUpdated = required<Date>(value, "lastUpdated");
    const auto confidence = required<double>(value, "confidence");
    const auto severity = required<LeakSeverity>(value, "severity");
    const auto estimatedCost = required<double>(value, "estimatedCostBBPer100");
    const auto frequency = required<double>(value, "frequency");
    const auto targetBounds = required<LeakTargetBounds>(value, "targetBounds");
    const auto sampleSize = required<int64_t>(value, "sampleSize");
    const auto sampleKind = required<LeakSampleKind>(value, "sampleKind");
    // Required here, so a stored leak keeps its own count and the constructor's fallback does not
    // come into play.
    const auto eventCount = required<int64_t>(value, "eventCount");
    auto evidenceSpots = required<LeakEvidenceSet>(value, "evidenceSpots");
    const auto analysisVersion = optional<int64_t>(value, "analysisVersion");
    const auto drillsCompleted = required<int64_t>(value, "drillsCompleted");
    const auto trainingAccuracy = optional<double>(value, "trainingAccuracy");
    const auto lastTrainedDate = optional<Date>(value, "lastTrainedDate");
    const auto retestStartFrequency = optional<double>(value, "retestStartFrequency");
    const auto retestStartSampleSize = optional<int64_t>(value, "retestStartSampleSize");
    const auto retestStartEventCount = optional<int64_t>(value, "retestStartEventCount");
    const auto retestTarget = optional<int64_t>(value, "retestTargetAdditionalSample");
    auto retestHistory = required<std::vector<LeakRetestRecord>>(value, "retestHistory");
    const auto isRetired = required<bool>(value, "isRetired");
    auto progress = optional<LeakProgress>(value, "progress");

    Leak leak(id, std::move(pokerIdentityID), std::move(heroUsername), gameFormat, std::move(leakId), status,
              fixState, detectedDate, lastUpdated, confidence, severity, estimatedCost, frequency, targetBounds,
              sampleSize, sampleKind, eventCount, std::move(evidenceSpots), drillsCompleted, trainingAccuracy,
              lastTrainedDate, retestStartFrequency, retestStartSampleSize, retestStartEventCount, retestTarget,
              std::move(retestHistory));
    // The constructor sets analysisVersion to 0. Overwriting it with the stored optional leaves a
    // leak saved without a version at nullopt, distinct from version 0.
    leak.analysisVersion = analysisVersion;
    leak.isRetired = isRetired;
    leak.progress = std::move(progress);
    return leak;
}

} // namespace json
} // namespace oxa
