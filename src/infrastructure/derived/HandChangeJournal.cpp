#include "infrastructure/derived/HandFactsStoreShared.h"

#include "infrastructure/database/DatabaseError.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <exception>
#include <memory>

namespace oxa::hand_facts_store {
namespace {

// The account writer's changes to stored hand rows (updates and deletions, and changes of a
// session's source or its deletion for the session's hands; insertions are found by their row
// ids), kept in the derived file before the commit that makes them completes, so that a crash
// can lose no change the facts would miss.
class HandChangeJournal {
public:
    explicit HandChangeJournal(std::filesystem::path file) : file_(std::move(file)) {}

    // The SQL function the triggers call; its user data owns the journal.
    static void changed(sqlite3_context* context, int, sqlite3_value** arguments) {
        auto& journal = *static_cast<std::shared_ptr<HandChangeJournal>*>(sqlite3_user_data(context));
        journal->pending_.push_back(sqlite3_value_int64(arguments[0]));
    }
    static void destroy(void* journal) { delete static_cast<std::shared_ptr<HandChangeJournal>*>(journal); }
    // A failure to record makes the commit fail (it is rolled back): a change the facts did not
    // hear of could otherwise change an answer.
    static int beforeCommit(void* journal) { return static_cast<HandChangeJournal*>(journal)->record() ? 0 : 1; }
    static void afterRollback(void* journal) { static_cast<HandChangeJournal*>(journal)->pending_.clear(); }

private:
    bool record() {
        if (pending_.empty()) return true;
        try {
            if (!connection_) {
                connection_.emplace(file_);
                connection_->execute("PRAGMA synchronous = FULL");
            }
            connection_->execute("BEGIN IMMEDIATE");
            try {
                auto insert = connection_->prepare("INSERT OR IGNORE INTO changed_hand (rowId) VALUES (?)");
                for (const int64_t rowId : pending_) {
                    insert.reset();
                    insert.bind(1, rowId);
                    insert.execute();
                }
                connection_->execute("COMMIT");
            } catch (...) {
                connection_->execute("ROLLBACK");
                throw;
            }
            pending_.clear();
            return true;
        } catch (const std::exception& error) {
            factsLogger()->error("A change to stored hands could not be recorded for the derived facts: {}", error.what());
            pending_.clear();
            connection_.reset();
            return false;
        }
    }

    std::filesystem::path file_;
    std::optional<DatabaseConnection> connection_;
    std::vector<int64_t> pending_; // row ids changed by the transaction under way
};

} // namespace

void installJournal(DatabaseHandle& account, const std::filesystem::path& file) {
    auto journal = std::make_shared<HandChangeJournal>(file);
    account->writeWithoutTransaction([&](DatabaseConnection& connection) {
        // The function owns the journal until the connection closes or another store takes over.
        auto* owner = new std::shared_ptr<HandChangeJournal>(journal);
        const int code = sqlite3_create_function_v2(connection.handle(), "oxa_hand_changed", 1, SQLITE_UTF8, owner,
                                                    &HandChangeJournal::changed, nullptr, nullptr,
                                                    &HandChangeJournal::destroy);
        if (code != SQLITE_OK) throw DatabaseError::fromConnection(connection.handle(), code, "oxa_hand_changed");
        sqlite3_commit_hook(connection.handle(), &HandChangeJournal::beforeCommit, journal.get());
        sqlite3_rollback_hook(connection.handle(), &HandChangeJournal::afterRollback, journal.get());
        connection.executeScript(
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_hand_updated AFTER UPDATE ON main.hand BEGIN "
            "SELECT oxa_hand_changed(OLD.rowid); SELECT oxa_hand_changed(NEW.rowid); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_hand_deleted AFTER DELETE ON main.hand BEGIN "
            "SELECT oxa_hand_changed(OLD.rowid); END;"
            // What is kept with the facts reads a hand's session source too.
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_session_source_changed AFTER UPDATE OF source ON main.session BEGIN "
            "SELECT oxa_hand_changed(rowid) FROM main.hand WHERE sessionId IN (OLD.id, NEW.id); END;"
            "CREATE TEMP TRIGGER IF NOT EXISTS oxa_session_deleted AFTER DELETE ON main.session BEGIN "
            "SELECT oxa_hand_changed(rowid) FROM main.hand WHERE sessionId = OLD.id; END;");
    });
}

void deleteFacts(DatabaseConnection& connection, int64_t scope, const std::vector<int64_t>& rowIds) {
    std::string list = "[";
    for (size_t index = 0; index < rowIds.size(); ++index) list += (index ? "," : "") + std::to_string(rowIds[index]);
    list += "]";
    // The heavy part and the spot contexts are keyed by time, not row id: their keys are found
    // through the light part's index by row id, which is deleted after them (by row id alone it
    // scanned the whole scope).
    for (const char* table : {"hand_fact_heavy", "spot_context"})
        connection.execute(fmt::format("DELETE FROM {} WHERE (scopeId, timestamp, rowId) IN "
                                       "(SELECT scopeId, timestamp, rowId FROM hand_fact WHERE +scopeId = ? AND "
                                       "rowId IN (SELECT value FROM json_each(?)))",
                                       table),
                           {DatabaseValue(scope), DatabaseValue(list)});
    connection.execute("DELETE FROM hand_fact WHERE scopeId = ? AND rowId IN (SELECT value FROM json_each(?))",
                       {DatabaseValue(scope), DatabaseValue(list)});
}

void applyJournal(Shared& shared) {
    const auto hands = shared.account->tableVersion("hand");
    const auto sessions = shared.account->tableVersion("session");
    if (hands && sessions && shared.journalEmptiedAt == std::pair{*hands, *sessions}) return;
    std::vector<int64_t> changed;
    std::pair<DatabasePool::TableVersion, DatabasePool::TableVersion> readAt;
    shared.account->write([&](DatabaseConnection& account) {
        readAt = {shared.account->tableVersionOnCommit(account, "hand"),
                  shared.account->tableVersionOnCommit(account, "session")};
        changed = shared.derived->read([](DatabaseConnection& connection) {
            std::vector<int64_t> rowIds;
            auto statement = connection.prepare("SELECT rowId FROM changed_hand");
            while (statement.step()) rowIds.push_back(statement.columnInt64(0));
            return rowIds;
        });
    });
    if (!changed.empty()) {
        shared.derived->write([&](DatabaseConnection& connection) {
            for (const int64_t rowId : changed) {
                for (const DatabaseValue& scope :
                     connection.fetchColumn("SELECT scopeId FROM hand_fact WHERE rowId = ?", {rowId})) {
                    const int64_t scopeId = *scope.int64();
                    deleteFacts(connection, scopeId, {rowId});
                    connection.execute("UPDATE scope_state SET revision = revision + 1 "
                                       "WHERE scope = (SELECT scope FROM scope_key WHERE id = ?)",
                                       {DatabaseValue(scopeId)});
                }
                connection.execute("DELETE FROM changed_hand WHERE rowId = ?", {rowId});
            }
        });
    }
    shared.journalEmptiedAt = readAt;
}

} // namespace oxa::hand_facts_store
