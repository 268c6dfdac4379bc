/*
 * Turns whatever a failed call threw into one SessionFailure, so later decisions need not know the
 * error's class. Both `from` overloads end either in the error's own sessionFailure() or in `make`
 * with kind `other`; the exception_ptr overload first rethrows to recover the object and then
 * hands it to the other one.
 */
#include "domain/account/SessionFailure.h"

#include "support/RawValues.h"
#include "support/Text.h"
#include "support/UserFacingError.h"

#include <utility>

namespace oxa {
namespace {

constexpr raw::Table<SessionFailure::Kind, 4> sessionFailureKindTable{{
    {SessionFailure::Kind::network, "network"},
    {SessionFailure::Kind::api, "api"},
    {SessionFailure::Kind::invalidResponse, "invalid_response"},
    {SessionFailure::Kind::other, "other"},
}};

constexpr std::string_view genericMessage = "Something went wrong. Please try again.";

} // namespace

std::string_view rawValue(SessionFailure::Kind kind) { return raw::valueOf(sessionFailureKindTable, kind); }

SessionFailure SessionFailure::make(std::optional<int64_t> statusCode, std::optional<std::string> errorCode,
                                    std::string message, std::optional<std::string> requestID,
                                    bool isTransientNetworkFailure, Kind kind,
                                    std::optional<std::string> diagnostic) {
    // The diagnostic falls back to a copy of the message, so it has to be taken before the message
    // is moved into the result; the other way round it could come out empty.
    std::string diagnosticText = diagnostic ? std::move(*diagnostic) : message;
    return {statusCode, std::move(errorCode), std::move(message), std::move(requestID),
            isTransientNetworkFailure, kind, std::move(diagnosticText)};
}

SessionFailure SessionFailure::from(const std::exception& error) {
    // This is a cast across to an unrelated base: it succeeds only for an error that derives from
    // both std::exception and SessionFailureDescribing. It is tried first, so such an error keeps
    // its status and code even if it is user-facing too.
    if (const auto* describing = dynamic_cast<const SessionFailureDescribing*>(&error))
        return describing->sessionFailure();
    std::string message;
    // Only errors meant for the player carry a description of their own; what() of anything
    // else is technical.
    if (const auto* userFacing = dynamic_cast<const UserFacingError*>(&error))
        message = text::trimWhitespaceNewlines(userFacing->description());
    // Checked after trimming, so a description of only spaces and line breaks also gets the
    // generic sentence.
    if (message.empty()) message = std::string(genericMessage);
    return make(std::nullopt, std::nullopt, std::move(message), std::nullopt, false, Kind::other);
}

// The pointer must hold an exception, because rethrowing a null one is undefined.
SessionFailure SessionFailure::from(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return from(e);
    } catch (...) {
        // Reached by thrown values outside std::exception, such as an int or a string, which have
        // no description to read.
        return make(std::nullopt, std::nullopt, std::string(genericMessage), std::nullopt, false, Kind::other);
    }
}

} // namespace oxa
