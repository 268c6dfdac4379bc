#pragma once

#include "support/UserFacingError.h"

#include <string>
#include <string_view>

namespace oxa {

// Why a name and arguments do not make an app command. The description is the sentence the
// coach receives for its tool call:
//   unknownCommand      "<name> is not an app command."
//   missingArgument     "<command> needs <argument>."
//   invalidArgument     "<command> received an invalid <argument>."
//   unexpectedArgument  "<command> does not accept <argument>."
class AppCommandDecodingError : public UserFacingError {
public:
    enum class Kind { unknownCommand, missingArgument, invalidArgument, unexpectedArgument };

    static AppCommandDecodingError unknownCommand(std::string_view name);
    static AppCommandDecodingError missingArgument(std::string_view command, std::string_view argument);
    static AppCommandDecodingError invalidArgument(std::string_view command, std::string_view argument);
    static AppCommandDecodingError unexpectedArgument(std::string_view command, std::string_view argument);

    Kind kind() const { return kind_; }
    // The name as the caller gave it.
    const std::string& command() const { return command_; }
    // The argument key; empty for an unknown command.
    const std::string& argument() const { return argument_; }

    friend bool operator==(const AppCommandDecodingError& a, const AppCommandDecodingError& b) {
        return a.kind_ == b.kind_ && a.command_ == b.command_ && a.argument_ == b.argument_;
    }

private:
    AppCommandDecodingError(Kind kind, std::string command, std::string argument, std::string description);

    Kind kind_;
    std::string command_;
    std::string argument_;
};

} // namespace oxa
