#include "application/leakdeepdive/LeakProgressTone.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<LeakProgressTone, 4> toneTable{{
    {LeakProgressTone::positive, "positive"},
    {LeakProgressTone::negative, "negative"},
    {LeakProgressTone::neutral, "neutral"},
    {LeakProgressTone::early, "early"},
}};
} // namespace

std::string_view rawValue(LeakProgressTone tone) { return raw::valueOf(toneTable, tone); }
std::optional<LeakProgressTone> leakProgressToneFromRaw(std::string_view raw) { return raw::caseOf(toneTable, raw); }
OXA_RAW_VALUE_CODERS(LeakProgressTone, toneTable, "LeakProgressTone")

} // namespace oxa
