/*
 * Stores academy progress in three SQLite tables: one state row naming the active lesson, one
 * progress row per lesson and a growing list of check attempts. Record structs translate between
 * domain values and rows, with ids as text and lists as JSON, and throw a repository error when
 * stored text cannot be read back. Reads and writes go through the shared writer's blocks. Saving
 * progress or an answer first compares the stored row with the one the caller read, so
 * saveLessonState has to create a lesson's row before the guarded saves can succeed.
 */
#include "infrastructure/repositories/SQLiteAcademyProgressRepository.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/DatabaseStatement.h"
#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/repositories/SQLiteRecordReplacing.h"

namespace oxa {

namespace {

// The state table is used as a single slot: reads and writes use this one key, so a save replaces
// the former state.
constexpr std::string_view academyStateRowID = "current";

// The caller passes the error to raise, so the same decoding can report bad concepts or bad
// responses. Just JsonDecodingError is translated, with the stored text handed to the error; other
// exceptions pass through unchanged.
std::vector<std::string> decodedIDs(const std::string& text, AcademyProgressRepositoryError (*error)(const std::string&)) {
    try {
        return record_json::decode<std::vector<std::string>>(text);
    } catch (const JsonDecodingError&) {
        throw error(text);
    }
}

// Used for check attempt ids as well as lesson attempt ids, so invalidAttemptID can come from any
// of the three tables.
Uuid parsedID(const std::string& text) {
    if (auto id = Uuid::parse(text)) return *id;
    throw AcademyProgressRepositoryError::invalidAttemptID(text);
}

// The active lesson and attempt as stored. Both are null once the active lesson is completed,
// while the row itself stays and keeps its time.
struct AcademyStateRecord {
    std::string id;
    std::optional<std::string> activeLessonID;
    std::optional<std::string> activeAttemptID;
    Date updatedAt;

    static constexpr std::string_view databaseTableName = "academy_state";
    static constexpr std::array<std::string_view, 4> databaseColumnNames{"id", "activeLessonID", "activeAttemptID",
                                                                         "updatedAt"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    static AcademyStateRecord fromState(const AcademyPersistedState& state) {
        AcademyStateRecord record{std::string(academyStateRowID), state.activeLessonID, std::nullopt, state.updatedAt};
        if (state.activeAttemptID) record.activeAttemptID = state.activeAttemptID->string();
        return record;
    }

    // A null attempt stays none, but text that is no UUID throws instead of being taken for no
    // active attempt.
    AcademyPersistedState toState() const {
        AcademyPersistedState state;
        if (activeAttemptID) state.activeAttemptID = parsedID(*activeAttemptID);
        state.activeLessonID = activeLessonID;
        state.updatedAt = updatedAt;
        return state;
    }

    // The values stand in the order of databaseColumnNames; a new column has to take the same
    // position in both lists.
    DatabaseArguments databaseValues() const { return {id, activeLessonID, activeAttemptID, updatedAt}; }

    static AcademyStateRecord fromRow(const DatabaseRow& row) {
        return {row.columnText("id"), row.optionalText("activeLessonID"), row.optionalText("activeAttemptID"),
                record_columns::requiredDate(row, "updatedAt")};
    }
};

// The primary key is the lesson and not the attempt, so a new attempt at a lesson replaces the row
// of the former one. The answers given in earlier attempts remain in the check attempt table.
struct AcademyLessonProgressRecord {
    std::string lessonID;
    std::string contentVersion;
    std::string attemptID;
    std::string phase;
    int64_t phaseIndex = 0;
    int64_t answeredCount = 0;
    int64_t correctCount = 0;
    std::string revealedHintCheckIDsJSON;
    Date startedAt;
    Date updatedAt;
    std::optional<Date> completedAt;

    static constexpr std::string_view databaseTableName = "academy_lesson_progress";
    static constexpr std::array<std::string_view, 11> databaseColumnNames{
        "lessonID",     "contentVersion", "attemptID",   "phase",   "phaseIndex", "answeredCount",
        "correctCount", "revealedHintCheckIDsJSON",      "startedAt", "updatedAt", "completedAt"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"lessonID"};

    static AcademyLessonProgressRecord fromProgress(const AcademyLessonProgress& progress) {
        AcademyLessonProgressRecord record;
        record.lessonID = progress.lessonID;
        record.contentVersion = progress.contentVersion;
        record.attemptID = progress.attemptID.string();
        record.phase = std::string(rawValue(progress.phase));
        record.phaseIndex = progress.phaseIndex;
        record.answeredCount = progress.answeredCount;
        record.correctCount = progress.correctCount;
        try {
            // A std::set iterates in ascending order, the stored order.
            record.revealedHintCheckIDsJSON = record_json::encode(std::vector<std::string>(
                progress.revealedHintCheckIDs.begin(), progress.revealedHintCheckIDs.end()));
        } catch (const std::exception&) {
            // Saving goes on with an empty hint list when the encoding fails.
            // AcademyCheckAttemptRecord::fromAttempt has no such fallback, so a failure there
            // reaches the caller.
            record.revealedHintCheckIDsJSON = "[]";
        }
        record.startedAt = progress.startedAt;
        record.updatedAt = progress.updatedAt;
        record.completedAt = progress.completedAt;
        return record;
    }

    // Rebuilds the domain value and checks the attempt id, the phase and the hint list in that
    // order; the first one that cannot be read decides the error.
    AcademyLessonProgress toProgress() const {
        AcademyLessonProgress progress;
        progress.attemptID = parsedID(attemptID);
        const auto parsedPhase = academyLessonPhaseFromRaw(phase);
        if (!parsedPhase) throw AcademyProgressRepositoryError::invalidPhase(phase);
        progress.phase = *parsedPhase;
        // The hint list has no error case of its own.
        const auto hints = decodedIDs(revealedHintCheckIDsJSON, &AcademyProgressRepositoryError::invalidResponses);
        // Going back to a set drops duplicates and makes the order of the stored list irrelevant
        // to the comparison in matches.
        progress.revealedHintCheckIDs = std::set<std::string>(hints.begin(), hints.end());
        progress.lessonID = lessonID;
        progress.contentVersion = contentVersion;
        progress.phaseIndex = phaseIndex;
        progress.answeredCount = answeredCount;
        progress.correctCount = correctCount;
        progress.startedAt = startedAt;
        progress.updatedAt = updatedAt;
        progress.completedAt = completedAt;
        return progress;
    }

    // The dates are not compared: only what the lesson's next step depends on.
    bool matches(const AcademyLessonProgress& expected) const {
        // Compares decoded values rather than column texts, so the layout of the hint JSON has no
        // influence. A row that cannot be decoded throws its own error here and is not reported as
        // stale.
        const AcademyLessonProgress stored = toProgress();
        return stored.lessonID == expected.lessonID && stored.contentVersion == expected.contentVersion &&
               stored.attemptID == expected.attemptID && stored.phase == expected.phase &&
               stored.phaseIndex == expected.phaseIndex && stored.answeredCount == expected.answeredCount &&
               stored.correctCount == expected.correctCount &&
               stored.revealedHintCheckIDs == expected.revealedHintCheckIDs;
    }

    // Must keep the order of databaseColumnNames: several neighbours share a type, such as
    // answeredCount and correctCount, and swapping them would store wrong figures without a type
    // error.
    DatabaseArguments databaseValues() const {
        return {lessonID,      contentVersion, attemptID, phase,     phaseIndex, answeredCount, correctCount,
                revealedHintCheckIDsJSON, startedAt,      updatedAt, completedAt};
    }

    // Columns are read by name, so the order of the SELECT list does not matter here. completedAt
    // is the one date that may be null, which marks a lesson not yet completed.
    static AcademyLessonProgressRecord fromRow(const DatabaseRow& row) {
        AcademyLessonProgressRecord record;
        record.lessonID = row.columnText("lessonID");
        record.contentVersion = row.columnText("contentVersion");
        record.attemptID = row.columnText("attemptID");
        record.phase = row.columnText("phase");
        record.phaseIndex = row.columnInt64("phaseIndex");
        record.answeredCount = row.columnInt64("answeredCount");
        record.correctCount = row.columnInt64("correctCount");
        record.revealedHintCheckIDsJSON = row.columnText("revealedHintCheckIDsJSON");
        record.startedAt = record_columns::requiredDate(row, "startedAt");
        record.updatedAt = record_columns::requiredDate(row, "updatedAt");
        record.completedAt = record_columns::optionalDate(row, "completedAt");
        return record;
    }
};

// One answer to one check. lessonAttemptID ties it to the run of the lesson it was given in, and
// contentVersion keeps the version of the content that was answered, independent of later changes
// to the progress row.
struct AcademyCheckAttemptRecord {
    std::string id;
    std::string lessonAttemptID;
    std::string lessonID;
    std::string checkID;
    std::string conceptIDsJSON;
    std::string kind;
    std::string responseIDsJSON;
    bool isCorrect = false;
    bool usedHint = false;
    std::string contentVersion;
    Date answeredAt;

    static constexpr std::string_view databaseTableName = "academy_check_attempt";
    static constexpr std::array<std::string_view, 11> databaseColumnNames{
        "id",              "lessonAttemptID", "lessonID",  "checkID",        "conceptIDsJSON", "kind",
        "responseIDsJSON", "isCorrect",       "usedHint", "contentVersion", "answeredAt"};
    // Attempts are only ever added, never replaced by key; the key completes the record's shape.
    [[maybe_unused]] static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    static AcademyCheckAttemptRecord fromAttempt(const AcademyCheckAttempt& attempt) {
        AcademyCheckAttemptRecord record;
        record.id = attempt.id.string();
        record.lessonAttemptID = attempt.lessonAttemptID.string();
        record.lessonID = attempt.lessonID;
        record.checkID = attempt.checkID;
        record.conceptIDsJSON = record_json::encode(attempt.conceptIDs);
        record.kind = std::string(rawValue(attempt.kind));
        record.responseIDsJSON = record_json::encode(attempt.responseIDs);
        record.isCorrect = attempt.isCorrect;
        record.usedHint = attempt.usedHint;
        record.contentVersion = attempt.contentVersion;
        record.answeredAt = attempt.answeredAt;
        return record;
    }

    // Refuses the row as a whole when an id, the kind or one of the two JSON lists is unreadable;
    // no partly filled attempt is returned.
    AcademyCheckAttempt toAttempt() const {
        AcademyCheckAttempt attempt;
        attempt.id = parsedID(id);
        attempt.lessonAttemptID = parsedID(lessonAttemptID);
        const auto parsedKind = academyCheckKindFromRaw(kind);
        if (!parsedKind) throw AcademyProgressRepositoryError::invalidCheckKind(kind);
        attempt.kind = *parsedKind;
        attempt.conceptIDs = decodedIDs(conceptIDsJSON, &AcademyProgressRepositoryError::invalidConcepts);
        attempt.responseIDs = decodedIDs(responseIDsJSON, &AcademyProgressRepositoryError::invalidResponses);
        attempt.lessonID = lessonID;
        attempt.checkID = checkID;
        attempt.isCorrect = isCorrect;
        attempt.usedHint = usedHint;
        attempt.contentVersion = contentVersion;
        attempt.answeredAt = answeredAt;
        return attempt;
    }

    DatabaseArguments databaseValues() const {
        return {id,        lessonAttemptID, lessonID,      checkID,       conceptIDsJSON, kind,
                responseIDsJSON, isCorrect,     usedHint, contentVersion, answeredAt};
    }

    static AcademyCheckAttemptRecord fromRow(const DatabaseRow& row) {
        AcademyCheckAttemptRecord record;
        record.id = row.columnText("id");
        record.lessonAttemptID = row.columnText("lessonAttemptID");
        record.lessonID = row.columnText("lessonID");
        record.checkID = row.columnText("checkID");
        record.conceptIDsJSON = row.columnText("conceptIDsJSON");
        record.kind = row.columnText("kind");
        record.responseIDsJSON = row.columnText("responseIDsJSON");
        record.isCorrect = row.columnBool("isCorrect");
        record.usedHint = row.columnBool("usedHint");
        record.contentVersion = row.columnText("contentVersion");
        record.answeredAt = record_columns::requiredDate(row, "answeredAt");
        return record;
    }
};

// The text is built once for each record type and shared by reference. It ends with the table
// name, so callers append clauses that begin with a space, as in " WHERE id = ?"; appending makes
// a new string and leaves the shared one as it was.
template <class R>
const std::string& selectAll() {
    static const std::string sql = "SELECT " + recordColumnList<R>() + " FROM " + std::string(R::databaseTableName);
    return sql;
}

// Later rows first among equal answer times, so that pages of the order are stable.
constexpr const char newestAttemptsFirst[] = " ORDER BY answeredAt DESC, rowid DESC";

// The statement must select all the record's columns, since fromRow looks each one up by name. One
// unreadable row makes the whole fetch throw instead of being left out.
std::vector<AcademyCheckAttempt> academyAttemptsOf(DatabaseConnection& connection, const std::string& sql,
                                            const DatabaseArguments& arguments) {
    std::vector<AcademyCheckAttempt> attempts;
    for (const auto& record : fetchRecords<AcademyCheckAttemptRecord>(connection, sql, arguments))
        attempts.push_back(record.toAttempt());
    return attempts;
}

// None until a state has first been saved. It takes the open connection so that recordCheckAttempt
// can call it inside its own write block.
std::optional<AcademyStateRecord> storedState(DatabaseConnection& connection) {
    return fetchOneRecord<AcademyStateRecord>(connection, selectAll<AcademyStateRecord>() + " WHERE id = ?",
                                              {academyStateRowID});
}

// The optimistic guard: the stored row of the lesson must still be the one the caller read.
void requireUnchanged(DatabaseConnection& connection, const AcademyLessonProgress& progress,
                      const AcademyLessonProgress& expected) {
    // The row is looked up by the new progress's lesson but compared with the expected one, so
    // both must be of the same lesson. A lesson without a row counts as stale too.
    auto stored = fetchOneRecord<AcademyLessonProgressRecord>(
        connection, selectAll<AcademyLessonProgressRecord>() + " WHERE lessonID = ?", {progress.lessonID});
    if (!stored || !stored->matches(expected)) throw AcademyProgressRepositoryError::staleAttempt();
}

} // namespace

// Before anything is saved the answer is an empty state dated in the distant past, which makes it
// older than any state saved with a real time.
AcademyPersistedState SQLiteAcademyProgressRepository::fetchAcademyState() {
    return writer->read([](DatabaseConnection& connection) {
        auto record = storedState(connection);
        if (!record) return AcademyPersistedState{std::nullopt, std::nullopt, Date::distantPast()};
        return record->toState();
    });
}

// Oldest start first; the order among equal start times is not fixed. One row that cannot be
// decoded fails the whole list.
std::vector<AcademyLessonProgress> SQLiteAcademyProgressRepository::fetchLessonProgress() {
    return writer->read([](DatabaseConnection& connection) {
        std::vector<AcademyLessonProgress> progress;
        for (const auto& record : fetchRecords<AcademyLessonProgressRecord>(
                 connection, selectAll<AcademyLessonProgressRecord>() + " ORDER BY startedAt ASC"))
            progress.push_back(record.toProgress());
        return progress;
    });
}

// No lesson means the attempts of all lessons. The filter is added before the ordering because SQL
// requires WHERE ahead of ORDER BY.
std::vector<AcademyCheckAttempt> SQLiteAcademyProgressRepository::fetchCheckAttempts(
    const std::optional<std::string>& lessonID) {
    return writer->read([&](DatabaseConnection& connection) {
        std::string sql = selectAll<AcademyCheckAttemptRecord>();
        DatabaseArguments arguments;
        if (lessonID) {
            sql += " WHERE lessonID = ?";
            arguments.emplace_back(*lessonID);
        }
        sql += newestAttemptsFirst;
        return academyAttemptsOf(connection, sql, arguments);
    });
}

// Hands over the concepts and correctness of each attempt, newest first, until the visitor returns
// false. Attempts are decoded one at a time, so an unreadable concept list throws only when the
// visit reaches it, after newer attempts were already handed over.
void SQLiteAcademyProgressRepository::visitAnsweredConcepts(const AnsweredConceptsVisit& visit) {
    writer->read([&](DatabaseConnection& connection) {
        // Only the row ids are sorted, which keeps the sort small; each attempt's two columns are
        // then read by id while the visit goes on.
        DatabaseStatement order = connection.prepare(std::string("SELECT rowid FROM academy_check_attempt") +
                                                     newestAttemptsFirst);
        DatabaseStatement attempt =
            connection.prepare("SELECT conceptIDsJSON, isCorrect FROM academy_check_attempt WHERE rowid = ?");
        while (order.step()) {
            // The statement is prepared once and reused, and SQLite accepts a new binding only
            // after a reset. Parameters count from 1, result columns from 0.
            attempt.reset().bind(1, order.columnInt64(0));
            // An id whose row is not found is passed over, and the visit continues.
            if (!attempt.step()) continue;
            const std::vector<std::string> conceptIDs =
                decodedIDs(attempt.columnText(0), &AcademyProgressRepositoryError::invalidConcepts);
            if (!visit(conceptIDs, attempt.columnInt64(1) != 0)) return;
        }
    });
}

// The comparison and the replacement share one write block; in two blocks another write could slip
// in between. For example, two callers both read answeredCount 2 and save 3: the first succeeds,
// the second finds 3 where it expects 2 and gets staleAttempt.
void SQLiteAcademyProgressRepository::saveLessonProgress(const AcademyLessonProgress& progress,
                                                         const AcademyLessonProgress& expected) {
    writer->write([&](DatabaseConnection& connection) {
        requireUnchanged(connection, progress, expected);
        saveRecordReplacing(connection, AcademyLessonProgressRecord::fromProgress(progress));
    });
}

// Stores an answer together with the progress it leads to, so that the counts in the progress row
// and the list of attempts move on together. The checks come first, before anything is written.
void SQLiteAcademyProgressRepository::recordCheckAttempt(const AcademyCheckAttempt& attempt,
                                                         const AcademyLessonProgress& progress,
                                                         const AcademyLessonProgress& expected, bool completesLesson) {
    writer->write([&](DatabaseConnection& connection) {
        requireUnchanged(connection, progress, expected);
        // The guard above covers just the progress row; this one keeps an answer from being filed
        // under another run of the lesson than the one the caller read.
        if (attempt.lessonAttemptID != expected.attemptID) throw AcademyProgressRepositoryError::staleAttempt();
        // A stored attempt id fails the statement and with it the whole answer.
        insertRecord(connection, AcademyCheckAttemptRecord::fromAttempt(attempt));
        saveRecordReplacing(connection, AcademyLessonProgressRecord::fromProgress(progress));
        // Returning here ends the block normally, so the answer and the progress stay stored and
        // the active lesson remains as it is.
        if (!completesLesson) return;
        auto state = storedState(connection);
        // The state is cleared only while it still points to this attempt. If another lesson has
        // become active meanwhile, finishing this one must not take that away; a state without an
        // attempt never compares equal either.
        if (state && state->activeAttemptID == progress.attemptID.string())
            saveRecordReplacing(connection, AcademyStateRecord{std::string(academyStateRowID), std::nullopt,
                                                               std::nullopt, progress.updatedAt});
    });
}

// Makes this lesson the active one and stores its progress without comparing it with the stored
// row, so whatever the lesson had before is overwritten. Writing both rows in one block keeps the
// state pointing to an attempt that the progress table holds.
void SQLiteAcademyProgressRepository::saveLessonState(const AcademyLessonProgress& progress) {
    writer->write([&](DatabaseConnection& connection) {
        saveRecordReplacing(connection, AcademyLessonProgressRecord::fromProgress(progress));
        saveRecordReplacing(connection, AcademyStateRecord::fromState(AcademyPersistedState{
                                            progress.lessonID, progress.attemptID, progress.updatedAt}));
    });
}

} // namespace oxa
