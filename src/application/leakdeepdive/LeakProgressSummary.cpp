/*
 * Writes the progress track and summary to JSON field by field; a field reaches the JSON only when
 * it is named in these lists.
 */
#include "application/leakdeepdive/LeakProgressSummary.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_ENCODER(LeakProgressTrack, start, now)
OXA_JSON_ENCODER(LeakProgressSummary, verdict, badgeText, tone, changeText, sinceDate, sinceText, newSample,
                 newSampleText, gapClosedShare, remainingSample, sampleUnit, hasReturned, track, gapChangeAmount,
                 datesCarryYear, judgedText, heldByNewestHands, verdictText)

} // namespace oxa
