/*
 * Codes the progress history of a leak as JSON and answers questions about its latest state. The
 * newest entry is taken to be the last one in both episodes and checks, so both lists must be kept
 * oldest first.
 */
#include "domain/leak/LeakProgress.h"

#include "support/JsonFields.h"
#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<LeakProgressVerdict, 5> verdictTable{{
    {LeakProgressVerdict::tooEarly, "too_early"},
    {LeakProgressVerdict::improving, "improving"},
    {LeakProgressVerdict::gettingWorse, "getting_worse"},
    {LeakProgressVerdict::holding, "holding"},
    {LeakProgressVerdict::fixed, "fixed"},
}};
} // namespace

std::string_view rawValue(LeakProgressVerdict verdict) { return raw::valueOf(verdictTable, verdict); }
std::optional<LeakProgressVerdict> leakProgressVerdictFromRaw(std::string_view text) {
    return raw::caseOf(verdictTable, text);
}
OXA_RAW_VALUE_CODERS(LeakProgressVerdict, verdictTable, "LeakProgressVerdict")

OXA_JSON_CODERS(LeakProgressMeasurement, value, sampleSize, eventCount)
OXA_JSON_CODERS(LeakProgressCheck, checkedAt, throughHandAt, verdict, measurement, targetBounds, towardProbability,
                awayProbability, insideProbability, remainingSample, sampleSinceStart, recentWindow)
OXA_JSON_CODERS(LeakProgressEpisode, baselineDate, baseline, fixedAt, returnedAt, checks, baselineDefinition)

std::optional<LeakProgressEpisode> LeakProgress::latestEpisode() const {
    if (episodes.empty()) return std::nullopt;
    return episodes.back();
}

std::optional<LeakProgressCheck> LeakProgress::latestCheck() const {
    // Only the last episode is searched: if the first of two episodes has three checks and the
    // second has none, the result is absent, not the third check of the first episode.
    if (episodes.empty() || episodes.back().checks.empty()) return std::nullopt;
    return episodes.back().checks.back();
}

LeakProgressVerdict LeakProgress::latestVerdict() const {
    // This fallback equals a verdict that a real check can carry, so latestCheck is needed to tell
    // whether a check exists.
    if (episodes.empty() || episodes.back().checks.empty()) return LeakProgressVerdict::tooEarly;
    return episodes.back().checks.back().verdict;
}

OXA_JSON_CODERS(LeakProgress, episodes)

} // namespace oxa
