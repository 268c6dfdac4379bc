/*
 * Sorts a caught exception into the few machine-caused failures that a user can be told about, and
 * gives each its sentence. Only a DatabaseError with one of the listed SQLite codes becomes a
 * StorageFailure; every other exception gives none.
 */
#include "infrastructure/database/StorageFailure.h"

#include "infrastructure/database/DatabaseError.h"

#include <sqlite3.h>

namespace oxa {

std::string StorageFailure::description() const {
    switch (cause) {
    case Cause::diskFull: return "There isn't enough disk space to save the imported hands.";
    case Cause::busy: return "The hand database stayed busy too long to save the imported hands.";
    case Cause::ioError: return "A disk error stopped the imported hands from being saved.";
    case Cause::readOnly: return "The hand database can't be written to, so the imported hands weren't saved.";
    case Cause::outOfMemory: return "There isn't enough memory to save the imported hands.";
    }
    // Reached only when the cause holds a value outside the enumeration.
    return "A disk error stopped the imported hands from being saved.";
}

std::optional<StorageFailure> StorageFailure::of(const std::exception_ptr& error) {
    if (!error) return std::nullopt;
    try {
        // An exception_ptr gives up its type only by being thrown again; the last catch keeps
        // other exceptions from leaving this function.
        std::rethrow_exception(error);
    } catch (const DatabaseError& databaseError) {
        // The cases are primary SQLite codes, so the match relies on resultCode() giving those and
        // not extended ones.
        switch (databaseError.resultCode()) {
        case SQLITE_FULL: return StorageFailure{Cause::diskFull};
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StorageFailure{Cause::busy};
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN: return StorageFailure{Cause::ioError};
        case SQLITE_READONLY: return StorageFailure{Cause::readOnly};
        case SQLITE_NOMEM: return StorageFailure{Cause::outOfMemory};
        default: return std::nullopt;
        }
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace oxa
