/*
 * Stores the memories kept about a player and decides which writes may touch which rows. A memory
 * belongs to an owner, which is the account, one identity with a game format, or a legacy hero
 * name. Full writes validate the owner fields before the write call, then check the stored row's
 * owner and dismissed status inside it, then save through UserMemoryRecord. Keyed writes also mark
 * earlier active rows with the same owner and key as superseded before saving. Reads build a
 * Predicate and go through fetchMemories, while hero-based methods match the name alone, whatever
 * the ownership.
 */
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/repositories/SQLiteRecordReplacing.h"
#include "support/Text.h"
#include "infrastructure/repositories/RepositoryConditionClause.h"

namespace oxa {

namespace {

// Shared by the status changes, which bind status, date and id in this order. It leaves content
// and ownership alone.
constexpr std::string_view statusStatement = "UPDATE user_memory SET status = ?, updatedAt = ? WHERE id = ?";

std::optional<std::string> formatText(const std::optional<GameFormat>& format) {
    // A missing format stays null, so it is stored as NULL and equals a NULL read from a row in
    // the owner checks.
    if (!format) return std::nullopt;
    return std::string(rawValue(*format));
}

// A filter expression with its bound values.
struct Predicate {
    // Holds the condition without the word WHERE. Each placeholder takes the argument at the same
    // position, so text and value have to be appended together and in the same order.
    std::string sql;
    DatabaseArguments arguments;
};

// Equality that matches NULL with IS NULL.
void appendEquals(Predicate& predicate, std::string_view column, const std::optional<std::string>& value) {
    // In SQL, a comparison with = NULL is never true, so a missing value needs its own test and
    // binds no argument. Both branches start with AND, so the predicate must already hold a
    // condition.
    if (value) {
        predicate.sql += std::string(" AND ") + std::string(column) + " = ?";
        predicate.arguments.emplace_back(*value);
    } else {
        predicate.sql += std::string(" AND ") + std::string(column) + " IS NULL";
    }
}

// One row of user_memory with ids and enumerations kept as raw text. Unknown text therefore
// survives loading, and toMemory alone decides what it becomes.
struct UserMemoryRecord {
    std::string id;
    std::string ownership;
    std::optional<std::string> pokerIdentityID;
    std::optional<std::string> gameFormat;
    std::string heroUsername;
    std::string category;
    std::optional<std::string> key;
    std::string content;
    std::optional<std::string> structuredValue;
    double confidence = 0;
    std::string provenanceSource;
    std::optional<std::string> provenanceNote;
    std::string status;
    Date createdAt;
    Date updatedAt;
    Date lastConfirmedAt;
    std::optional<std::string> supersedesID;

    static constexpr std::string_view databaseTableName = "user_memory";
    // The order must match databaseValues, because saveRecordReplacing pairs names and values by
    // index: confidence, for instance, is at index 9 in both. A column inserted in only one of
    // them would shift the later values into the wrong columns.
    static constexpr std::array<std::string_view, 17> databaseColumnNames{
        "id",         "ownership",        "pokerIdentityID", "gameFormat", "heroUsername", "category",
        "key",        "content",          "structuredValue", "confidence", "provenanceSource",
        "provenanceNote", "status",       "createdAt",       "updatedAt",  "lastConfirmedAt", "supersedesID"};
    // The key column is left out of the values to set and bound last, where it selects the row to
    // update.
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    static UserMemoryRecord fromMemory(const UserMemory& memory) {
        UserMemoryRecord record;
        record.id = memory.id.string();
        record.ownership = std::string(rawValue(memory.ownership));
        record.pokerIdentityID = identityText(memory.pokerIdentityID);
        record.gameFormat = formatText(memory.gameFormat);
        record.heroUsername = memory.heroUsername;
        record.category = std::string(rawValue(memory.category));
        record.key = memory.key;
        record.content = memory.content;
        record.structuredValue = memory.structuredValue;
        record.confidence = memory.confidence;
        record.provenanceSource = std::string(rawValue(memory.provenance.source));
        record.provenanceNote = memory.provenance.note;
        record.status = std::string(rawValue(memory.status));
        record.createdAt = memory.createdAt;
        record.updatedAt = memory.updatedAt;
        record.lastConfirmedAt = memory.lastConfirmedAt;
        if (memory.supersedesID) record.supersedesID = memory.supersedesID->string();
        return record;
    }

    // Only the id can fail: every other unknown text falls back to a harmless value.
    UserMemory toMemory() const {
        UserMemory memory;
        // The id is parsed before the rest because it has no fallback: later updates find the row
        // by it, and an invented id would match nothing.
        const auto parsedID = Uuid::parse(id);
        if (!parsedID) throw UserMemoryRecordError::invalidIdentity(id);
        memory.id = *parsedID;
        // The fallbacks change only the memory in hand. The row keeps its unknown text until the
        // memory is saved back, which then writes the fallback value.
        memory.category = memoryCategoryFromRaw(category).value_or(MemoryCategory::tendencies);
        memory.provenance.source =
            memoryProvenanceSourceFromRaw(provenanceSource).value_or(MemoryProvenance::Source::systemDerived);
        memory.provenance.note = provenanceNote;
        memory.status = memoryStatusFromRaw(status).value_or(MemoryStatus::active);
        memory.ownership = memoryOwnershipFromRaw(ownership).value_or(MemoryOwnership::legacy);
        // An identity that does not parse is left empty instead of failing the read. A scoped row
        // damaged this way is returned as scoped without identity, and validateOwnership refuses
        // it if it is written back unchanged.
        if (pokerIdentityID)
            if (auto identity = Uuid::parse(*pokerIdentityID)) memory.pokerIdentityID = PokerIdentityID{*identity};
        if (gameFormat) memory.gameFormat = gameFormatFromRaw(*gameFormat);
        if (supersedesID) memory.supersedesID = Uuid::parse(*supersedesID);
        memory.heroUsername = heroUsername;
        memory.key = key;
        memory.content = content;
        memory.structuredValue = structuredValue;
        memory.confidence = confidence;
        memory.createdAt = createdAt;
        memory.updatedAt = updatedAt;
        memory.lastConfirmedAt = lastConfirmedAt;
        return memory;
    }

    DatabaseArguments databaseValues() const {
        // Keep this sequence equal to databaseColumnNames.
        return {id,           ownership,        pokerIdentityID, gameFormat, heroUsername, category,
                key,          content,          structuredValue, confidence, provenanceSource,
                provenanceNote, status,         createdAt,       updatedAt,  lastConfirmedAt, supersedesID};
    }

    static UserMemoryRecord fromRow(const DatabaseRow& row) {
        UserMemoryRecord record;
        record.id = row.columnText("id");
        record.ownership = row.columnText("ownership");
        record.pokerIdentityID = row.optionalText("pokerIdentityID");
        record.gameFormat = row.optionalText("gameFormat");
        record.heroUsername = row.columnText("heroUsername");
        record.category = row.columnText("category");
        record.key = row.optionalText("key");
        record.content = row.columnText("content");
        record.structuredValue = row.optionalText("structuredValue");
        record.confidence = row.columnDouble("confidence");
        record.provenanceSource = row.columnText("provenanceSource");
        record.provenanceNote = row.optionalText("provenanceNote");
        record.status = row.columnText("status");
        record.createdAt = record_columns::requiredDate(row, "createdAt");
        record.updatedAt = record_columns::requiredDate(row, "updatedAt");
        record.lastConfirmedAt = record_columns::requiredDate(row, "lastConfirmedAt");
        record.supersedesID = row.optionalText("supersedesID");
        return record;
    }

    // Account memories carry neither identity nor format, scoped ones both; legacy ones
    // whatever they were written with.
    static void validateOwnership(const UserMemory& memory) {
        // A scoped memory with an identity but no format fails, as does an account memory with
        // either of them. The check looks at the memory alone and needs no connection, so callers
        // run it before they start a write.
        bool valid = true;
        switch (memory.ownership) {
        case MemoryOwnership::account: valid = !memory.pokerIdentityID && !memory.gameFormat; break;
        case MemoryOwnership::scoped: valid = memory.pokerIdentityID && memory.gameFormat; break;
        case MemoryOwnership::legacy: break;
        }
        if (!valid) throw UserMemoryRecordError::invalidIdentity(memory.id.string());
    }

    // Refuses to overwrite a stored row of the same id that has another owner.
    static void ensureOwnerUnchanged(DatabaseConnection& connection, const UserMemory& memory) {
        // The raw columns are compared instead of a parsed memory, so unknown text in the row
        // counts as a different owner and is not hidden by a toMemory fallback.
        auto stored = connection.fetchOne("SELECT ownership, pokerIdentityID, gameFormat FROM user_memory WHERE id = ?",
                                          {memory.id});
        // An id that is not stored yet has no owner to protect.
        if (!stored) return;
        // All three columns must agree, and NULL equals only a missing value. A row stored for
        // identity A in one format thus refuses a memory for A in another format. The hero name is
        // not compared.
        if (stored->columnText("ownership") != rawValue(memory.ownership) ||
            stored->optionalText("pokerIdentityID") != identityText(memory.pokerIdentityID) ||
            stored->optionalText("gameFormat") != formatText(memory.gameFormat))
            throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
    }

    // Refuses a write over a stored dismissed row that would leave it other than dismissed.
    static void ensureNotDismissed(DatabaseConnection& connection, const Uuid& id,
                                   std::optional<MemoryStatus> written = std::nullopt) {
        // Writing dismissed over dismissed is allowed, so such a row can still have its other
        // fields saved. When no status is passed, the stored row is always checked.
        if (written == MemoryStatus::dismissed) return;
        if (connection.fetchText("SELECT status FROM user_memory WHERE id = ?", {id}) == rawValue(MemoryStatus::dismissed))
            throw UserMemoryRecordError::dismissed(id.string());
    }

    static Predicate sameOwnerPredicate(const UserMemory& memory) {
        // Builds the condition for rows whose keys compete with this memory's key. Account
        // memories share one key space, scoped ones have one per identity and format, and legacy
        // ones have one per hero name and identity.
        Predicate predicate{"ownership = ?", {std::string(rawValue(memory.ownership))}};
        switch (memory.ownership) {
        case MemoryOwnership::account: break;
        case MemoryOwnership::scoped:
            appendEquals(predicate, "pokerIdentityID", identityText(memory.pokerIdentityID));
            appendEquals(predicate, "gameFormat", formatText(memory.gameFormat));
            break;
        // The game format is left out here, so legacy rows of the same hero and identity compete
        // across formats.
        case MemoryOwnership::legacy:
            appendEquals(predicate, "heroUsername", memory.heroUsername);
            appendEquals(predicate, "pokerIdentityID", identityText(memory.pokerIdentityID));
            break;
        }
        // The parentheses keep the condition in one piece when callers append further terms.
        predicate.sql = "(" + predicate.sql + ")";
        return predicate;
    }

    static Predicate scopePredicate(const std::optional<AnalysisScope>& scope) {
        // Without an identity no scoped row can match, so only account memories remain, even if
        // the scope names a format.
        if (!scope || !scope->pokerIdentityID) return {"(ownership = 'account')", {}};
        // Account memories belong to every scope, and legacy rows to none. The outer parentheses
        // matter because callers append AND terms: without them, a status test would bind to the
        // scoped half only and account rows of any status would match.
        return {"(ownership = 'account' OR (ownership = 'scoped' AND pokerIdentityID = ? AND gameFormat = ?))",
                {scope->pokerIdentityID->rawValue, std::string(rawValue(scope->gameFormat))}};
    }
};

std::vector<UserMemory> fetchMemories(DatabaseConnection& connection, const Predicate& where,
                                      std::optional<int64_t> limit) {
    // The newest update comes first, so a limit keeps the most recently changed memories.
    std::string sql = "SELECT " + recordColumnList<UserMemoryRecord>() + " FROM user_memory WHERE " + where.sql +
                      " ORDER BY updatedAt DESC";
    DatabaseArguments arguments = where.arguments;
    // The limit's placeholder is the last in the statement, so its value must follow the arguments
    // of the condition. SQLite treats a negative limit as no limit.
    if (limit) {
        sql += " LIMIT ?";
        arguments.emplace_back(*limit);
    }
    std::vector<UserMemory> memories;
    // toMemory throws on an unreadable id, so one such row fails the whole read.
    for (const auto& record : fetchRecords<UserMemoryRecord>(connection, sql, arguments))
        memories.push_back(record.toMemory());
    return memories;
}

Predicate scopedStatus(const std::optional<AnalysisScope>& scope, MemoryStatus status,
                       std::optional<MemoryCategory> category) {
    // The argument order follows the text: first the scope's identity and format, if any, then the
    // status, then the optional category.
    Predicate predicate = UserMemoryRecord::scopePredicate(scope);
    predicate.sql += " AND status = ?";
    predicate.arguments.emplace_back(std::string(rawValue(status)));
    if (category) {
        predicate.sql += " AND category = ?";
        predicate.arguments.emplace_back(std::string(rawValue(*category)));
    }
    return predicate;
}

// Marks the active rows of the memory's owner and key superseded, except one id; the rows
// are rewritten without being read back into memories, so a damaged row does not stop it.
void supersedeSameOwnerKey(DatabaseConnection& connection, const UserMemory& memory, Date date,
                           const std::optional<std::string>& exceptID) {
    // The memory must have a key, since it is dereferenced below; callers test hasKey first. The
    // key is bound after the owner values because its term comes after the owner condition.
    Predicate predicate = UserMemoryRecord::sameOwnerPredicate(memory);
    predicate.arguments.emplace_back(*memory.key);
    // Only active rows are picked, so dismissed rows stay dismissed and rows already superseded
    // keep their earlier date.
    for (const auto& idValue : connection.fetchColumn("SELECT id FROM user_memory WHERE " + predicate.sql +
                                                          " AND key = ? AND status = 'active'",
                                                      predicate.arguments)) {
        const std::string id = idValue.text().value_or("");
        if (exceptID && id == *exceptID) continue;
        connection.execute(statusStatement, {std::string(rawValue(MemoryStatus::superseded)), date, id});
    }
}

// An empty key counts as no key. Otherwise all memories of one owner saved with an empty key would
// supersede each other.
bool hasKey(const UserMemory& memory) { return memory.key && !memory.key->empty(); }

} // namespace

std::vector<UserMemory> SQLiteUserMemoryRepository::fetchActiveMemories() {
    return writer->read([](DatabaseConnection& connection) {
        // No owner condition is applied, so account, scoped and legacy memories come back
        // together.
        return fetchMemories(connection, {"status = 'active'", {}}, std::nullopt);
    });
}

void SQLiteUserMemoryRepository::deleteMemoriesInScope(const std::optional<AnalysisScope>& scope) {
    writer->write([&](DatabaseConnection& connection) {
        // There is no status condition, so dismissed and superseded rows go too. The scope
        // condition includes account memories, which are therefore deleted along with the scoped
        // ones, and on their own when no identity is given.
        const Predicate predicate = UserMemoryRecord::scopePredicate(scope);
        connection.execute("DELETE FROM user_memory WHERE " + predicate.sql, predicate.arguments);
    });
}

std::vector<UserMemory> SQLiteUserMemoryRepository::fetchActiveMemoriesInScope(const std::optional<AnalysisScope>& scope,
                                                                               MemoryCategory category) {
    return writer->read([&](DatabaseConnection& connection) {
        return fetchMemories(connection, scopedStatus(scope, MemoryStatus::active, category), std::nullopt);
    });
}

std::vector<UserMemory> SQLiteUserMemoryRepository::fetchDismissedMemoriesInScope(
    const std::optional<AnalysisScope>& scope, int64_t limit) {
    return writer->read([&](DatabaseConnection& connection) {
        // Without a category the newest dismissed memories of all categories share the one limit.
        return fetchMemories(connection, scopedStatus(scope, MemoryStatus::dismissed, std::nullopt), limit);
    });
}

void SQLiteUserMemoryRepository::insertMemory(const UserMemory& memory) {
    UserMemoryRecord::validateOwnership(memory);
    writer->write([&](DatabaseConnection& connection) {
        // Both checks run in the same write call as the save and must come before it, because the
        // save replaces the very columns they compare.
        UserMemoryRecord::ensureOwnerUnchanged(connection, memory);
        UserMemoryRecord::ensureNotDismissed(connection, memory.id, memory.status);
        saveRecordReplacing(connection, UserMemoryRecord::fromMemory(memory));
    });
}

void SQLiteUserMemoryRepository::upsertMemoryByKey(const UserMemory& memory) {
    UserMemoryRecord::validateOwnership(memory);
    writer->write([&](DatabaseConnection& connection) {
        UserMemoryRecord::ensureOwnerUnchanged(connection, memory);
        // Dismissed ids are refused before any other row is superseded, so a rejected write does
        // not touch the memories it would have replaced.
        UserMemoryRecord::ensureNotDismissed(connection, memory.id, memory.status);
        // The memory's own id, when stored active, is superseded here and overwritten below.
        if (hasKey(memory)) supersedeSameOwnerKey(connection, memory, memory.updatedAt, std::nullopt);
        // With A active under a key, upserting B with the same owner and key first turns A
        // superseded, dated with B's updatedAt, and then stores B with its own status. Saving
        // first would let the superseding step hit B as well.
        saveRecordReplacing(connection, UserMemoryRecord::fromMemory(memory));
    });
}

// An update is a full save, so an id that is not stored is inserted instead of reported.
void SQLiteUserMemoryRepository::updateMemory(const UserMemory& memory) { insertMemory(memory); }

void SQLiteUserMemoryRepository::updateMemoryStatus(const Uuid& id, MemoryStatus status, Date date) {
    writer->write([&](DatabaseConnection& connection) {
        // Neither owner nor stored status is checked, so this can move a dismissed row to another
        // status, which the full saves refuse. An unknown id changes nothing.
        connection.execute(statusStatement, {std::string(rawValue(status)), date, id});
    });
}

void SQLiteUserMemoryRepository::supersedeMemory(const Uuid& id, const std::optional<UserMemory>& replacement,
                                                 Date date) {
    // An invalid replacement is rejected before the write starts, so the old memory keeps its
    // status.
    if (replacement) UserMemoryRecord::validateOwnership(*replacement);
    writer->write([&](DatabaseConnection& connection) {
        // No status is passed because the row is about to become superseded, which a dismissed row
        // must not.
        UserMemoryRecord::ensureNotDismissed(connection, id);
        if (replacement) {
            // The replacement can have a different id, whose stored row needs its own check.
            UserMemoryRecord::ensureNotDismissed(connection, replacement->id, replacement->status);
            auto stored = connection.fetchOne(
                "SELECT ownership, pokerIdentityID, gameFormat FROM user_memory WHERE id = ?", {id});
            // The replacement must have the same owner as the memory it replaces. When the old id
            // is not stored there is nothing to compare, and the replacement is still saved.
            if (stored && (stored->columnText("ownership") != rawValue(replacement->ownership) ||
                           stored->optionalText("pokerIdentityID") != identityText(replacement->pokerIdentityID) ||
                           stored->optionalText("gameFormat") != formatText(replacement->gameFormat)))
                throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
            // Whether or not the superseded id is stored, the replacement never overwrites a
            // row of another owner.
            UserMemoryRecord::ensureOwnerUnchanged(connection, *replacement);
        }
        // This has to precede the save: if the replacement reuses the same id, its row is marked
        // superseded here and then overwritten with the replacement's own status.
        connection.execute(statusStatement, {std::string(rawValue(MemoryStatus::superseded)), date, id});
        if (!replacement) return;
        // Other active rows under the replacement's key are retired as well, which matters when
        // its key differs from that of the old memory.
        if (hasKey(*replacement)) supersedeSameOwnerKey(connection, *replacement, date, id.string());
        // The link in supersedesID is stored as the replacement carries it; this method does not
        // fill it in.
        saveRecordReplacing(connection, UserMemoryRecord::fromMemory(*replacement));
    });
}

std::vector<UserMemory> SQLiteUserMemoryRepository::fetchActiveMemoriesForHero(const std::string& heroUsername,
                                                                               std::optional<MemoryCategory> category) {
    return writer->read([&](DatabaseConnection& connection) {
        // The name and status are bound or fixed first, so the category, when given, is appended
        // as the second argument.
        Predicate predicate{"heroUsername = ? AND status = 'active'", {heroUsername}};
        if (category) {
            predicate.sql += " AND category = ?";
            predicate.arguments.emplace_back(std::string(rawValue(*category)));
        }
        return fetchMemories(connection, predicate, std::nullopt);
    });
}

std::vector<UserMemory> SQLiteUserMemoryRepository::fetchDismissedMemoriesForHero(const std::string& heroUsername,
                                                                                  int64_t limit) {
    return writer->read([&](DatabaseConnection& connection) {
        // The limit keeps the most recently updated dismissed memories, as fetchMemories sorts
        // before limiting.
        return fetchMemories(connection, {"heroUsername = ? AND status = 'dismissed'", {heroUsername}}, limit);
    });
}

std::optional<UserMemory> SQLiteUserMemoryRepository::fetchActiveMemoryForKey(const std::string& heroUsername,
                                                                              const std::string& key) {
    return writer->read([&](DatabaseConnection& connection) -> std::optional<UserMemory> {
        // Several owners can each have an active row for this name and key; the limit of 1 picks
        // the one updated last.
        auto memories =
            fetchMemories(connection, {"heroUsername = ? AND key = ? AND status = 'active'", {heroUsername, key}}, 1);
        if (memories.empty()) return std::nullopt;
        return std::move(memories.front());
    });
}

void SQLiteUserMemoryRepository::deleteMemoriesForHero(const std::string& heroUsername) {
    // A blank name names no hero; it must not reach the rows stored without one.
    if (text::isBlank(heroUsername)) return;
    writer->write([&](DatabaseConnection& connection) {
        // Rows of every status and ownership with exactly this stored name are removed.
        connection.execute("DELETE FROM user_memory WHERE heroUsername = ?", {heroUsername});
    });
}

} // namespace oxa
