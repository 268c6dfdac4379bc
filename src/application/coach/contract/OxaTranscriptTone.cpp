/*
 * Maps the tone of a conversation line to its stored name and back through a single table, so
 * changing a name there affects tones already stored.
 */
#include "application/coach/contract/OxaTranscriptTone.h"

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
OXA_RAW_VALUE_CODERS(OxaTranscriptTone, oxaTranscriptToneTable, "OxaTranscriptTone")

} // namespace oxa
