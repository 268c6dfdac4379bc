/*
 * One table ties each live audio failure to its case name, and the lookups in both directions and
 * the JSON coders all use it, so a name changed here changes for writing and reading together.
 */
#include "application/coach/live/OxaLiveAudioFailure.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// OxaLiveAudioFailureError::what() returns the data pointer of these names, so each has to stay a
// null-terminated literal.
constexpr raw::Table<OxaLiveAudioFailure, 5> oxaLiveAudioFailureTable{{
    {OxaLiveAudioFailure::connectionLost, "connectionLost"},
    {OxaLiveAudioFailure::microphonePermissionDenied, "microphonePermissionDenied"},
    {OxaLiveAudioFailure::microphoneUnavailable, "microphoneUnavailable"},
    {OxaLiveAudioFailure::microphoneDisconnected, "microphoneDisconnected"},
    {OxaLiveAudioFailure::microphoneChanged, "microphoneChanged"},
}};
} // namespace

std::string_view rawValue(OxaLiveAudioFailure failure) { return raw::valueOf(oxaLiveAudioFailureTable, failure); }
std::optional<OxaLiveAudioFailure> oxaLiveAudioFailureFromRaw(std::string_view raw) {
    return raw::caseOf(oxaLiveAudioFailureTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaLiveAudioFailure, oxaLiveAudioFailureTable, "OxaLiveAudioFailure")

} // namespace oxa
