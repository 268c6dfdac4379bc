/*
 * Builds each decoding error through a named factory that pairs a kind with its finished sentence,
 * which the private constructor passes to UserFacingError while keeping the kind and names for
 * callers to compare.
 */
#include "application/command/AppCommandDecodingError.h"

namespace oxa {

// The names are held as owned strings, so the error may outlive the views its factory was given.
AppCommandDecodingError::AppCommandDecodingError(Kind kind, std::string command, std::string argument,
                                                 std::string description)
    : UserFacingError(std::move(description)), kind_(kind), command_(std::move(command)),
      argument_(std::move(argument)) {}

AppCommandDecodingError AppCommandDecodingError::unknownCommand(std::string_view name) {
    return {Kind::unknownCommand, std::string(name), {}, std::string(name) + " is not an app command."};
}

// For example, missingArgument("open_route", "tab") reads "open_route needs tab." and keeps both
// names separately.
AppCommandDecodingError AppCommandDecodingError::missingArgument(std::string_view command, std::string_view argument) {
    return {Kind::missingArgument, std::string(command), std::string(argument),
            std::string(command) + " needs " + std::string(argument) + "."};
}

AppCommandDecodingError AppCommandDecodingError::invalidArgument(std::string_view command, std::string_view argument) {
    return {Kind::invalidArgument, std::string(command), std::string(argument),
            std::string(command) + " received an invalid " + std::string(argument) + "."};
}

AppCommandDecodingError AppCommandDecodingError::unexpectedArgument(std::string_view command,
                                                                   std::string_view argument) {
    return {Kind::unexpectedArgument, std::string(command), std::string(argument),
            std::string(command) + " does not accept " + std::string(argument) + "."};
}

} // namespace oxa
