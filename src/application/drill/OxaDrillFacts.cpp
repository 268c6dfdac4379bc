/*
 * Defines the JSON conversions of the three drill payloads from lists of their fields; a field
 * added to a struct must be listed here too.
 */
#include "application/drill/OxaDrillFacts.h"

#include "support/JsonFields.h"

namespace oxa {

OXA_JSON_CODERS(DrillSpotFacts, leakID, leakName, spotNumber, spotCount, fallbackText, street, board, villainAction,
                context, availableActions, hintAvailable, timeLimitSeconds)
OXA_JSON_CODERS(DrillVerdictFacts, chosen, correct, targets, explanation, answered, total, correctCount)
OXA_JSON_CODERS(DrillCompletionFacts, leakID, leakName, answered, total, correct, accuracyPercent)

} // namespace oxa
