/*
 * Converts the descriptor table into the manifest given to the coach, one entry for each row in
 * table order. Scope kinds and policies cross into the contract's enumerations by their raw text.
 * argumentSchema builds the JSON Schema of a row's arguments and calls propertySchema for each
 * field.
 */
#include "application/command/AppCommandManifest.h"

#include "application/command/AppCommandDescriptor.h"

namespace oxa::AppCommandManifest {

namespace {

// The lookup result is dereferenced without a check, so each raw value of CommandScopeKind must
// also exist in the contract's enumeration. Add a new kind on both sides together; contractPolicy
// has the same precondition.
OxaCommandScopeKind contractScopeKind(CommandScopeKind kind) {
    return *oxaCommandScopeKindFromRaw(rawValue(kind));
}

OxaCommandPolicy contractPolicy(CommandPolicy policy) { return *oxaCommandPolicyFromRaw(rawValue(policy)); }

} // namespace

OxaManifest manifest(OxaPlatform platform, std::string appVersion) {
    OxaManifest manifest{platform, std::move(appVersion), {}};
    for (const auto& descriptor : AppCommandDescriptor::all())
        manifest.commands.push_back({descriptor.name, descriptor.description,
                                     argumentSchema(descriptor.argumentSchema),
                                     contractScopeKind(descriptor.scopeKind), contractPolicy(descriptor.policy)});
    return manifest;
}

OxaJSONValue argumentSchema(const CommandArgumentSchema& schema) {
    if (schema.fields.empty()) return OxaJSONValue(OxaJSONValue::Object{});
    OxaJSONValue::Object properties;
    OxaJSONValue::Array required;
    for (const auto& field : schema.fields) {
        // Field names must be unique within a schema: a repeated name would replace the earlier
        // property, yet could be listed twice under required.
        properties.insert_or_assign(field.name, propertySchema(field));
        if (field.isRequired) required.emplace_back(field.name);
    }
    OxaJSONValue::Object object{
        {"type", OxaJSONValue("object")},
        {"properties", OxaJSONValue(std::move(properties))},
        {"additionalProperties", OxaJSONValue(false)},
    };
    if (!required.empty()) object.emplace("required", OxaJSONValue(std::move(required)));
    return OxaJSONValue(std::move(object));
}

OxaJSONValue propertySchema(const CommandArgumentField& field) {
    OxaJSONValue::Object property{
        {"type", OxaJSONValue(rawValue(field.kind))},
        {"description", OxaJSONValue(field.description)},
    };
    if (field.enumValues) {
        OxaJSONValue::Array values(field.enumValues->begin(), field.enumValues->end());
        property.emplace("enum", OxaJSONValue(std::move(values)));
    }
    if (field.kind == CommandArgumentField::Kind::integer) property.emplace("minimum", OxaJSONValue(0));
    return OxaJSONValue(std::move(property));
}

} // namespace oxa::AppCommandManifest
