#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace oxa {

// The coach service's error codes; "internal" is the case internalError.
enum class OxaErrorCode {
    contractVersion,
    upgradeRequired,
    unauthenticated,
    manifestInvalid,
    snapshotInvalid,
    messageInvalid,
    scopeEnded,
    textCapReached,
    scopeRefused,
    providerUnavailable,
    cancelled,
    internalError
};

inline constexpr std::array<OxaErrorCode, 12> allOxaErrorCodes{
    OxaErrorCode::contractVersion,     OxaErrorCode::upgradeRequired, OxaErrorCode::unauthenticated,
    OxaErrorCode::manifestInvalid,     OxaErrorCode::snapshotInvalid, OxaErrorCode::messageInvalid,
    OxaErrorCode::scopeEnded,          OxaErrorCode::textCapReached,  OxaErrorCode::scopeRefused,
    OxaErrorCode::providerUnavailable, OxaErrorCode::cancelled,       OxaErrorCode::internalError};

// "contract_version", "upgrade_required", "unauthenticated", "manifest_invalid", "snapshot_invalid",
// "message_invalid", "scope_ended", "text_cap_reached", "scope_refused", "provider_unavailable", "cancelled",
// "internal"; matched exactly.
std::string_view rawValue(OxaErrorCode value);
std::optional<OxaErrorCode> oxaErrorCodeFromRaw(std::string_view raw);

} // namespace oxa
