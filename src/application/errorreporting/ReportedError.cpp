/*
 * Turns a caught exception into a type name and a fixed sentence by testing its dynamic type, most
 * specific case first. The exception's what() is never read here.
 */
#include "application/errorreporting/ReportedError.h"

#include "application/service/APIClientError.h"
#include "domain/account/ServiceErrorMonitoring.h"

#include <fmt/format.h>

#include <system_error>

namespace oxa {

ReportedError reportedError(const std::exception& error) {
    const std::string type = ServiceErrorMonitoring::errorTypeName(error);
    if (const auto* api = dynamic_cast<const APIClientError*>(&error)) {
        switch (api->kind()) {
        case APIClientError::Kind::network: return {type, "The request did not reach the service."};
        case APIClientError::Kind::api:
            // A missing status is printed as 0, so a refusal with neither status nor code reads
            // "status 0, no error code".
            return {type, fmt::format("The service refused the request: status {}, {}.", api->statusCode().value_or(0),
                                      api->errorCode() ? "error code " + *api->errorCode() : std::string("no error code"))};
        case APIClientError::Kind::invalidResponse: return {type, "The service's answer could not be read."};
        }
    }
    // Only the category name and number are used, since the text of a system_error can include a
    // path.
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return {type, fmt::format("A system call failed: {} error {}.", system->code().category().name(),
                                  system->code().value())};
    return {type, fmt::format("An error of type {} was captured.", type)};
}

} // namespace oxa
