#pragma once

#include "application/import/ImportPreflightStatus.h"

#include <string>
#include <vector>

namespace oxa {

// What a preflight found in a folder or file without storing anything: what a scan would
// take, leave unchanged or skip, the screen names the hands carry, and the verdict.
struct ImportPreflightResult {
    int scannedFiles = 0;
    int eligibleFiles = 0;
    int unchangedFiles = 0;
    int skippedFiles = 0;
    std::vector<std::string> detectedHeroes;
    ImportPreflightStatus status = ImportPreflightStatus::ready();
    // A hand history a scan would refuse as it is (an older format): the file's name and the
    // sentence the scan gives it. Such files count in `skippedFiles` as well.
    struct RefusedFile {
        std::string fileName;
        std::string reason;
        friend bool operator==(const RefusedFile&, const RefusedFile&) = default;
    };
    std::vector<RefusedFile> refusedFiles = {};

    friend bool operator==(const ImportPreflightResult&, const ImportPreflightResult&) = default;
};

} // namespace oxa
