#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// Where the crash-reporting client sends its reports, as its connection string names it:
// "https://<key>@<host>[:<port>]/<path>", the ingest address with the project's key as the
// user part. Reports are posted to the address without the key, which travels in a header.
struct CrashReportConnection {
    std::string endpoint;
    std::string key;

    // None when the text is no such address, or names plain http to a host other than this
    // machine (the key would travel in the clear).
    static std::optional<CrashReportConnection> parse(std::string_view connectionString);
};

} // namespace oxa
