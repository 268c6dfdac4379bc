#include "infrastructure/observability/InstallationIdentityStore.h"

#include "support/Files.h"
#include "support/JsonFields.h"
#include "support/Uuid.h"

namespace oxa {

OXA_JSON_CODERS(InstallationIdentityRecord, installationID)

InstallationIdentityStore::InstallationIdentityStore(std::filesystem::path fileURL)
    : fileURL_(std::move(fileURL)), appSessionID_(Uuid::random().string()) {}

std::string InstallationIdentityStore::installationID() {
    std::lock_guard guard(lock_);
    if (cachedInstallationID_) return *cachedInstallationID_;
    std::error_code error;
    if (std::filesystem::exists(fileURL_, error)) {
        // A damaged file is reported on every call and never replaced.
        cachedInstallationID_ = json::decode<InstallationIdentityRecord>(json::parse(readWholeFile(fileURL_))).installationID;
        return *cachedInstallationID_;
    }
    const InstallationIdentityRecord record{Uuid::random().string()};
    // Indented, keys sorted (the document model keeps its keys sorted).
    writeFileAtomically(fileURL_, json::dumpPretty(Json(record)));
    cachedInstallationID_ = record.installationID;
    return *cachedInstallationID_;
}

} // namespace oxa
