#pragma once

#include "support/OxaJSONValue.h"
#include "support/OxaPlatform.h"
#include "support/Json.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The version of the coach contract this app speaks; the turn and live start messages carry it
// as "contractVersion".
namespace OxaContractVersion {
inline constexpr int64_t current = 1;
} // namespace OxaContractVersion

// The scope a command belongs to, as the app command model declares it.
enum class OxaCommandScopeKind { none, activity, step };
// "none", "activity", "step".
std::string_view rawValue(OxaCommandScopeKind kind);
std::optional<OxaCommandScopeKind> oxaCommandScopeKindFromRaw(std::string_view raw);
void to_json(Json& json, const OxaCommandScopeKind& kind);
void from_json(const Json& json, OxaCommandScopeKind& kind);

// What the coach may do with a command: run it, only point the player at it, or nothing.
enum class OxaCommandPolicy { oxaAllowed, oxaHighlightOnly, oxaHidden };
// "oxa_allowed", "oxa_highlight_only", "oxa_hidden".
std::string_view rawValue(OxaCommandPolicy policy);
std::optional<OxaCommandPolicy> oxaCommandPolicyFromRaw(std::string_view raw);
void to_json(Json& json, const OxaCommandPolicy& policy);
void from_json(const Json& json, OxaCommandPolicy& policy);

// One command the coach may know of. Nothing is checked or cut at construction.
struct OxaManifestCommand {
    std::string name;
    std::string description;
    OxaJSONValue argumentSchema; // the JSON Schema object of the command's arguments
    OxaCommandScopeKind scopeKind = OxaCommandScopeKind::none;
    OxaCommandPolicy policy = OxaCommandPolicy::oxaAllowed;

    friend bool operator==(const OxaManifestCommand&, const OxaManifestCommand&) = default;
};

// The command manifest the coach service receives; the commands keep the producer's order.
struct OxaManifest {
    OxaPlatform platform = currentOxaPlatform;
    std::string appVersion;
    std::vector<OxaManifestCommand> commands;

    // The manifest written with the contract's coding and read back as a JSON value.
    OxaJSONValue jsonValue() const;

    friend bool operator==(const OxaManifest&, const OxaManifest&) = default;
};

// {"name", "description", "argumentSchema", "scopeKind", "policy"}
void to_json(Json& json, const OxaManifestCommand& command);
void from_json(const Json& json, OxaManifestCommand& command);
// {"platform", "appVersion", "commands"}
void to_json(Json& json, const OxaManifest& manifest);
void from_json(const Json& json, OxaManifest& manifest);

// The short text that identifies a manifest: the lower-case hexadecimal SHA-256 of its
// canonical JSON text.
namespace OxaManifestHash {

std::string compute(const OxaJSONValue& value);
// Throws JsonEncodingError when the manifest cannot be encoded.
std::string compute(const OxaManifest& manifest);

} // namespace OxaManifestHash

} // namespace oxa
