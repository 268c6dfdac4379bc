/*
 * Stores observations in SQLite and remembers which of them were dismissed. A row type converts
 * between domain objects and columns. Saves share one helper that refuses to change a stored row's
 * owner or format; fetches share another that adds expiry, order and limit to the conditions their
 * callers collect. The two tables are linked by observation id: dismissing records the id in one
 * and deletes the row from the other, and the conditional save looks there first. Reads select by
 * identity when the scope has one, otherwise by hero name behind the legacy scope guard.
 */
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"

#include "domain/identity/PokerIdentityScopeError.h"
#include "domain/memory/OxaObservationIdentity.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/PokerIdentityScopeGuard.h"
#include "infrastructure/database/records/RecordJSON.h"
#include "infrastructure/repositories/SQLiteRecordReplacing.h"
#include "support/Sha256.h"
#include "support/Text.h"

namespace oxa {

namespace {

// The row of table "oxa_observation".
struct OxaObservationRecord {
    std::string id;
    // NULL for an observation that is owned by a hero name alone.
    std::optional<std::string> pokerIdentityID;
    std::optional<std::string> heroUsername;
    std::string gameFormat;
    std::string kind;
    std::string subjectType;
    std::string subjectID;
    std::string title;
    std::string body;
    // A JSON array of evidence ids kept in one text column.
    std::string evidenceJSON;
    double confidence = 0;
    std::string source;
    Date createdAt;
    std::optional<Date> expiresAt;

    static constexpr std::string_view databaseTableName = "oxa_observation";
    // databaseValues() lists its values in this same order, so a new column must be added at the
    // same position in both, and also to fromObservation, fromRow and toObservation.
    static constexpr std::array<std::string_view, 14> databaseColumnNames{
        "id",    "pokerIdentityID", "heroUsername", "gameFormat", "kind",   "subjectType", "subjectID",
        "title", "body",            "evidenceJSON", "confidence", "source", "createdAt",   "expiresAt"};
    static constexpr std::array<std::string_view, 1> databasePrimaryKey{"id"};

    // Enums are stored as their raw text, and absent optionals stay absent so that they reach the
    // table as NULL.
    static OxaObservationRecord fromObservation(const OxaObservation& observation) {
        OxaObservationRecord record;
        record.id = observation.id.string();
        if (observation.pokerIdentityID) record.pokerIdentityID = observation.pokerIdentityID->rawValue.string();
        record.heroUsername = observation.heroUsername;
        record.gameFormat = std::string(rawValue(observation.gameFormat));
        record.kind = std::string(rawValue(observation.kind));
        record.subjectType = std::string(rawValue(observation.subjectType));
        record.subjectID = observation.subjectID;
        record.title = observation.title;
        record.body = observation.body;
        // One bad id costs the whole list: with three ids of which one is not valid UTF-8, "[]" is
        // stored and the observation itself is still saved.
        try {
            record.evidenceJSON = record_json::encode(observation.evidenceIDs);
        } catch (const Json::type_error&) {
            record.evidenceJSON = "[]"; // ids that are not UTF-8 text cannot be stored
        }
        record.confidence = observation.confidence;
        record.source = std::string(rawValue(observation.source));
        record.createdAt = observation.createdAt;
        record.expiresAt = observation.expiresAt;
        return record;
    }

    // Strict about the id and the game format, which throw when unreadable, and lenient about
    // kind, subject type and source, which fall back to a default. Since fetch() converts row
    // after row without catching, a single row with a bad id or format fails the whole fetch.
    OxaObservation toObservation() const {
        OxaObservation observation;
        const auto parsedID = Uuid::parse(id);
        if (!parsedID) throw OxaObservationRecordError::invalidRecordIdentity(id);
        observation.id = *parsedID;
        const auto format = gameFormatFromRaw(gameFormat);
        if (!format) throw OxaObservationRecordError::invalidGameFormat(id, gameFormat);
        observation.gameFormat = *format;
        observation.evidenceIDs = record_json::decode<std::vector<std::string>>(evidenceJSON);
        // An identity that does not parse as a UUID is dropped, and the observation comes back
        // without one instead of throwing.
        if (pokerIdentityID)
            if (auto identity = Uuid::parse(*pokerIdentityID)) observation.pokerIdentityID = PokerIdentityID{*identity};
        observation.heroUsername = heroUsername;
        observation.kind = oxaObservationKindFromRaw(kind).value_or(OxaObservation::Kind::postDrillReflection);
        observation.subjectType =
            oxaObservationSubjectTypeFromRaw(subjectType).value_or(OxaObservation::SubjectType::topic);
        observation.source = oxaObservationSourceFromRaw(source).value_or(OxaObservation::Source::analysisRefresh);
        observation.subjectID = subjectID;
        observation.title = title;
        observation.body = body;
        observation.confidence = confidence;
        observation.createdAt = createdAt;
        observation.expiresAt = expiresAt;
        return observation;
    }

    DatabaseArguments databaseValues() const {
        return {id,    pokerIdentityID, heroUsername, gameFormat, kind,   subjectType, subjectID,
                title, body,            evidenceJSON, confidence, source, createdAt,   expiresAt};
    }

    static OxaObservationRecord fromRow(const DatabaseRow& row) {
        OxaObservationRecord record;
        record.id = row.columnText("id");
        record.pokerIdentityID = row.optionalText("pokerIdentityID");
        record.heroUsername = row.optionalText("heroUsername");
        record.gameFormat = row.columnText("gameFormat");
        record.kind = row.columnText("kind");
        record.subjectType = row.columnText("subjectType");
        record.subjectID = row.columnText("subjectID");
        record.title = row.columnText("title");
        record.body = row.columnText("body");
        record.evidenceJSON = row.columnText("evidenceJSON");
        record.confidence = row.columnDouble("confidence");
        record.source = row.columnText("source");
        record.createdAt = record_columns::requiredDate(row, "createdAt");
        record.expiresAt = record_columns::optionalDate(row, "expiresAt");
        return record;
    }
};

// The id the writers gave an identity's observation before identities existed: keyed by the
// hero name instead of the identity.
Uuid legacyObservationID(const OxaObservation& observation) {
    // Dereferences heroUsername without a check, so the caller must have made sure it is present.
    // With kind "k", hero "h", format "f" and subject "s" the key is "k|h|f|s"; another order or
    // separator would yield a key that no longer matches the dismissals recorded under the old
    // ids.
    return OxaObservationIdentity::make(std::string(rawValue(observation.kind)) + "|" + *observation.heroUsername +
                                        "|" + std::string(rawValue(observation.gameFormat)) + "|" +
                                        observation.subjectID);
}

// Writes the row whole, replacing one with the same id, but only if owner and game format stay the
// same. The other columns may change freely.
void save(DatabaseConnection& connection, const OxaObservation& observation) {
    const OxaObservationRecord record = OxaObservationRecord::fromObservation(observation);
    auto stored = connection.fetchOne("SELECT pokerIdentityID, gameFormat FROM oxa_observation WHERE id = ?", {record.id});
    // The identities are compared as optionals: two absent ones are equal, while an absent and a
    // present one differ. A row stored without an identity therefore cannot be taken over by an
    // observation that has one under the same id; that raises the ownership conflict and leaves
    // the row as it was.
    if (stored && (stored->optionalText("pokerIdentityID") != record.pokerIdentityID ||
                   stored->columnText("gameFormat") != record.gameFormat))
        throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ownershipConflict);
    saveRecordReplacing(connection, record);
}

// Conditions go into the SQL as written, so callers pass fixed text with "?" and put the values
// into arguments in the same order. Two conditions from the caller give " WHERE a AND b AND
// (expiry)", with the two values, then the time, then the limit bound.
std::vector<OxaObservation> fetch(DatabaseConnection& connection, std::vector<std::string> conditions,
                                  DatabaseArguments arguments, Date now, int64_t limit) {
    // The parentheses are needed because AND binds tighter than OR: without them, any row with a
    // later expiry would match whatever its owner. A row expiring exactly at now is already
    // hidden.
    conditions.emplace_back("(expiresAt IS NULL OR expiresAt > ?)");
    arguments.emplace_back(now);
    std::string sql = "SELECT " + recordColumnList<OxaObservationRecord>() + " FROM oxa_observation";
    for (size_t i = 0; i < conditions.size(); ++i) sql += (i == 0 ? " WHERE " : " AND ") + conditions[i];
    sql += " ORDER BY createdAt DESC LIMIT ?";
    // Bound last because LIMIT holds the last placeholder. Zero returns nothing, and SQLite takes
    // a negative limit as no limit.
    arguments.emplace_back(limit);
    std::vector<OxaObservation> observations;
    for (const auto& record : fetchRecords<OxaObservationRecord>(connection, sql, arguments))
        observations.push_back(record.toObservation());
    return observations;
}

} // namespace

// A missing clock is replaced by the system clock, so clock_ is never null and the fetches can use
// it unchecked.
SQLiteOxaObservationRepository::SQLiteOxaObservationRepository(DatabaseHandle writer,
                                                               std::shared_ptr<const Clock> clock)
    : writer(std::move(writer)), clock_(clock ? std::move(clock) : std::make_shared<SystemClock>()) {}

std::optional<std::string> SQLiteOxaObservationRepository::heroKey(const std::optional<std::string>& heroUsername) {
    if (!heroUsername) return std::nullopt;
    // Trimming comes before hashing so that " Ann" and "Ann" share one key. Dismissing and
    // clearing both rely on this function, so a change here would leave stored dismissals out of
    // reach of clearDismissals.
    const std::string trimmed = text::trimWhitespaceNewlines(*heroUsername);
    if (trimmed.empty()) return std::nullopt;
    return sha256Hex(trimmed);
}

// Does not look at the dismissals, so it stores an observation even if its id was dismissed
// before.
void SQLiteOxaObservationRepository::saveObservation(const OxaObservation& observation) {
    writer->write([&](DatabaseConnection& connection) { save(connection, observation); });
}

void SQLiteOxaObservationRepository::saveObservationUnlessDismissed(const OxaObservation& observation) {
    writer->write([&](DatabaseConnection& connection) {
        // EXISTS yields 0 or 1, so any value other than 0 means this id was dismissed and nothing
        // is written. Checks and save share one write block.
        if (connection.fetchInt64("SELECT EXISTS(SELECT 1 FROM oxa_observation_dismissal WHERE id = ?)",
                                  {observation.id})
                .value_or(0) != 0)
            return;
        // A dismissal may also have been recorded under the older id built from the hero name.
        // That id does not include the identity, so the identity is matched too; otherwise a
        // dismissal by one identity would silence another that uses the same hero name. Testing
        // heroUsername first also makes the dereference in legacyObservationID valid.
        if (observation.pokerIdentityID && observation.heroUsername &&
            connection
                    .fetchInt64("SELECT EXISTS(SELECT 1 FROM oxa_observation_dismissal WHERE id = ? AND pokerIdentityID = ?)",
                                {legacyObservationID(observation), observation.pokerIdentityID->rawValue})
                    .value_or(0) != 0)
            return;
        save(connection, observation);
    });
}

// Leaves no dismissal behind, so a later saveObservationUnlessDismissed can store the same id
// again; dismissObservation is the call that prevents this.
void SQLiteOxaObservationRepository::deleteObservation(const Uuid& id) { deleteObservationsByIDs({id}); }

void SQLiteOxaObservationRepository::deleteObservationsByIDs(const std::vector<Uuid>& ids) {
    if (ids.empty()) return;
    writer->write([&](DatabaseConnection& connection) {
        // Bounded statements keep the number of bound values within SQLite's limit.
        constexpr size_t chunkSize = 500;
        // 1200 ids run as three statements, for the ranges 0 to 499, 500 to 999 and 1000 to 1199,
        // all within one write block.
        for (size_t start = 0; start < ids.size(); start += chunkSize) {
            const size_t end = std::min(ids.size(), start + chunkSize);
            std::string placeholders;
            DatabaseArguments arguments;
            for (size_t i = start; i < end; ++i) {
                // Builds one placeholder per id, such as "?, ?, ?" for three, in step with the
                // arguments.
                placeholders += i == start ? "?" : ", ?";
                arguments.emplace_back(ids[i]);
            }
            connection.execute("DELETE FROM oxa_observation WHERE id IN (" + placeholders + ")", arguments);
        }
    });
}

void SQLiteOxaObservationRepository::dismissObservation(const Uuid& id, Date moment) {
    writer->write([&](DatabaseConnection& connection) {
        // Hero and identity are copied from the observation row, so both must be read before the
        // DELETE at the end removes it.
        const auto hero = connection.fetchText("SELECT heroUsername FROM oxa_observation WHERE id = ?", {id});
        const auto identity = connection.fetchText("SELECT pokerIdentityID FROM oxa_observation WHERE id = ?", {id});
        // Dismissing an id that already has a dismissal updates that row instead of failing on the
        // duplicate id.
        connection.execute("INSERT INTO oxa_observation_dismissal (id, heroKey, dismissedAt, pokerIdentityID)\n"
                           "VALUES (?, ?, ?, ?)\n"
                           "ON CONFLICT(id) DO UPDATE SET\n"
                           "    heroKey = excluded.heroKey,\n"
                           "    dismissedAt = excluded.dismissedAt",
                           {id, heroKey(hero), moment, identity});
        connection.execute("DELETE FROM oxa_observation WHERE id = ?", {id});
    });
}

void SQLiteOxaObservationRepository::deleteObservationsInScope(const AnalysisScope& scope) {
    // Without an identity the scope is refused before any write starts. Deletion covers the one
    // game format of the scope and leaves the dismissals in place.
    if (!scope.pokerIdentityID) throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::missingIdentity);
    writer->write([&](DatabaseConnection& connection) {
        connection.execute("DELETE FROM oxa_observation WHERE pokerIdentityID = ? AND gameFormat = ?",
                           {scope.pokerIdentityID->rawValue, std::string(rawValue(scope.gameFormat))});
    });
}

void SQLiteOxaObservationRepository::clearDismissals(const std::optional<std::string>& heroUsername) {
    // Without a hero there is nobody to clear for; clearing everyone's observations and
    // dismissals is never what a caller means.
    const auto key = heroKey(heroUsername);
    if (!key) return;
    writer->write([&](DatabaseConnection& connection) {
        // A key exists only if heroUsername is present and not blank, so the dereference is valid.
        // The tables identify the hero differently: observations by the plain name, dismissals by
        // its digest.
        connection.execute("DELETE FROM oxa_observation WHERE heroUsername = ?",
                           {text::trimWhitespaceNewlines(*heroUsername)});
        connection.execute("DELETE FROM oxa_observation_dismissal WHERE heroKey = ?", {*key});
    });
}

std::vector<OxaObservation> SQLiteOxaObservationRepository::fetchObservationsForHero(
    int64_t limit, const std::optional<std::string>& heroUsername, std::optional<GameFormat> gameFormat,
    std::optional<OxaObservation::SubjectType> subjectType, const std::optional<std::string>& subjectID) {
    const Date now = clock_->now();
    return writer->read([&](DatabaseConnection& connection) {
        // Runs before the query is built, since a missing or empty name adds no owner condition
        // below.
        PokerIdentityScopeGuard::validateLegacyScope(heroUsername, connection);
        std::vector<std::string> conditions;
        DatabaseArguments arguments;
        // Each filter adds its condition and its value together, which keeps placeholders and
        // arguments aligned. Absent filters, and an empty name or subject id, narrow nothing.
        if (heroUsername && !heroUsername->empty()) {
            conditions.emplace_back("heroUsername = ?");
            arguments.emplace_back(*heroUsername);
        }
        if (gameFormat) {
            conditions.emplace_back("gameFormat = ?");
            arguments.emplace_back(std::string(rawValue(*gameFormat)));
        }
        if (subjectType) {
            conditions.emplace_back("subjectType = ?");
            arguments.emplace_back(std::string(rawValue(*subjectType)));
        }
        if (subjectID && !subjectID->empty()) {
            conditions.emplace_back("subjectID = ?");
            arguments.emplace_back(*subjectID);
        }
        return fetch(connection, std::move(conditions), std::move(arguments), now, limit);
    });
}

std::vector<OxaObservation> SQLiteOxaObservationRepository::fetchObservations(
    int64_t limit, const AnalysisScope& scope, std::optional<OxaObservation::SubjectType> subjectType,
    const std::optional<std::string>& subjectID) {
    // With an identity the hero name in the scope is not used at all; without one the whole
    // request goes down the legacy path.
    if (!scope.pokerIdentityID)
        return fetchObservationsForHero(limit, scope.heroUsername, scope.gameFormat, subjectType, subjectID);
    const Date now = clock_->now();
    return writer->read([&](DatabaseConnection& connection) {
        // These two conditions and the two arguments below pair up by position, so the optional
        // filters must be appended after them.
        std::vector<std::string> conditions{"pokerIdentityID = ?", "gameFormat = ?"};
        DatabaseArguments arguments{scope.pokerIdentityID->rawValue, std::string(rawValue(scope.gameFormat))};
        if (subjectType) {
            conditions.emplace_back("subjectType = ?");
            arguments.emplace_back(std::string(rawValue(*subjectType)));
        }
        if (subjectID) {
            conditions.emplace_back("subjectID = ?");
            arguments.emplace_back(*subjectID);
        }
        return fetch(connection, std::move(conditions), std::move(arguments), now, limit);
    });
}

void SQLiteOxaObservationRepository::deleteExpiredObservations(Date cutoff) {
    writer->write([&](DatabaseConnection& connection) {
        // Rows without an expiry are kept. The comparison is strict: with a cutoff of 12:00, a row
        // expiring at 12:00 stays in the table, although a fetch at 12:00 no longer returns it.
        connection.execute("DELETE FROM oxa_observation WHERE expiresAt IS NOT NULL AND expiresAt < ?", {cutoff});
    });
}

} // namespace oxa
