/*
 * Ties each check kind to its raw string through one table, which the lookups in both directions
 * and the JSON coders share.
 */
#include "domain/academy/AcademyCheckAttempt.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// These strings are the encoded form: a changed one no longer matches data already written with
// it. A new kind needs a row here and a larger table size.
constexpr raw::Table<AcademyCheckKind, 5> academyCheckAttemptKindTable{{{AcademyCheckKind::identifyAnchor, "identify_anchor"},
                                                     {AcademyCheckKind::singleChoice, "single_choice"},
                                                     {AcademyCheckKind::multipleSelection, "multiple_selection"},
                                                     {AcademyCheckKind::sequence, "sequence"},
                                                     {AcademyCheckKind::pokerDecision, "poker_decision"}}};
} // namespace

std::string_view rawValue(AcademyCheckKind kind) { return raw::valueOf(academyCheckAttemptKindTable, kind); }
std::optional<AcademyCheckKind> academyCheckKindFromRaw(std::string_view text) { return raw::caseOf(academyCheckAttemptKindTable, text); }
OXA_RAW_VALUE_CODERS(AcademyCheckKind, academyCheckAttemptKindTable, "AcademyCheckKind")

} // namespace oxa
