/*
 * Converts accent tones to and from their text names through one constant table.
 */
#include "application/presentation/UXAccentTone.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// The JSON coders below use these strings as well, so renaming one also changes the JSON form of
// the tone.
constexpr raw::Table<UXAccentTone, 5> uXAccentToneToneTable{{
    {UXAccentTone::neutral, "neutral"},
    {UXAccentTone::positive, "positive"},
    {UXAccentTone::warning, "warning"},
    {UXAccentTone::negative, "negative"},
    {UXAccentTone::information, "information"},
}};
} // namespace

std::string_view rawValue(UXAccentTone tone) { return raw::valueOf(uXAccentToneToneTable, tone); }
std::optional<UXAccentTone> uxAccentToneFromRaw(std::string_view raw) { return raw::caseOf(uXAccentToneToneTable, raw); }
OXA_RAW_VALUE_CODERS(UXAccentTone, uXAccentToneToneTable, "UXAccentTone")

} // namespace oxa
