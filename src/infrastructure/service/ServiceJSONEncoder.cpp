#include "infrastructure/service/ServiceJSONEncoder.h"

namespace oxa {

std::string ServiceJSONEncoder::serialize(const Json& document) {
    const std::string compact = json::dump(document);
    // Outside strings a JSON text holds only punctuation, numbers and literals, never "/", so
    // every slash in the output belongs to a string and can be escaped without parsing.
    std::string escaped;
    escaped.reserve(compact.size());
    for (const char c : compact) {
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

ServiceJSONEncoder makeServiceJSONEncoder() { return ServiceJSONEncoder{}; }

} // namespace oxa
