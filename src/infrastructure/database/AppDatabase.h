#pragma once

#include "infrastructure/database/AppDatabaseOpenError.h"
#include "infrastructure/database/DatabasePool.h"

#include <filesystem>

namespace oxa {

// The opened and prepared database of one signed-in account. Copies share one pool.
struct AppDatabase {
    DatabaseHandle writer;

    // Creates the file's folder when needed, opens the pool on the file and brings the schema
    // to the current shape on the writer before anything else can use it. Every failure is
    // AppDatabaseOpenError carrying the underlying error.
    static AppDatabase open(const std::filesystem::path& databaseFile);
};

} // namespace oxa
