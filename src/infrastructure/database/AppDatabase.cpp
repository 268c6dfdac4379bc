#include "infrastructure/database/AppDatabase.h"

#include "infrastructure/database/SchemaPreparation.h"

#include <system_error>

namespace oxa {

AppDatabase AppDatabase::open(const std::filesystem::path& databaseFile) {
    std::error_code folderError;
    std::filesystem::create_directories(databaseFile.parent_path(), folderError);
    if (folderError) {
        throw AppDatabaseOpenError(
            std::make_exception_ptr(std::filesystem::filesystem_error("create_directories", databaseFile.parent_path(),
                                                                      folderError)));
    }

    DatabaseHandle pool;
    try {
        pool = std::make_shared<DatabasePool>(databaseFile);
    } catch (...) {
        throw AppDatabaseOpenError(std::current_exception());
    }

    try {
        pool->writeWithoutTransaction([](DatabaseConnection& connection) { prepareSchema(connection); });
    } catch (...) {
        // The pool is released here, before the error leaves: no handle to a database in an
        // older shape may exist.
        pool.reset();
        throw AppDatabaseOpenError(std::current_exception());
    }
    return AppDatabase{std::move(pool)};
}

} // namespace oxa
