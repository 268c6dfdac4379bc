/*
 * Runs the import workflow against in-memory fakes and checks its feedback, pending questions,
 * importer calls and reported events. A scan or file import detects the poker site, runs the
 * preflight, settles the account, imports, and then reads the dashboard. Where the user must
 * decide, the run ends without a result and leaves a question behind, and a later call with the
 * answer resumes it from the remembered source. The fakes have to be configured before a run
 * starts, because the run reads its sites, accounts and summaries from them. The last tests
 * interleave two runs, or destroy the workflow while it waits.
 */
#include "application/importsetup/ImportSetupWorkflow.h"

#include "application/import/ImportPreflightPrompt.h"
#include "application/importsetup/WorkflowFakes.h"
#include "application/leakanalysis/TaskRunner.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace oxa {
namespace {

using testing::FakeAnalyzer;
using testing::FakeHandRepository;
using testing::FakeIdentities;
using testing::FakeImporter;
using testing::FakeInspector;
using testing::FakeReporter;
using testing::ImporterCall;
using testing::InspectorCall;
using testing::runTask;
using Tone = ImportFeedback::Tone;
using QuestionKind = ImportSetupWorkflow::Question::Kind;
namespace fs = std::filesystem;
namespace P = ImportWorkflowPresenter;

// Used as keys into the fakes' site tables and as values to compare; the tests do not create these
// paths on disk.
const fs::path folderA = "/hands/stars";
const fs::path folderB = "/hands/other";
const fs::path fileA = "/hands/one.txt";

// Each call generates a new id, so two accounts with the same site, label and nickname still
// compare as different. A test that expects equality has to reuse the same object.
PokerIdentity account(PokerSiteID site, std::string label, std::optional<std::string> nickname = std::nullopt) {
    return PokerIdentity{PokerIdentityID::generate(), site, std::move(label), std::move(nickname)};
}

// The owner's id ties the hand to the account and the format is what the dashboard test varies;
// the other fields of the hand keep their defaults.
ParsedHand storedHand(const PokerIdentity& owner, GameFormat format) {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.pokerIdentityID = owner.id;
    hand.heroUsername = owner.heroUsername();
    hand.gameFormat = format;
    return hand;
}

class ImportSetupWorkflowTest : public ::testing::Test {
protected:
    // Built anew for each call from the fixture's current members. A test can therefore replace a
    // fake between runs, as the dashboard format test does with hands, and the next run sees the
    // new one.
    ImportSetupEnvironment environment() {
        auto workflow = std::make_shared<ImportWorkflow<DashboardSnapshot>>(importer, analyzer, nullptr, nullptr);
        return ImportSetupEnvironment{
            inspector,
            identities,
            workflow,
            AnalysisScopeResolver{hands},
            [this](std::optional<AnalysisScope> scope, DirectoryScanSummary) { return readDashboard(this, scope); },
            reporter,
            testing::errorFeedbackOf};
    }

    // A static coroutine that takes the fixture as a parameter, because parameters are copied into
    // the coroutine frame. Had the lambda in environment() been the coroutine itself, its captured
    // pointer would live in the closure, which may be gone when the body resumes.
    static QCoro::Task<std::optional<DashboardSnapshot>> readDashboard(ImportSetupWorkflowTest* test,
                                                                       std::optional<AnalysisScope> scope) {
        // Recorded before the failure switch is looked at, so a read that fails is counted as
        // well.
        test->dashboardScopes.push_back(scope);
        // Thrown inside a coroutine, so the exception is kept in the task and comes out where the
        // task is awaited, not at the call that creates it.
        if (test->dashboardFails) throw testing::InjectedFailure("The dashboard could not be read.");
        DashboardSnapshot snapshot;
        // Echoes the requested scope, so a test can see from the result's snapshot which scope was
        // read.
        snapshot.scope = scope;
        co_return snapshot;
    }

    // Runs the scan to its end before returning. Tests that need a run left half finished call
    // workflow.scan directly instead.
    std::optional<ImportWorkflowResult> scan(ImportSetupContext context, bool detect = false,
                                             std::optional<GameFormat> format = std::nullopt) {
        return runTask(workflow.scan(std::move(context), detect, format, environment()));
    }
    std::optional<ImportWorkflowResult> importFile(const fs::path& file, ImportSetupContext context, bool detect = false,
                                                   std::optional<GameFormat> format = std::nullopt) {
        return runTask(workflow.importFile(file, std::move(context), detect, format, environment()));
    }

    std::shared_ptr<FakeInspector> inspector = std::make_shared<FakeInspector>();
    std::shared_ptr<FakeIdentities> identities = std::make_shared<FakeIdentities>();
    std::shared_ptr<FakeImporter> importer = std::make_shared<FakeImporter>();
    std::shared_ptr<FakeAnalyzer> analyzer = std::make_shared<FakeAnalyzer>();
    std::shared_ptr<FakeHandRepository> hands = std::make_shared<FakeHandRepository>();
    std::shared_ptr<FakeReporter> reporter = std::make_shared<FakeReporter>();
    // One entry per dashboard read, so an empty vector proves that no read took place.
    std::vector<std::optional<AnalysisScope>> dashboardScopes;
    bool dashboardFails = false;
    // Declared last and therefore destroyed first, while the fakes and the flags above still
    // exist.
    ImportSetupWorkflow workflow;
};

// --- State, questions and commit ---

TEST_F(ImportSetupWorkflowTest, NewWorkflowIsIdle) {
    EXPECT_FALSE(workflow.isScanning());
    EXPECT_EQ(workflow.currentQuestion(), std::nullopt);
    // Without a context there is nothing that could be committed, so an empty optional gives false
    // rather than an error.
    EXPECT_FALSE(workflow.canCommit(std::nullopt));
    EXPECT_TRUE(workflow.pendingDestinations().empty());
    EXPECT_EQ(workflow.heroSwitchContext(), std::nullopt);
}

// Two separate conditions: PokerStars needs a name that is not blank, and a context with a folder
// needs that folder to have been validated by a scan. A context without a folder skips the second
// condition, which is why "alice" with no folder passes while "alice" with folderA fails on a new
// workflow.
TEST_F(ImportSetupWorkflowTest, CanCommitNeedsAScreenNameOnlyOnPokerStarsAndAValidatedFolder) {
    struct Case {
        const char* label;
        // Braced contexts list the screen name, the folder, the account and the site, in that
        // order.
        ImportSetupContext context;
        bool expected;
    };
    const PokerIdentity gg = account(PokerSiteID::ggPoker, "GG");
    const std::vector<Case> cases = {
        {"PokerStars, blank name", {" \n", std::nullopt, std::nullopt, PokerSiteID::pokerStars}, false},
        {"PokerStars, no name", {std::nullopt, std::nullopt, std::nullopt, PokerSiteID::pokerStars}, false},
        {"PokerStars name, no folder", {"alice", std::nullopt, std::nullopt, PokerSiteID::pokerStars}, true},
        {"GGPoker without name or folder", {std::nullopt, std::nullopt, gg, PokerSiteID::ggPoker}, true},
        {"folder never validated", {"alice", folderA, std::nullopt, PokerSiteID::pokerStars}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(workflow.canCommit(c.context), c.expected) << c.label;
}

// The whole context is compared with the one the scan validated, so changing the name, the folder
// or the account on its own is enough to refuse the commit.
TEST_F(ImportSetupWorkflowTest, OnlyTheContextAFolderScanValidatedCanBeCommitted) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "alice", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    ASSERT_TRUE(scan({"alice", folderA, stars, PokerSiteID::pokerStars}).has_value());

    const ImportSetupContext validated{"alice", folderA, stars, PokerSiteID::pokerStars};
    EXPECT_EQ(workflow.validatedDirectoryContext(), validated);
    EXPECT_TRUE(workflow.canCommit(validated));
    EXPECT_FALSE(workflow.canCommit(validated.withHeroUsername("bob")));
    EXPECT_FALSE(workflow.canCommit(validated.withDirectory(folderB)));
    ImportSetupContext otherAccount = validated;
    // Same site, label and nickname as the validated account but a newly generated id, so the
    // refusal here rests on the id.
    otherAccount.pokerIdentity = account(PokerSiteID::pokerStars, "alice", "alice");
    EXPECT_FALSE(workflow.canCommit(otherAccount));
}

// Notifications are sent even when a value was already empty, so the counts are fixed: eight for
// reset and three for cancelPending. Clearing one more notifying value in either method changes
// its number here.
TEST_F(ImportSetupWorkflowTest, ResetNotifiesEightTimesEvenWhenEmpty) {
    int changes = 0;
    workflow.setOnChange([&] { ++changes; });
    workflow.reset();
    EXPECT_EQ(changes, 8);
    changes = 0;
    workflow.cancelPending();
    EXPECT_EQ(changes, 3);
}

// The current selection names some other account and no format. The commit replaces the account
// with the imported one and takes tournament from the snapshot's scope, and the same commit is
// both returned and handed to the save callback once.
TEST_F(ImportSetupWorkflowTest, MakeCommitStoresTheImportedAccountAndFolder) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "alice", "alice");
    ImportWorkflowResult result;
    result.pokerIdentity = stars;
    result.source = ImportSetupSource::directory(folderA);
    // The result starts without a snapshot; emplace creates one so that its scope can be set.
    result.snapshot.emplace().scope = AnalysisScope::forIdentity(stars, GameFormat::tournament);

    std::vector<ImportCommit> saved;
    const auto commit = workflow.makeCommit(
        result, [] { return AnalysisSelection(PokerIdentityID::generate(), std::nullopt); },
        [&](const ImportCommit& c) { saved.push_back(c); });
    const ImportCommit expected{stars, folderA, AnalysisSelection(stars.id, GameFormat::tournament)};
    EXPECT_EQ(commit, expected);
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved.front(), expected);
}

// A result without an account yields no commit: the save callback is not run and no change is
// notified, although the folder is known.
TEST_F(ImportSetupWorkflowTest, MakeCommitWithoutACommitChangesNothing) {
    int changes = 0;
    workflow.setOnChange([&] { ++changes; });
    ImportWorkflowResult noAccount;
    noAccount.source = ImportSetupSource::directory(folderA);
    bool saved = false;
    EXPECT_EQ(workflow.makeCommit(noAccount, [] { return AnalysisSelection(); }, [&](const ImportCommit&) { saved = true; }),
              std::nullopt);
    EXPECT_FALSE(saved);
    EXPECT_EQ(changes, 0);
}

// Whichever callback throws, the exception reaches the caller after the workflow has dropped its
// validated folder and last result. The wording follows the source: a single file asks to import
// the file again, while a folder and a missing source both ask to choose the folder again.
TEST_F(ImportSetupWorkflowTest, FailingCommitDropsTheValidatedFolderAndShowsSaveFailed) {
    struct Case {
        const char* label;
        std::optional<ImportSetupSource> source;
        bool selectionFails;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"selection fails, folder", ImportSetupSource::directory(folderA), true,
         "OXAPoker could not save this folder for your poker account. Choose the folder again to try again."},
        {"save fails, file", ImportSetupSource::singleFile(fileA), false,
         "OXAPoker could not save your poker account selection. Import the file again to try again."},
        {"save fails, no source", std::nullopt, false,
         "OXAPoker could not save this folder for your poker account. Choose the folder again to try again."},
    };
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "alice", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    for (const Case& c : cases) {
        // Each pass needs its own scan, because the failed commit of the pass before has cleared
        // the validated folder and the last result.
        ASSERT_TRUE(scan({"alice", folderA, stars, PokerSiteID::pokerStars}).has_value());
        // Copied, not referenced: makeCommit clears the stored result when it fails, and the
        // source is changed below without touching the workflow's own copy.
        ImportWorkflowResult result = *workflow.lastResult();
        result.source = c.source;
        bool saved = false;
        EXPECT_THROW(workflow.makeCommit(
                         result,
                         [&] {
                             if (c.selectionFails) throw testing::InjectedFailure("settings");
                             return AnalysisSelection();
                         },
                         [&](const ImportCommit&) {
                             saved = true;
                             throw testing::InjectedFailure("disk full");
                         }),
                     testing::InjectedFailure)
            << c.label;
        // The selection is read before anything is saved, so a failing selection means the save
        // callback was not reached.
        EXPECT_EQ(saved, !c.selectionFails) << c.label;
        EXPECT_EQ(workflow.validatedDirectoryContext(), std::nullopt) << c.label;
        EXPECT_EQ(workflow.lastResult(), std::nullopt) << c.label;
        EXPECT_EQ(workflow.feedback(), P::failureFeedback("Import could not be saved", c.message)) << c.label;
    }
}

// The format is chosen in steps: the current selection's own format wins, then the one in the
// snapshot's scope, then none. With a tournament snapshot, an empty selection gives tournament and
// a selection of cash stays cash. The account comes from the result in each of them.
TEST(ImportCommit, DerivedFromTheResult) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "alice", "alice");
    ImportWorkflowResult file;
    file.pokerIdentity = stars;
    file.source = ImportSetupSource::singleFile(fileA);
    file.snapshot.emplace().scope = AnalysisScope::forIdentity(stars, GameFormat::tournament);
    // A single-file import commits the account without a folder, hence the nullopt in the middle.
    EXPECT_EQ(ImportCommit::make(file, AnalysisSelection()),
              (ImportCommit{stars, std::nullopt, AnalysisSelection(stars.id, GameFormat::tournament)}));
    EXPECT_EQ(ImportCommit::make(file, AnalysisSelection(std::nullopt, GameFormat::cash))->selection,
              AnalysisSelection(stars.id, GameFormat::cash));

    ImportWorkflowResult noSnapshot = file;
    noSnapshot.snapshot.reset();
    EXPECT_EQ(ImportCommit::make(noSnapshot, AnalysisSelection())->selection, AnalysisSelection(stars.id, std::nullopt));

    // One failed file and nothing else gives no commit. Adding one unchanged file is enough to
    // allow it, even though the failed file is still counted.
    ImportWorkflowResult failed = file;
    failed.summary.failedFiles = 1;
    EXPECT_EQ(ImportCommit::make(failed, AnalysisSelection()), std::nullopt);
    failed.summary.unchangedFiles = 1;
    EXPECT_NE(ImportCommit::make(failed, AnalysisSelection()), std::nullopt);
}

// What exists on disk decides first. For a path that does not exist the trailing slash decides:
// "later/" counts as a folder and "later" as a file. The slash is dropped from the stored path, so
// both spellings of a folder compare equal.
TEST(ImportSetupSource, PickedPathsAreClassified) {
    // A random name keeps test runs that happen at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("oxa-source-" + Uuid::random().string());
    fs::create_directories(root / "folder");
    writeFileAtomically(root / "file.txt", "x");
    EXPECT_EQ(ImportSetupSource::fromPickedURL(root / "folder"), ImportSetupSource::directory(root / "folder"));
    EXPECT_EQ(ImportSetupSource::fromPickedURL(root / "folder/"), ImportSetupSource::directory(root / "folder"));
    EXPECT_EQ(ImportSetupSource::fromPickedURL(root / "file.txt"), ImportSetupSource::singleFile(root / "file.txt"));
    EXPECT_EQ(ImportSetupSource::fromPickedURL(root / "later/"), ImportSetupSource::directory(root / "later"));
    EXPECT_EQ(ImportSetupSource::fromPickedURL(root / "later"), ImportSetupSource::singleFile(root / "later"));
    // The checks above use EXPECT, which carries on after a failure, so the temporary folder is
    // removed even when one of them fails.
    fs::remove_all(root);
}

// --- The preflight checks and the screen-name question ---

TEST_F(ImportSetupWorkflowTest, StoredAccountCheck) {
    // The check stops a run in just one situation: a PokerStars account that is found in storage
    // and files that belong to another player. A failed lookup, an account that is not stored, no
    // account, or a GGPoker account all let the run go on.
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "alice", "alice");
    const PokerIdentity gg = account(PokerSiteID::ggPoker, "GG");
    const ImportPreflightResult different{1, 0, 0, 1, {"Bob"}, ImportPreflightStatus::detectedDifferentHero("Bob", "alice")};
    const ImportPreflightResult ready{1, 1, 0, 0, {"alice"}, ImportPreflightStatus::ready()};
    struct Case {
        const char* label;
        std::optional<PokerIdentity> contextAccount;
        PokerSiteID site;
        bool stored;
        bool lookupFails;
        ImportPreflightResult preflight;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"stored PokerStars account, other player's files", stars, PokerSiteID::pokerStars, true, false, different, false},
        {"stored PokerStars account, ready", stars, PokerSiteID::pokerStars, true, false, ready, true},
        {"stored GGPoker account goes on", gg, PokerSiteID::ggPoker, true, false, different, true},
        {"lookup fails", stars, PokerSiteID::pokerStars, true, true, different, true},
        {"account not stored", stars, PokerSiteID::pokerStars, false, false, different, true},
        {"no account", std::nullopt, PokerSiteID::pokerStars, false, false, different, true},
    };
    for (const Case& c : cases) {
        // Feedback stays on a workflow until something replaces it, so each case gets its own.
        ImportSetupWorkflow fresh;
        identities->stored = c.stored ? std::vector<PokerIdentity>{stars, gg} : std::vector<PokerIdentity>{};
        identities->failFetches = c.lookupFails;
        const bool passed =
            fresh.checkStoredAccount(c.preflight, {"alice", folderA, c.contextAccount, c.site}, environment());
        EXPECT_EQ(passed, c.expected) << c.label;
        EXPECT_EQ(fresh.feedback(), c.expected ? std::nullopt : std::optional(P::heroMismatchFeedback())) << c.label;
        // A refusal here gives feedback but asks no question, so there is nothing to accept and
        // resume.
        EXPECT_EQ(fresh.pendingHeroSwitch(), std::nullopt) << c.label;
    }
    EXPECT_TRUE(reporter->events.empty());
}

// In detection mode the question lists all names found and preselects one. The committed name is
// looked up ignoring letter case, so "ALICE" preselects "alice" in the files' spelling. With no
// match, or no committed name, the first name found, "Bob", is taken. The committed name itself is
// kept exactly as given, spaces included.
TEST_F(ImportSetupWorkflowTest, DetectionModeOffersEveryNameFound) {
    struct Case {
        const char* label;
        std::optional<std::string> committed;
        // In braces: the preselected name, all names on offer, the committed name, and the
        // sentence shown with them.
        PendingHeroSwitchConfirmation expected;
    };
    const std::vector<Case> cases = {
        {"committed name matched in other letter case", "ALICE",
         {"alice", {"Bob", "alice"}, "ALICE", "Only hands played by that name will be imported."}},
        {"no committed name", std::nullopt, {"Bob", {"Bob", "alice"}, "", "Only hands played by that name will be imported."}},
        {"committed name kept untrimmed", " zed ", {"Bob", {"Bob", "alice"}, " zed ", "Only hands played by that name will be imported."}},
    };
    const ImportPreflightResult found{2, 0, 0, 2, {"Bob", "alice"}, ImportPreflightStatus::missingHeroConfiguration()};
    for (const Case& c : cases) {
        ImportSetupWorkflow fresh;
        // False means the run must not go on to import. The source is kept as the pending request,
        // so that the answer can resume it.
        EXPECT_FALSE(fresh.evaluatePreflight(found, ImportSetupSource::directory(folderA), PokerSiteID::pokerStars, true,
                                             c.committed, environment()))
            << c.label;
        EXPECT_EQ(fresh.pendingHeroSwitch(), c.expected) << c.label;
        EXPECT_EQ(fresh.pendingRequest(), ImportSetupSource::directory(folderA)) << c.label;
        EXPECT_EQ(fresh.currentQuestion(), (ImportSetupWorkflow::Question{QuestionKind::screenName, PokerSiteID::pokerStars}));
        EXPECT_EQ(fresh.feedback(), std::nullopt) << c.label;
    }
    // The status is a missing configuration, which prompt mode reports as a block. In detection
    // mode the question is the expected outcome, so no event is sent.
    EXPECT_TRUE(reporter->events.empty());
}

TEST_F(ImportSetupWorkflowTest, DetectionModeWithoutNamesStopsWithoutAQuestion) {
    // The status is ready, yet the empty list of names decides: detection mode needs at least one
    // name to offer.
    const ImportPreflightResult none{1, 0, 0, 1, {}, ImportPreflightStatus::ready()};
    EXPECT_FALSE(workflow.evaluatePreflight(none, ImportSetupSource::singleFile(fileA), PokerSiteID::pokerStars, true,
                                            "alice", environment()));
    EXPECT_EQ(workflow.scanSummary(), std::nullopt);
    EXPECT_EQ(workflow.pendingHeroSwitch(), std::nullopt);
    EXPECT_EQ(workflow.pendingRequest(), std::nullopt);
    EXPECT_EQ(workflow.feedback(), P::noScreenNamesFeedback());
    // The site is remembered although no question was raised.
    EXPECT_EQ(workflow.screenNameSite(), PokerSiteID::pokerStars);
    EXPECT_TRUE(reporter->events.empty());
}

// With detection off, a status that is not ready does three things: it shows the prompt's
// feedback, reports one blocked event, and raises a question if the status names a likely player.
// Unlike detection mode, the question and the feedback then stand together.
TEST_F(ImportSetupWorkflowTest, PromptModeBlocksReportsAndAsksWhenANameIsSuggested) {
    using S = ImportPreflightStatus;
    struct Case {
        const char* label;
        ImportSetupSource source;
        ImportPreflightStatus status;
        std::optional<PendingHeroSwitchConfirmation> question;
        std::string event;
    };
    // The question offers the suggested name alone. In the second case the sentence mentions Alicx
    // and Bob, but Alicx is the one name that can be accepted. When the suggestion is nullopt
    // there is no question, even though names were found.
    const std::vector<Case> cases = {
        {"different hero in a folder", ImportSetupSource::directory(folderA), S::detectedDifferentHero("Bob", "alice"),
         PendingHeroSwitchConfirmation{"Bob", {"Bob"}, "alice",
                                       "These hand histories are for Bob, but OXAPoker is set to alice."},
         "blocked directory detected_different_hero"},
        {"suggested name in a file", ImportSetupSource::singleFile(fileA),
         S::noMatchingHero({"Alicx", "Bob"}, "alice", "Alicx"),
         PendingHeroSwitchConfirmation{"Alicx", {"Alicx"}, "alice",
                                       "OXAPoker could not find hands for alice. It found Alicx, Bob."},
         "blocked single_file no_matching_hero"},
        {"nothing to suggest", ImportSetupSource::directory(folderA), S::noMatchingHero({"Bob", "Carol"}, "alice", std::nullopt),
         std::nullopt, "blocked directory no_matching_hero"},
        {"missing configuration", ImportSetupSource::directory(folderA), S::missingHeroConfiguration(), std::nullopt,
         "blocked directory missing_hero_configuration"},
    };
    for (const Case& c : cases) {
        ImportSetupWorkflow fresh;
        // The reporter is shared by all the cases while the workflow is not, so its events have to
        // be cleared by hand.
        reporter->events.clear();
        const ImportPreflightResult preflight{1, 0, 0, 1, {}, c.status};
        EXPECT_FALSE(fresh.evaluatePreflight(preflight, c.source, PokerSiteID::pokerStars, false, "alice", environment()))
            << c.label;
        EXPECT_EQ(fresh.pendingHeroSwitch(), c.question) << c.label;
        // The source is kept for resuming just when there is a question to answer; otherwise the
        // run is over.
        EXPECT_EQ(fresh.pendingRequest(), c.question ? std::optional(c.source) : std::nullopt) << c.label;
        EXPECT_EQ(fresh.feedback(), prompt(c.status)->feedback) << c.label;
        EXPECT_EQ(reporter->events, std::vector<std::string>{c.event}) << c.label;
    }

    reporter->events.clear();
    // A ready status lets the run continue and leaves no trace in the reporter.
    EXPECT_TRUE(workflow.evaluatePreflight({1, 1, 0, 0, {"alice"}, S::ready()}, ImportSetupSource::directory(folderA),
                                           PokerSiteID::pokerStars, false, "alice", environment()));
    EXPECT_TRUE(reporter->events.empty());
}

// Choosing compares names exactly, unlike the preselection, which ignores letter case. "ALICE"
// therefore leaves "Bob" selected, and "alice" moves the choice without changing the names on
// offer.
TEST_F(ImportSetupWorkflowTest, SelectDetectedHeroMovesOnlyAmongOfferedNames) {
    const ImportPreflightResult found{2, 0, 0, 2, {"Bob", "alice"}, ImportPreflightStatus::missingHeroConfiguration()};
    // Called for the question it leaves behind, so the returned value is not looked at.
    workflow.evaluatePreflight(found, ImportSetupSource::directory(folderA), PokerSiteID::pokerStars, true, std::nullopt,
                               environment());
    workflow.selectDetectedHero("ALICE");
    EXPECT_EQ(workflow.pendingHeroSwitch()->detectedHero, "Bob");
    workflow.selectDetectedHero("alice");
    EXPECT_EQ(workflow.pendingHeroSwitch(),
              (PendingHeroSwitchConfirmation{"alice", {"Bob", "alice"}, "", "Only hands played by that name will be imported."}));
}

// --- Scanning, site detection and the account questions ---

TEST_F(ImportSetupWorkflowTest, ScanWithoutFolderIsBlocked) {
    // The missing folder is noticed before any inspection, so the inspector sees no call, but the
    // block is still reported.
    EXPECT_EQ(scan({"alice", std::nullopt, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(), P::folderRequiredFeedback());
    EXPECT_FALSE(workflow.isScanning());
    EXPECT_EQ(reporter->events, std::vector<std::string>{"blocked directory directory_required"});
    EXPECT_TRUE(inspector->calls().empty());
}

TEST_F(ImportSetupWorkflowTest, MixedFolderResolvesToTheAccountsSiteElseFails) {
    // A folder holding two sites is settled by the account: the GGPoker account picks ggPoker from
    // the pair. In the second scan there is no account, and the context's own pokerStars does not
    // settle it although that site is in the folder.
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars, PokerSiteID::ggPoker};
    const PokerIdentity gg = account(PokerSiteID::ggPoker, "GG");
    identities->stored = {gg};
    ASSERT_TRUE(scan({std::nullopt, folderA, gg, PokerSiteID::ggPoker}).has_value());
    EXPECT_EQ(importer->calls().back().identity, gg);
    // For a GGPoker account the importer is given the fixed name "Hero" instead of a typed one.
    EXPECT_EQ(importer->calls().back().heroUsername, "Hero");

    EXPECT_EQ(scan({"alice", folderA, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(), P::failureFeedback("Folder scan could not finish",
                                                      "Choose a folder containing hands from one poker site."));
    EXPECT_FALSE(workflow.isScanning());
}

TEST_F(ImportSetupWorkflowTest, FolderWithoutKnownSiteKeepsTheCallersContext) {
    // The fake has no sites for this folder, so nothing replaces the caller's context: the name
    // goes to the preflight untrimmed, with no account and with detection still off.
    scan({" alice ", folderA, std::nullopt, PokerSiteID::pokerStars});
    const auto preflights = inspector->callsOf("preflightDirectory");
    ASSERT_EQ(preflights.size(), 1u);
    EXPECT_EQ(preflights.front().heroUsername, " alice ");
    EXPECT_EQ(preflights.front().identity, std::nullopt);
    EXPECT_FALSE(preflights.front().includeAllDetectedHeroes);
}

TEST_F(ImportSetupWorkflowTest, PokerStarsFolderWithBlankNameRunsInDetectionMode) {
    // Detection is passed as false, but a PokerStars name made of spaces switches it on, since
    // there is no name to check the files against.
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    inspector->directoryPreflight = {2, 0, 0, 2, {"Bob", "alice"}, ImportPreflightStatus::missingHeroConfiguration()};
    EXPECT_EQ(scan({"   ", folderA, std::nullopt, PokerSiteID::pokerStars}, false), std::nullopt);
    EXPECT_TRUE(inspector->callsOf("preflightDirectory").front().includeAllDetectedHeroes);
    EXPECT_EQ(workflow.currentQuestion(), (ImportSetupWorkflow::Question{QuestionKind::screenName, PokerSiteID::pokerStars}));
    EXPECT_TRUE(importer->calls().empty());
    EXPECT_FALSE(workflow.isScanning());
    // The context for resuming joins the folder of the stopped scan with the name preselected in
    // the question, here the first one found.
    EXPECT_EQ(workflow.heroSwitchContext(),
              (ImportSetupContext{"Bob", folderA, std::nullopt, PokerSiteID::pokerStars}));
}

// The detected site replaces the pokerStars of the context. Two stored GGPoker accounts then
// match, so the run stops and offers both, in stored order and without the PokerStars one.
TEST_F(ImportSetupWorkflowTest, SeveralStoredAccountsOfTheSiteRaiseTheAccountQuestion) {
    inspector->folderSites[folderA] = {PokerSiteID::ggPoker};
    const PokerIdentity first = account(PokerSiteID::ggPoker, "First");
    const PokerIdentity second = account(PokerSiteID::ggPoker, "Second");
    identities->stored = {account(PokerSiteID::pokerStars, "alice", "alice"), first, second};

    EXPECT_EQ(scan({std::nullopt, folderA, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.currentQuestion(), (ImportSetupWorkflow::Question{QuestionKind::account, PokerSiteID::ggPoker}));
    EXPECT_EQ(workflow.pendingDestinations(), (std::vector<PokerIdentity>{first, second}));
    // Waiting for an answer is not a failure, so no feedback is set.
    EXPECT_EQ(workflow.feedback(), std::nullopt);
    EXPECT_FALSE(workflow.isScanning());

    // An account that was not offered changes nothing.
    EXPECT_EQ(runTask(workflow.runImport(account(PokerSiteID::ggPoker, "Other"), std::nullopt, environment())), std::nullopt);
    EXPECT_EQ(workflow.pendingDestinations().size(), 2u);

    // The answer carries the account alone; the folder to import comes from the scan that stopped,
    // as the importer's path shows.
    const auto result = runTask(workflow.runImport(second, std::nullopt, environment()));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->pokerIdentity, second);
    EXPECT_EQ(importer->calls().back().identity, second);
    EXPECT_EQ(importer->calls().back().path, folderA);
    EXPECT_TRUE(workflow.pendingDestinations().empty());
    EXPECT_EQ(workflow.currentQuestion(), std::nullopt);
}

// With no stored account for the detected site the run makes one itself, labelled with the site's
// display name and without a nickname. It goes to the importer and into the result, while the
// identity store stays empty after the run.
TEST_F(ImportSetupWorkflowTest, NoStoredAccountOfTheSiteUsesANewUnsavedOne) {
    inspector->folderSites[folderA] = {PokerSiteID::ggPoker};
    const auto result = scan({std::nullopt, folderA, std::nullopt, PokerSiteID::pokerStars});
    ASSERT_TRUE(result.has_value());
    const ImporterCall call = importer->calls().back();
    ASSERT_TRUE(call.identity.has_value());
    EXPECT_EQ(call.identity->label, "GGPoker");
    EXPECT_EQ(call.identity->knownExportedNickname, std::nullopt);
    EXPECT_EQ(call.heroUsername, "Hero");
    // A folder scan asks the importer to try files again that failed earlier.
    EXPECT_TRUE(call.retryFailedFiles);
    EXPECT_TRUE(identities->stored.empty());
    EXPECT_EQ(result->pokerIdentity, call.identity);
    EXPECT_FALSE(result->discardedNewAccount);
}

// The nickname stored with a PokerStars account wins over the typed name. It has to reach both the
// preflight and the importer, or the files would be checked for one player and imported for
// another.
TEST_F(ImportSetupWorkflowTest, StoredPokerStarsAccountWithNicknameOverridesTheContextsName) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Main", "RealName");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    ASSERT_TRUE(scan({"typed", folderA, stars, PokerSiteID::pokerStars}).has_value());
    EXPECT_EQ(inspector->callsOf("preflightDirectory").front().heroUsername, "RealName");
    EXPECT_EQ(importer->calls().back().heroUsername, "RealName");
}

// A file whose detected site differs from the account's site stops before the importer is called,
// and the feedback names the site that was found.
TEST_F(ImportSetupWorkflowTest, FileOfAnotherSiteThanTheAccountIsRefused) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "alice", "alice");
    inspector->fileSites[fileA] = PokerSiteID::coinPoker;
    EXPECT_EQ(importFile(fileA, {"alice", std::nullopt, stars, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(),
              P::failureFeedback("Different poker site", "These are CoinPoker hands. Add another source to import them."));
    EXPECT_TRUE(importer->calls().empty());
    EXPECT_FALSE(workflow.isScanning());
}

// The stored-account check seen through a whole scan. The status names Bob, which could raise a
// question in prompt mode, but the check comes first, so there is no question, no blocked event
// and no validated folder.
TEST_F(ImportSetupWorkflowTest, StoredPokerStarsAccountWithOtherPlayersFilesStops) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "alice", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    inspector->directoryPreflight = {1, 0, 0, 1, {"Bob"}, ImportPreflightStatus::detectedDifferentHero("Bob", "alice")};
    EXPECT_EQ(scan({"alice", folderA, stars, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(), P::heroMismatchFeedback());
    EXPECT_EQ(workflow.currentQuestion(), std::nullopt);
    EXPECT_EQ(workflow.validatedDirectoryContext(), std::nullopt);
    EXPECT_TRUE(reporter->events.empty());
}

TEST_F(ImportSetupWorkflowTest, FolderDetectionFailureEndsTheScanWithItsSentence) {
    // The detection error's own sentence ends up in the feedback, and the scanning flag must be
    // cleared on this path too, or the workflow would appear busy for good.
    inspector->failFolderDetection = true;
    EXPECT_EQ(scan({"alice", folderA, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(),
              P::failureFeedback("Folder scan could not finish", "The selected folder could not be read."));
    EXPECT_FALSE(workflow.isScanning());
}

// --- Adding and naming accounts ---

TEST_F(ImportSetupWorkflowTest, AddingAnAccountFromASourceWithoutOneSiteFails) {
    using Outcome = ImportSetupWorkflow::AddAccountOutcome;
    // A folder with two sites gives no single site to create the account for. fileA has no entry
    // in the fake, which makes it the unknown case.
    inspector->folderSites[folderB] = {PokerSiteID::ggPoker, PokerSiteID::coinPoker};
    struct Case {
        const char* label;
        ImportSetupSource source;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"unknown file", ImportSetupSource::singleFile(fileA),
         "Choose a folder or file containing PokerStars, GGPoker, or CoinPoker hand histories."},
        {"two sites", ImportSetupSource::directory(folderB), "Choose a folder containing hands from one poker site."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runTask(workflow.addAccount(c.source, std::nullopt, environment())),
                  Outcome{Outcome::SiteNotDetected{}})
            << c.label;
        EXPECT_EQ(workflow.feedback(), P::failureFeedback("Could not detect the poker site", c.message)) << c.label;
        EXPECT_FALSE(workflow.isScanning()) << c.label;
    }
    // A detection that throws ends in the same outcome as one that finds no single site; the
    // feedback's sentence tells them apart.
    inspector->failFolderDetection = true;
    EXPECT_EQ(runTask(workflow.addAccount(ImportSetupSource::directory(folderB), std::nullopt, environment())),
              Outcome{Outcome::SiteNotDetected{}});
    EXPECT_EQ(workflow.feedback(),
              P::failureFeedback("Could not detect the poker site", "The selected folder could not be read."));
}

// What the scanning and the feedback are about, so that a folder's card tells of its own folder
// only: the folder of a scan, the chosen file, the source of an account being added.
TEST_F(ImportSetupWorkflowTest, TheWorkSourceIsWhatTheOperationWorksOn) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Main", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    inspector->fileSites[fileA] = PokerSiteID::pokerStars;
    EXPECT_EQ(workflow.workSource(), std::nullopt);

    // The source outlives the run that set it, so the feedback left behind can still be matched to
    // its folder or file. The next operation replaces it.
    ASSERT_TRUE(scan({"alice", folderA, stars, PokerSiteID::pokerStars}).has_value());
    EXPECT_EQ(workflow.workSource(), ImportSetupSource::directory(folderA));
    ASSERT_TRUE(importFile(fileA, {"alice", std::nullopt, stars, PokerSiteID::pokerStars}).has_value());
    EXPECT_EQ(workflow.workSource(), ImportSetupSource::singleFile(fileA));

    // Two sites make the addition fail, which shows that the source is already set when detection
    // goes wrong.
    inspector->folderSites[folderB] = {PokerSiteID::ggPoker, PokerSiteID::coinPoker};
    runTask(workflow.addAccount(ImportSetupSource::directory(folderB), std::nullopt, environment()));
    EXPECT_EQ(workflow.feedback()->tone, Tone::error);
    EXPECT_EQ(workflow.workSource(), ImportSetupSource::directory(folderB)) << "the failure is the added folder's";

    workflow.reset();
    EXPECT_EQ(workflow.workSource(), std::nullopt);
}

TEST_F(ImportSetupWorkflowTest, AddingAPokerStarsFolderAsksForTheScreenName) {
    using Outcome = ImportSetupWorkflow::AddAccountOutcome;
    // A PokerStars account needs a screen name, so adding its folder runs a scan in detection
    // mode. The outcome is Scanned with an empty result, because that scan ended in a question and
    // not in an import.
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    inspector->directoryPreflight = {1, 0, 0, 1, {"alice"}, ImportPreflightStatus::missingHeroConfiguration()};
    EXPECT_EQ(runTask(workflow.addAccount(ImportSetupSource::directory(folderA), std::nullopt, environment())),
              Outcome{Outcome::Scanned{std::nullopt}});
    const InspectorCall preflight = inspector->callsOf("preflightDirectory").front();
    // An empty name and no account: the caller gave neither, so the preflight has to look for all
    // names.
    EXPECT_EQ(preflight.heroUsername, "");
    EXPECT_EQ(preflight.identity, std::nullopt);
    EXPECT_TRUE(preflight.includeAllDetectedHeroes);
    EXPECT_EQ(workflow.pendingHeroSwitch()->availableHeroes, std::vector<std::string>{"alice"});
    EXPECT_TRUE(importer->calls().empty());

    // Accepting resumes the folder with a whole new scan, detection off.
    inspector->directoryPreflight = {1, 1, 0, 0, {"alice"}, ImportPreflightStatus::ready()};
    const auto result = runTask(workflow.prepareIdentityAndImport(
        ImportSetupContext{"alice", folderA, std::nullopt, PokerSiteID::pokerStars}, std::nullopt, environment()));
    const auto preflights = inspector->callsOf("preflightDirectory");
    ASSERT_EQ(preflights.size(), 2u);
    EXPECT_FALSE(preflights.back().includeAllDetectedHeroes);
    EXPECT_EQ(preflights.back().heroUsername, "alice");
    EXPECT_EQ(inspector->callsOf("detectDirectorySites").size(), 3u); // adding, scanning, scanning again
    ASSERT_TRUE(result.has_value());
    // The account is made from the accepted name, which becomes its nickname.
    EXPECT_EQ(importer->calls().back().identity->knownExportedNickname, "alice");
    EXPECT_EQ(workflow.currentQuestion(), std::nullopt);
}

// A file resumes differently from a folder: accepting the name goes straight to the import, so the
// preflight count stays at one.
TEST_F(ImportSetupWorkflowTest, AcceptingTheScreenNameForAFileImportsAtOnce) {
    inspector->fileSites[fileA] = PokerSiteID::pokerStars;
    inspector->filePreflight = {1, 1, 0, 0, {"alice", "bob"}, ImportPreflightStatus::missingHeroConfiguration()};
    EXPECT_EQ(importFile(fileA, {std::nullopt, std::nullopt, std::nullopt, PokerSiteID::pokerStars}, true), std::nullopt);
    ASSERT_TRUE(workflow.pendingHeroSwitch().has_value());

    // "bob" is second in the list and was not preselected. The context handed in decides which
    // name is imported, not the choice held in the question.
    const ImportSetupContext accepted{"bob", std::nullopt, std::nullopt, PokerSiteID::pokerStars};
    const auto result = runTask(workflow.prepareIdentityAndImport(accepted, std::nullopt, environment()));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(inspector->callsOf("preflightFile").size(), 1u);
    EXPECT_EQ(importer->calls().back().heroUsername, "bob");
    EXPECT_EQ(importer->calls().back().identity->label, "bob");
    EXPECT_EQ(importer->calls().back().identity->knownExportedNickname, "bob");
    EXPECT_EQ(workflow.requestedContext(), accepted);
    EXPECT_EQ(workflow.pendingHeroSwitch(), std::nullopt);
    EXPECT_EQ(workflow.validatedDirectoryContext(), std::nullopt); // a file run validates no folder
}

// Resuming needs a pending request. Without one the complete context passed here is ignored, no
// change is notified and nothing is imported.
TEST_F(ImportSetupWorkflowTest, PrepareIdentityAndImportWithNothingPendingDoesNothing) {
    int changes = 0;
    workflow.setOnChange([&] { ++changes; });
    EXPECT_EQ(runTask(workflow.prepareIdentityAndImport({"alice", folderA, std::nullopt, PokerSiteID::pokerStars},
                                                        std::nullopt, environment())),
              std::nullopt);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(importer->calls().empty());
}

// GGPoker has no screen name to detect, so adding its folder stops before any import and waits for
// a label. The site and the source are kept together until a name is accepted.
TEST_F(ImportSetupWorkflowTest, AddingAGGPokerFolderWaitsForTheAccountsName) {
    using Outcome = ImportSetupWorkflow::AddAccountOutcome;
    inspector->folderSites[folderA] = {PokerSiteID::ggPoker};
    const PendingNewAccount pending{PokerSiteID::ggPoker, ImportSetupSource::directory(folderA)};
    EXPECT_EQ(runTask(workflow.addAccount(ImportSetupSource::directory(folderA), std::nullopt, environment())),
              Outcome{Outcome::AwaitingName{pending}});
    EXPECT_EQ(workflow.pendingNewAccount(), pending);
    EXPECT_EQ(workflow.currentQuestion(), (ImportSetupWorkflow::Question{QuestionKind::accountName, PokerSiteID::ggPoker}));
    EXPECT_FALSE(workflow.isScanning());
    EXPECT_TRUE(importer->calls().empty());

    // Labels have to be unique within one site, ignoring letter case: "MAIN" clashes with the
    // GGPoker "Main". The CoinPoker account "Side" does not stand in the way of a GGPoker account
    // called "Side", which is accepted below.
    identities->stored = {account(PokerSiteID::ggPoker, "Main"), account(PokerSiteID::coinPoker, "Side")};
    struct Case {
        const char* label;
        std::string name;
        std::string message;
    };
    const std::vector<Case> refused = {
        {"only spaces", "   ", "Your GGPoker nickname"},
        {"same as a stored label", "MAIN",
         "You already have a GGPoker account named MAIN. Select it in the list to change its folder."},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(runTask(workflow.nameNewAccount(c.name, std::nullopt, environment())), std::nullopt) << c.label;
        EXPECT_EQ(workflow.feedback(), P::failureFeedback("Add GGPoker account", c.message)) << c.label;
        // A refused name leaves the pending account in place, so another name can be tried without
        // choosing the folder again.
        EXPECT_EQ(workflow.pendingNewAccount(), pending) << c.label;
    }

    // The surrounding spaces are trimmed before the label is stored in the new account.
    const auto result = runTask(workflow.nameNewAccount(" Side ", std::nullopt, environment()));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(workflow.pendingNewAccount(), std::nullopt);
    const ImporterCall call = importer->calls().back();
    EXPECT_EQ(call.identity->label, "Side");
    EXPECT_EQ(call.identity->site, PokerSiteID::ggPoker);
    EXPECT_EQ(call.heroUsername, "Hero");
    EXPECT_EQ(call.path, folderA);
    EXPECT_EQ(identities->stored.size(), 2u); // the account is stored only with its first hands
}

// --- Account preparation and the import run ---

TEST_F(ImportSetupWorkflowTest, PokerStarsNicknameFindsTheStoredAccountIgnoringCase) {
    // The typed "alice" finds the stored nickname "Alice". Had the comparison minded letter case,
    // the run would have gone on with a second account for the same player.
    const PokerIdentity stored = account(PokerSiteID::pokerStars, "Main", "Alice");
    identities->stored = {stored};
    inspector->fileSites[fileA] = PokerSiteID::pokerStars;
    inspector->filePreflight = {1, 1, 0, 0, {"alice"}, ImportPreflightStatus::ready()};
    const auto result = importFile(fileA, {"alice", std::nullopt, std::nullopt, PokerSiteID::pokerStars});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->pokerIdentity, stored);
    EXPECT_FALSE(result->discardedNewAccount);
}

// Two stored nicknames that differ just in letter case both match "alice". The run fails instead
// of picking one of them, and the importer is not called.
TEST_F(ImportSetupWorkflowTest, AccountPreparationFailuresNameTheirCause) {
    const PokerIdentity one = account(PokerSiteID::pokerStars, "One", "alice");
    const PokerIdentity two = account(PokerSiteID::pokerStars, "Two", "ALICE");
    identities->stored = {one, two};
    inspector->fileSites[fileA] = PokerSiteID::pokerStars;
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    inspector->filePreflight = {1, 1, 0, 0, {"alice"}, ImportPreflightStatus::ready()};
    inspector->directoryPreflight = inspector->filePreflight;

    EXPECT_EQ(importFile(fileA, {"alice", std::nullopt, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(), P::failureFeedback("Poker account could not be prepared",
                                                      "The selected poker account is unavailable."));
    // The start is reported before the account is prepared. For a file the preparation failure
    // adds no further event, while the folder scan below also reports a failure and uses a
    // different feedback title.
    EXPECT_EQ(reporter->events, std::vector<std::string>{"started single_file"});
    EXPECT_FALSE(workflow.isScanning());

    reporter->events.clear();
    EXPECT_EQ(scan({"alice", folderA, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(),
              P::failureFeedback("Folder scan could not finish", "The selected poker account is unavailable."));
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"started directory", "failed directory pokerstars"}));
    EXPECT_TRUE(importer->calls().empty());
}

TEST_F(ImportSetupWorkflowTest, ResumedFileWithoutAnAccountOfAnAnonymousSiteNeedsADestination) {
    inspector->fileSites[fileA] = PokerSiteID::pokerStars;
    inspector->filePreflight = {1, 1, 0, 0, {"alice"}, ImportPreflightStatus::missingHeroConfiguration()};
    // Run for the pending request it leaves behind; its own result is not needed.
    importFile(fileA, {std::nullopt, std::nullopt, std::nullopt, PokerSiteID::pokerStars}, true);
    ASSERT_TRUE(workflow.pendingRequest().has_value());
    // The answer names GGPoker but brings no account. A screen name cannot identify the owner
    // there, so the feedback asks for a destination instead of creating an account.
    EXPECT_EQ(runTask(workflow.prepareIdentityAndImport({std::nullopt, std::nullopt, std::nullopt, PokerSiteID::ggPoker},
                                                        std::nullopt, environment())),
              std::nullopt);
    EXPECT_EQ(workflow.feedback(), P::failureFeedback("Poker account could not be prepared",
                                                      "Choose the poker account these hands belong to before importing them."));

    // The question is raised again so that the second answer has a request to resume. This time
    // the site is PokerStars, and a name of one space is too blank to prepare an account from.
    importFile(fileA, {std::nullopt, std::nullopt, std::nullopt, PokerSiteID::pokerStars}, true);
    EXPECT_EQ(runTask(workflow.prepareIdentityAndImport({" ", std::nullopt, std::nullopt, PokerSiteID::pokerStars},
                                                        std::nullopt, environment())),
              std::nullopt);
    EXPECT_EQ(workflow.feedback(),
              P::failureFeedback("Poker account could not be prepared", "The selected poker account is unavailable."));
}

// An account that is handed in but not stored keeps its id. On PokerStars its label and nickname
// are both replaced by the trimmed name, so "Old label" becomes "Alice". On GGPoker the account
// passes through unchanged and the typed "whatever" has no effect on it.
TEST_F(ImportSetupWorkflowTest, UnstoredAccountsArePreparedBySite) {
    inspector->fileSites[fileA] = PokerSiteID::pokerStars;
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Old label", std::nullopt);
    importFile(fileA, {" Alice ", std::nullopt, stars, PokerSiteID::pokerStars});
    const PokerIdentity prepared = *importer->calls().back().identity;
    EXPECT_EQ(prepared.id, stars.id);
    EXPECT_EQ(prepared.label, "Alice");
    EXPECT_EQ(prepared.knownExportedNickname, "Alice");

    inspector->fileSites[fileA] = PokerSiteID::ggPoker;
    const PokerIdentity gg = account(PokerSiteID::ggPoker, "Side");
    importFile(fileA, {"whatever", std::nullopt, gg, PokerSiteID::ggPoker});
    EXPECT_EQ(importer->calls().back().identity, gg);
}

// A new account is worth keeping only if hands were stored for it. Here the one file is unchanged
// and no hand is imported, so the result drops the account, carries no snapshot, and the dashboard
// is not read.
TEST_F(ImportSetupWorkflowTest, NewAccountThatStoresNoHandIsDiscarded) {
    importer->summary = DirectoryScanSummary{};
    importer->summary.scannedFiles = 1;
    importer->summary.unchangedFiles = 1;
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    inspector->directoryPreflight = {1, 1, 0, 0, {"alice"}, ImportPreflightStatus::ready()};

    const auto stars = scan({"alice", folderA, std::nullopt, PokerSiteID::pokerStars});
    ASSERT_TRUE(stars.has_value());
    EXPECT_TRUE(stars->discardedNewAccount);
    EXPECT_EQ(stars->pokerIdentity, std::nullopt);
    EXPECT_EQ(stars->snapshot, std::nullopt);
    EXPECT_TRUE(dashboardScopes.empty());
    // The folder still counts as validated, with the typed name and no account, so a discarded
    // account does not undo the scan itself.
    EXPECT_EQ(workflow.validatedDirectoryContext(),
              (ImportSetupContext{"alice", folderA, std::nullopt, PokerSiteID::pokerStars}));
    EXPECT_EQ(workflow.requestedContext(), workflow.validatedDirectoryContext());
    EXPECT_EQ(workflow.lastResult(), stars);
    EXPECT_EQ(workflow.scanSummary(), stars->summary);
    EXPECT_EQ(stars->summary.unchangedFiles, 1);
    EXPECT_EQ(workflow.feedback(), stars->feedback);

    // For GGPoker the validated context has no name and no account, and its site is the detected
    // one, not the pokerStars that the caller passed.
    inspector->folderSites[folderB] = {PokerSiteID::ggPoker};
    ASSERT_TRUE(scan({std::nullopt, folderB, std::nullopt, PokerSiteID::pokerStars}).has_value());
    EXPECT_EQ(workflow.validatedDirectoryContext(),
              (ImportSetupContext{std::nullopt, folderB, std::nullopt, PokerSiteID::ggPoker}));
}

TEST_F(ImportSetupWorkflowTest, SuccessfulFolderRunValidatesTheAccountsContextAndReports) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Main", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    // Reads the flag inside the notification, as a listener would. The last value must be false,
    // otherwise a listener that redraws on changes would go on showing a scan in progress.
    std::vector<bool> scanningSeen;
    workflow.setOnChange([&] { scanningSeen.push_back(workflow.isScanning()); });

    const auto result = scan({"alice", folderA, std::nullopt, PokerSiteID::pokerStars});
    ASSERT_TRUE(result.has_value());
    // The scan was started without an account. The validated context holds the stored one matched
    // by nickname, so a commit has to present that account too.
    const ImportSetupContext validated{"alice", folderA, stars, PokerSiteID::pokerStars};
    EXPECT_EQ(workflow.validatedDirectoryContext(), validated);
    EXPECT_EQ(workflow.requestedContext(), validated);
    EXPECT_TRUE(workflow.canCommit(validated));
    EXPECT_EQ(result->feedback->title, "Folder scan complete");
    EXPECT_EQ(result->source, ImportSetupSource::directory(folderA));
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"started directory", "completed directory"}));
    EXPECT_FALSE(workflow.isScanning());
    EXPECT_FALSE(scanningSeen.back());
}

TEST_F(ImportSetupWorkflowTest, SingleFileFailureIsReportedAfterCompletion) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Main", "alice");
    identities->stored = {stars};
    inspector->fileSites[fileA] = PokerSiteID::pokerStars;

    // The file fails without an exception: the summary counts it. The run therefore still returns
    // a result and reports completion, and the single-file failure follows as a third event.
    importer->summary = DirectoryScanSummary{};
    importer->summary.scannedFiles = 1;
    importer->summary.failedFiles = 1;
    importer->summary.errors = {"one.txt: The file is empty."};
    ASSERT_TRUE(importFile(fileA, {"alice", std::nullopt, stars, PokerSiteID::pokerStars}).has_value());
    EXPECT_EQ(reporter->events,
              (std::vector<std::string>{"started single_file", "completed single_file", "single file failed pokerstars"}));
    EXPECT_EQ(workflow.feedback()->title, "File could not be imported");

    // A file that was merely unchanged imports nothing either, but it is no failure, so the third
    // event is absent.
    reporter->events.clear();
    importer->summary = DirectoryScanSummary{};
    importer->summary.scannedFiles = 1;
    importer->summary.unchangedFiles = 1;
    ASSERT_TRUE(importFile(fileA, {"alice", std::nullopt, stars, PokerSiteID::pokerStars}).has_value());
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"started single_file", "completed single_file"}));
}

TEST_F(ImportSetupWorkflowTest, FolderImportFailureIsReported) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Main", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    // Here the importer throws, in contrast to a failure counted in the summary. The run has no
    // result, and the failed event takes the place of the completed one.
    importer->failScan = true;
    EXPECT_EQ(scan({"alice", folderA, stars, PokerSiteID::pokerStars}), std::nullopt);
    EXPECT_EQ(workflow.feedback(), P::failureFeedback("Folder scan could not finish",
                                                      "OXAPoker couldn't read the saved hand-history folder."));
    EXPECT_EQ(reporter->events, (std::vector<std::string>{"started directory", "failed directory pokerstars"}));
    EXPECT_FALSE(workflow.isScanning());
    EXPECT_EQ(workflow.lastResult(), std::nullopt);
}

// A requested format wins even when the account has no hands of it. Without a request, cash is
// taken if the account holds any cash hands or no hands at all, and tournament when those are the
// only ones stored.
TEST_F(ImportSetupWorkflowTest, DashboardIsReadForTheFormatTheAccountHolds) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Main", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    struct Case {
        const char* label;
        std::vector<GameFormat> storedFormats;
        std::optional<GameFormat> requested;
        GameFormat expected;
    };
    const std::vector<Case> cases = {
        {"only tournament hands", {GameFormat::tournament}, std::nullopt, GameFormat::tournament},
        {"no hands at all", {}, std::nullopt, GameFormat::cash},
        {"both, cash first", {GameFormat::tournament, GameFormat::cash}, std::nullopt, GameFormat::cash},
        {"cash requested", {GameFormat::tournament}, GameFormat::cash, GameFormat::cash},
    };
    for (const Case& c : cases) {
        // A new repository per case removes the hands of the case before; the next scan picks it
        // up because its environment is built from this member.
        hands = std::make_shared<FakeHandRepository>();
        for (GameFormat format : c.storedFormats) hands->add(storedHand(stars, format));
        dashboardScopes.clear();
        const auto result = scan({"alice", folderA, stars, PokerSiteID::pokerStars}, false, c.requested);
        ASSERT_TRUE(result.has_value()) << c.label;
        ASSERT_EQ(dashboardScopes.size(), 1u) << c.label;
        EXPECT_EQ(dashboardScopes.front(), AnalysisScope::forIdentity(stars, c.expected)) << c.label;
        ASSERT_TRUE(result->snapshot.has_value()) << c.label;
        EXPECT_EQ(result->snapshot->scope, AnalysisScope::forIdentity(stars, c.expected)) << c.label;
    }
}

TEST_F(ImportSetupWorkflowTest, FailingDashboardReadLeavesTheResultWithoutSnapshot) {
    const PokerIdentity stars = account(PokerSiteID::pokerStars, "Main", "alice");
    identities->stored = {stars};
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    // The hands are already imported when the dashboard is read, so a failing read must not turn
    // the run into a failure. The result keeps its account, lacks a snapshot, and its feedback
    // becomes a warning.
    dashboardFails = true;
    const auto result = scan({"alice", folderA, stars, PokerSiteID::pokerStars});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->snapshot, std::nullopt);
    EXPECT_EQ(result->pokerIdentity, stars);
    EXPECT_EQ(result->feedback->tone, Tone::warning);
    EXPECT_EQ(result->feedback->title, "Hands added");
}

// --- Superseded operations and lifetime ---

TEST_F(ImportSetupWorkflowTest, AnOlderScanThatFinishesLastIsDropped) {
    const PokerIdentity gg = account(PokerSiteID::ggPoker, "GG");
    identities->stored = {gg};
    inspector->folderSites[folderA] = {PokerSiteID::ggPoker};
    inspector->folderSites[folderB] = {PokerSiteID::ggPoker};
    // Site detection for this folder waits at the gate, which keeps the first scan unfinished
    // while the second one runs to its end.
    inspector->heldFolder = folderA;

    testing::ensureCoreApplication();
    // Started without runTask, so that it stays suspended. The application object is set up just
    // before, since runTask is not yet there to drive an event loop.
    auto older = workflow.scan({std::nullopt, folderA, gg, PokerSiteID::ggPoker}, false, std::nullopt, environment());
    const auto newer = scan({std::nullopt, folderB, gg, PokerSiteID::ggPoker});
    ASSERT_TRUE(newer.has_value());
    const int importsBefore = static_cast<int>(importer->calls().size());

    // Released after the newer scan has finished, so the older one resumes last. It must notice
    // that it was superseded before importing: no result, no importer call, and the newer folder
    // still validated.
    inspector->gate.release();
    EXPECT_EQ(runTask(std::move(older)), std::nullopt);
    EXPECT_EQ(static_cast<int>(importer->calls().size()), importsBefore);
    EXPECT_EQ(workflow.lastResult(), newer);
    EXPECT_EQ(workflow.validatedDirectoryContext()->handHistoryDirectory, folderB);
    EXPECT_EQ(workflow.requestedContext()->handHistoryDirectory, folderB);
    EXPECT_FALSE(workflow.isScanning());
}

// Superseded while it imports, a run publishes nothing; one that stored hands still reports
// its completion, since those hands are in the database whichever operation came last.
TEST_F(ImportSetupWorkflowTest, ASupersededImportRunReportsItsCompletionOnlyWhenItStoredHands) {
    struct Case {
        const char* name;
        int olderHands;
        std::vector<std::string> events;
        std::vector<int> completedHands; // the summaries reported, newer run first
    };
    const std::vector<Case> cases{
        {"stored hands", 4, {"started directory", "started directory", "completed directory", "completed directory"}, {2, 4}},
        {"stored nothing", 0, {"started directory", "started directory", "completed directory"}, {2}},
    };
    const PokerIdentity gg = account(PokerSiteID::ggPoker, "GG");
    identities->stored = {gg};
    inspector->folderSites[folderA] = {PokerSiteID::ggPoker};
    inspector->folderSites[folderB] = {PokerSiteID::ggPoker};
    // The hold is in the importer this time, not in detection, so the older run is superseded
    // after its import has begun.
    importer->heldFolder = folderA;
    testing::ensureCoreApplication();
    for (const Case& c : cases) {
        reporter->events.clear();
        reporter->completed.clear();
        importer->summary.handsImported = c.olderHands;
        // The loop below waits until the latest importer call is for folderA. Checking the path
        // matters in the second case, where the calls already end with folderB from the first one.
        auto older = workflow.scan({std::nullopt, folderA, gg, PokerSiteID::ggPoker}, false, std::nullopt, environment());
        while (importer->calls().empty() || importer->calls().back().path != folderA) QCoreApplication::processEvents();
        // Changed after the older call has reached the importer, so that run keeps its own count.
        // In the first case the summaries reported are 2 for the newer run and then 4 for the
        // older.
        importer->summary.handsImported = 2;
        const auto newer = scan({std::nullopt, folderB, gg, PokerSiteID::ggPoker});
        ASSERT_TRUE(newer.has_value()) << c.name;

        importer->gate.release();
        EXPECT_EQ(runTask(std::move(older)), std::nullopt) << c.name;
        EXPECT_EQ(reporter->events, c.events) << c.name;
        std::vector<int> completedHands;
        for (const DirectoryScanSummary& summary : reporter->completed) completedHands.push_back(summary.handsImported);
        EXPECT_EQ(completedHands, c.completedHands) << c.name;
        // The analysis ran for the superseded run too, and its outcome travels in the summary.
        for (const DirectoryScanSummary& summary : reporter->completed) EXPECT_TRUE(summary.analysisResult) << c.name;
        // Even the older run that reports its completion leaves the workflow's state alone: last
        // result, summary and validated folder stay those of the newer run.
        EXPECT_EQ(workflow.lastResult(), newer) << c.name;
        EXPECT_EQ(workflow.scanSummary()->handsImported, 2) << c.name;
        EXPECT_EQ(workflow.validatedDirectoryContext()->handHistoryDirectory, folderB) << c.name;
        EXPECT_FALSE(workflow.isScanning()) << c.name;
    }
}

TEST_F(ImportSetupWorkflowTest, AWorkflowDestroyedWhileWaitingIsNotTouched) {
    inspector->folderSites[folderA] = {PokerSiteID::pokerStars};
    inspector->heldFolder = folderA;
    testing::ensureCoreApplication();
    // Held by pointer instead of using the fixture's member, so that it can be destroyed in the
    // middle of its run.
    auto doomed = std::make_unique<ImportSetupWorkflow>();
    auto task = doomed->scan({"alice", folderA, std::nullopt, PokerSiteID::pokerStars}, false, std::nullopt, environment());
    doomed.reset();
    // The scan resumes after its workflow is gone. It has to find that out before touching any
    // member, and then end without a result and without starting the preflight.
    inspector->gate.release();
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
    EXPECT_TRUE(inspector->callsOf("preflightDirectory").empty());
}

} // namespace
} // namespace oxa
