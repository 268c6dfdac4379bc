#include "infrastructure/database/DatabaseTransaction.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseError.h"

#include <sqlite3.h>

namespace oxa {

DatabaseTransaction::DatabaseTransaction(DatabaseConnection& connection, Kind kind) : connection_(connection) {
    if (connection_.isInTransaction()) {
        throw DatabaseError(SQLITE_MISUSE, "cannot start a transaction within a transaction");
    }
    connection_.execute(kind == Kind::immediate ? "BEGIN IMMEDIATE" : "BEGIN DEFERRED");
    open_ = true;
}

DatabaseTransaction::~DatabaseTransaction() {
    if (!open_) return;
    try {
        rollback();
    } catch (...) {
        // Nothing more can be done here; SQLite ends the transaction when it cannot roll back.
    }
}

void DatabaseTransaction::commit() {
    if (!open_) throw DatabaseError(SQLITE_MISUSE, "the transaction has already ended");
    try {
        connection_.execute("COMMIT");
    } catch (...) {
        // A failed COMMIT (for example a busy database) leaves the transaction open.
        if (!connection_.isInTransaction()) open_ = false;
        throw;
    }
    open_ = false;
}

void DatabaseTransaction::rollback() {
    if (!open_) return;
    open_ = false;
    // An error may already have rolled the transaction back (SQLite does so on some I/O
    // and full-disk errors); a second ROLLBACK would then fail.
    if (connection_.isInTransaction()) connection_.execute("ROLLBACK");
}

} // namespace oxa
