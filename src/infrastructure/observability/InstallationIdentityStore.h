#pragma once

#include "support/Json.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace oxa {

// "installation.json": the identifier of this installation.
struct InstallationIdentityRecord {
    std::string installationID;

    friend bool operator==(const InstallationIdentityRecord&, const InstallationIdentityRecord&) = default;
};

void to_json(Json& json, const InstallationIdentityRecord& value);
void from_json(const Json& json, InstallationIdentityRecord& value);

// The identity of this installation (a UUID kept in "installation.json", made on first use)
// and of this run of the application (a UUID made at creation). Safe from any thread: calls
// are serialised and each runs to its end, so two first calls never make two identifiers.
class InstallationIdentityStore {
public:
    explicit InstallationIdentityStore(std::filesystem::path fileURL);

    // The upper-case installation identifier. Throws when the file exists but cannot be read or
    // decoded (it is then left untouched), or when a new one cannot be written (it is then not
    // kept, and the next call makes another).
    std::string installationID();

    // This run's identifier; fixed at creation.
    const std::string& appSessionID() const { return appSessionID_; }

private:
    std::filesystem::path fileURL_;
    const std::string appSessionID_;
    std::mutex lock_;
    std::optional<std::string> cachedInstallationID_;
};

} // namespace oxa
