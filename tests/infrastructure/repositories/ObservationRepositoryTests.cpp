/*
 * Checks the observation repository against a real database, with its clock fixed so that expiry
 * does not depend on the day of the run. Tests save, dismiss, clear or delete through the
 * repository, then look at the result either through its fetches or by counting table rows
 * directly, which also shows rows that a fetch would hide. Where the repository cannot produce a
 * state itself, such as a damaged row or a dismissal with a chosen owner, the test writes it with
 * SQL. GoogleTest builds the fixture anew for each test, so no rows carry over.
 */
#include "infrastructure/repositories/SQLiteOxaObservationRepository.h"

#include "LeakTestFixtures.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "domain/memory/OxaObservationIdentity.h"
#include "support/Sha256.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace testing;

// Serves as the repository's clock, the dismissal time and the expiry cut-off. It lies a month
// after the createdAt that observation() sets.
const Date now = day(2024, 6, 1);

// Each call gets a random id, so two observations with the same owner and subject are separate
// rows. No expiry is set here; tests that need one add it afterwards.
OxaObservation observation(std::optional<PokerIdentityID> identity, std::optional<std::string> hero,
                           GameFormat format = GameFormat::cash, std::string subjectID = "leak.a") {
    OxaObservation value;
    value.id = Uuid::random();
    value.pokerIdentityID = identity;
    value.heroUsername = std::move(hero);
    value.gameFormat = format;
    value.kind = OxaObservation::Kind::leakRegression;
    value.subjectType = OxaObservation::SubjectType::leak;
    value.subjectID = std::move(subjectID);
    value.title = "Back again";
    value.body = "The leak came back.";
    value.evidenceIDs = {"e2", "e1"};
    value.confidence = 0.7;
    value.source = OxaObservation::Source::analysisRefresh;
    value.createdAt = day(2024, 5, 1);
    return value;
}

class ObservationRepositoryTest : public ::testing::Test {
protected:
    // Counts the rows of every owner, expired ones included. A table name cannot be bound as a
    // parameter, so it is joined into the SQL; COUNT(*) always yields a row, which is why the
    // result is dereferenced directly.
    int64_t count(std::string_view table) {
        return database.read([&](DatabaseConnection& connection) {
            return *connection.fetchInt64("SELECT COUNT(*) FROM " + std::string(table));
        });
    }

    // Must stay declared before repository, whose initializer asks it for the handle.
    PlantedDatabase database;
    SQLiteOxaObservationRepository repository{database.handle(), std::make_shared<FixedClock>(now)};
};

TEST_F(ObservationRepositoryTest, SavedObservationReadsBackInItsScope) {
    const auto ann = insertIdentity(database, "Ann");
    const auto stored = observation(ann, "Ann");
    repository.saveObservation(stored);
    EXPECT_EQ(repository.fetchObservations(10, AnalysisScope(ann, "Ann", GameFormat::cash), std::nullopt, std::nullopt),
              std::vector<OxaObservation>{stored});
    // Same identity and hero, other format: finding nothing shows that the format is part of the
    // scope.
    EXPECT_TRUE(repository.fetchObservations(10, AnalysisScope(ann, "Ann", GameFormat::tournament), std::nullopt,
                                             std::nullopt)
                    .empty());
}

// At the exact moment of expiry a row is already hidden from fetches but not yet removed by a
// delete with that cut-off.
TEST_F(ObservationRepositoryTest, ExpiryIsExclusiveForFetchesAndForDeletes) {
    auto expiresNow = observation(std::nullopt, "Ann");
    expiresNow.expiresAt = now;
    auto expiresLater = observation(std::nullopt, "Ann");
    expiresLater.expiresAt = now.addingSeconds(1);
    const auto forever = observation(std::nullopt, "Ann");
    for (const auto& value : {expiresNow, expiresLater, forever}) repository.saveObservation(value);

    // The row expiring at now is left out; the one expiring a second later and the one without an
    // expiry remain, which makes two.
    EXPECT_EQ(repository.fetchObservationsForHero(10, "Ann", std::nullopt, std::nullopt, std::nullopt).size(), 2u);
    repository.deleteExpiredObservations(now); // equal to the cut-off: kept
    EXPECT_EQ(count("oxa_observation"), 3);
    // A cut-off of now plus 10 seconds lies past both expiries, now and now plus 1, so only the
    // row without an expiry survives.
    repository.deleteExpiredObservations(now.addingSeconds(10));
    EXPECT_EQ(count("oxa_observation"), 1);
}

// An existing id may be saved again to update its content, but only under the same identity and
// game format.
TEST_F(ObservationRepositoryTest, SavingAnIDOfAnotherOwnerIsRefused) {
    const auto ann = insertIdentity(database, "Ann");
    const auto bob = insertIdentity(database, "Bob");
    const auto stored = observation(ann, "Ann");
    repository.saveObservation(stored);
    auto moved = stored;
    moved.pokerIdentityID = bob;
    auto reformatted = stored;
    reformatted.gameFormat = GameFormat::tournament;
    // Both copies keep the stored id and differ from the stored row in one owner field each, so
    // each refusal has a single cause.
    for (const auto& value : {moved, reformatted}) EXPECT_THROW(repository.saveObservation(value), PokerIdentityScopeError);
    auto retitled = stored;
    retitled.title = "New title";
    repository.saveObservation(retitled);
    EXPECT_EQ(repository.fetchObservations(10, AnalysisScope(ann, "Ann", GameFormat::cash), std::nullopt, std::nullopt)
                  .at(0)
                  .title,
              "New title");
}

TEST_F(ObservationRepositoryTest, DismissalSuppressesTheSameObservationAndItsHeroNameID) {
    const auto ann = insertIdentity(database, "Ann");
    const auto bob = insertIdentity(database, "Bob");
    const auto value = observation(ann, "Ann");
    repository.saveObservation(value);
    // Dismissing deletes the row and remembers the id, so the conditional save that follows must
    // leave the table empty.
    repository.dismissObservation(value.id, now);
    EXPECT_EQ(count("oxa_observation"), 0);
    repository.saveObservationUnlessDismissed(value);
    EXPECT_EQ(count("oxa_observation"), 0);

    // An identity's observation is also suppressed by the dismissal of its hero-name id
    // under the same identity, and only then.
    const auto identityKeyed = observation(ann, "Ann", GameFormat::cash, "leak.b");
    // The key joins kind, hero name, format and subject. It has to match the text the repository
    // derives for identityKeyed, or the last expectation of this test fails.
    const Uuid legacyID = OxaObservationIdentity::make("leak_regression|Ann|cash|leak.b");
    // Removes the dismissal left by the previous call first, so one row with this id stands at a
    // time and only its owner changes. heroKey stays NULL, so the hero key cannot cause a match.
    auto plantDismissal = [&](std::optional<PokerIdentityID> owner) {
        database.write([&](DatabaseConnection& connection) {
            connection.execute("DELETE FROM oxa_observation_dismissal WHERE id = ?", {legacyID});
            std::optional<Uuid> ownerID;
            if (owner) ownerID = owner->rawValue;
            connection.execute("INSERT INTO oxa_observation_dismissal (id, heroKey, dismissedAt, pokerIdentityID) "
                               "VALUES (?, NULL, ?, ?)",
                               {legacyID, now, ownerID});
        });
    };
    // A dismissal with no owner, or with Bob as owner, must not suppress Ann's observation.
    for (const auto& owner : {std::optional<PokerIdentityID>{}, std::optional<PokerIdentityID>{bob}}) {
        plantDismissal(owner);
        repository.saveObservationUnlessDismissed(identityKeyed);
        EXPECT_EQ(count("oxa_observation"), 1);
        // Empties the table so that the next count starts from zero. The second pass saves the
        // same id again, so a plain delete must not act as a dismissal.
        repository.deleteObservation(identityKeyed.id);
    }
    plantDismissal(ann);
    repository.saveObservationUnlessDismissed(identityKeyed);
    EXPECT_EQ(count("oxa_observation"), 0);
}

// With no stored observation to take them from, the hero key and the identity are recorded as
// NULL, yet the dismissal row must exist.
TEST_F(ObservationRepositoryTest, DismissingAnUnknownIDStillRecordsIt) {
    const Uuid id = Uuid::random();
    repository.dismissObservation(id, now);
    const auto row = database.read([&](DatabaseConnection& connection) {
        return *connection.fetchOne("SELECT heroKey, pokerIdentityID FROM oxa_observation_dismissal WHERE id = ?", {id});
    });
    EXPECT_TRUE(row.columnIsNull("heroKey"));
    EXPECT_TRUE(row.columnIsNull("pokerIdentityID"));
}

TEST_F(ObservationRepositoryTest, ClearDismissalsOfAHeroClearsOnlyThatHero) {
    const auto annValue = observation(std::nullopt, "Ann");
    const auto bobValue = observation(std::nullopt, "Bob");
    // Leaves each hero with one dismissal and, through the second save under a new id, one live
    // observation.
    for (const auto& value : {annValue, bobValue}) {
        repository.saveObservation(value);
        repository.dismissObservation(value.id, now);
        repository.saveObservation(observation(std::nullopt, value.heroUsername));
    }
    // The padding must be trimmed before the name is matched. Clearing also removes Ann's live
    // observation, so both tables drop from two rows to one.
    repository.clearDismissals("  Ann \n");
    EXPECT_EQ(count("oxa_observation"), 1);
    EXPECT_EQ(count("oxa_observation_dismissal"), 1);
    const auto remainingKey = database.read([](DatabaseConnection& connection) {
        return *connection.fetchText("SELECT heroKey FROM oxa_observation_dismissal");
    });
    // The dismissal table holds the SHA-256 hex of the hero name, not the name itself.
    EXPECT_EQ(remainingKey, sha256Hex("Bob"));
}

// A missing hero, or one that is only whitespace, must not be read as meaning every hero.
TEST_F(ObservationRepositoryTest, ClearDismissalsWithoutAHeroDeletesNothing) {
    const auto value = observation(std::nullopt, "Ann");
    repository.saveObservation(value);
    // A random id is dismissed so that the saved observation stays, giving each table one row that
    // a wrong clear would remove.
    repository.dismissObservation(Uuid::random(), now);
    for (const auto& hero : {std::optional<std::string>{}, std::optional<std::string>{""},
                             std::optional<std::string>{" \t"}})
        repository.clearDismissals(hero);
    EXPECT_EQ(count("oxa_observation"), 1);
    EXPECT_EQ(count("oxa_observation_dismissal"), 1);
}

TEST_F(ObservationRepositoryTest, SubjectFiltersDifferForIdentityAndHeroReads) {
    const auto ann = insertIdentity(database, "Ann");
    repository.saveObservation(observation(ann, "Ann", GameFormat::cash, ""));
    repository.saveObservation(observation(ann, "Ann", GameFormat::cash, "leak.a"));
    const AnalysisScope scope(ann, "Ann", GameFormat::cash);
    // For the identity read an empty subject is a real filter and matches one row; the hero read
    // below treats it as no filter and returns both.
    EXPECT_EQ(repository.fetchObservations(10, scope, std::nullopt, std::string()).size(), 1u);
    EXPECT_EQ(repository.fetchObservationsForHero(10, "Ann", GameFormat::cash, std::nullopt, std::string()).size(), 2u);
    // Both rows are of type leak, so the single result comes from the limit of 1.
    EXPECT_EQ(repository.fetchObservations(1, scope, OxaObservation::SubjectType::leak, std::nullopt).size(), 1u);
}

TEST_F(ObservationRepositoryTest, DeleteInScopeNeedsAnIdentityAndKeepsLegacyRows) {
    const auto ann = insertIdentity(database, "Ann");
    repository.saveObservation(observation(ann, "Ann"));
    repository.saveObservation(observation(std::nullopt, "Ann"));
    // A scope without an identity is refused before anything is deleted, so both rows are still
    // there.
    EXPECT_THROW(repository.deleteObservationsInScope(AnalysisScope("Ann", GameFormat::cash)), PokerIdentityScopeError);
    EXPECT_EQ(count("oxa_observation"), 2);
    // The row without an identity stays although its hero name and format match the scope.
    repository.deleteObservationsInScope(AnalysisScope(ann, "Ann", GameFormat::cash));
    EXPECT_EQ(count("oxa_observation"), 1);
    // An empty id list must be accepted without throwing.
    repository.deleteObservationsByIDs({});
}

TEST_F(ObservationRepositoryTest, UnknownRawTextsFallBackButABadIDFailsTheFetch) {
    repository.saveObservation(observation(std::nullopt, "Ann"));
    database.write([](DatabaseConnection& connection) {
        // The saved kind and subject type differ from the fallbacks expected below, so those
        // values can only come from reading the unknown texts.
        connection.execute("UPDATE oxa_observation SET kind = 'x', subjectType = 'y', source = 'z'");
    });
    const auto read = repository.fetchObservationsForHero(10, "Ann", std::nullopt, std::nullopt, std::nullopt).at(0);
    EXPECT_EQ(read.kind, OxaObservation::Kind::postDrillReflection);
    EXPECT_EQ(read.subjectType, OxaObservation::SubjectType::topic);
    EXPECT_EQ(read.source, OxaObservation::Source::analysisRefresh);

    // An unreadable id has no fallback: the whole fetch throws instead of skipping the row.
    database.write([](DatabaseConnection& connection) { connection.execute("UPDATE oxa_observation SET id = 'bad'"); });
    try {
        repository.fetchObservationsForHero(10, "Ann", std::nullopt, std::nullopt, std::nullopt);
        // FAIL returns from the test, so a fetch that does not throw is reported here and never
        // reaches the catch.
        FAIL() << "expected invalidRecordIdentity";
    } catch (const OxaObservationRecordError& error) {
        EXPECT_EQ(error.description(), "Invalid OXA observation id 'bad'.");
    }
}

} // namespace
} // namespace oxa
