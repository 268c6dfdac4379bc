/*
 * Converts the coach service's error codes to their contract texts and back. Both directions read
 * the same table, so a code cannot be written as one text and read from another.
 */
#include "application/coach/contract/OxaErrorCode.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
// A new code needs a row here and an entry in allOxaErrorCodes, with both sizes of 12 raised to
// match.
constexpr raw::Table<OxaErrorCode, 12> oxaErrorCodeTable{{
    {OxaErrorCode::contractVersion, "contract_version"},
    {OxaErrorCode::upgradeRequired, "upgrade_required"},
    {OxaErrorCode::unauthenticated, "unauthenticated"},
    {OxaErrorCode::manifestInvalid, "manifest_invalid"},
    {OxaErrorCode::snapshotInvalid, "snapshot_invalid"},
    {OxaErrorCode::messageInvalid, "message_invalid"},
    {OxaErrorCode::scopeEnded, "scope_ended"},
    {OxaErrorCode::textCapReached, "text_cap_reached"},
    {OxaErrorCode::scopeRefused, "scope_refused"},
    {OxaErrorCode::providerUnavailable, "provider_unavailable"},
    {OxaErrorCode::cancelled, "cancelled"},
    {OxaErrorCode::internalError, "internal"},
}};
} // namespace

std::string_view rawValue(OxaErrorCode value) { return raw::valueOf(oxaErrorCodeTable, value); }
std::optional<OxaErrorCode> oxaErrorCodeFromRaw(std::string_view raw) { return raw::caseOf(oxaErrorCodeTable, raw); }

} // namespace oxa
