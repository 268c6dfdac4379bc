#pragma once

#include <string>

namespace oxa {

// The application's frozen copy of the command manifest the coach receives: built for this
// platform and the given version text, written as canonical JSON, with the lower-case
// hexadecimal SHA-256 of those bytes that every coach turn carries.
struct CommandManifest {
    std::string appVersion;
    std::string document; // canonical JSON, UTF-8; empty when the manifest could not be written
    std::string hash;     // SHA-256 of `document` (of no bytes when it is empty)

    // Never fails.
    explicit CommandManifest(std::string appVersion);

    friend bool operator==(const CommandManifest&, const CommandManifest&) = default;
};

} // namespace oxa
