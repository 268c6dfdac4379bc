#pragma once

#include "application/import/ImportModel.h"
#include "domain/identity/PokerIdentity.h"

#include <QCoro/QCoroTask>

#include <filesystem>
#include <optional>
#include <string>

namespace oxa {

// Imports hand-history files: a whole folder, or one chosen file. Both operations run their
// work off the caller's thread. Arguments are taken by value: a coroutine outlives the
// caller's temporaries.
class HandHistoryImporting {
public:
    virtual ~HandHistoryImporting() = default;

    // Imports every new or changed hand-history file of the folder and its non-hidden
    // subfolders. Throws when the folder itself cannot be read; a failing file is recorded in
    // the summary. `retryFailedFiles` (a scan the player asked for) reads unchanged files again
    // whose last import failed, and reports each one that still fails.
    virtual QCoro::Task<DirectoryScanSummary> scanDirectory(std::filesystem::path folder,
                                                            std::optional<std::string> heroUsername,
                                                            std::optional<PokerIdentity> identity,
                                                            bool retryFailedFiles) = 0;

    // Imports one file whatever its name. Never throws: the summary (with `scannedFiles` 1)
    // records a failure of the file.
    virtual QCoro::Task<DirectoryScanSummary> importFile(std::filesystem::path file,
                                                         std::optional<std::string> heroUsername,
                                                         std::optional<PokerIdentity> identity) = 0;
};

} // namespace oxa
