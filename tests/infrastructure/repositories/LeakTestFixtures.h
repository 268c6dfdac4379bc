/*
 * Plants rows in a throwaway account database through the same writer handle that a repository
 * under test receives, so both work on one store. Identities and hands go in as plain SQL and
 * return their generated ids, which tests pass on to later helpers to tie rows to an owner. Leaks
 * are built in memory first and stored in a separate step through their record type, so a test can
 * also use one without storing it.
 */
#pragma once

// Shared by the leak, drill and observation repository tests: a real account database with
// identities, hands and leaks planted as those tests need them.

#include "domain/leak/Leak.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/records/LeakRecord.h"
#include "infrastructure/database/records/RecordPersistence.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/database/TemporaryDatabaseFolder.h"

#include <filesystem>
#include <string>

namespace oxa::testing {

// A prepared account database in its own temporary folder, with the handle a repository
// holds.
class PlantedDatabase {
public:
    PlantedDatabase() : database_(AppDatabase::open(folder_.databaseFile())) {}
    // One whose text is stored in another encoding (a name PRAGMA encoding takes), fixed before
    // the schema is made.
    explicit PlantedDatabase(const char* encoding)
        : database_(AppDatabase::open(encoded(folder_.databaseFile(), encoding))) {}
    // Runs before the members are destroyed, so this object's hold on the writer ends while the
    // temporary folder still exists.
    ~PlantedDatabase() { database_.writer.reset(); }

    DatabaseHandle handle() const { return database_.writer; }
    // The database file, for a connection of a test's own.
    std::filesystem::path file() const { return folder_.databaseFile(); }

    // The plain auto return type drops references, so a closure's result comes back by value and
    // can outlive the call.
    template <typename Closure>
    auto write(Closure&& closure) {
        return database_.writer->write(std::forward<Closure>(closure));
    }
    template <typename Closure>
    auto read(Closure&& closure) {
        return database_.writer->read(std::forward<Closure>(closure));
    }

private:
    // Runs while the constructor's argument is being evaluated, so the local connection is gone
    // before AppDatabase::open gets the path.
    static std::filesystem::path encoded(const std::filesystem::path& file, const char* encoding) {
        DatabaseConnection connection(file);
        connection.execute(std::string("PRAGMA encoding = '") + encoding + "'");
        connection.executeScript("CREATE TABLE fixed (a); DROP TABLE fixed;");
        return file;
    }

    // Must stay declared before database_: members are built in this order, and database_ is
    // opened on a path that folder_ supplies. Destruction runs the other way, so the folder goes
    // last.
    TemporaryDatabaseFolder folder_;
    AppDatabase database_;
};

// The hour is always 12, so two calls with the same date give equal values and different dates
// compare in calendar order.
inline Date day(int64_t year, int month, int dayOfMonth) {
    return dateFromCivil(CivilDateTime{year, month, dayOfMonth, 12, 0, 0, 0});
}

inline LeakEvidenceSpot evidenceSpot() {
    return LeakEvidenceSpot{Uuid::random(),
                            Uuid::random(),
                            Street::preflop,
                            DecisionOpportunityKind::facingOpen,
                            ActionType::call,
                            Position::bb,
                            {Card{Rank::nine, Suit::hearts}, Card{Rank::eight, Suit::hearts}},
                            {},
                            3.5,
                            std::nullopt};
}

// Each call draws a new random id, so two leaks with the same owner, hero, format and leakId are
// still different records. The default lastUpdated of 1 March 2024 falls after the fixed 10
// January date; a caller passing its own should keep that order.
inline Leak makeLeak(std::optional<PokerIdentityID> identity, std::string hero, GameFormat format, std::string leakId,
                     LeakSeverity severity = LeakSeverity::medium, Date lastUpdated = day(2024, 3, 1)) {
    return Leak(Uuid::random(), identity, std::move(hero), format, std::move(leakId), LeakLifecycle::new_,
                LeakFixState::awareness, day(2024, 1, 10), lastUpdated, 0.8, severity, 4.0, 30.0,
                LeakTargetBounds{10, 25}, 200, LeakSampleKind::opportunities, 50, LeakEvidenceSet({evidenceSpot()}), 0,
                std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
}

// The nickname fills the label, the exported nickname and the legacy hero name alike, so a test
// that uses "Ann" as hero matches whichever of them is consulted.
inline PokerIdentityID insertIdentity(PlantedDatabase& database, const std::string& nickname,
                                      const std::string& site = "pokerstars") {
    const auto identity = PokerIdentityID::generate();
    database.write([&](DatabaseConnection& connection) {
        connection.execute(
            "INSERT INTO poker_identity (id, siteID, label, knownExportedNickname, legacyHeroUsername) VALUES (?, ?, ?, ?, ?)",
            {identity.rawValue, site, nickname, nickname, nickname});
    });
    return identity;
}

// A minimal stored hand: only the columns the repositories check are meaningful.
inline Uuid insertHand(PlantedDatabase& database, std::optional<PokerIdentityID> identity, GameFormat format,
                       const std::string& hero = "Ann") {
    // The id's text doubles as the hand number, so repeated calls do not collide on it. Without an
    // identity the owner column is bound as NULL.
    const Uuid id = Uuid::random();
    database.write([&](DatabaseConnection& connection) {
        std::optional<Uuid> owner;
        if (identity) owner = identity->rawValue;
        connection.execute("INSERT INTO hand (id, site, handNumber, timestamp, tableName, tableSize, gameFormat, "
                           "smallBlind, bigBlind, buttonSeat, heroUsername, heroSeat, heroPosition, finalStreet, pot, "
                           "rake, heroResult, heroVPIP, heroPFR, heroWentToShowdown, pokerIdentityID) "
                           "VALUES (?, 'PokerStars', ?, ?, 'T', 6, ?, 0.5, 1, 1, ?, 1, 'BB', 'flop', 3, 0, -1, 0, 0, 0, ?)",
                           {id, id.string(), day(2024, 1, 1), std::string(rawValue(format)), hero, owner});
    });
    return id;
}

inline void insertLeakRow(PlantedDatabase& database, const Leak& leak) {
    database.write([&](DatabaseConnection& connection) { insertRecord(connection, LeakRecord::fromLeak(leak)); });
}

} // namespace oxa::testing
