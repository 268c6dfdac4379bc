#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One argument of a command: the camelCase key it travels under, its JSON type, whether a call
// must carry it, a sentence for the coach and, for strings only, the raw strings it may take.
struct CommandArgumentField {
    enum class Kind { string, integer, boolean };

    std::string name;
    Kind kind = Kind::string;
    bool isRequired = true;
    std::string description;
    std::optional<std::vector<std::string>> enumValues;

    // The three fields many commands share.
    static const CommandArgumentField& activityID();
    static const CommandArgumentField& stepID();
    static const CommandArgumentField& leakID();

    friend bool operator==(const CommandArgumentField&, const CommandArgumentField&) = default;
};

// "string", "integer", "boolean".
std::string_view rawValue(CommandArgumentField::Kind kind);
std::optional<CommandArgumentField::Kind> commandArgumentKindFromRaw(std::string_view raw);

// A command's arguments, in the order they are presented and their required names listed.
struct CommandArgumentSchema {
    std::vector<CommandArgumentField> fields;

    static CommandArgumentSchema empty() { return {}; }
    // [activityID] or [activityID, stepID], followed by the given fields in order.
    static CommandArgumentSchema activity(std::vector<CommandArgumentField> adding = {});
    static CommandArgumentSchema step(std::vector<CommandArgumentField> adding = {});

    // The first field of that name; none when the schema has no such field.
    const CommandArgumentField* field(std::string_view name) const;

    friend bool operator==(const CommandArgumentSchema&, const CommandArgumentSchema&) = default;
};

} // namespace oxa
