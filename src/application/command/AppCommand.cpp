/*
 * Builds commands from a name and arguments, and answers questions about them by looking at which
 * case the variant holds. Decoding goes from the name to a descriptor, whose schema and decode
 * function turn the arguments into a case. Later queries go either to the same descriptor table,
 * by the case's position, or to the static name and argument list of the case's own type. The
 * order of the variant's cases and that of the table must therefore stay the same.
 */
#include "application/command/AppCommand.h"

#include "application/command/AppCommandCoding.h"
#include "application/command/AppCommandDecodingError.h"
#include "application/command/AppCommandDescriptor.h"

namespace oxa {

// The in-place type selects the alternative exactly, with no conversion between cases. As the
// template is defined here, other source files link to the instantiations listed below.
template <class C>
AppCommand::AppCommand(const C& command)
    requires isCase<C>
    : value(std::in_place_type<C>, command) {}

template <class C>
AppCommand::AppCommand(C&& command)
    requires isCase<C>
    : value(std::in_place_type<C>, std::move(command)) {}

// Both constructors for every case, by its place in the variant; a case added without its
// line here fails this assertion.
#define OXA_APP_COMMAND_CASE(index)                                                                  \
    template AppCommand::AppCommand(const std::variant_alternative_t<index, AppCommand::Case>&);    \
    template AppCommand::AppCommand(std::variant_alternative_t<index, AppCommand::Case>&&);
// Pastes a digit onto the tens, so an argument of 1 covers the indices 10 to 19.
#define OXA_APP_COMMAND_CASES_FROM(tens)                                                             \
    OXA_APP_COMMAND_CASE(tens##0) OXA_APP_COMMAND_CASE(tens##1) OXA_APP_COMMAND_CASE(tens##2)        \
    OXA_APP_COMMAND_CASE(tens##3) OXA_APP_COMMAND_CASE(tens##4) OXA_APP_COMMAND_CASE(tens##5)        \
    OXA_APP_COMMAND_CASE(tens##6) OXA_APP_COMMAND_CASE(tens##7) OXA_APP_COMMAND_CASE(tens##8)        \
    OXA_APP_COMMAND_CASE(tens##9)
// The single digits are written out because pasting onto 0 would give 08 and 09, which are invalid
// octal literals. Together the lines cover 0 to 9, 10 to 59 and 60 to 68, which makes 69 cases.
OXA_APP_COMMAND_CASE(0) OXA_APP_COMMAND_CASE(1) OXA_APP_COMMAND_CASE(2) OXA_APP_COMMAND_CASE(3)
OXA_APP_COMMAND_CASE(4) OXA_APP_COMMAND_CASE(5) OXA_APP_COMMAND_CASE(6) OXA_APP_COMMAND_CASE(7)
OXA_APP_COMMAND_CASE(8) OXA_APP_COMMAND_CASE(9)
OXA_APP_COMMAND_CASES_FROM(1) OXA_APP_COMMAND_CASES_FROM(2) OXA_APP_COMMAND_CASES_FROM(3)
OXA_APP_COMMAND_CASES_FROM(4) OXA_APP_COMMAND_CASES_FROM(5)
OXA_APP_COMMAND_CASE(60) OXA_APP_COMMAND_CASE(61) OXA_APP_COMMAND_CASE(62) OXA_APP_COMMAND_CASE(63)
OXA_APP_COMMAND_CASE(64) OXA_APP_COMMAND_CASE(65) OXA_APP_COMMAND_CASE(66) OXA_APP_COMMAND_CASE(67)
OXA_APP_COMMAND_CASE(68)
#undef OXA_APP_COMMAND_CASES_FROM
#undef OXA_APP_COMMAND_CASE
static_assert(AppCommand::caseCount == 69, "every case's constructors are instantiated above");

// Defaulting these outside the class generates the copying, moving and destruction of the large
// variant in this source file alone.
AppCommand::AppCommand(const AppCommand&) = default;
AppCommand::AppCommand(AppCommand&&) noexcept = default;
AppCommand& AppCommand::operator=(const AppCommand&) = default;
AppCommand& AppCommand::operator=(AppCommand&&) noexcept = default;
AppCommand::~AppCommand() = default;
bool operator==(const AppCommand&, const AppCommand&) = default;

AppCommand AppCommand::decode(std::string_view name, const PlainDictionary& arguments) {
    const AppCommandDescriptor* descriptor = AppCommandDescriptor::byName(name);
    // The name is settled before any argument is read, so an unknown name throws whatever the
    // arguments hold.
    if (!descriptor) throw AppCommandDecodingError::unknownCommand(name);
    const AppCommandArgumentReader reader(std::string(name), descriptor->argumentSchema, arguments);
    return descriptor->decode(reader);
}

AppCommand AppCommand::decodeJSON(std::string_view name, const OxaJSONValue::Object& jsonArguments) {
    return decode(name, plainDictionary(jsonArguments));
}

// Asks the decoded command itself, so the arguments must decode as well as the name. A decoding
// error counts as a refusal, while any other exception passes through to the caller.
bool AppCommand::coachMayRunJSON(std::string_view name, const OxaJSONValue::Object& jsonArguments) {
    try {
        return decodeJSON(name, jsonArguments).coachMayRun();
    } catch (const AppCommandDecodingError&) {
        // Not a command the manifest knows: nothing the coach may run.
        return false;
    }
}

// Read from the static member of the case's type, without the descriptor table.
std::string_view AppCommand::name() const {
    return std::visit([](const auto& command) { return std::decay_t<decltype(command)>::name; }, value);
}

// The table lists the commands in the order of the cases, so a case's position is its row.
const AppCommandDescriptor& AppCommand::descriptor() const { return AppCommandDescriptor::all()[value.index()]; }

// Comes from the case's row, like the policy below, so the argument values have no influence on
// it.
CommandScopeKind AppCommand::scopeKind() const { return descriptor().scopeKind; }

CommandPolicy AppCommand::policy() const { return descriptor().policy; }

namespace {

// The string argument travelling under `key`, when the command has one.
std::optional<std::string> carriedText(const AppCommand::Case& value, std::string_view key) {
    return std::visit(
        [&](const auto& command) {
            std::optional<std::string> found;
            const auto take = [&](const auto& argument) {
                using Member = std::decay_t<decltype(command.*argument.member)>;
                // The check is made at compile time because the arguments have members of
                // different types. Only a plain std::string is taken; an optional string under the
                // same key is passed over and gives none.
                if constexpr (std::is_same_v<Member, std::string>)
                    if (argument.key == key) found = command.*argument.member;
            };
            // Unpacks the case's argument tuple and runs take on each entry from left to right,
            // without stopping at a match.
            std::apply([&](const auto&... argument) { (take(argument), ...); },
                       std::decay_t<decltype(command)>::arguments());
            return found;
        },
        value);
}

} // namespace

// None means that the command has no such string argument; an argument that is present but empty
// comes back as an empty string.
std::optional<std::string> AppCommand::activityID() const { return carriedText(value, "activityID"); }

std::optional<std::string> AppCommand::stepID() const { return carriedText(value, "stepID"); }

// The opposite direction to decode: the visit passes the concrete case on, so its values are
// gathered by its own type.
PlainDictionary AppCommand::argumentValues() const {
    return std::visit([](const auto& command) { return appcommandcoding::argumentValues(command); }, value);
}

} // namespace oxa
