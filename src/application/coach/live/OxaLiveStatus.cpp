/*
 * Ties each live status to its stored text through one table that both lookups and the JSON coders
 * read, so the text and the JSON cannot drift apart.
 */
#include "application/coach/live/OxaLiveStatus.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A status added to the enum needs its row here too.
constexpr raw::Table<OxaLiveStatus, 6> oxaLiveStatusTable{{
    {OxaLiveStatus::connecting, "connecting"},
    {OxaLiveStatus::listening, "listening"},
    {OxaLiveStatus::thinking, "thinking"},
    {OxaLiveStatus::speaking, "speaking"},
    {OxaLiveStatus::muted, "muted"},
    {OxaLiveStatus::closed, "closed"},
}};
} // namespace

std::string_view rawValue(OxaLiveStatus status) { return raw::valueOf(oxaLiveStatusTable, status); }
std::optional<OxaLiveStatus> oxaLiveStatusFromRaw(std::string_view raw) { return raw::caseOf(oxaLiveStatusTable, raw); }
OXA_RAW_VALUE_CODERS(OxaLiveStatus, oxaLiveStatusTable, "OxaLiveStatus")

} // namespace oxa
