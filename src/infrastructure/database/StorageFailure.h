#pragma once

#include <exception>
#include <optional>
#include <string>

namespace oxa {

// A database error that comes from the machine rather than from what was being stored: the
// disk is full, the database stayed locked past its time-out, the disk reported an I/O error,
// the file cannot be written or memory ran out. Trying the same work again later may succeed.
struct StorageFailure {
    enum class Cause { diskFull, busy, ioError, readOnly, outOfMemory };

    Cause cause = Cause::ioError;

    // The sentence a user reads: the cause, in our words. SQLite's own text belongs in the log.
    std::string description() const;

    // The failure the error stands for, or none for every other error (a constraint, a misuse,
    // an error that is not the database's).
    static std::optional<StorageFailure> of(const std::exception_ptr& error);

    friend bool operator==(const StorageFailure&, const StorageFailure&) = default;
};

} // namespace oxa
