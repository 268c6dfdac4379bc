/*
 * Builds databases holding rows without an owner, runs the adoption over them and checks which
 * identity each row ends with or which reason the ledger gives for leaving it. Ownership spreads
 * in steps: hands are placed by site and hero name, sessions, leaks and drills follow hands,
 * import files follow sessions, and observations follow drills and leaks. The tests therefore
 * insert the whole chain first and adopt once. Most expectations come in pairs, a missing owner
 * together with its ledger entry.
 */
#include "infrastructure/database/LegacyIdentityAdoption.h"
#include "infrastructure/database/DatabaseSchemaError.h"
#include "infrastructure/database/SchemaPreparation.h"
#include "support/Sha256.h"

#include "LegacyDatabaseRows.h"
#include "TemporaryDatabaseFolder.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

class LegacyIdentityAdoptionTest : public ::testing::Test {
protected:
    // The folder has to be declared before the connection, which opens a file inside it. Members
    // are destroyed in reverse, so the connection closes before the folder goes.
    TemporaryDatabaseFolder folder;
    DatabaseConnection db{folder.databaseFile()};

    // Each test starts from the complete schema with no test rows in it; rows inserted afterwards
    // without an identity play the part of legacy data.
    void SetUp() override { prepareSchema(db); }

    // The result tells whether the run changed something. columnsAdded lets a test report a schema
    // change made before the run, which counts as a change too.
    bool adopt(bool columnsAdded = false) { return adoptLegacyRowsIntoIdentities(db, columnsAdded); }
    // Gives nullopt when the ledger has no entry for the record, so a test can also check that an
    // issue was cleared.
    std::optional<std::string> issue(const std::string& table, const std::string& record) {
        auto issues = migrationIssues(db);
        auto found = issues.find({table, record});
        if (found == issues.end()) return std::nullopt;
        return found->second;
    }
};

TEST_F(LegacyIdentityAdoptionTest, DuplicateNicknameStaysWithTheIdentityThatHasALegacyName) {
    // With the unique index gone, A and B can share one nickname on one site.
    db.execute("DROP INDEX poker_identity_on_site_nickname_unique");
    insertIdentity(db, "A", "ggpoker", "Nick");
    // B comes second by id and by insertion, so its legacy name is what lets it keep the nickname
    // over A.
    insertIdentity(db, "B", "ggpoker", "Nick", "Nick");
    insertIdentity(db, "C", "pokerstars", "Nick"); // another site keeps its nickname
    detachDuplicateExportedNicknames(db);
    EXPECT_EQ(db.fetchText("SELECT knownExportedNickname FROM poker_identity WHERE id = 'A'"), std::nullopt);
    EXPECT_EQ(db.fetchText("SELECT knownExportedNickname FROM poker_identity WHERE id = 'B'"), "Nick");
    EXPECT_EQ(db.fetchText("SELECT knownExportedNickname FROM poker_identity WHERE id = 'C'"), "Nick");
    EXPECT_EQ(migrationIssues(db), (std::map<std::pair<std::string, std::string>, std::string>{
                                       {{"poker_identity", "A"}, detachedNickname}}));
}

TEST_F(LegacyIdentityAdoptionTest, DuplicateNicknameWithoutLegacyNamesStaysWithTheIdentityWithMostHands) {
    db.execute("DROP INDEX poker_identity_on_site_nickname_unique");
    insertIdentity(db, "A", "coinpoker", "Nick");
    insertIdentity(db, "B", "coinpoker", "Nick");
    // One hand for B against none for A decides here, again in favour of the identity inserted
    // later.
    insertHand(db, {.id = "H1", .site = "CoinPoker", .heroUsername = "Nick", .identity = "B"});
    detachDuplicateExportedNicknames(db);
    EXPECT_EQ(db.fetchText("SELECT id FROM poker_identity WHERE knownExportedNickname = 'Nick'"), "B");
    EXPECT_TRUE(issue("poker_identity", "A"));
}

TEST_F(LegacyIdentityAdoptionTest, HandsAreAdoptedOnlyByOneUnambiguousIdentity) {
    struct Case {
        const char* name;
        std::string site;
        std::string hero;
        std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> identities; // id, site, nickname
        std::optional<std::string> expectedOwner;
    };
    // The first two identities carry exactly the hand's hero name and still must not get it: on
    // GGPoker and CoinPoker "Hero" is a placeholder that says nothing about the player, whatever
    // its case or surrounding spaces. On PokerStars the same word counts as a real name. An empty
    // expected owner means that no listed identity may own the hand, not that it must end unowned.
    const std::vector<Case> cases = {
        {"GGPoker default name in any case", "GGPoker", " hERO ", {{"G", "ggpoker", " hERO "}}, std::nullopt},
        {"CoinPoker default name", "coinpoker", "Hero", {{"K", "coinpoker", "Hero"}}, std::nullopt},
        {"PokerStars default name", "PokerStars", "Hero", {{"P", "pokerstars", "Hero"}}, "P"},
        {"stored site id as site text", "pokerstars", "Alice", {{"P", "pokerstars", "Alice"}}, "P"},
        {"unknown site", "PartyPoker", "Alice", {{"P", "pokerstars", "Alice"}}, std::nullopt},
        {"nickname on another site", "GGPoker", "Alice", {{"P", "pokerstars", "Alice"}}, std::nullopt},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case needs its own database, because the cases reuse the ids H1 and P and an
        // identity seeded in one could adopt the hand of the next.
        TemporaryDatabaseFolder caseFolder;
        DatabaseConnection caseDB(caseFolder.databaseFile());
        prepareSchema(caseDB);
        for (const auto& [id, site, nickname] : testCase.identities) insertIdentity(caseDB, id, site, nickname);
        insertHand(caseDB, {.id = "H1", .site = testCase.site, .heroUsername = testCase.hero});
        adoptLegacyRowsIntoIdentities(caseDB, false);
        // Seeding may create an identity for a GGPoker name other than "Hero"; the expected
        // owners above are the ones the hand must end with.
        const auto owner = identityOf(caseDB, "hand", "H1");
        if (testCase.expectedOwner) {
            EXPECT_EQ(owner, testCase.expectedOwner);
            EXPECT_TRUE(migrationIssues(caseDB).empty());
        } else if (testCase.hero == "Alice" && testCase.site == "GGPoker") {
            // A GGPoker name that is not the placeholder gets its own seeded identity.
            EXPECT_TRUE(owner.has_value());
            // P has the same nickname but belongs to PokerStars, so the GGPoker hand must not
            // reach it.
            EXPECT_NE(owner, "P");
        } else {
            EXPECT_EQ(owner, std::nullopt);
            EXPECT_EQ(migrationIssues(caseDB), (std::map<std::pair<std::string, std::string>, std::string>{
                                                   {{"hand", "H1"}, absentEvidence}}));
        }
    }
}

TEST_F(LegacyIdentityAdoptionTest, SeedingCreatesOneIdentityPerSiteAndHeroName) {
    insertHand(db, {.id = "H1", .heroUsername = "Alice"});
    insertHand(db, {.id = "H2", .heroUsername = "Alice"});
    // A name made only of spaces counts as no name: it seeds no identity and the hand stays in the
    // ledger.
    insertHand(db, {.id = "H3", .heroUsername = "  "});
    EXPECT_TRUE(adopt());
    auto identity = db.fetchOne("SELECT * FROM poker_identity");
    ASSERT_TRUE(identity);
    EXPECT_EQ(db.fetchInt64("SELECT COUNT(*) FROM poker_identity"), 1);
    // Seeding stores the site id, not the hand's site text "PokerStars".
    EXPECT_EQ(identity->columnText("siteID"), "pokerstars");
    EXPECT_EQ(identity->columnText("label"), "Alice");
    EXPECT_EQ(identity->columnText("legacyHeroUsername"), "Alice");
    EXPECT_EQ(identityOf(db, "hand", "H2"), identity->columnText("id"));
    EXPECT_EQ(issue("hand", "H3"), absentEvidence);
    // A second run places nothing new and changes nothing.
    EXPECT_FALSE(adopt());
}

TEST_F(LegacyIdentityAdoptionTest, SessionsAndImportFilesFollowTheirHands) {
    insertIdentity(db, "A", "pokerstars", "Alice", "Alice");
    insertSession(db, "S-all");
    insertSession(db, "S-mixed");
    insertSession(db, "S-empty");
    insertHand(db, {.id = "H1", .identity = "A", .session = "S-all"});
    insertHand(db, {.id = "H2", .identity = "A", .session = "S-mixed"});
    // The placeholder name keeps this hand unowned, which leaves S-mixed with one hand of A and
    // one of nobody. That is enough to refuse the session, while S-empty is refused for having no
    // hands at all.
    insertHand(db, {.id = "H3", .site = "GGPoker", .heroUsername = "Hero", .session = "S-mixed"});
    for (const auto& [path, session] : std::vector<std::pair<std::string, std::optional<std::string>>>{
             {"/all.txt", "S-all"}, {"/mixed.txt", "S-mixed"}, {"/none.txt", std::nullopt}}) {
        db.execute("INSERT INTO import_file (trackingKey, path, fileSize, modifiedAt, lastScannedAt, status, source, "
                   "sessionId) VALUES (?, ?, 1, '2024-01-01', '2024-01-01', 'imported', 'import', ?)",
                   {"legacy:" + path, path, session});
    }
    EXPECT_TRUE(adopt());
    EXPECT_EQ(identityOf(db, "session", "S-all"), "A");
    EXPECT_EQ(identityOf(db, "session", "S-mixed"), std::nullopt);
    EXPECT_EQ(identityOf(db, "session", "S-empty"), std::nullopt);
    EXPECT_EQ(issue("session", "S-mixed"), absentEvidence);
    EXPECT_EQ(issue("session", "S-empty"), absentEvidence);
    EXPECT_EQ(identityOf(db, "import_file", "/all.txt", "path"), "A");
    // Adoption also rewrites the key, replacing the "legacy:" prefix with the owner's id.
    EXPECT_EQ(db.fetchText("SELECT trackingKey FROM import_file WHERE path = '/all.txt'"), "A:/all.txt");
    EXPECT_EQ(identityOf(db, "import_file", "/mixed.txt", "path"), std::nullopt);
    EXPECT_EQ(issue("import_file", "/mixed.txt"), absentEvidence);
    EXPECT_EQ(issue("import_file", "/none.txt"), absentEvidence);
}

TEST_F(LegacyIdentityAdoptionTest, LeaksFollowTheirEvidenceOrTheirHeroName) {
    insertIdentity(db, "A", "pokerstars", "Alice", "Alice");
    insertIdentity(db, "B", "pokerstars", "Bob", "Bob");
    insertHand(db, {.id = "HA", .heroUsername = "Alice", .identity = "A"});
    insertHand(db, {.id = "HB", .heroUsername = "Bob", .identity = "B"});
    insertHand(db, {.id = "HT", .heroUsername = "Alice", .identity = "A", .gameFormat = "tournament"});
    insertHand(db, {.id = "HC", .site = "GGPoker", .heroUsername = "Hero"}); // stays unassigned
    // HA belongs to A and HB to B, so the evidence contradicts itself. The second spot spells its
    // key handID; were that spelling ignored, only A would remain and the leak would be adopted.
    insertLeak(db, {.id = "two-owners", .leakId = "l1", .evidenceSpotsJSON = R"([{"handId":"HA"},{"handID":"HB"}])"});
    // The hand id is nested one level down and leads to a tournament hand, while the leak is for
    // cash. Its hero name, Alice by default, would fit A, so the mismatch must not fall back to
    // the name.
    insertLeak(db, {.id = "other-format", .leakId = "l2", .evidenceSpotsJSON = R"([{"spot":{"handId":"HT"}}])"});
    // Name and evidence disagree here, and the evidence wins: Bob's name points to B, but hand HA
    // gives the leak to A.
    insertLeak(db, {.id = "by-evidence", .heroUsername = "Bob", .leakId = "l3",
                    .evidenceSpotsJSON = R"([{"handId":"HA"}])"});
    // The default evidence is an empty list, the case in which the hero name decides.
    insertLeak(db, {.id = "by-name", .heroUsername = "Bob", .leakId = "l4"});
    insertLeak(db, {.id = "name-with-legacy-hands", .heroUsername = "Hero", .leakId = "l5"});
    // Unreadable evidence is not the same as empty evidence: Bob would lead to B, yet the leak
    // stays unowned.
    insertLeak(db, {.id = "not-json", .heroUsername = "Bob", .leakId = "l6", .evidenceSpotsJSON = "{oops"});
    // HX does not exist, and the default name Alice must not stand in for it.
    insertLeak(db, {.id = "unknown-hand", .leakId = "l7", .evidenceSpotsJSON = R"([{"handId":"HX"}])"});
    // This makes B a match for the leak named Hero. It still stays unowned, because the unassigned
    // hand HC carries the same name and may belong to someone else.
    db.execute("UPDATE poker_identity SET knownExportedNickname = 'Hero' WHERE id = 'B'"); // Hero names B too

    adopt();
    EXPECT_EQ(identityOf(db, "leak", "two-owners"), std::nullopt);
    EXPECT_EQ(identityOf(db, "leak", "other-format"), std::nullopt);
    EXPECT_EQ(identityOf(db, "leak", "by-evidence"), "A");
    EXPECT_EQ(identityOf(db, "leak", "by-name"), "B");
    EXPECT_EQ(identityOf(db, "leak", "name-with-legacy-hands"), std::nullopt);
    EXPECT_EQ(identityOf(db, "leak", "not-json"), std::nullopt);
    EXPECT_EQ(identityOf(db, "leak", "unknown-hand"), std::nullopt);
    for (const char* leak : {"two-owners", "other-format", "name-with-legacy-hands", "not-json", "unknown-hand"}) {
        EXPECT_EQ(issue("leak", leak), absentEvidence) << leak;
    }
}

TEST_F(LegacyIdentityAdoptionTest, OfTwoCollidingLeaksTheNewerIsAdoptedAndTheOlderRecorded) {
    insertIdentity(db, "A", "pokerstars", "Alice", "Alice");
    insertHand(db, {.id = "HA", .identity = "A"});
    // Both leaks cite HA and share leakId and game format, so A can take only one of them. Their
    // hero names match no identity, which leaves the evidence as the sole link.
    insertLeak(db, {.id = "older", .heroUsername = "Old", .leakId = "same", .evidenceSpotsJSON = R"([{"handId":"HA"}])",
                    .lastUpdated = "2024-01-01 00:00:00.000"});
    // The later lastUpdated wins, June over January, although this row was inserted second.
    insertLeak(db, {.id = "newer", .heroUsername = "New", .leakId = "same", .evidenceSpotsJSON = R"([{"handId":"HA"}])",
                    .lastUpdated = "2024-06-01 00:00:00.000"});
    adopt();
    EXPECT_EQ(identityOf(db, "leak", "newer"), "A");
    EXPECT_EQ(identityOf(db, "leak", "older"), std::nullopt);
    // The reason differs from the usual one: the older leak had valid evidence, but its place
    // under A was already taken.
    EXPECT_EQ(issue("leak", "older"), ownershipConflict);
}

TEST_F(LegacyIdentityAdoptionTest, ObservationsMayNameAdoptedDrillsLeaksAndSessions) {
    insertIdentity(db, "A", "pokerstars", "Alice", "Alice");
    insertHand(db, {.id = "HA", .identity = "A"});
    // The ids have UUID form, which sets them apart from the free text "not an id" in the evidence
    // below.
    const std::string drillID = "0F8FAD5B-D9CB-469F-A165-70867728950E";
    const std::string leakID = "7C9E6679-7425-40DE-944B-E07FC1F90AE7";
    // The hero name X fits no identity in this test, so ownership can come only through HA, which
    // belongs to A.
    insertLeak(db, {.id = leakID, .heroUsername = "X", .evidenceSpotsJSON = R"([{"handId":"HA"}])"});
    db.execute("INSERT INTO drill_session (id, heroUsername, leakId, startedAt, scenariosJSON, resultsJSON) "
               "VALUES (?, 'X', 'preflop.x', '2024-01-01', ?, '[]')",
               {drillID, R"({"scenarios":[{"handID":"HA"}]})"});
    // Writes an unowned observation; subject and evidence are separate links, and the calls below
    // vary them independently.
    auto observation = [&](const std::string& id, const std::string& subjectType, const std::string& subjectID,
                           const std::string& evidence) {
        db.execute("INSERT INTO oxa_observation (id, heroUsername, kind, subjectType, subjectID, title, body, "
                   "evidenceJSON, confidence, source, createdAt) VALUES (?, 'X', 'drill_pattern', ?, ?, 't', 'b', ?, "
                   "1, 'drill_session', '2024-01-01')",
                   {id, subjectType, subjectID, evidence});
    };
    // Subject and evidence both lead to A, and the entry that is no id is passed over instead of
    // spoiling the rest. This works in one run only if leaks and drills are adopted before
    // observations.
    observation("by-ids", "leak", leakID, "[\"" + drillID + "\", \"" + leakID + "\", \"not an id\"]");
    // The drill in the evidence would give A, but the subject names a session that does not exist,
    // and that alone blocks adoption.
    observation("missing-session", "session", "NO-SUCH-SESSION", "[\"" + drillID + "\"]");
    adopt();
    EXPECT_EQ(identityOf(db, "drill_session", drillID), "A");
    EXPECT_EQ(identityOf(db, "oxa_observation", "by-ids"), "A");
    EXPECT_EQ(identityOf(db, "oxa_observation", "missing-session"), std::nullopt);
    EXPECT_EQ(issue("oxa_observation", "missing-session"), absentEvidence);
}

TEST_F(LegacyIdentityAdoptionTest, DismissalsFollowTheDigestOfTheTrimmedHeroName) {
    insertIdentity(db, "A", "pokerstars", "Alice", "Alice");
    // A dismissal holds only a digest of the hero name, which cannot be turned back into the name.
    // It is matched by comparing it with digests of known names: d1 equals that of Alice, d2 fits
    // no identity, and d3 has no key.
    db.execute("INSERT INTO oxa_observation_dismissal (id, heroKey, dismissedAt) VALUES ('d1', ?, '2024-01-01'), "
               "('d2', ?, '2024-01-01'), ('d3', NULL, '2024-01-01')",
               {sha256Hex("Alice"), sha256Hex("Someone")});
    adopt();
    EXPECT_EQ(identityOf(db, "oxa_observation_dismissal", "d1"), "A");
    EXPECT_EQ(issue("oxa_observation_dismissal", "d2"), absentEvidence);
    EXPECT_EQ(issue("oxa_observation_dismissal", "d3"), absentEvidence);
}

TEST_F(LegacyIdentityAdoptionTest, FollowUpsRunOnlyInARunThatChangedSomething) {
    insertIdentity(db, "A", "pokerstars", "Alice", "Alice");
    // The key "odd" has neither a "legacy:" nor an identity prefix, so a rewrite of the tracking
    // keys is easy to spot.
    db.execute("INSERT INTO import_file (trackingKey, path, fileSize, modifiedAt, lastScannedAt, status, source) "
               "VALUES ('odd', '/f.txt', 1, '2024-01-01', '2024-01-01', 'imported', 'import')");
    db.execute("INSERT INTO user_memory (id, heroUsername, category, key, content, confidence, provenanceSource, "
               "createdAt, updatedAt, lastConfirmedAt) VALUES ('m1', 'Nobody', 'profile', 'coach_tone', 'calm', 1, "
               "'onboarding', '2024-01-01', '2024-01-01', '2024-01-01')");

    // Nothing here can be given to A, so the run reports no change and skips the follow-ups. The
    // ledger is written all the same, as the entry for m1 shows.
    EXPECT_FALSE(adopt());
    EXPECT_EQ(db.fetchText("SELECT trackingKey FROM import_file"), "odd");
    EXPECT_EQ(db.fetchText("SELECT ownership FROM user_memory"), "legacy");
    EXPECT_EQ(issue("user_memory", "m1"), absentEvidence);

    // The rows are as before and only the argument differs. It makes the run count as changed, so
    // the follow-ups rebuild the file's key from its path, turn the memory's ownership from legacy
    // to account and clear its ledger entry.
    EXPECT_TRUE(adopt(true));
    EXPECT_EQ(db.fetchText("SELECT trackingKey FROM import_file"), "legacy:/f.txt");
    EXPECT_EQ(db.fetchText("SELECT ownership FROM user_memory"), "account");
    EXPECT_EQ(issue("user_memory", "m1"), std::nullopt);
}

} // namespace
} // namespace oxa
