/*
 * Converts tones to their stored texts and back, with one table behind both lookups and the JSON
 * coders so that the directions cannot drift apart.
 */
#include "application/leakdeepdive/LeakProgressTone.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new tone needs a row here and a larger count; changing a text changes what is written and what
// is recognised.
constexpr raw::Table<LeakProgressTone, 4> leakProgressToneToneTable{{
    {LeakProgressTone::positive, "positive"},
    {LeakProgressTone::negative, "negative"},
    {LeakProgressTone::neutral, "neutral"},
    {LeakProgressTone::early, "early"},
}};
} // namespace

std::string_view rawValue(LeakProgressTone tone) { return raw::valueOf(leakProgressToneToneTable, tone); }
std::optional<LeakProgressTone> leakProgressToneFromRaw(std::string_view raw) { return raw::caseOf(leakProgressToneToneTable, raw); }
OXA_RAW_VALUE_CODERS(LeakProgressTone, leakProgressToneToneTable, "LeakProgressTone")

} // namespace oxa
