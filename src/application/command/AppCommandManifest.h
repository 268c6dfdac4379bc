#pragma once

#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaManifest.h"
#include "application/command/CommandArgumentSchema.h"

#include <string>

// The coach's command manifest, built from the descriptor table: for every command its name,
// description, a JSON Schema of its arguments, its scope kind and policy, with the platform and
// the application version. Every text, key and order here enters the manifest hash.
namespace oxa::AppCommandManifest {

OxaManifest manifest(OxaPlatform platform, std::string appVersion);
// {} without fields; otherwise {"type": "object", "properties", "required" (only when some
// field is required, in field order), "additionalProperties": false}.
OxaJSONValue argumentSchema(const CommandArgumentSchema& schema);
// {"type", "description", "enum" (only with a list), "minimum": 0 (integers only)}.
OxaJSONValue propertySchema(const CommandArgumentField& field);

} // namespace oxa::AppCommandManifest
