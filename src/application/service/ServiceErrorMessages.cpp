/*
 * Turns any failure into a sentence for the player and tells whether it is a transient network
 * failure. Both questions have an overload for captured errors, which rethrows to recover the
 * exception and then defers to the overload taking a reference.
 */
#include "application/service/ServiceErrorMessages.h"

#include "application/service/APIClientError.h"
#include "application/service/NetworkTransportError.h"
#include "support/Text.h"

namespace oxa {

std::string userFacingServiceErrorMessage(const std::exception& error) {
    // Must come before the UserFacingError test, since an APIClientError is one too; there its
    // message would be trimmed, and an empty one replaced.
    if (const auto* api = dynamic_cast<const APIClientError*>(&error))
        return api->kind() == APIClientError::Kind::invalidResponse ? std::string(ServiceErrorText::generic)
                                                                    : api->message();
    if (dynamic_cast<const NetworkTransportError*>(&error)) return std::string(ServiceErrorText::unreachable);
    if (const auto* userFacing = dynamic_cast<const UserFacingError*>(&error)) {
        // A blank description does not end the search: what() is tried next.
        std::string description = text::trimWhitespaceNewlines(userFacing->description());
        if (!description.empty()) return description;
    }
    std::string description = text::trimWhitespaceNewlines(error.what());
    if (!description.empty() && description != ServiceErrorText::placeholder) return description;
    return std::string(ServiceErrorText::generic);
}

std::string userFacingServiceErrorMessage(const std::exception_ptr& error) {
    try {
        // A null pointer throws nothing, so control runs on to the generic sentence, as it does
        // after an exception of a foreign type.
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return userFacingServiceErrorMessage(thrown);
    } catch (...) {
    }
    return std::string(ServiceErrorText::generic);
}

bool isTransientNetworkError(const std::exception& error) {
    // The kind alone decides for an APIClientError, so an api error with status 503 is not
    // transient.
    if (const auto* api = dynamic_cast<const APIClientError*>(&error))
        return api->kind() == APIClientError::Kind::network;
    const auto* transport = dynamic_cast<const NetworkTransportError*>(&error);
    if (!transport) return false;
    using Code = NetworkTransportError::Code;
    switch (transport->code()) {
    case Code::timedOut:
    case Code::cannotFindHost:
    case Code::cannotConnectToHost:
    case Code::networkConnectionLost:
    case Code::dnsLookupFailed:
    case Code::notConnectedToInternet:
    case Code::internationalRoamingOff:
    case Code::callIsActive:
    case Code::dataNotAllowed:
        return true;
    // Covers cancellation as well as failures such as a bad URL, too many redirects or a failed
    // secure connection.
    default:
        return false;
    }
}

bool isTransientNetworkError(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& thrown) {
        return isTransientNetworkError(thrown);
    } catch (...) {
    }
    // Reached for a null pointer or an exception of a foreign type.
    return false;
}

} // namespace oxa
