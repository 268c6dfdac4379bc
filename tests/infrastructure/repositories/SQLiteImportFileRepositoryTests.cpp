/*
 * Stores import-file rows through the repository and checks what its lookups, lists, counts and
 * last-scan queries give back. GoogleTest builds a new fixture for each test, so the tests share
 * no rows, and two accounts are in place before any status is saved. Raw SQL through the database
 * helper reads columns such as trackingKey directly, or puts a row into a state that the
 * repository cannot read. A running theme is ownership: a row belongs to one account or is legacy,
 * and that decides which lookups may return it.
 */
#include "infrastructure/repositories/SQLiteImportFileRepository.h"

#include "infrastructure/database/DatabaseError.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace oxa::testing;

class SQLiteImportFileRepositoryTest : public ::testing::Test {
protected:
    // Must stay declared before the repository: members are initialised in declaration order, and
    // the repository's initialiser calls database.handle().
    RepositoryDatabase database;
    SQLiteImportFileRepository repository{database.handle()};
    PokerIdentity ann = identity(PokerSiteID::pokerStars, "Ann", "Ann");
    PokerIdentity bob = identity(PokerSiteID::pokerStars, "Bob", "Bob");

    // Runs before each test body, so that statuses and sessions naming ann.id or bob.id refer to
    // identities that are already stored.
    void SetUp() override {
        database.insertIdentity(ann);
        database.insertIdentity(bob);
    }

    // Builds a status whose age follows from one number: the scan happens at the given minute and
    // the file was modified one step earlier, so a larger minute means a newer scan. Session,
    // error message and skipped duplicates keep their defaults unless a test sets them afterwards.
    static ImportedFileStatus status(const std::optional<PokerIdentityID>& owner, std::string path, int minute,
                                     int handsImported = 1) {
        ImportedFileStatus value;
        value.pokerIdentityID = owner;
        value.path = std::move(path);
        value.fileSize = 1024;
        value.modifiedAt = at(minute - 1);
        value.lastScannedAt = at(minute);
        value.handsImported = handsImported;
        return value;
    }
};

TEST_F(SQLiteImportFileRepositoryTest, SavingTheSameFileTwiceReplacesEveryColumn) {
    ImportedFileStatus first = status(ann.id, "/h/a.txt", 1, 5);
    // These two fields are set on the first status only. The second leaves them at their defaults,
    // so the full comparison below fails if a save keeps old values in columns that the new status
    // does not fill.
    first.errorMessage = "partly broken";
    first.duplicatesSkipped = 2;
    repository.saveFileStatus(first);
    const ImportedFileStatus second = status(ann.id, "/h/a.txt", 2, 0);
    repository.saveFileStatus(second);
    EXPECT_EQ(repository.countFileStatuses(), 1);
    EXPECT_EQ(repository.fetchFileStatusForIdentity("/h/a.txt", ann.id), second);
    // The key joins owner and path, which is why two saves with the same pair end in one row.
    EXPECT_EQ(database.text("SELECT trackingKey FROM import_file"), ann.id.rawValue.string() + ":/h/a.txt");
}

TEST_F(SQLiteImportFileRepositoryTest, StatusWithoutIdentityTakesItsSessionsIdentity) {
    const Session owned = session(ann.id);
    const Session legacy = session(std::nullopt);
    database.insertSession(owned);
    database.insertSession(legacy);
    // Three ownerless statuses cover the cases: a.txt has a session owned by Ann and takes her id,
    // b.txt has a session without an owner, and c.txt has no session. The last two both end with
    // the "legacy:" prefix in their key.
    ImportedFileStatus viaSession = status(std::nullopt, "/h/a.txt", 1);
    viaSession.sessionId = owned.id;
    ImportedFileStatus viaLegacySession = status(std::nullopt, "/h/b.txt", 1);
    viaLegacySession.sessionId = legacy.id;
    repository.saveFileStatus(viaSession);
    repository.saveFileStatus(viaLegacySession);
    repository.saveFileStatus(status(std::nullopt, "/h/c.txt", 1));
    EXPECT_EQ(database.text("SELECT pokerIdentityID FROM import_file WHERE path = '/h/a.txt'"), ann.id.rawValue.string());
    EXPECT_EQ(database.text("SELECT trackingKey FROM import_file WHERE path = '/h/a.txt'"),
              ann.id.rawValue.string() + ":/h/a.txt");
    EXPECT_EQ(database.text("SELECT trackingKey FROM import_file WHERE path = '/h/b.txt'"), "legacy:/h/b.txt");
    EXPECT_EQ(database.text("SELECT trackingKey FROM import_file WHERE path = '/h/c.txt'"), "legacy:/h/c.txt");
}

TEST_F(SQLiteImportFileRepositoryTest, LookupsChooseWithinAnAccountAndRefuseToGuessByPath) {
    repository.saveFileStatus(status(std::nullopt, "/h/a.txt", 1, 7));
    // A legacy row is known to every account while no account has its own.
    EXPECT_EQ(repository.fetchFileStatus("/h/a.txt")->handsImported, 7);
    EXPECT_EQ(repository.fetchFileStatusForIdentity("/h/a.txt", ann.id)->handsImported, 7);
    // Bob's own row changes what the legacy row answers. A lookup by path alone now has two
    // candidates, 7 hands and 3 hands, and returns nothing. Ann no longer gets the legacy row
    // either, since it may be Bob's file. Only a lookup with no account still reaches the row with
    // 7.
    repository.saveFileStatus(status(bob.id, "/h/a.txt", 2, 3));
    EXPECT_FALSE(repository.fetchFileStatus("/h/a.txt").has_value());
    EXPECT_FALSE(repository.fetchFileStatusForIdentity("/h/a.txt", ann.id).has_value());
    EXPECT_EQ(repository.fetchFileStatusForIdentity("/h/a.txt", bob.id)->handsImported, 3);
    EXPECT_EQ(repository.fetchFileStatusForIdentity("/h/a.txt", std::nullopt)->handsImported, 7);
    // Another case or a trailing separator is another file.
    EXPECT_FALSE(repository.fetchFileStatusForIdentity("/h/A.txt", bob.id).has_value());
    EXPECT_FALSE(repository.fetchFileStatusForIdentity("/h/a.txt/", bob.id).has_value());
}

TEST_F(SQLiteImportFileRepositoryTest, LookupsOfManyPathsAtOnceAnswerAsOneByOne) {
    // The rows cover each way a path can be held: legacy only, legacy plus one account, two
    // accounts, and one account alone. Quotes, a percent sign and the byte 0xff, which is never
    // valid in UTF-8, check that paths are matched as plain bytes.
    repository.saveFileStatus(status(std::nullopt, "/h/legacy.txt", 1, 1));
    repository.saveFileStatus(status(std::nullopt, "/h/shared.txt", 1, 2));
    repository.saveFileStatus(status(bob.id, "/h/shared.txt", 2, 3));
    repository.saveFileStatus(status(ann.id, "/h/both.txt", 2, 4));
    repository.saveFileStatus(status(bob.id, "/h/both.txt", 2, 5));
    repository.saveFileStatus(status(bob.id, "/h/it's \"quoted\", 100%.txt", 3, 6));
    repository.saveFileStatus(status(ann.id, "/h/caf\xc3\xa9 \xff.txt", 3, 7));
    // More than one statement's worth of paths.
    std::vector<std::string> paths{"/h/legacy.txt", "/h/shared.txt", "/h/both.txt", "/h/it's \"quoted\", 100%.txt",
                                   "/h/caf\xc3\xa9 \xff.txt", "/h/missing.txt", "/h/LEGACY.txt", "/h/legacy.txt"};
    std::vector<ImportedFileStatus> many;
    // Every third row goes to Bob and the rest to Ann, 300 against 600. Using the index as the
    // hand count makes each row distinct, so an answer placed at the wrong position is noticed.
    for (int index = 0; index < 900; ++index)
        many.push_back(status(index % 3 == 0 ? std::optional(bob.id) : std::optional(ann.id),
                              "/h/many/" + std::to_string(index) + ".txt", 4, index));
    repository.saveFileStatuses(many);
    // Asks for the odd indexes from 899 down to 1, which is 450 paths in the reverse of the saving
    // order. Answers must therefore follow the request and not the table. The list above also
    // names legacy.txt twice, and each occurrence needs its own answer.
    for (int index = 899; index >= 0; index -= 2) paths.push_back("/h/many/" + std::to_string(index) + ".txt");

    for (const std::optional<PokerIdentityID>& owner : {std::optional(ann.id), std::optional(bob.id),
                                                        std::optional<PokerIdentityID>()}) {
        SCOPED_TRACE(owner ? owner->rawValue.string() : "no account");
        std::vector<std::optional<ImportedFileStatus>> oneByOne;
        // The single lookup serves as the reference: the batch must give the same value, or the
        // same absence, at every position.
        for (const std::string& path : paths) oneByOne.push_back(repository.fetchFileStatusForIdentity(path, owner));
        EXPECT_EQ(repository.fetchFileStatusesForIdentity(paths, owner), oneByOne);
    }
    std::vector<std::optional<ImportedFileStatus>> oneByOne;
    for (const std::string& path : paths) oneByOne.push_back(repository.fetchFileStatus(path));
    EXPECT_EQ(repository.fetchFileStatuses(paths), oneByOne);
    // Not vacuous: found, not found, and refused for several accounts.
    EXPECT_EQ(oneByOne.at(0)->handsImported, 1);
    // Position 1 is shared.txt, held by a legacy row and by Bob, so a lookup without an account
    // refuses to choose.
    EXPECT_FALSE(oneByOne.at(1).has_value());
    EXPECT_EQ(oneByOne.at(4)->handsImported, 7);
    EXPECT_FALSE(oneByOne.at(5).has_value());
    EXPECT_TRUE(repository.fetchFileStatuses({}).empty());
}

TEST_F(SQLiteImportFileRepositoryTest, ListsCountsAndDatesPerAccount) {
    EXPECT_TRUE(repository.fetchAllFileStatuses().empty());
    EXPECT_EQ(repository.countFileStatuses(), 0);
    EXPECT_FALSE(repository.lastScanDate().has_value());
    repository.saveFileStatus(status(ann.id, "/h/1.txt", 1));
    repository.saveFileStatus(status(ann.id, "/h/2.txt", 3));
    repository.saveFileStatus(status(bob.id, "/h/3.txt", 5));
    EXPECT_EQ(repository.lastScanDate(), at(5));
    EXPECT_EQ(repository.lastScanDateForIdentity(ann.id), at(3));
    EXPECT_EQ(repository.countFileStatusesForIdentity(ann.id), 2);
    // The limit of 5 exceeds Ann's two rows, so the size shows that Bob's newer row is not used to
    // fill up the list.
    auto recent = repository.fetchRecentFileStatusesForIdentity(ann.id, 5);
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent[0].path, "/h/2.txt");
    EXPECT_EQ(repository.fetchRecentFileStatuses(1).at(0).path, "/h/3.txt");

    // A newest row that does not convert hides the older ones from the last scan date.
    database.write([](DatabaseConnection& connection) {
        // The row stays in the table, but its status text no longer converts. Ann's older row at
        // minute 1 is not used in its place, the full list drops from three entries to two, and a
        // direct lookup finds nothing.
        connection.execute("UPDATE import_file SET status = 'skipped' WHERE path = '/h/2.txt'");
    });
    EXPECT_FALSE(repository.lastScanDateForIdentity(ann.id).has_value());
    EXPECT_EQ(repository.fetchAllFileStatuses().size(), 2u);
    EXPECT_FALSE(repository.fetchFileStatus("/h/2.txt").has_value());
}

// One scan stamps every file it went through with its own time: its statuses are the account's
// rows of the newest time, and no other account's.
TEST_F(SQLiteImportFileRepositoryTest, TheLastScansStatusesAreTheAccountsRowsOfItsTime) {
    EXPECT_TRUE(repository.fetchLastScanFileStatusesForIdentity(ann.id).empty());
    // Ann's newest time is 4, so the row at 1 is left out. Bob's row at 9 is newer still and must
    // not move the time that is used for Ann.
    repository.saveFileStatus(status(ann.id, "/h/old.txt", 1, 500));
    repository.saveFileStatus(status(ann.id, "/h/b.txt", 4, 500));
    repository.saveFileStatus(status(ann.id, "/h/a.txt", 4, 300));
    repository.saveFileStatus(status(bob.id, "/h/bob.txt", 9, 100));
    std::vector<std::string> paths;
    for (const ImportedFileStatus& file : repository.fetchLastScanFileStatusesForIdentity(ann.id))
        paths.push_back(file.path);
    // The file b.txt was saved first, yet a.txt is expected first, so the result does not follow
    // the saving order.
    EXPECT_EQ(paths, (std::vector<std::string>{"/h/a.txt", "/h/b.txt"}));
}

} // namespace
} // namespace oxa
