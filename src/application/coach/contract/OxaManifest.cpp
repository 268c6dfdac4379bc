/*
 * Gives the command manifest its JSON form and the hash that identifies it. A manifest becomes a
 * JSON value, that value becomes canonical text, and the text is hashed. The raw texts in the
 * tables are part of that JSON, so they also shape the hash.
 */
#include "application/coach/contract/OxaManifest.h"

#include "application/coach/contract/OxaCanonicalJSON.h"
#include "support/JsonFields.h"
#include "support/RawValues.h"
#include "support/Sha256.h"

namespace oxa {

namespace {
constexpr raw::Table<OxaCommandScopeKind, 3> oxaManifestScopeKindTable{{
    {OxaCommandScopeKind::none, "none"},
    {OxaCommandScopeKind::activity, "activity"},
    {OxaCommandScopeKind::step, "step"},
}};
// Changing a text here changes the hash of each manifest that has a command with that policy, even
// though the commands themselves stay the same.
constexpr raw::Table<OxaCommandPolicy, 3> oxaManifestPolicyTable{{
    {OxaCommandPolicy::oxaAllowed, "oxa_allowed"},
    {OxaCommandPolicy::oxaHighlightOnly, "oxa_highlight_only"},
    {OxaCommandPolicy::oxaHidden, "oxa_hidden"},
}};
} // namespace

std::string_view rawValue(OxaCommandScopeKind kind) { return raw::valueOf(oxaManifestScopeKindTable, kind); }
std::optional<OxaCommandScopeKind> oxaCommandScopeKindFromRaw(std::string_view raw) {
    return raw::caseOf(oxaManifestScopeKindTable, raw);
}
OXA_RAW_VALUE_CODERS(OxaCommandScopeKind, oxaManifestScopeKindTable, "OxaCommandScopeKind")

std::string_view rawValue(OxaCommandPolicy policy) { return raw::valueOf(oxaManifestPolicyTable, policy); }
std::optional<OxaCommandPolicy> oxaCommandPolicyFromRaw(std::string_view raw) { return raw::caseOf(oxaManifestPolicyTable, raw); }
OXA_RAW_VALUE_CODERS(OxaCommandPolicy, oxaManifestPolicyTable, "OxaCommandPolicy")

OXA_JSON_CODERS(OxaManifestCommand, name, description, argumentSchema, scopeKind, policy)
OXA_JSON_CODERS(OxaManifest, platform, appVersion, commands)

OxaJSONValue OxaManifest::jsonValue() const { return OxaJSONValue::fromEncodable(*this); }

namespace OxaManifestHash {

// The canonical text is hashed rather than an ordinary dump, so the hash does not depend on how
// the JSON happened to be laid out. The result has 64 hexadecimal digits.
std::string compute(const OxaJSONValue& value) { return sha256Hex(OxaCanonicalJSON::data(value)); }

// Going through jsonValue makes a manifest and its own JSON value hash alike, whichever overload
// is called.
std::string compute(const OxaManifest& manifest) { return compute(manifest.jsonValue()); }

} // namespace OxaManifestHash

} // namespace oxa
