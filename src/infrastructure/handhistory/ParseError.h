#pragma once

#include "support/UserFacingError.h"

#include <string>

namespace oxa {

// The one error of the hand-history parsers. A hand reader throws it to reject one hand; the
// per-file driver throws it when a file yields nothing.
class ParseError : public UserFacingError {
public:
    enum class Kind { invalidFormat, missingHeroInfo, missingHoleCards, noHandsFound, unsupportedGame };

    static ParseError invalidFormat(std::string message);
    static ParseError missingHeroInfo();
    static ParseError missingHoleCards();
    static ParseError noHandsFound();
    // A hand of a game OXAPoker does not read (Omaha, limit, short deck): said as it is, not as a
    // text that could not be parsed.
    static ParseError unsupportedGame();

    Kind kind() const noexcept { return kind_; }
    // The payload of `invalidFormat`, and the sentence of `unsupportedGame`; empty for the other kinds.
    const std::string& message() const noexcept { return message_; }

    friend bool operator==(const ParseError& a, const ParseError& b) {
        return a.kind_ == b.kind_ && a.message_ == b.message_;
    }

private:
    ParseError(Kind kind, std::string message, std::string description)
        : UserFacingError(std::move(description)), kind_(kind), message_(std::move(message)) {}

    Kind kind_;
    std::string message_;
};

} // namespace oxa
