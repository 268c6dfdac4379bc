#include "application/command/AppCommand.h"

#include "application/command/AppCommandCoding.h"
#include "application/command/AppCommandDecodingError.h"
#include "application/command/AppCommandDescriptor.h"

namespace oxa {

AppCommand AppCommand::decode(std::string_view name, const PlainDictionary& arguments) {
    const AppCommandDescriptor* descriptor = AppCommandDescriptor::byName(name);
    if (!descriptor) throw AppCommandDecodingError::unknownCommand(name);
    const AppCommandArgumentReader reader(std::string(name), descriptor->argumentSchema, arguments);
    return descriptor->decode(reader);
}

AppCommand AppCommand::decodeJSON(std::string_view name, const OxaJSONValue::Object& jsonArguments) {
    return decode(name, plainDictionary(jsonArguments));
}

bool AppCommand::coachMayRunJSON(std::string_view name, const OxaJSONValue::Object& jsonArguments) {
    try {
        return decodeJSON(name, jsonArguments).coachMayRun();
    } catch (const AppCommandDecodingError&) {
        // Not a command the manifest knows: nothing the coach may run.
        return false;
    }
}

std::string_view AppCommand::name() const {
    return std::visit([](const auto& command) { return std::decay_t<decltype(command)>::name; }, value);
}

// The table lists the commands in the order of the cases, so a case's position is its row.
const AppCommandDescriptor& AppCommand::descriptor() const { return AppCommandDescriptor::all()[value.index()]; }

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
                if constexpr (std::is_same_v<Member, std::string>)
                    if (argument.key == key) found = command.*argument.member;
            };
            std::apply([&](const auto&... argument) { (take(argument), ...); },
                       std::decay_t<decltype(command)>::arguments());
            return found;
        },
        value);
}

} // namespace

std::optional<std::string> AppCommand::activityID() const { return carriedText(value, "activityID"); }

std::optional<std::string> AppCommand::stepID() const { return carriedText(value, "stepID"); }

PlainDictionary AppCommand::argumentValues() const {
    return std::visit([](const auto& command) { return appcommandcoding::argumentValues(command); }, value);
}

} // namespace oxa
