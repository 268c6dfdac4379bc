#include "application/coach/OxaTranscriptTone.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaTranscriptTone, 3> oxaTranscriptToneTable{{
    {OxaTranscriptTone::positive, "positive"},
    {OxaTranscriptTone::negative, "negative"},
    {OxaTranscriptTone::neutral, "neutral"},
}};
} // namespace

std::string_view rawValue(OxaTranscriptTone tone) { return raw::valueOf(oxaTranscriptToneTable, tone); }
std::optional<OxaTranscriptTone> oxaTranscriptToneFromRaw(std::string_view raw) {
    return raw::caseOf(oxaTranscriptToneTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaTranscriptTone, oxaTranscriptToneTable, "OxaTranscriptTone")

} // namespace oxa
