#pragma once

#include "support/Uuid.h"

#include <filesystem>
#include <system_error>

namespace oxa::testing {

// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
class TemporaryDatabaseFolder {
public:
    TemporaryDatabaseFolder()
        : path_(std::filesystem::temp_directory_path() / ("oxa-database-test-" + Uuid::random().string())) {
        std::filesystem::create_directories(path_);
    }
    ~TemporaryDatabaseFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDatabaseFolder(const TemporaryDatabaseFolder&) = delete;
    TemporaryDatabaseFolder& operator=(const TemporaryDatabaseFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path databaseFile() const { return path_ / "db.sqlite"; }

private:
    std::filesystem::path path_;
};

} // namespace oxa::testing
