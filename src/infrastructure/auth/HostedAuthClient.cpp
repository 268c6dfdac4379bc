/*
 * Builds the JSON bodies of account requests and checks the logout answer.
 */
#include "infrastructure/auth/HostedAuthClient.h"

namespace oxa {

void from_json(const Json& json, HostedAuthLogoutAnswer&) {
    // An empty object passes; a value that is not a boolean throws.
    json::requireObject(json);
    for (const auto& item : json.items()) json::asBool(item.value());
}

HostedAuthRequest hostedAuthBodyRequest(std::string path, std::string method,
                                        const std::map<std::string, std::string>& body, bool authenticated) {
    Json document = Json::object();
    for (const auto& [key, value] : body) document[key] = value;
    // One flag sets both fields, so only requests that carry the access token may be retried after
    // a 401.
    return HostedAuthRequest{std::move(path), std::move(method), json::dump(document), authenticated, authenticated};
}

} // namespace oxa
