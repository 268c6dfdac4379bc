/*
 * Builds the argument lists that commands declare, from shared field definitions plus whatever a
 * command adds. The shared fields come first, and lookup by name walks the same list in order.
 */
#include "application/command/CommandArgumentSchema.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<CommandArgumentField::Kind, 3> commandArgumentSchemaKindTable{{
    {CommandArgumentField::Kind::string, "string"},
    {CommandArgumentField::Kind::integer, "integer"},
    {CommandArgumentField::Kind::boolean, "boolean"},
}};
} // namespace

// Built on first use and kept for the life of the program, so the reference stays valid; schemas
// take copies of it.
const CommandArgumentField& CommandArgumentField::activityID() {
    static const CommandArgumentField field{"activityID", Kind::string, true,
                                            "The activity attempt the command was issued against.", std::nullopt};
    return field;
}

const CommandArgumentField& CommandArgumentField::stepID() {
    static const CommandArgumentField field{"stepID", Kind::string, true,
                                            "The step of the activity the command was issued against.", std::nullopt};
    return field;
}

const CommandArgumentField& CommandArgumentField::leakID() {
    static const CommandArgumentField field{"leakID", Kind::string, true, "The leak identifier.", std::nullopt};
    return field;
}

std::string_view rawValue(CommandArgumentField::Kind kind) { return raw::valueOf(commandArgumentSchemaKindTable, kind); }
std::optional<CommandArgumentField::Kind> commandArgumentKindFromRaw(std::string_view raw) {
    return raw::caseOf(commandArgumentSchemaKindTable, raw);
}

// Names are not checked for duplicates: adding another "activityID" leaves two entries, and
// field() finds the shared one.
CommandArgumentSchema CommandArgumentSchema::activity(std::vector<CommandArgumentField> adding) {
    CommandArgumentSchema schema{{CommandArgumentField::activityID()}};
    schema.fields.insert(schema.fields.end(), adding.begin(), adding.end());
    return schema;
}

// With one added field "choiceID" the order is activityID, stepID, choiceID.
CommandArgumentSchema CommandArgumentSchema::step(std::vector<CommandArgumentField> adding) {
    CommandArgumentSchema schema{{CommandArgumentField::activityID(), CommandArgumentField::stepID()}};
    schema.fields.insert(schema.fields.end(), adding.begin(), adding.end());
    return schema;
}

// The pointer leads into this schema's own vector, so it dangles once the schema is destroyed or
// its fields reallocate. Calling this on a temporary schema leaves nothing to point at after the
// statement. The match is exact, including case.
const CommandArgumentField* CommandArgumentSchema::field(std::string_view name) const {
    for (const auto& field : fields)
        if (field.name == name) return &field;
    return nullptr;
}

} // namespace oxa
