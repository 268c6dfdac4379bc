#pragma once

#include "domain/session/ImportedFileStatus.h"
#include "infrastructure/database/DatabaseRow.h"
#include "infrastructure/database/DatabaseValue.h"
#include "support/Date.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// The row of table "import_file": what the last scan of one file did, per identity.
struct ImportFileRecord {
    std::string trackingKey; // "<identity UUID>:<path>", or "legacy:<path>" without identity
    std::optional<std::string> pokerIdentityID;
    std::string path;
    int64_t fileSize = 0;
    Date modifiedAt;
    Date lastScannedAt;
    std::string status;
    int64_t handsImported = 0;
    int64_t duplicatesSkipped = 0;
    std::optional<std::string> errorMessage;
    std::string source;
    std::optional<std::string> sessionId;

    static constexpr std::string_view databaseTableName = "import_file";
    static constexpr std::array<std::string_view, 12> databaseColumnNames{
        "trackingKey", "pokerIdentityID", "path",          "fileSize",     "modifiedAt", "lastScannedAt",
        "status",      "handsImported",   "duplicatesSkipped", "errorMessage", "source",   "sessionId"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"trackingKey"};

    // The same path keeps one row per identity.
    static std::string trackingKeyFor(const std::optional<PokerIdentityID>& identity, const std::string& path);

    static ImportFileRecord fromStatus(const ImportedFileStatus& status);
    // None when the status or source is not a stored value; a bad identity or session id
    // only loses that value. Logs nothing.
    std::optional<ImportedFileStatus> toImportedFileStatus() const;

    DatabaseArguments databaseValues() const;
    static ImportFileRecord fromRow(const DatabaseRow& row);

    friend bool operator==(const ImportFileRecord&, const ImportFileRecord&) = default;
};

} // namespace oxa
