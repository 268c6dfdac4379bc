// The import-setup workflow's folder scan over the real scanner, as both inspector and importer,
// and a real account database: site detection, preflight and import fit together.

#include "application/importsetup/ImportSetupWorkflow.h"

#include "application/importsetup/MixedPokerSitesError.h"
#include "application/importsetup/WorkflowFakes.h"
#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/import/HandHistorySourceInspectorTestSupport.h"
#include "infrastructure/repositories/SQLiteHandRepository.h"

#include <gtest/gtest.h>

#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/repositories/SQLiteImportFileRepository.h"
#include "support/Files.h"

#include <fstream>
#include <set>

namespace oxa {
namespace {

namespace fs = std::filesystem;
using namespace oxa::testing;

// Drives the import-setup workflow from a folder of fixtures through site detection and preflight
// to hands stored in a database, and checks both what it reports and what it stores. One scanner
// serves as inspector and as importer, while the analysis and the reporter are fakes. The workflow
// keeps its feedback, proposed name and checked context between calls, so tests read them straight
// after each run. Scans that must stop early are also checked by counting the stored hands.
class HandHistorySourceInspectorWorkflowTest : public ::testing::Test {
protected:
    // Declared before the scanner, whose initialiser takes its handle, and so destroyed after it.
    RepositoryDatabase database;
    fs::path root;
    std::shared_ptr<HandHistoryDirectoryScanner> scanner =
        makeScanner(database, std::make_shared<SQLiteImportFileRepository>(database.handle()));
    // Held here as well as in the environment, so that the events can be read after the run.
    std::shared_ptr<FakeReporter> reporter = std::make_shared<FakeReporter>();
    ImportSetupWorkflow workflow;
    PokerIdentity stars = identity(PokerSiteID::pokerStars, "Hero", "Stars");

    void SetUp() override {
        root = makeTemporaryFolder("oxa-inspector-workflow");
        database.insertIdentity(stars);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // Built anew for each run, but always around the same scanner, database and reporter, so what
    // one run stores is seen by the next.
    ImportSetupEnvironment environment() {
        return ImportSetupEnvironment{
            scanner,
            std::make_shared<SQLitePokerIdentityRepository>(database.handle()),
            std::make_shared<ImportWorkflow<DashboardSnapshot>>(scanner, std::make_shared<FakeAnalyzer>(), nullptr,
                                                                nullptr),
            AnalysisScopeResolver{std::make_shared<SQLiteHandRepository>(database.handle())},
            [](std::optional<AnalysisScope> scope, DirectoryScanSummary) -> QCoro::Task<std::optional<DashboardSnapshot>> {
                // The lambda captures nothing and takes its arguments by value, so the coroutine
                // owns all it reads even if the environment is gone before it resumes.
                DashboardSnapshot snapshot;
                snapshot.scope = scope;
                co_return snapshot;
            },
            reporter,
            errorFeedbackOf};
    }

    // A folder of the fixtures, the player "Hero" renamed in every one.
    fs::path folderOf(const std::string& name, const std::vector<std::string>& fixtures, const std::string& hero) {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        // Just the last part of the fixture's path is kept: "pokerstars/evening.txt" lands as
        // "evening.txt". Two fixtures with the same file name would overwrite each other.
        for (const std::string& relative : fixtures)
            std::ofstream(folder / fs::path(relative).filename(), std::ios::binary)
                << fixtureWithHero("import/" + relative, hero);
        return folder;
    }

    // Counts the hands of every account, so zero means that nothing was stored for anyone.
    int64_t storedHands() { return database.count("SELECT COUNT(*) FROM hand"); }
};

TEST_F(HandHistorySourceInspectorWorkflowTest, AccountsFolderIsDetectedCheckedAndImported) {
    const fs::path folder =
        folderOf("stars", {"pokerstars/evening.txt", "pokerstars/late.txt", "pokerstars/broken.txt"}, "Hero");
    const std::optional<ImportWorkflowResult> result =
        runTask(workflow.scan({"Hero", folder, stars, PokerSiteID::pokerStars}, false, std::nullopt, environment()));
    // An assertion, because the lines below read through the optional.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->summary.scannedFiles, 3);
    // The evening file alone brings three hands, as the older-format test below shows, so the
    // other two files add three more.
    EXPECT_EQ(result->summary.handsImported, 6);
    EXPECT_EQ(result->pokerIdentity, stars);
    // Compares the reported number with the rows in the database.
    EXPECT_EQ(storedHands(), 6);
    // After a successful scan the workflow still holds the context it checked, equal to the one
    // passed in.
    EXPECT_EQ(workflow.validatedDirectoryContext(),
              (ImportSetupContext{"Hero", folder, stars, PokerSiteID::pokerStars}));
    // The exact list also rules out a second start and a failure event.
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"started directory", "completed directory"}));
}

TEST_F(HandHistorySourceInspectorWorkflowTest, AnotherPlayersFolderStopsBeforeTheImport) {
    const fs::path folder = folderOf("herb", {"pokerstars/evening.txt", "pokerstars/late.txt"}, "Herb");
    struct Case {
        std::string name;
        std::optional<std::string> screenName;
        std::optional<PokerIdentity> account;
        std::optional<std::string> proposedScreenName; // none: the scan stops without a question
    };
    // The folder holds hands of Herb alone. With a stored account the scan ends in a mismatch
    // message; without one, the name found is proposed, whether another name was typed or none.
    const std::vector<Case> cases{
        {"the stored account's name differs", "Hero", stars, std::nullopt},
        {"the chosen name differs", "Hero", std::nullopt, "Herb"},
        {"no name yet", std::nullopt, std::nullopt, "Herb"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runTask(workflow.scan({c.screenName, folder, c.account, PokerSiteID::pokerStars}, false, std::nullopt,
                                        environment())),
                  std::nullopt)
            << c.name;
        // Read before the next case runs, since all the cases share one workflow and its state.
        const std::optional<ImportSetupContext> proposal = workflow.heroSwitchContext();
        // A missing proposal and a proposal without a name compare alike here: both give no name.
        EXPECT_EQ(proposal ? proposal->heroUsername : std::nullopt, c.proposedScreenName) << c.name;
        if (!c.proposedScreenName) {
            EXPECT_EQ(workflow.feedback(), ImportWorkflowPresenter::heroMismatchFeedback()) << c.name;
        }
    }
    // Checked once after all the cases: a single hand stored by one of them would show.
    EXPECT_EQ(storedHands(), 0);
}

TEST_F(HandHistorySourceInspectorWorkflowTest, FolderOfSeveralSitesWithoutAnAccountFails) {
    const fs::path folder = folderOf("mixed", {"pokerstars/evening.txt", "ggpoker/rush.txt"}, "Hero");
    // A site is passed, but without an account it does not settle which of the two sites' files to
    // read, so the scan fails.
    EXPECT_EQ(runTask(workflow.scan({"Hero", folder, std::nullopt, PokerSiteID::pokerStars}, false, std::nullopt,
                                    environment())),
              std::nullopt);
    // Built with the same function that the environment hands to the workflow, so title and text
    // must both match.
    EXPECT_EQ(workflow.feedback(), errorFeedbackOf(std::string(ImportWorkflowPresenter::folderScanFailedTitle),
                                                   std::make_exception_ptr(MixedPokerSitesError())));
    EXPECT_EQ(storedHands(), 0);
}

// Hands of the years before PokerStars wrote "Hand #" begin "PokerStars Game #": OXAPoker does
// not read them. Such a file is a PokerStars hand history all the same; it is refused with a
// sentence that says so, beside its name, and is never said to hold no "Dealt to" lines or no
// matching hands.
class OlderPokerStarsFormat : public HandHistorySourceInspectorWorkflowTest {};

TEST_F(OlderPokerStarsFormat, RefusedWithItsOwnSentence) {
    // The same sentence is expected from the classifier, the preflight, the feedback and the
    // stored status, so it must match to the character, including the ellipsis written as an
    // escape.
    const std::string sentence =
        "This PokerStars hand-history format (\"PokerStars Game #\u2026\") is older than OXAPoker reads.";
    // Steps out of the "import/" folder that the helper puts in front of each fixture.
    const fs::path folder = folderOf("old", {"../handhistory/pokerstars/older-format.txt"}, "Hero");
    const fs::path file = folder / "older-format.txt";
    EXPECT_EQ(DefaultHandHistoryFileClassifier{}.classify(readWholeFile(file)),
              HandHistoryFileKind::unreadableHandHistory(sentence, "PokerStars"));
    // The site is still recognised although no hand can be read, which keeps the file from passing
    // as unknown text.
    EXPECT_EQ(scanner->detectFileSite(file), PokerSiteID::pokerStars);
    EXPECT_EQ(scanner->detectDirectorySites(folder), std::set<PokerSiteID>{PokerSiteID::pokerStars});

    // The screen-name detection names the file and its format.
    const ImportPreflightResult preflight = scanner->preflightFile(file, std::nullopt, true, std::nullopt);
    // No name is given, yet the file is read, because every name was asked for. It yields none,
    // and the reason is in the refused files below.
    EXPECT_TRUE(preflight.detectedHeroes.empty());
    EXPECT_EQ(preflight.refusedFiles,
              (std::vector<ImportPreflightResult::RefusedFile>{{"older-format.txt", sentence}}));
    // Feedback and scan summary put the file name in front; the sentence itself stays the same.
    const std::vector<std::string> detail{"older-format.txt: " + sentence};
    for (const bool singleFile : {true, false}) {
        SCOPED_TRACE(singleFile ? "a file added as an account" : "a folder added as an account");
        const ImportSetupSource source =
            singleFile ? ImportSetupSource::singleFile(file) : ImportSetupSource::directory(folder);
        // The return value is not needed: the outcome is read from the workflow's feedback.
        runTask(workflow.addAccount(source, std::nullopt, environment()));
        ASSERT_TRUE(workflow.feedback().has_value());
        // The title depends on the source, while message and details are the same for both.
        EXPECT_EQ(workflow.feedback()->title,
                  singleFile ? "File could not be imported" : "No hand histories OXAPoker can read");
        EXPECT_EQ(workflow.feedback()->message, sentence);
        EXPECT_EQ(workflow.feedback()->details, detail);
        // No screen name was found, so there is nothing to ask the user about.
        EXPECT_FALSE(workflow.pendingHeroSwitch().has_value());
    }

    // A scan of the account's folder fails the file with the sentence beside its name, records
    // it, and imports the other files.
    std::ofstream(folder / "evening.txt", std::ios::binary) << fixtureWithHero("import/pokerstars/evening.txt", "Hero");
    // The readable file is added only now, because the folder added as an account above had to
    // hold nothing but the old format.
    const std::optional<ImportWorkflowResult> scanned =
        runTask(workflow.scan({"Hero", folder, stars, PokerSiteID::pokerStars}, false, std::nullopt, environment()));
    ASSERT_TRUE(scanned.has_value());
    // The refused file counts as failed and not as one without hole cards, and the evening file
    // still brings its three hands.
    EXPECT_EQ(scanned->summary.failedFiles, 1);
    EXPECT_EQ(scanned->summary.missingHoleCardFiles, 0);
    EXPECT_EQ(scanned->summary.handsImported, 3);
    EXPECT_EQ(scanned->summary.errors, detail);
    ASSERT_TRUE(scanned->feedback.has_value());
    EXPECT_EQ(scanned->feedback->details, detail);
    // The general phrase must be absent, since it would hide the real reason.
    EXPECT_EQ(scanned->feedback->message.find("did not contain matching hands"), std::string::npos);
    // A new repository over the same database reads the record back by path and account, so the
    // failure is known to be stored and not just reported.
    const auto status = SQLiteImportFileRepository(database.handle()).fetchFileStatusForIdentity(file.string(), stars.id);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->status, ImportedFileStatusType::failed);
    // Stored without the file name, unlike the summary's errors, as the record is already found by
    // its path.
    EXPECT_EQ(status->errorMessage, sentence);
    EXPECT_EQ(storedHands(), 3);
}

} // namespace
} // namespace oxa
