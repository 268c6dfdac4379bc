/*
 * Ties the command manifest to its JSON form and to a hash of its content. One table per
 * enumeration pairs cases with strings and serves the lookups in both directions as well as the
 * JSON coders, so the spellings cannot drift apart. A manifest is hashed by way of its JSON value,
 * the canonical bytes of that value and SHA-256.
 */
#include "application/coach/OxaManifest.h"

#include "application/coach/OxaCanonicalJSON.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"
#include "support/Sha256.h"

namespace oxa {

namespace {
// The row count is part of the type, so a new case needs both a row and a larger count.
constexpr raw::Table<OxaCommandScopeKind, 3> scopeKindTable{{
    {OxaCommandScopeKind::none, "none"},
    {OxaCommandScopeKind::activity, "activity"},
    {OxaCommandScopeKind::step, "step"},
}};
constexpr raw::Table<OxaCommandPolicy, 3> policyTable{{
    {OxaCommandPolicy::oxaAllowed, "oxa_allowed"},
    {OxaCommandPolicy::oxaHighlightOnly, "oxa_highlight_only"},
    {OxaCommandPolicy::oxaHidden, "oxa_hidden"},
}};
} // namespace

std::string_view rawValue(OxaCommandScopeKind kind) { return raw::valueOf(scopeKindTable, kind); }
std::optional<OxaCommandScopeKind> oxaCommandScopeKindFromRaw(std::string_view raw) {
    return raw::caseOf(scopeKindTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaCommandScopeKind, scopeKindTable, "OxaCommandScopeKind")

std::string_view rawValue(OxaCommandPolicy policy) { return raw::valueOf(policyTable, policy); }
std::optional<OxaCommandPolicy> oxaCommandPolicyFromRaw(std::string_view raw) { return raw::caseOf(policyTable, raw); }
OXA_RAW_VALUE_CODERS(OxaCommandPolicy, policyTable, "OxaCommandPolicy")

OXA_JSON_CODERS(OxaManifestCommand, name, description, argumentSchema, scopeKind, policy)
OXA_JSON_CODERS(OxaManifest, platform, appVersion, commands)

OxaJSONValue OxaManifest::jsonValue() const { return OxaJSONValue::fromEncodable(*this); }

namespace OxaManifestHash {

// A hash sees bytes, not meaning, so the value is put into canonical form first.
std::string compute(const OxaJSONValue& value) { return sha256Hex(OxaCanonicalJSON::data(value)); }

// Goes through the overload above, so a manifest and its own jsonValue() hash alike.
std::string compute(const OxaManifest& manifest) { return compute(manifest.jsonValue()); }

} // namespace OxaManifestHash

} // namespace oxa
