/*
 * Maps each trigger to its raw string and back through one table, so both directions agree; a
 * string without a row gives no value.
 */
#include "application/memory/OxaProactiveMomentTrigger.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The size is part of the type, so a further trigger needs a row and a larger count.
constexpr raw::Table<OxaProactiveMomentTrigger, 4> oxaProactiveMomentTriggerTable{{
    {OxaProactiveMomentTrigger::importComplete, "import_complete"},
    {OxaProactiveMomentTrigger::drillComplete, "drill_complete"},
    {OxaProactiveMomentTrigger::lessonIdle, "lesson_idle"},
    {OxaProactiveMomentTrigger::retestReady, "retest_ready"},
}};
} // namespace

std::string_view rawValue(OxaProactiveMomentTrigger value) { return raw::valueOf(oxaProactiveMomentTriggerTable, value); }
std::optional<OxaProactiveMomentTrigger> oxaProactiveMomentTriggerFromRaw(std::string_view raw) {
    return raw::caseOf(oxaProactiveMomentTriggerTable, raw);
}

} // namespace oxa
