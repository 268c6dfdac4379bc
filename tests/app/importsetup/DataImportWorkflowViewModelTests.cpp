/*
 * Runs the import view model's scan workflow against scripted fakes and checks that what the model
 * publishes follows the workflow. A test scripts the fixture's fakes, starts a scan with an
 * environment built from them, drives the task to its end, and reads the result back as typed
 * values and as the QVariant forms. Scripting has to come before the scan, because the environment
 * is put together at that call. The last two tests need no model and call its static helpers for
 * error feedback and for the order of a commit directly.
 */
#include "app/importsetup/DataImportWorkflowViewModel.h"

#include "application/importsetup/WorkflowFakes.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/service/APIClientError.h"
#include "application/service/NetworkTransportError.h"
#include "support/UserFacingError.h"

#include <QSignalSpy>

#include <algorithm>

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

using testing::runTask;
using Tone = UXFeedbackTone;
namespace fs = std::filesystem;

// The tests use this path as the key for scripting the fake inspector and expect it back in the
// validated context, so a scan has to be given exactly this value.
const fs::path folder = "/hands/stars";

class DataImportWorkflowViewModelTest : public ::testing::Test {
protected:
    // Builds a new environment per call from the fixture's shared pointers, so a fake changed by a
    // test is the same object the workflow talks to. errorFeedback is a plain member handed over
    // here, so a test that replaces it must do so before it starts a scan.
    ImportSetupEnvironment environment() {
        auto importWorkflow = std::make_shared<ImportWorkflow<DashboardSnapshot>>(importer, analyzer, nullptr, nullptr);
        return ImportSetupEnvironment{inspector,
                                      identities,
                                      importWorkflow,
                                      AnalysisScopeResolver{hands},
                                      [](std::optional<AnalysisScope> scope, DirectoryScanSummary) {
                                          // Hands the scope on to a static coroutine; the
                                          // directory summary is not needed for the snapshot and
                                          // stays unnamed.
                                          return snapshotOf(std::move(scope));
                                      },
                                      reporter,
                                      errorFeedback};
    }

    // The scope is taken by value because a coroutine keeps its parameters in its own frame: the
    // task stays valid after the lambda that started it has returned. The snapshot carries the
    // scope and is otherwise left at its defaults.
    static QCoro::Task<std::optional<DashboardSnapshot>> snapshotOf(std::optional<AnalysisScope> scope) {
        DashboardSnapshot snapshot;
        snapshot.scope = std::move(scope);
        co_return snapshot;
    }

    // Blocks until the scan has finished. The result is empty when the scan ends in an error or
    // stops at a question for the user, so tests tell those two apart through the model's feedback
    // and pending values.
    std::optional<ImportWorkflowResult> scan(DataImportWorkflowViewModel& model, ImportSetupContext context) {
        return runTask(model.workflow().scan(std::move(context), false, std::nullopt, environment()));
    }

    // The fakes are shared because both the fixture and the environment hold them: tests go on
    // scripting and inspecting them while a workflow is using them.
    std::shared_ptr<testing::FakeInspector> inspector = std::make_shared<testing::FakeInspector>();
    std::shared_ptr<testing::FakeIdentities> identities = std::make_shared<testing::FakeIdentities>();
    std::shared_ptr<testing::FakeImporter> importer = std::make_shared<testing::FakeImporter>();
    std::shared_ptr<testing::FakeAnalyzer> analyzer = std::make_shared<testing::FakeAnalyzer>();
    std::shared_ptr<testing::FakeHandRepository> hands = std::make_shared<testing::FakeHandRepository>();
    std::shared_ptr<testing::FakeReporter> reporter = std::make_shared<testing::FakeReporter>();
    ImportSetupEnvironment::ErrorFeedback errorFeedback = testing::errorFeedbackOf;
    // Declared last and therefore destroyed first, while the fixture still holds the fakes its
    // workflow was given.
    DataImportWorkflowViewModel model;
};

TEST_F(DataImportWorkflowViewModelTest, ANewViewModelPublishesNothing) {
    EXPECT_FALSE(model.isScanning());
    EXPECT_EQ(model.scanSummary(), std::nullopt);
    EXPECT_EQ(model.feedback(), std::nullopt);
    EXPECT_EQ(model.validatedDirectoryContext(), std::nullopt);
    EXPECT_EQ(model.pendingHeroSwitch(), std::nullopt);
    EXPECT_TRUE(model.pendingImportDestinations().empty());
    EXPECT_EQ(model.pendingNewAccount(), std::nullopt);
    // The QVariant forms express absence differently: missing feedback is an invalid QVariant,
    // while no destinations is a valid but empty list.
    EXPECT_FALSE(model.feedbackValue().isValid());
    EXPECT_TRUE(model.pendingImportDestinationsValue().isEmpty());
}

// Records the model's state at the end of each publishing round and then checks the sequence: a
// round with scanning on and no message, directly followed by the progress message, and scanning
// off in the last one.
TEST_F(DataImportWorkflowViewModelTest, AFolderScanIsMirroredAtEveryStep) {
    inspector->folderSites[folder] = {PokerSiteID::pokerStars};
    // Copies the values at the time of the signal; reading the model after the scan would show
    // just the final state.
    struct Seen {
        bool isScanning;
        std::optional<UXInlineFeedbackModel> feedback;
    };
    std::vector<Seen> seen;
    // The last value of each round: the whole mirror is up to date when it is announced.
    QObject::connect(&model, &DataImportWorkflowViewModel::validatedDirectoryContextChanged,
                     [&] { seen.push_back({model.isScanning(), model.feedback()}); });
    // Held through pointers because a QSignalSpy cannot be copied into a vector.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // The braced list compiles because these signals share one member pointer type. A signal with
    // a parameter would need a spy of its own.
    for (auto signal : {&DataImportWorkflowViewModel::scanSummaryChanged, &DataImportWorkflowViewModel::feedbackChanged,
                        &DataImportWorkflowViewModel::isScanningChanged,
                        &DataImportWorkflowViewModel::validatedDirectoryContextChanged,
                        &DataImportWorkflowViewModel::pendingHeroSwitchChanged,
                        &DataImportWorkflowViewModel::pendingImportDestinationsChanged,
                        &DataImportWorkflowViewModel::pendingNewAccountChanged})
        spies.push_back(std::make_unique<QSignalSpy>(&model, signal));

    ASSERT_TRUE(scan(model, {"alice", folder, std::nullopt, PokerSiteID::pokerStars}).has_value());

    // Scanning begins in one round and its progress message follows in the next.
    const auto scanning = std::find_if(seen.begin(), seen.end(), [](const Seen& step) { return step.isScanning; });
    // Asserted rather than expected, since the iterator is dereferenced next and a missing
    // scanning round would make that undefined. The same holds for the following round below.
    ASSERT_NE(scanning, seen.end());
    EXPECT_EQ(scanning->feedback, std::nullopt);
    const auto reading = std::next(scanning);
    ASSERT_NE(reading, seen.end());
    EXPECT_EQ(reading->feedback,
              (UXInlineFeedbackModel{Tone::info, "Reading hand histories\u2026",
                                     "Detecting the poker site and the screen names in this folder.", {}, true}));
    EXPECT_FALSE(seen.back().isScanning);
    // A round announces each value once, changed or not, so each spy must have counted as many
    // signals as there are recorded rounds. A signal left out of a round, or sent twice, breaks
    // the equality.
    for (const auto& spy : spies) EXPECT_EQ(spy->count(), static_cast<int>(seen.size()));

    EXPECT_EQ(model.feedback()->tone, Tone::success);
    EXPECT_FALSE(model.feedback()->showsProgress);
    ASSERT_TRUE(model.scanSummary().has_value());
    EXPECT_EQ(model.scanSummary()->handsImported, 3);
    EXPECT_EQ(model.scanSummaryValue().toMap().value("handsImported").toInt(), 3);
    ASSERT_TRUE(model.validatedDirectoryContext().has_value());
    EXPECT_EQ(model.validatedDirectoryContext()->handHistoryDirectory, folder);
    // The map form turns the typed context into strings: the path becomes plain text and the site
    // its lower-case name, \"pokerstars\".
    const QVariantMap context = model.validatedDirectoryContextValue().toMap();
    EXPECT_EQ(context.value("handHistoryDirectory").toString(), "/hands/stars");
    EXPECT_EQ(context.value("site").toString(), "pokerstars");
    EXPECT_EQ(context.value("heroUsername").toString(), "alice");
}

TEST_F(DataImportWorkflowViewModelTest, AnErrorFeedbackKeepsItsDetailLines) {
    // Replaces the fixture's feedback function before environment() hands it to the workflow.
    // Three detail lines are used so that a lost or reordered line shows.
    errorFeedback = [](const std::string& title, std::exception_ptr) {
        return ImportFeedback{ImportFeedback::Tone::error, title, "The service refused the folder.",
                              {"first", "second", "third"}, false};
    };
    inspector->failFolderDetection = true;
    // The failure does not escape as an exception: the scan ends with no result and the error is
    // published as feedback instead.
    EXPECT_EQ(scan(model, {"alice", folder, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);

    EXPECT_EQ(model.feedback(), (UXInlineFeedbackModel{Tone::error, "Folder scan could not finish",
                                                       "The service refused the folder.",
                                                       {"first", "second", "third"}, false}));
    const QVariantMap feedback = model.feedbackValue().toMap();
    EXPECT_EQ(feedback.value("tone").toString(), "error");
    EXPECT_EQ(feedback.value("details").toStringList(), (QStringList{"first", "second", "third"}));
    EXPECT_FALSE(model.isScanning());
}

TEST_F(DataImportWorkflowViewModelTest, TheScreenNameQuestionAndItsChoice) {
    inspector->folderSites[folder] = {PokerSiteID::pokerStars};
    // The preflight reports a missing hero along with two detected names. The context's name is
    // blank, so the scan stops with a question instead of importing.
    inspector->directoryPreflight = {2, 0, 0, 2, {"Bob", "alice"}, ImportPreflightStatus::missingHeroConfiguration()};
    EXPECT_EQ(scan(model, {"   ", folder, std::nullopt, PokerSiteID::pokerStars}), std::nullopt);

    ASSERT_TRUE(model.pendingHeroSwitch().has_value());
    // The first detected name, \"Bob\" out of {\"Bob\", \"alice\"}, is preselected.
    EXPECT_EQ(model.pendingHeroSwitch()->detectedHero, "Bob");
    EXPECT_FALSE(model.isScanning());

    model.selectDetectedHero("alice");
    EXPECT_EQ(model.pendingHeroSwitch()->detectedHero, "alice");
    EXPECT_EQ(model.pendingHeroSwitchValue().toMap().value("detectedHero").toString(), "alice");
    // \"Carol\" is not among the detected names, so the call is ignored and the earlier choice of
    // \"alice\" stands.
    model.selectDetectedHero("Carol");
    EXPECT_EQ(model.pendingHeroSwitch()->detectedHero, "alice");

    // Cancelling takes the question away; the feedback is checked after reset, which clears it.
    model.workflow().cancelPending();
    EXPECT_EQ(model.pendingHeroSwitch(), std::nullopt);
    model.workflow().reset();
    EXPECT_EQ(model.feedback(), std::nullopt);
}

TEST_F(DataImportWorkflowViewModelTest, TheAccountQuestionOffersTheSitesAccounts) {
    inspector->folderSites[folder] = {PokerSiteID::ggPoker};
    const PokerIdentity first{PokerIdentityID::generate(), PokerSiteID::ggPoker, "First", std::nullopt};
    const PokerIdentity second{PokerIdentityID::generate(), PokerSiteID::ggPoker, "Second", std::nullopt};
    // Two accounts of the scanned site and no screen name in the context leave the choice open, so
    // the scan asks. Both are offered in the order they are stored here.
    identities->stored = {first, second};
    EXPECT_EQ(scan(model, {std::nullopt, folder, std::nullopt, PokerSiteID::ggPoker}), std::nullopt);

    EXPECT_EQ(model.pendingImportDestinations(), (std::vector<PokerIdentity>{first, second}));
    const QVariantList offered = model.pendingImportDestinationsValue();
    // Asserted because the next line reads index 1.
    ASSERT_EQ(offered.size(), 2);
    EXPECT_EQ(offered[1].toMap().value("label").toString(), "Second");
}

TEST_F(DataImportWorkflowViewModelTest, AnOperationOutlivingTheViewModelTouchesNothing) {
    inspector->folderSites[folder] = {PokerSiteID::pokerStars};
    // Holds the inspection of this folder at the gate, so the scan is still under way when the
    // model is destroyed. A QCoro task starts running as soon as it is called, without waiting for
    // runTask.
    inspector->heldFolder = folder;
    auto doomed = std::make_unique<DataImportWorkflowViewModel>();
    auto task = doomed->workflow().scan({"alice", folder, std::nullopt, PokerSiteID::pokerStars}, false, std::nullopt,
                                        environment());
    // The order matters: the model goes first and the gate opens afterwards, so the operation
    // resumes without its model. It must then end with no result and without having reached the
    // importer.
    doomed.reset();
    inspector->gate.release();
    EXPECT_EQ(runTask(std::move(task)), std::nullopt);
    EXPECT_TRUE(importer->calls().empty());
}

TEST(ImportSetupEnvironmentPieces, ErrorFeedbackShowsTheUserFacingSentenceAndTheServicesDetails) {
    struct Case {
        const char* name;
        std::exception_ptr error;
        std::string message;
        std::vector<std::string> details;
    };
    // The rows separate texts meant for the user from the rest. A UserFacingError and the
    // service's answer keep their message, whereas \"sqlite: disk I/O error\" gives way to a
    // general sentence and the transport error's own text to one about the service.
    const Case cases[] = {
        {"our own error", std::make_exception_ptr(UserFacingError("The file is empty.")), "The file is empty.", {}},
        {"a foreign error", std::make_exception_ptr(std::runtime_error("sqlite: disk I/O error")),
         "Something went wrong. Please try again.", {}},
        {"a service answer keeps its detail lines in order",
         std::make_exception_ptr(APIClientError::api(422, "validation_error", "The upload was refused.",
                                                     {"name: too long", "site: unknown", "folder: missing"},
                                                     std::nullopt)),
         "The upload was refused.", {"name: too long", "site: unknown", "folder: missing"}},
        {"a transfer that never reached the service",
         std::make_exception_ptr(NetworkTransportError(NetworkTransportError::Code::notConnectedToInternet,
                                                       "The Internet connection appears to be offline.")),
         "Could not reach the OXAPoker service.", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DataImportWorkflowViewModel::importErrorFeedback("File could not be imported", c.error),
                  (ImportFeedback{ImportFeedback::Tone::error, "File could not be imported", c.message, c.details,
                                  false}));
    }
}

TEST(ImportSetupEnvironmentPieces, TheHostUpdateRunsBeforeTheSettingsEvenWhenTheyFail) {
    std::vector<std::string> steps;
    // An empty commit is enough, since the two callbacks just note that they ran.
    const ImportCommit commit{};
    EXPECT_THROW(DataImportWorkflowViewModel::applyImportCommit(
                     commit, [&](const ImportCommit&) { steps.push_back("host"); },
                     [&](const ImportCommit&) {
                         steps.push_back("settings");
                         throw std::runtime_error("The account is gone.");
                     }),
                 std::runtime_error);
    // Both steps are present although the second threw: the host had already been told, and the
    // exception still reached the caller.
    EXPECT_EQ(steps, (std::vector<std::string>{"host", "settings"}));
}

} // namespace
} // namespace oxa
