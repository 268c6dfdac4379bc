// The coach of a signed-in account put together over a real temporary account: its folder and
// database, the service container, settings, app model, activities, command center and snapshot
// source, as the account context builds them. Nothing here reaches a network: no turn is sent.

#include "app/coach/OxaAppIntegration.h"
#include "TestPaths.h"
#include "app/coach/OxaAppSettingsAdapters.h"
#include "app/coach/OxaAppSnapshotInputs.h"
#include "app/coach/OxaElementBinding.h"
#include "app/platform/SoundSystem.h"
#include "app/design/AppFeedbackCenter.h"
#include "application/autoimport/AutoImportFakes.h"
#include "application/coach/OxaLayerTestSupport.h"
#include "application/coach/contract/OxaSnapshotFacts.h"
#include "application/command/AppCommandDecodingError.h"
#include "application/command/AppCommandMessages.h"
#include "application/drill/DrillSessionProgress.h"
#include "application/eventlog/AppEventLog.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/session/SessionTestSupport.h"
#include "application/telemetry/TelemetryScalar.h"
#include "infrastructure/settings/FileAccountPreferencesStore.h"
#include "support/Clock.h"
#include "support/Files.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace oxa::coach_integration_tests {
namespace {

namespace fs = std::filesystem;
using C = AppCommand;
using Lines = std::vector<std::string>;

// Makes a new folder and returns its path. mkdtemp replaces the trailing X's in place, which is
// why the pattern is a mutable string rather than a literal: after the call it holds the real
// path. Two calls give two folders, so accounts living side by side in one test share no files.
fs::path makeTemporaryFolder() {
    std::string pattern = "/tmp/oxa-integration-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    return pattern;
}

// Signs in without a server: signIn and refresh complete at once with fixed payloads, both for
// "u1". A SessionStore configured with it is signed in as soon as its signIn task has run.
class IntegrationAuthService final : public AuthServicing {
public:
    QCoro::Task<AuthSessionPayload> signIn() override { co_return testing::payload("u1", "A1", "R1"); }
    QCoro::Task<SessionStatusPayload> updateDisplayName(std::optional<std::string>) override {
        // The function has no co_return and so is no coroutine: the exception leaves at the call
        // itself, not when a returned task is awaited. A test that strays here fails with a clear
        // message.
        throw std::logic_error("not used");
    }
    QCoro::Task<AuthSessionPayload> refresh(std::string) override { co_return testing::payload("u1", "A2", "R2"); }
    QCoro::Task<void> logout(std::string) override { co_return; }
};

// Swallows what is reported to it, so a test that wants to notice an error has to look at results,
// notices or the event log instead.
class SilentErrors final : public ErrorReporting {
public:
    void setUser(std::optional<std::string>) override {}
    void capture(const std::exception&, const ErrorReportContext&) override {}
};

// Renders one payload value for comparison as text. A missing key gives "-" and a value that is
// neither string nor bool gives "?", so a failed comparison shows whether the field was absent or
// of another type.
std::string payloadText(const TelemetryEventDescriptor& event, const std::string& key) {
    const auto found = event.payload.find(key);
    if (found == event.payload.end()) return "-";
    if (const auto* text = std::get_if<std::string>(&found->second.value)) return *text;
    if (const auto* flag = std::get_if<bool>(&found->second.value)) return *flag ? "true" : "false";
    return "?";
}

// The coach's command events as "command succeeded origin" lines.
class CommandTelemetry final : public TelemetryReporting {
public:
    Lines commands;
    void track(const TelemetryEventDescriptor& event) override {
        // Other events are dropped here, which lets the tests compare the whole list and so also
        // catch a command that is reported twice.
        if (event.eventName != TelemetryEventName::oxaCommandPerformed) return;
        commands.push_back(payloadText(event, "command") + " " + payloadText(event, "succeeded") + " " +
                           payloadText(event, "origin"));
    }
    void flush() override {}
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }
};

// One signed-in account with everything its context holds, in a folder of its own.
class Account {
public:
    // Builds the account from the inside out: container, settings, session, app model, activities,
    // services, command center, snapshot source. The order is fixed by what each takes from the
    // ones before it. The userID names the workspace only; the session signs in as "u1" whichever
    // account this is. The coach itself is not built here but by integrate(), so a test can first
    // add poker accounts or change settings.
    explicit Account(fs::path root, std::string userID = "user-1")
        : root_(std::move(root)), workspace{std::move(userID), root_ / "account"} {
        testing::ensureApplication();
        // mkdtemp made only the root; the "account" folder below it does not exist yet. It is
        // created before the database, the preferences store and the journal are given paths from
        // this workspace.
        fs::create_directories(workspace.rootURL);
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(oxa::test::sourceDir() / "resources");
        container = std::make_shared<ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                       std::make_shared<SilentErrors>(), std::move(collaborators));
        settings = std::make_shared<AppSettings>(
            workspace.rootURL, std::make_shared<FileAccountPreferencesStore>(workspace.preferencesURL()));
        // The settings learn the poker accounts from the container's repository. addIdentity
        // repeats this call after writing a new one, so that the settings see it before it is
        // used.
        settings->configurePokerIdentities(container->pokerIdentityRepository);
        session.configure(std::make_shared<IntegrationAuthService>(), {}, {});
        testing::run(session.signIn());
        // The model gets plain pointers to dashboard, session and feedback. That holds because all
        // three are declared before `model` in this class and are therefore destroyed after it.
        model = std::make_unique<AppModel>(settings, &dashboard, &session, &feedback, telemetry,
                                           std::make_shared<SilentErrors>(), testing::fakeWatcherFactory(watchers),
                                           2'000'000'000);
        // The callback captures `this` and reads `model` when it is called, so the model is
        // created first, and `activities` is declared after it to be destroyed before it. An
        // Account must stay where it was built: moving it would leave such pointers behind.
        activities = std::make_unique<AppActivities>(
            SettingsTabServices{settings, &feedback, nullptr, [this] { model->dismissImportAutomationNotice(); }});
        WorkflowAppModelServices::RepositoriesAndWorkflows repositories{
            container->pokerIdentityRepository, container->handRepository, container->dashboardRefreshWorkflow,
            container->importWorkflow, container->handHistoryScanner, container->userMemoryRepository};
        // The reference is still empty at this point. The integration later receives the same
        // shared object and puts its layer in, which is how services built before the coach can
        // reach it without being rebuilt.
        repositories.oxaLayerReference = reference;
        modelServices = std::make_shared<WorkflowAppModelServices>(std::move(repositories));
        // The center holds on to the activities and the model as references to objects owned by
        // this class, so it may not be used after they are gone; the destructor lets go of it
        // first.
        center = std::make_shared<AppCommandCenter>(*activities, *model, container, modelServices,
                                                    std::make_shared<OperationOutcomeJournal>(
                                                        workspace.rootURL / OperationOutcomeJournal::fileName),
                                                    AppCommandEnvironment{});
        center->observeActivePokerIdentity();
        source = std::make_shared<AppSnapshotSource>(*center);
    }
    // Takes the account apart against the direction it was built in: the integration uses the
    // source and the center, and the source uses the center. What is left after this body goes by
    // the reverse order of declaration.
    ~Account() {
        integration.reset();
        source.reset();
        center.reset();
        // Jobs still running in the global pool may use the account's files, so they are waited
        // for before the folder is removed. The settle after it lets results they posted to this
        // thread be delivered while the model and the services still exist.
        QThreadPool::globalInstance()->waitForDone();
        testing::settle();
        std::error_code ignored;
        // The error code overload is used because an exception leaving a destructor would end the
        // whole test program. The container still exists here, so its database file may be open;
        // on POSIX systems an open file can be removed all the same.
        fs::remove_all(root_, ignored);
    }

    fs::path coachFolder() const { return workspace.rootURL / "oxa"; }

    // Builds the coach over the finished account and keeps it in `integration`. `configure` lets a
    // test change the layer's dependencies, such as transport, microphone check or sleeper;
    // without it they stay as the integration sets them. Calling this again replaces the earlier
    // integration, so a test that wants a clean second start tears down and resets the first one
    // itself.
    OxaAppIntegration& integrate(OxaAppIntegration::Configuration configure = nullptr) {
        integration = std::make_shared<OxaAppIntegration>(center, source, session, telemetry, reference, coachFolder(),
                                                          QUrl("http://127.0.0.1:9/v1"), std::move(configure));
        return *integration;
    }
    // Needs integrate() to have been called; there is no check. The reference stays usable after
    // tearDown(), since the integration still owns the layer then, but not after `integration` is
    // reset.
    OxaLayerModel& layer() const { return *integration->layer(); }

    // Runs a command to its result and then settles, so that effects queued behind it, such as
    // telemetry lines or a cleared highlight, can be checked directly afterwards. The operation ID
    // also decides who is taken to have asked: without one, telemetry names "player" as the
    // origin, with one such as "op-1" it names "oxa".
    CommandResult perform(AppCommand command, std::optional<std::string> operationID = std::nullopt) {
        CommandResult result = testing::runTask(center->perform(std::move(command), std::move(operationID)));
        testing::settle();
        return result;
    }

    // Adds a poker account the way an import does: the identity is stored, the settings read the
    // repository again, and then the import is committed with cash as its format. Storing must
    // come before the commit, which refers to the identity by ID. Tests read the new account's
    // hero straight afterwards, without selecting it.
    PokerIdentity addIdentity(const std::string& label, const std::string& screenName,
                              PokerSiteID site = PokerSiteID::pokerStars) {
        const PokerIdentity identity{PokerIdentityID::generate(), site, label, screenName};
        container->pokerIdentityRepository->createIdentity(identity);
        settings->configurePokerIdentities(container->pokerIdentityRepository);
        // The hands folder is only named here, for example "hands-Main" under the root; it is not
        // created. The label keeps the folders of several accounts apart.
        settings->applyImportCommit({identity, root_ / ("hands-" + label), {identity.id, GameFormat::cash}});
        return identity;
    }

private:
    // Declared ahead of the public members because members are initialised in order of declaration
    // and `workspace` is built from root_ / "account". Moved below it, root_ would be read before
    // it exists.
    fs::path root_;

public:
    AccountWorkspace workspace;
    std::shared_ptr<ServiceContainer> container;
    std::shared_ptr<AppSettings> settings;
    SessionStore session{std::make_shared<testing::FakeRefreshTokenStore>(),
                         std::make_shared<testing::FakeSnapshotCache>(), [] { return Date{1000}; }};
    DashboardStore dashboard;
    AppFeedbackCenter feedback;
    std::shared_ptr<CommandTelemetry> telemetry = std::make_shared<CommandTelemetry>();
    std::shared_ptr<testing::WatcherLog> watchers = std::make_shared<testing::WatcherLog>();
    std::unique_ptr<AppModel> model;
    std::unique_ptr<AppActivities> activities;
    // The app model's view of the account, reaching the coach through `reference`.
    std::shared_ptr<WorkflowAppModelServices> modelServices;
    std::shared_ptr<AppCommandCenter> center;
    std::shared_ptr<AppSnapshotSource> source;
    // Although declared near the end, it is set before the constructor's body runs, as are
    // `telemetry` and `watchers`. The services made in that body and the later integration
    // therefore get one and the same object.
    std::shared_ptr<OxaLayerReference> reference = std::make_shared<OxaLayerReference>();
    std::shared_ptr<OxaAppIntegration> integration;
};

// GoogleTest builds a new fixture for each test, so each starts with an empty account in its own
// folder. The coach is not there until the test calls integrate().
class OxaAppIntegrationTest : public ::testing::Test {
protected:
    Account account{makeTemporaryFolder()};
};

// A highlight the coach shows on a registered card, as after a reply.
void showHighlight(OxaLayerModel& layer) {
    OxaElement card{"dashboard.priority_leak.card", OxaElementRole::card, "Priority leak", std::nullopt,
                    OxaElementPolicy::oxaAllowed, true, {}};
    // Registration comes first, and the version is read only after it, so that show() is given the
    // registry as it stands with the card in it. A version taken before would describe a registry
    // without the card.
    layer.registry().registerElement(card);
    // show() returns something only when it refuses, hence ASSERT_FALSE for success. In a helper
    // an ASSERT leaves just the helper: the calling test goes on, and its own checks then run
    // without a highlight.
    ASSERT_FALSE(layer.highlights().show({card.id}, layer.registry().version()));
}

// Both accounts are alive in one process at the same time, so state that is shared by mistake,
// such as a global layer or session ID, would show up as equal values or as a change in the second
// account when the first is torn down.
TEST(OxaAppIntegrationTwoAccounts, EachAccountHasItsOwnLayerDeviceSessionAndFolderAndOutlivesTheOther) {
    Account first(makeTemporaryFolder(), "user-1");
    Account second(makeTemporaryFolder(), "user-2");
    first.integrate();
    second.integrate();
    OxaLayerModel& firstLayer = first.layer();
    OxaLayerModel& secondLayer = second.layer();

    EXPECT_NE(&firstLayer, &secondLayer);
    EXPECT_NE(firstLayer.deviceSession().id(), secondLayer.deviceSession().id());
    EXPECT_EQ(first.reference->layer, &firstLayer);
    EXPECT_EQ(second.reference->layer, &secondLayer);
    EXPECT_TRUE(fs::exists(first.coachFolder() / "device-session.json"));
    EXPECT_TRUE(fs::exists(second.coachFolder() / "device-session.json"));

    // A copy, because the comparison after the tear-down needs the value from before and not a
    // view of whatever the session holds then.
    const std::string secondSession = secondLayer.deviceSession().id();
    first.integration->tearDown();
    EXPECT_EQ(secondLayer.deviceSession().id(), secondSession) << "the other account's scope is untouched";
    EXPECT_EQ(second.reference->layer, &secondLayer);
    // An unchanged ID alone would not show that the second coach still works. This command has to
    // travel through its center and its reference to its layer, which the next check confirms.
    EXPECT_TRUE(second.perform(C::SetParticipation{OxaParticipationState::silent}).isSuccess())
        << "the other account's coach still answers";
    EXPECT_EQ(secondLayer.participation(), OxaParticipationState::silent);
}

// Records the state while the coach is attached, tears down twice, and then checks each connection
// from the outside. The counted effects are what tell one tear-down from two.
TEST_F(OxaAppIntegrationTest, TearingDownUndoesEveryHandOffOnce) {
    OxaAppIntegration& integration = account.integrate();
    OxaLayerModel& layer = account.layer();
    EXPECT_EQ(account.reference->layer, &layer);
    EXPECT_TRUE(account.model->recentOxaChatProvider);
    EXPECT_TRUE(integration.quickVoice().isWatching()) << "the default hotkey is armed at once";

    // Shows that telemetry is connected before the tear-down. It leaves exactly one line, which is
    // the baseline for the later check that the list still has size 1.
    account.perform(C::OpenRoute{AppTab::profile});
    EXPECT_EQ(account.telemetry->commands, (Lines{"open_route true player"}));

    // Read after the command above and just before the tear-down, so the difference of one can
    // come from nothing but the tear-down.
    const int64_t memoryEdits = account.model->memoryEditGeneration();
    const std::string sessionBefore = layer.deviceSession().id();
    integration.tearDown();
    // The second call must be without effect. If it repeated the work, the memory edit generation
    // would stand at memoryEdits + 2.
    integration.tearDown();

    EXPECT_EQ(layer.pendingScopeReset(), OxaScopeResetReason::signOut);
    EXPECT_NE(layer.deviceSession().id(), sessionBefore) << "the scope was reset";
    EXPECT_EQ(account.model->memoryEditGeneration(), memoryEdits + 1) << "the memory inputs were reset once";
    EXPECT_FALSE(integration.quickVoice().isWatching());
    EXPECT_EQ(account.reference->layer, nullptr);
    EXPECT_FALSE(account.model->recentOxaChatProvider);

    account.perform(C::OpenRoute{AppTab::dashboard});
    EXPECT_EQ(account.telemetry->commands.size(), 1u) << "later commands reach no telemetry";
    // Three different coach commands give the same failure, because each needs the layer and the
    // reference no longer leads to one. The command center itself still answers: it returns a
    // result instead of touching a layer that was handed back.
    for (const AppCommand& coachAction :
         {AppCommand(C::SetParticipation{OxaParticipationState::listen}), AppCommand(C::Mute{}),
          AppCommand(C::StopSpeaking{})})
        EXPECT_EQ(account.perform(coachAction), CommandResult::failed("OXA is not available right now."))
            << coachAction.name();
    // With no layer to ask, the controls report silent as the resting state.
    EXPECT_EQ(account.center->assistantControls().participation(), OxaParticipationState::silent);
}

// Starts a coach, tears it down and releases it, then starts another over the same folder. Between
// the two, only the files in that folder can carry the session across.
TEST_F(OxaAppIntegrationTest, AnExistingCoachFolderIsReusedWithItsFiles) {
    std::string firstSession;
    {
        OxaAppIntegration& integration = account.integrate();
        firstSession = integration.layer()->deviceSession().id();
        integration.tearDown();
        account.integration.reset();
    }
    // The tear-down rotated the session: the stored one is the rotated one.
    const std::string stored = readWholeFile(account.coachFolder() / "device-session.json");
    ASSERT_FALSE(stored.empty());
    // The file's text was read before this layer was built. An ID that the new layer had made up
    // and written itself would not be in that text, so finding it proves that the ID was loaded.
    // Searching the plain text keeps the test free of the file's exact layout.
    OxaAppIntegration& again = account.integrate();
    EXPECT_NE(stored.find(again.layer()->deviceSession().id()), std::string::npos)
        << "the new layer reads the session its folder holds";
}

// The chat provider is a function installed on the app model, which outlives the layer. It is
// checked once with a layer behind it and once after the layer is gone, when it has to return an
// empty list rather than reach for it.
TEST_F(OxaAppIntegrationTest, TheRecentChatIsEmptyOnceTheLayerIsGone) {
    account.integrate();
    // An authored greeting goes into the transcript next to the player's question, yet the
    // provider returns one line, not two: the greeting is left out of the recent chat.
    account.layer().transcript().appendAuthored("Welcome back.", "greeting", std::nullopt, std::nullopt, std::nullopt);
    OxaTranscriptMessage asked;
    asked.id = "m1";
    asked.role = OxaTranscriptRole::player;
    asked.text = "What is my biggest leak?";
    asked.at = SystemClock().now();
    account.layer().transcript().append(asked);
    EXPECT_EQ(account.model->recentOxaChatProvider(), (Lines{"player: What is my biggest leak?"}));

    // Released without a tear-down: the provider is still installed but finds no layer.
    account.integration.reset();
    EXPECT_TRUE(account.model->recentOxaChatProvider);
    EXPECT_EQ(account.model->recentOxaChatProvider(), Lines{});
}

// The rows run in sequence on one account and one layer, and what a row changes stays for the
// next. Their order therefore matters, above all for the two clear_memory rows.
TEST_F(OxaAppIntegrationTest, CommandsReachTheLayerByWhoAskedAndWhatTheyDid) {
    account.integrate();
    OxaLayerModel& layer = account.layer();
    struct Case {
        const char* name;
        AppCommand command;
        std::optional<std::string> operationID;
        bool addsAccountWithAMemory;
        std::string telemetry;
        bool highlightKept;
        std::optional<OxaScopeResetReason> reset;
    };
    // Two things decide about the highlight: who asked and whether the screen changes.
    // "set_text_size" by the coach keeps it, "open_route" by the coach clears it, and any of the
    // player's commands below clears it, even the clear_memory that fails.
    const std::vector<Case> cases = {
        {"the player's command clears the highlight", C::OpenRoute{AppTab::profile}, std::nullopt, false,
         "open_route true player", false, std::nullopt},
        {"the coach's command keeps it", C::SetTextSize{AppTextSize::large}, "op-1", false, "set_text_size true oxa",
         true, std::nullopt},
        {"a new screen clears it, whoever opened it", C::OpenRoute{AppTab::dashboard}, "op-2", false,
         "open_route true oxa", false, std::nullopt},
        {"a failed clear_memory resets nothing", C::ClearMemory{}, std::nullopt, false, "clear_memory false player",
         false, std::nullopt},
        {"a completed clear_memory resets the scope", C::ClearMemory{}, std::nullopt, true, "clear_memory true player",
         false, OxaScopeResetReason::memoryClear},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Without a poker account clear_memory fails, with one it completes. The account cannot be
        // taken away again, so it is added only for the last row, after the failing case has run.
        if (row.addsAccountWithAMemory) {
            account.addIdentity("Main", "Hero");
            account.container->userMemoryRepository->insertMemory(UserMemory::forScope(
                account.settings->analysisScope(), "Hero", MemoryCategory::preferences, "coach_tone",
                "Please be blunt with me.", std::nullopt, 1, MemoryProvenance{}, Date{}, Date{}, Date{}));
        }
        // Adding a poker account can itself set off a scope reset. Settling here lets that finish
        // before the baselines are taken, so it is not mistaken for an effect of the command.
        testing::settle();
        layer.requestScopeStart();
        // A reset that is already pending stays in the baseline. Rows without a reset are compared
        // with this value, not with an empty one, and so check that the command changed nothing.
        const std::optional<OxaScopeResetReason> resetBefore = layer.pendingScopeReset();
        const std::string sessionBefore = layer.deviceSession().id();
        // Shown again for each row, since most rows clear it and a highlight that was never there
        // could not prove that one was kept or removed.
        showHighlight(layer);
        account.telemetry->commands.clear();
        account.perform(row.command, row.operationID);
        EXPECT_EQ(account.telemetry->commands, Lines{row.telemetry});
        EXPECT_EQ(layer.highlights().current().has_value(), row.highlightKept);
        // A reset has two signs that must agree: the pending reason and a new device session ID.
        // For the completed clear_memory both change; for the other rows both have to stay as they
        // were.
        if (row.reset) {
            EXPECT_EQ(layer.pendingScopeReset(), row.reset);
            EXPECT_NE(layer.deviceSession().id(), sessionBefore);
        } else {
            EXPECT_EQ(layer.pendingScopeReset(), resetBefore);
            EXPECT_EQ(layer.deviceSession().id(), sessionBefore);
        }
    }
}

// Counts conversation resets over a chain of selections, with the running total checked after
// each: 0 for the same account, then 1, 2 and 3. A switch that reset twice would put all later
// totals out by one.
TEST_F(OxaAppIntegrationTest, OnlyARealChangeOfPokerAccountResetsTheScope) {
    const PokerIdentity main = account.addIdentity("Main", "Hero");
    // The same screen name on another site (one site holds a screen name once): only the poker account changes.
    const PokerIdentity second = account.addIdentity("Second", "Hero", PokerSiteID::ggPoker);
    // Selected before the coach is built, so that the layer starts in the scope of "Main". The
    // second account was added last, and relying on it not being active would make the first
    // selection below a real switch.
    ASSERT_FALSE(account.settings->selectPokerIdentity(main.id));
    testing::settle();
    account.integrate();
    OxaLayerModel& layer = account.layer();
    int resets = 0;
    // Keeps the callback that the integration installed, so the wrapper can count and then still
    // call it. Without that call the reset would be counted but not carried out, and the later
    // switches would start from a wrong state.
    auto reset = layer.onConversationReset;
    layer.onConversationReset = [&](OxaTranscriptResetReason reason) {
        ++resets;
        EXPECT_EQ(reason, OxaTranscriptResetReason::heroChanged);
        reset(reason);
    };

    ASSERT_FALSE(account.settings->selectPokerIdentity(main.id));
    testing::settle();
    EXPECT_EQ(resets, 0) << "the same account again";
    ASSERT_FALSE(account.settings->selectPokerIdentity(second.id));
    testing::settle();
    EXPECT_EQ(resets, 1) << "another account resets once";
    // The account and its screen name change in separate steps of one switch: still one reset,
    // into the new account's scope.
    const PokerIdentity third = account.addIdentity("Third", "RiverRat", PokerSiteID::ggPoker);
    // Adding the third account and selecting it both lie between the totals 1 and 2, so the two
    // together may cause just one reset.
    ASSERT_FALSE(account.settings->selectPokerIdentity(third.id));
    testing::settle();
    EXPECT_EQ(resets, 2) << "an account with another screen name resets once";
    ASSERT_FALSE(account.settings->selectPokerIdentity(main.id));
    testing::settle();
    EXPECT_EQ(resets, 3) << "and back again, once";
}

// An audio call that connects at once.
class AnsweringLiveCall final : public OxaLiveAudioTransporting {
public:
    bool isMuted() const override { return muted_; }
    QCoro::Task<void> connect(std::string, std::string) override { co_return; }
    void setMuted(bool muted) override { muted_ = muted; }
    void close() override {}

private:
    bool muted_ = true;
};

// Live over a scripted channel while the player switches to a poker account with another screen
// name: the account and its name change in separate steps of one switch, the scope resets once,
// and Live comes back in the new scope with the line for the account's format.
TEST_F(OxaAppIntegrationTest, SwitchingPokerAccountsWithOtherScreenNamesDuringLiveResetsOnceAndKeepsLive) {
    // The two accounts differ in site and in screen name, so a switch changes more than one value
    // the scope is made of. That is the case in which a reset for each change would show as two.
    const PokerIdentity main = account.addIdentity("Main", "Hero");
    const PokerIdentity other = account.addIdentity("Other", "RiverRat", PokerSiteID::ggPoker);
    ASSERT_FALSE(account.settings->selectPokerIdentity(main.id));
    testing::settle();
    // Consent is stored beforehand, so choosing Live goes straight to opening a channel instead of
    // waiting for an answer to the question.
    account.settings->setOxaLiveModeConsentAccepted(true);
    const auto transport = std::make_shared<testing::ScriptedTransport>();
    // The lambda takes the transport by value, which shares ownership, so the test and the layer
    // look at the same scripted connections. The microphone check always says available, which
    // leaves the sound system of the machine out of the result.
    account.integrate([transport](OxaLayerDependencies& dependencies) {
        dependencies.transport = transport;
        dependencies.microphoneCheck = []() -> QCoro::Task<OxaMicrophoneCheck> { co_return OxaMicrophoneCheck::available(); };
        dependencies.liveAudioTransportFactory = [] { return std::make_shared<AnsweringLiveCall>(); };
    });
    OxaLayerModel& layer = account.layer();
    // Finds the Live channel with the given index, counting only connections on which a live_start
    // was sent. The counter moves only for those, because the emptiness check comes first: with a
    // text connection followed by two Live ones, index 1 is the third connection. Returns null
    // while there is no such channel, so it can be polled.
    const auto liveChannel = [&transport](size_t index) -> testing::ScriptedConnection* {
        size_t seen = 0;
        for (const auto& connection : transport->connections)
            if (!connection->sentOf("live_start").empty() && seen++ == index) return connection.get();
        return nullptr;
    };
    // Plays the service's answer to a live_start. The number makes the session IDs differ, "s1"
    // for the first opening and "s2" for the second.
    const auto serveSession = [](testing::ScriptedConnection& channel, int number) {
        channel.push(Json{{"type", "live_session"},
                          {"sessionID", "s" + std::to_string(number)},
                          {"clientSecret", "secret"},
                          {"expiresAt", "2026-03-10T10:00:00.000Z"},
                          {"callURL", "https://coach.test/call"}}
                         .dump());
    };
    layer.setParticipation(OxaParticipationState::live);
    // The channel is opened asynchronously, so its existence is polled before it is dereferenced.
    // Only after the session has been served can the audio become ready.
    ASSERT_TRUE(testing::spinUntil([&] { return liveChannel(0) != nullptr; }));
    serveSession(*liveChannel(0), 1);
    ASSERT_TRUE(testing::spinUntil([&] { return layer.isLiveAudioReady(); }));

    // Recording starts once Live is running, so resets from setting up are not in the list. As
    // before, the installed callback is still called.
    std::vector<OxaTranscriptResetReason> resets;
    auto reset = layer.onConversationReset;
    layer.onConversationReset = [&](OxaTranscriptResetReason reason) {
        resets.push_back(reason);
        reset(reason);
    };
    ASSERT_FALSE(account.settings->selectPokerIdentity(other.id));
    testing::settle();
    EXPECT_EQ(resets, std::vector<OxaTranscriptResetReason>{OxaTranscriptResetReason::heroChanged});

    // The switch closes the old scope, so Live must open a second channel of its own accord; the
    // test does not ask for it again.
    ASSERT_TRUE(testing::spinUntil([&] { return liveChannel(1) != nullptr; })) << "Live comes back";
    testing::ScriptedConnection& second = *liveChannel(1);
    serveSession(second, 2);
    ASSERT_TRUE(testing::spinUntil([&] { return second.sentOf("turn").size() == 1; }));
    const Json turn = second.sentOf("turn")[0].at("turn");
    EXPECT_EQ(turn.at("trigger"), "scope_changed");
    EXPECT_EQ(turn.at("payload").at("line"), "Now looking at your cash game hands.");
    // The snapshot sent with the opening already names the new player. Had the channel been opened
    // halfway through the switch, the old screen name "Hero" would still be in it.
    EXPECT_EQ(second.sentOf("live_start")[0].at("snapshot").at("hero").at("username"), "RiverRat");
    // A second reset or a third opening would arrive late, if at all. Settling once more gives it
    // the chance to appear before the counts are checked.
    testing::settle();
    EXPECT_EQ(resets.size(), 1u) << "one reset for the whole switch";
    EXPECT_EQ(liveChannel(2), nullptr) << "no third opening";
    EXPECT_EQ(layer.participation(), OxaParticipationState::live);
    EXPECT_TRUE(layer.isLiveOn());
}

// "Start Live" in the consent question on a computer without a sound server: the platform's
// microphone check finds none, the notice says so rather than asking for a permission, no live
// channel opens and the coach stays in text.
TEST_F(OxaAppIntegrationTest, StartLiveWithoutASoundServerSaysWhyAndOpensNoChannel) {
    // Consent has not been given here, so the start goes through the question first, and the
    // microphone is checked after it has been accepted.
    const auto transport = std::make_shared<testing::ScriptedTransport>();
    account.integrate([transport](OxaLayerDependencies& dependencies) {
        dependencies.transport = transport;
        // A microphone name and a granted permission are supplied on purpose. The absent server is
        // then the one thing that can stop the start, and the notice has to name it.
        const SoundSystemQueries noServer{[] { return SoundServerState::absent; },
                                          [](const OxaMicrophoneSelection&) { return std::optional<std::string>("Mic"); },
                                          [](const OxaMicrophoneSelection&) { return true; }};
        // Runs the application's own checkMicrophone over the fixed answers, so the wording of the
        // notice is tested and the machine's real sound system is not asked.
        dependencies.microphoneCheck = [noServer] { return checkMicrophone({}, noServer); };
        dependencies.liveAudioTransportFactory = [] { return std::make_shared<AnsweringLiveCall>(); };
    });
    OxaLayerModel& layer = account.layer();
    layer.setParticipation(OxaParticipationState::live);
    ASSERT_TRUE(testing::spinUntil([&] { return account.model->oxaLiveConsent().prompt().has_value(); }));
    EXPECT_EQ(account.model->oxaLiveConsent().prompt()->acceptTitle, "Start Live");
    // What the consent alert's "Start Live" does.
    account.settings->setOxaLiveModeConsentAccepted(true);
    // Answering lets the waiting start go on. The setting is stored before that, so the start
    // finds the consent in place when it continues.
    account.model->oxaLiveConsent().answer(true);
    ASSERT_TRUE(testing::spinUntil([&] { return layer.notice().has_value(); })) << "Start Live says why it did not start";
    EXPECT_EQ(layer.notice()->title, "No sound server");
    EXPECT_EQ(layer.notice()->message,
              "No sound server is running, so OXAPoker can\u2019t reach a microphone. Start your desktop\u2019s sound "
              "service (PipeWire or PulseAudio), then choose Live again. You can keep typing to OXA meanwhile.");
    // Lets a late channel opening happen, if there were one, before the test states that none did.
    // Participation ends as listen: the attempt neither stays in Live nor silences the coach.
    testing::settle();
    EXPECT_EQ(layer.participation(), OxaParticipationState::listen);
    EXPECT_FALSE(layer.isLiveOn());
    // Connections as such are allowed, since text uses the same transport; what may not appear on
    // one of them is a live_start.
    for (const auto& connection : transport->connections) EXPECT_TRUE(connection->sentOf("live_start").empty());
}

// Walks one running hotkey through four settings in turn. Arming and disarming alternate, so a
// change that was ignored would leave the previous row's state and fail the next check.
TEST_F(OxaAppIntegrationTest, TheHotkeyFollowsItsSetting) {
    OxaAppIntegration& integration = account.integrate();
    struct Case {
        const char* name;
        OxaQuickVoiceShortcut shortcut;
        bool watching;
    };
    // Starts from the default and takes modifiers away: first Control, then Option as well. The
    // shortcut in `none` stays enabled, so it is the lack of a modifier that disarms it, whereas
    // `off` keeps its modifiers and is disabled outright.
    OxaQuickVoiceShortcut altOnly = OxaQuickVoiceShortcut::defaultShortcut();
    altOnly.usesControl = false;
    OxaQuickVoiceShortcut none = altOnly;
    none.usesOption = false;
    OxaQuickVoiceShortcut off = OxaQuickVoiceShortcut::defaultShortcut();
    off.isEnabled = false;
    const std::vector<Case> cases = {
        {"one modifier left", altOnly, true},
        {"the last modifier turned off disarms it", none, false},
        {"a modifier again arms it", altOnly, true},
        {"the hotkey turned off", off, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh draft for each row carries over the other settings unchanged, so the shortcut is
        // the only difference being applied.
        OxaSettingsDraft draft = account.settings->oxaSettingsDraft();
        draft.quickVoiceShortcut = row.shortcut;
        ASSERT_FALSE(account.settings->applyOxaSettings(draft));
        // Checked without settling in between: the hotkey has to follow the setting by the time
        // applyOxaSettings returns.
        EXPECT_EQ(integration.quickVoice().isWatching(), row.watching);
        if (row.watching) {
            EXPECT_EQ(integration.quickVoice().matcher()->shortcut, row.shortcut);
        }
    }
}

// Reports a finished turn while the app model has no services, and expects a log entry that gives
// the reason rather than silence.
TEST_F(OxaAppIntegrationTest, ATurnCompletedWithTheServicesGoneRecordsWhyNothingWasScheduled) {
    account.integrate();
    Lines breadcrumbs;
    Uuid lastSeen;
    // The event log is shared by the whole process, so it may hold entries from earlier tests. The
    // observer looks only at the newest entry and remembers its ID, so a notification without a
    // new entry adds nothing. Holding the subscription in a local ends the observation with the
    // test.
    const Subscription logged = AppEventLog::shared().observe([&] {
        const auto& entries = AppEventLog::shared().entries();
        if (entries.empty() || entries.back().id == lastSeen) return;
        lastSeen = entries.back().id;
        const AppLogEntry& entry = entries.back();
        // The filter comes before the metadata is read: at() throws for a missing key, and entries
        // of other categories need not have "trigger" and "reason".
        if (entry.category != "memory.dream") return;
        breadcrumbs.push_back(entry.message + " trigger=" + entry.metadata.at("trigger") +
                              " reason=" + entry.metadata.at("reason"));
    });
    // The precondition of the case. Had something bound the services already, the turn would take
    // another path and the expected entry would not be written.
    ASSERT_FALSE(account.model->currentServices());
    // Calls the callback directly, which stands for a completed turn without sending one.
    account.layer().onConversationTurnCompleted();
    testing::settle();
    EXPECT_EQ(breadcrumbs, (Lines{"schedule_skipped trigger=after_oxa_turn reason=missing_services"}));
}

// Covers both halves of the tool server: commands that are decoded and passed to the center, and
// reads, which are also tried after the layer has gone.
TEST_F(OxaAppIntegrationTest, TheToolServerRunsDecodedCommandsAndAnswersTheirOutcome) {
    account.integrate();
    OxaAppToolServer& tools = *account.integration->toolServer();
    const auto perform = [&](std::string name, OxaJSONValue::Object arguments, std::string operationID) {
        OxaCommandResult result = testing::runTask(tools.perform(std::move(name), std::move(arguments), operationID));
        testing::settle();
        return result;
    };
    struct Case {
        const char* name;
        std::string command;
        OxaJSONValue::Object arguments;
        OxaCommandResult expected;
        bool reachesCenter;
    };
    // Two kinds of failure are told apart. An unknown name or a missing argument stops at decoding
    // and leaves no journal entry; sign_out decodes well, reaches the center and is refused there,
    // so it does leave one. A null "tab" is reported as missing, not as being of the wrong type.
    const std::vector<Case> cases = {
        {"a completed command is exactly state and message", "open_route", {{"tab", OxaJSONValue("profile")}},
         OxaCommandResult::completed(OxaJSONValue::object(
             {{"state", OxaJSONValue("completed")}, {"message", OxaJSONValue(AppCommandMessages::openedTab(AppTab::profile))}})),
         true},
        {"an unknown command never reaches the center", "open_everything", {},
         OxaCommandResult::failed(AppCommandDecodingError::unknownCommand("open_everything").description()), false},
        {"a null argument is an absent one", "open_route", {{"tab", OxaJSONValue()}},
         OxaCommandResult::failed(AppCommandDecodingError::missingArgument("open_route", "tab").description()),
         false},
        {"a point-only command is refused with the policy's sentence", "sign_out", {},
         OxaCommandResult::failed(std::string(AppCommandMessages::coachCannotPress)), true},
    };
    int operation = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row needs an ID of its own, since the journal is searched by it: a reused one would
        // find the entry of an earlier row and count as having reached the center.
        const std::string operationID = "op-" + std::to_string(++operation);
        EXPECT_EQ(perform(row.command, row.arguments, operationID), row.expected);
        EXPECT_EQ(account.center->journal().entries().contains(operationID), row.reachesCenter);
    }
    // Only the first row names a valid tab, so the route shows that this command really ran and
    // that the failed ones after it changed nothing.
    EXPECT_EQ(account.model->routeStore().route().tab, AppTab::profile);

    // The server outlives its layer when the coach's channel still holds it.
    const std::shared_ptr<OxaAppToolServer> server = account.integration->toolServer();
    account.integration->tearDown();
    account.integration.reset();
    // The server keeps no layer alive, it only finds out that it is gone. Reading the screen needs
    // the layer and fails with a sentence; the practice catalog comes from the account's data and
    // does not.
    ASSERT_EQ(server->layer(), nullptr);
    EXPECT_EQ(testing::runTask(server->read("read_screen", {})), OxaToolReadResult::failed("The screen is not ready."));
    EXPECT_TRUE(std::holds_alternative<OxaToolReadResult::Ok>(
        testing::runTask(server->read("read_practice_catalog", {})).value))
        << "a read of the account's data is still answered";
}

// Uses the store directly on the settings, without a coach. The rows build on each other: each
// save is judged against the value the row before it left.
TEST_F(OxaAppIntegrationTest, ParticipationIsStoredAtRestAndLiveIsNeverStored) {
    OxaAppParticipationStore store(account.settings);
    const fs::path preferences = account.workspace.preferencesURL();
    struct Case {
        const char* name;
        OxaParticipationState saved;
        OxaParticipationState loaded;
        bool writesPreferences;
    };
    const std::vector<Case> cases = {
        {"silent is kept", OxaParticipationState::silent, OxaParticipationState::silent, true},
        {"the value already stored writes nothing", OxaParticipationState::silent, OxaParticipationState::silent,
         false},
        {"live is kept as listen", OxaParticipationState::live, OxaParticipationState::listen, true},
        {"listen again after live writes nothing", OxaParticipationState::listen, OxaParticipationState::listen,
         false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // With the file removed first, its existence after the save means that this very save
        // wrote it. load() still answers when nothing was written, because the settings hold the
        // value themselves. A file that is already missing is no error for fs::remove.
        fs::remove(preferences);
        // For example, saving live after silent stores listen, which differs from silent and is
        // written. Saving listen next finds listen already stored and writes nothing.
        store.save(row.saved);
        EXPECT_EQ(store.load(), row.loaded);
        EXPECT_EQ(fs::exists(preferences), row.writesPreferences);
    }
}

TEST_F(OxaAppIntegrationTest, LiveConsentAndPolicyFollowTheSettingsAndTheQuestion) {
    OxaAppLiveConsent consent(account.settings, *account.model);
    OxaAppLivePolicy policy(account.settings);

    // Declined: false, and the setting is as it was.
    auto declined = testing::start(consent.requestConsent());
    testing::settle();
    ASSERT_TRUE(account.model->oxaLiveConsent().prompt()) << "the question is on show";
    account.model->oxaLiveConsent().answer(false);
    testing::settle();
    // Checked with ASSERT before the value is read: until the task is done there is no answer to
    // compare.
    ASSERT_TRUE(declined->done);
    EXPECT_EQ(declined->value, false);
    EXPECT_FALSE(consent.hasConsented());

    // Accepted earlier: true at once, nothing asked.
    account.settings->setOxaLiveModeConsentAccepted(true);
    auto accepted = testing::start(consent.requestConsent());
    testing::settle();
    EXPECT_EQ(accepted->value, true);
    EXPECT_FALSE(account.model->oxaLiveConsent().prompt());

    EXPECT_TRUE(policy.isLiveAvailable());
    EXPECT_EQ(policy.liveUnavailableReason(), std::nullopt);
    OxaSettingsDraft draft = account.settings->oxaSettingsDraft();
    draft.liveModeEnabled = false;
    // Switching Live off in the settings is independent of the consent given above: the consent
    // remains, yet Live becomes unavailable and a reason is given for it.
    ASSERT_FALSE(account.settings->applyOxaSettings(draft));
    EXPECT_FALSE(policy.isLiveAvailable());
    EXPECT_EQ(policy.liveUnavailableReason(), "Live conversations are turned off in Settings.");
}

// Builds the inputs twice from the same source, first without a poker account and then with one,
// to show what depends on the hero.
TEST_F(OxaAppIntegrationTest, TheSnapshotInputsDescribeTheRouteTheHeroAndTheCommandsAsTheCoachSeesThem) {
    account.center->openSettingsSection(SettingsSection::oxa);
    OxaSnapshotInputs inputs = OxaAppSnapshotInputs::inputs(*account.source);
    EXPECT_EQ(inputs.route.tab, OxaRouteTab::settings);
    EXPECT_EQ(inputs.route.detail.kind, OxaRouteDetailKind::settings);
    EXPECT_EQ(inputs.route.detail.section, "oxa");
    EXPECT_EQ(inputs.activity, std::nullopt);
    EXPECT_EQ(inputs.hero, std::nullopt) << "no hero without a screen name";
    EXPECT_EQ(inputs.facts.kind(), OxaFactsKind::settings);
    // Equal sizes mean that no command is dropped on the way to the coach. It is an ASSERT because
    // front() on an empty list would be undefined.
    ASSERT_EQ(inputs.commands.size(), account.source->commandAvailability().size());
    EXPECT_EQ(inputs.commands.front().name(), "open_route");

    account.addIdentity("Main", "Hero");
    // The inputs are values taken at the time of the call, so they have to be built again to show
    // the account that was just added.
    inputs = OxaAppSnapshotInputs::inputs(*account.source);
    ASSERT_TRUE(inputs.hero);
    EXPECT_EQ(inputs.hero->username, "Hero");
}

// Adds memories one by one with rising times and reads the preferences in between. By the end the
// order is: 1 shared tone "direct", 2 to 4 answers that do not apply, 5 a level without a code, 6
// the account's own tone, 7 a shared level.
TEST_F(OxaAppIntegrationTest, ScopePreferencesComeFromTheStatedAnswersThatApplyToTheScope) {
    UserMemoryRepository& memories = *account.container->userMemoryRepository;
    // Stored with its owner as given, a second newer each time, so the newest comes first.
    double clock = 0;
    // Inserts one memory with the ownership the test wants. forScope is given no scope, so owner,
    // poker account and format are set by hand afterwards; the format is filled in for scoped
    // memories only.
    const auto remember = [&](MemoryOwnership ownership, std::optional<PokerIdentityID> identity, std::string key,
                              std::optional<std::string> code) {
        clock += 1;
        UserMemory memory = UserMemory::forScope(std::nullopt, "Hero", MemoryCategory::preferences, std::move(key),
                                                 "Said so during a session.", std::move(code), 1, MemoryProvenance{},
                                                 Date{clock}, Date{clock}, Date{clock});
        memory.ownership = ownership;
        memory.pokerIdentityID = identity;
        if (ownership == MemoryOwnership::scoped) memory.gameFormat = GameFormat::cash;
        memories.insertMemory(memory);
    };
    remember(MemoryOwnership::account, std::nullopt, "coach_tone", "direct");
    // A shared answer exists already, yet without a hero neither preference is returned. Only the
    // language, which does not come from a memory, is filled in.
    EXPECT_EQ(OxaAppSnapshotInputs::scopePreferences(account.settings.get(), memories),
              (OxaScopePreferences{std::nullopt, std::nullopt, "en"}))
        << "no hero: no memory is read, the language is still set";

    // The same screen name on another site: only the poker account differs.
    const PokerIdentity other = account.addIdentity("Other", "Hero", PokerSiteID::ggPoker);
    const PokerIdentity main = account.addIdentity("Main", "Hero");
    // Newer than the shared answer, but another poker account's or left out of analysis.
    remember(MemoryOwnership::scoped, other.id, "experience_level", "beginner");
    remember(MemoryOwnership::legacy, std::nullopt, "experience_level", "advanced");
    remember(MemoryOwnership::scoped, other.id, "coach_tone", "encouraging");
    // The tone falls back to "direct" from time 1, since the newer "encouraging" from time 4
    // belongs to the other poker account. The level stays empty: "beginner" is the other account's
    // and "advanced" is a legacy memory.
    EXPECT_EQ(OxaAppSnapshotInputs::scopePreferences(account.settings.get(), memories),
              (OxaScopePreferences{std::nullopt, "direct", "en"}));

    // The newest that applies decides; a memory without an answer code gives none, never its text.
    remember(MemoryOwnership::scoped, main.id, "experience_level", std::nullopt);
    remember(MemoryOwnership::scoped, main.id, "coach_tone", "encouraging");
    // The account's own tone from time 6 now wins over the shared one from time 1. Its level from
    // time 5 applies but has no code, so the result is empty and does not contain the sentence
    // stored as its text.
    EXPECT_EQ(OxaAppSnapshotInputs::scopePreferences(account.settings.get(), memories),
              (OxaScopePreferences{std::nullopt, "encouraging", "en"}));
    // A shared answer can win over a scoped one: at time 7 it is newer than the level without a
    // code from time 5. What counts is the time among those that apply, not who owns them.
    remember(MemoryOwnership::account, std::nullopt, "experience_level", "intermediate");
    EXPECT_EQ(OxaAppSnapshotInputs::scopePreferences(account.settings.get(), memories),
              (OxaScopePreferences{"intermediate", "encouraging", "en"}));

    // Null settings are accepted and give the same result as having no hero, although memories
    // that would apply are stored.
    EXPECT_EQ(OxaAppSnapshotInputs::scopePreferences(nullptr, memories),
              (OxaScopePreferences{std::nullopt, std::nullopt, "en"}))
        << "the settings gone";
}

// Feeds one OxaActivityEndings a series of states and checks what it reports as ended after each.
// It remembers the previous identifiers, so the steps are only meaningful in this order.
TEST(OxaActivityEndings, AnActivityEndsWhenItClosesOrIsReplacedNeverWhenItAppears) {
    using Ids = OxaActivityEndings::Identifiers;
    // The position in the identifiers is the kind of activity: lessons use index 0 here and drills
    // index 1, and the others stay empty. Going from lesson "L2" to drill "D1" therefore empties
    // one place and fills another, and only "L2" is reported.
    const auto lesson = [](std::optional<std::string> id) {
        Ids ids;
        ids[0] = std::move(id);
        return ids;
    };
    const auto drill = [](std::optional<std::string> id) {
        Ids ids;
        ids[1] = std::move(id);
        return ids;
    };
    OxaActivityEndings endings;
    const struct {
        const char* name;
        Ids now;
        Lines ended;
    } steps[] = {
        {"a lesson opens", lesson("L1"), {}},
        {"the same lesson published again", lesson("L1"), {}},
        {"another lesson replaces it", lesson("L2"), {"L1"}},
        {"the lesson closes and a drill opens", drill("D1"), {"L2"}},
        {"the drill closes", Ids{}, {"D1"}},
        {"nothing open stays so", Ids{}, {}},
    };
    for (const auto& step : steps) EXPECT_EQ(endings.update(step.now), step.ended) << step.name;
}

// The turns the layer sent, as "kind activity" lines, in order.
Lines activityTurns(const testing::ScriptedTransport& transport) {
    // Collects the turns connection by connection. "kind" must be present, or at() throws and the
    // test fails; "activityID" may be missing and is then shown as "-".
    Lines turns;
    for (const auto& connection : transport.connections)
        for (const Json& frame : connection->sentOf("turn")) {
            const Json& turn = frame.at("turn");
            turns.push_back(turn.at("kind").get<std::string>() + " " + turn.value("activityID", std::string("-")));
        }
    return turns;
}

// The drill and the practice hand speak to the account's coach from the moment the route shows
// them, whichever way they were opened: a drill's verdict line is in its thread at once and its
// turn goes to the service; a practice session is introduced.
TEST_F(OxaAppIntegrationTest, EachActivitySpeaksToTheLayerOnceTheRouteShowsIt) {
    auto transport = std::make_shared<testing::ScriptedTransport>();
    // The service never answers a cancel here: a superseded turn's grace ends at once.
    account.integrate([transport](OxaLayerDependencies& dependencies) {
        dependencies.transport = transport;
        dependencies.sleeper = std::make_shared<testing::InstantSleeper>();
    });
    OxaLayerModel& layer = account.layer();

    // Describes a drill in which folding is wrong: fold, call and raise are offered and only raise
    // is correct. The answer given below thereby leads to a known verdict text.
    DrillSession session;
    session.id = Uuid::random();
    session.leakId = "preflop.bb_defend_vs_btn_overfold";
    DrillScenario scenario;
    scenario.id = Uuid::random();
    scenario.leakId = session.leakId;
    scenario.heroAction = ActionType::fold;
    scenario.availableActions = {ActionType::fold, ActionType::call, ActionType::raise};
    scenario.correctActions = {ActionType::raise};
    scenario.street = Street::preflop;
    // Two questions are needed so that the drill can advance to a second one. The copy gets a new
    // ID so that the two are not taken for the same question.
    session.scenarios = {scenario, scenario};
    session.scenarios[1].id = Uuid::random();
    auto* drill = new DrillActivityController({session, std::nullopt, "BB Overfold", std::nullopt, evaluateDrillAnswer,
                                               nullptr, std::make_shared<FixedClock>(Date{820'000'000})});
    account.activities->setDrill(drill);
    drill->loadSpotTable();
    testing::settle();
    // The question is answered before the route shows the drill. The coach has to hold the verdict
    // back, which the two empty lists confirm, and say it once the drill is on screen.
    ASSERT_TRUE(drill->answer(ActionType::fold).isSuccess());
    const OxaTranscriptFilter thread{OxaTranscriptFilter::Activity{drill->activityID()}};
    EXPECT_TRUE(layer.messages(thread).empty()) << "not on screen yet";
    EXPECT_TRUE(activityTurns(*transport).empty());

    AppRoute route = AppRoute::forTab(AppTab::dashboard);
    route.detail = AppRoute::Detail::drill(drill->activityID());
    // Sets the route directly instead of through a command. It is the route's change that must
    // make the waiting verdict appear, however the drill came to be shown.
    account.center->routeStore().navigate(route);
    testing::settle();
    const std::vector<OxaTranscriptMessage> lines = layer.messages(thread);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].text, "Not quite. You chose Fold. Recommended: Raise.");
    EXPECT_EQ(lines[0].tone, OxaTranscriptTone::negative);
    EXPECT_EQ(activityTurns(*transport), Lines{"check_feedback " + drill->activityID()});

    // The next question is introduced once its table is on screen; the verdict is not said again.
    ASSERT_TRUE(drill->advance().isSuccess());
    testing::settle();
    EXPECT_EQ(layer.messages(thread).size(), 1u);
    // The full list is compared, so a repeated check_feedback would be noticed along with a
    // missing introduction.
    EXPECT_EQ(activityTurns(*transport),
              (Lines{"check_feedback " + drill->activityID(), "activity_intro " + drill->activityID()}));

    // Here a command opens the practice session, and the test sets no route itself. The
    // introduction follows all the same.
    const CommandResult practice = account.perform(C::StartPractice{"callingStation", std::nullopt});
    ASSERT_TRUE(practice.isSuccess()) << practice.text();
    const PlaySessionController* play = account.activities->play();
    ASSERT_TRUE(play);
    // Only the newest turn is of interest; the drill's turns are still in front of it in the list.
    EXPECT_EQ(activityTurns(*transport).back(), "activity_intro " + play->activityID());
}

// The coach switches the analysis format in its turn: the memory inputs start again, and the
// turn, whose own command that was, goes on to say so.
TEST_F(OxaAppIntegrationTest, TheCoachsOwnFormatSwitchLeavesItsTurnToAnswer) {
    account.addIdentity("Main", "Hero");
    testing::settle();
    auto transport = std::make_shared<testing::ScriptedTransport>();
    account.integrate([transport](OxaLayerDependencies& dependencies) {
        dependencies.transport = transport;
        dependencies.sleeper = std::make_shared<testing::InstantSleeper>();
    });
    OxaLayerModel& layer = account.layer();
    account.model->signalMemoryDream(account.modelServices, MemoryDreamTrigger::afterOxaTurn); // binds the services
    // Read after the services were bound, so that an edit caused by the binding does not count as
    // the effect of the format switch.
    const int64_t edits = account.model->memoryEditGeneration();

    layer.sendText("Switch me to my tournaments");
    // The connection and the turn both come about asynchronously, and the first element may only
    // be accessed once there is one, hence the two conditions in this order.
    ASSERT_TRUE(testing::spinUntil(
        [&] { return !transport->connections.empty() && !transport->connections[0]->sentOf("turn").empty(); }));
    testing::ScriptedConnection& connection = *transport->connections[0];
    // The replies pushed below repeat this ID, which ties them to the running turn.
    const std::string turnID = connection.turnID();
    // Plays the service asking for a command in the middle of the turn. The operation ID marks it
    // as the coach's own and is what the journal is searched for afterwards.
    connection.push(Json{{"type", "tool_request"}, {"requestID", "r1"}, {"turnID", turnID}, {"kind", "command"},
                         {"name", "set_analysis_format"}, {"arguments", {{"format", "tournament"}}},
                         {"operationID", "op-format"}}
                        .dump());
    // Both conditions are needed: the journal entry shows that the command reached the center, and
    // the end of acting shows that the layer has finished with it. Checking earlier could find the
    // turn still busy.
    ASSERT_TRUE(testing::spinUntil(
        [&] { return account.center->journal().entries().contains("op-format") && !layer.isActing(); }));
    EXPECT_EQ(account.settings->explicitAnalysisGameFormat(), GameFormat::tournament);
    EXPECT_GT(account.model->memoryEditGeneration(), edits) << "the memory inputs started again";
    // A format switch restarts the memory inputs, and the risk is that this also ends the turn
    // that asked for it. The turn has to be alive here, or the answer below would find no place.
    ASSERT_TRUE(layer.activeTurn()) << "the turn that switched the format still answers";

    connection.push(Json{{"type", "reply_delta"}, {"turnID", turnID}, {"messageID", "done"},
                         {"text", "Now on your tournament hands."}}
                        .dump());
    // Carries the same message ID as the text before it, so it completes that message. The checks
    // below look it up by this ID and require that it was not marked as interrupted.
    connection.push(Json{{"type", "reply_done"}, {"turnID", turnID}, {"interrupted", false}, {"messageID", "done"}}.dump());
    ASSERT_TRUE(testing::spinUntil([&] { return !layer.activeTurn(); }));
    const OxaTranscriptMessage* reply = layer.transcript().message("done");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->text, "Now on your tournament hands.");
    EXPECT_FALSE(reply->interrupted);
}

// Turns bindings into pressable elements and presses them as the coach would, to show that the
// command's own rules hold as well as the element's.
TEST_F(OxaAppIntegrationTest, AnElementTheCoachPressesRunsItsCommandAsTheCoach) {
    account.integrate();
    const std::shared_ptr<AppCommandCenter> center = account.center;
    // Passes no operation ID but states the origin outright, so the expected "oxa" in telemetry
    // comes from the element's press and not from an ID. The lambda shares ownership of the
    // center.
    const OxaCommandDispatcher dispatcher{[center](AppCommand command, AppCommandOrigin origin) {
        return center->perform(std::move(command), std::nullopt, origin);
    }};
    const auto press = [&](const OxaElementBinding& binding) {
        const OxaElement element = binding.makeElement(dispatcher);
        EXPECT_TRUE(element.activates) << binding.id;
        OxaActivationResult result = testing::runTask(element.activates->perform());
        testing::settle();
        return result;
    };

    OxaElementBinding profile{"dashboard.style.view_profile", OxaElementRole::button, "View profile",
                              AppCommand(C::OpenRoute{AppTab::profile}), OxaElementPolicy::oxaAllowed, true, {}};
    EXPECT_EQ(press(profile),
              OxaActivationResult::completed(OxaJSONValue(AppCommandMessages::openedTab(AppTab::profile))));
    EXPECT_EQ(account.telemetry->commands.back(), "open_route true oxa");

    // The element says the coach may press it; the command is a privacy switch all the same.
    OxaElementBinding crashReports{"settings.privacy.crash_reports", OxaElementRole::button, "Crash reports",
                                   AppCommand(C::SetCrashReportingEnabled{true}), OxaElementPolicy::oxaAllowed, true,
                                   {}};
    // The refusal is decided by the command, not by the element's policy, which allows the press.
    // It carries the same sentence as the refused sign_out.
    EXPECT_EQ(press(crashReports),
              OxaActivationResult::failed(std::string(AppCommandMessages::coachCannotPress)));
    // A refused press is still reported, with succeeded as false.
    EXPECT_EQ(account.telemetry->commands.back(), "set_crash_reporting_enabled false oxa");

    OxaElementBinding look{"dashboard.progress.card", OxaElementRole::card, "Progress", std::nullopt,
                           OxaElementPolicy::oxaAllowed, true, {}};
    // An element can be pressed only if it has both a command and a dispatcher; the two checks
    // leave out one of them in turn.
    EXPECT_FALSE(look.makeElement(dispatcher).activates) << "no command: only to look at";
    EXPECT_FALSE(profile.makeElement(std::nullopt).activates) << "no dispatcher: not pressable";
}

TEST(OxaJSONValueConversion, UntypedValuesBecomeJSONWhereJSONCanCarryThem) {
    testing::ensureApplication();
    const QVariantMap arguments{{"enabled", true},
                                {"step", 3},
                                {"speed", 1.5},
                                {"tab", QStringLiteral("profile")},
                                {"when", QDateTime::currentDateTimeUtc()},
                                {"nested", QVariantList{7, QStringLiteral("x"), QDateTime::currentDateTimeUtc()}}};
    // A date has no JSON counterpart here, so its key is missing from the object and the list
    // shrinks from three items to two. The number 3 stays an integer beside 1.5, and no null is
    // put in place of a dropped value.
    EXPECT_EQ(OxaJSONValue(OxaJSONValueConversion::fromAnyDictionary(arguments)),
              OxaJSONValue::object({{"enabled", OxaJSONValue(true)},
                                    {"step", OxaJSONValue(3)},
                                    {"speed", OxaJSONValue(1.5)},
                                    {"tab", OxaJSONValue("profile")},
                                    {"nested", OxaJSONValue::array({OxaJSONValue(7), OxaJSONValue("x")})}}))
        << "the date is left out, in the object and in the list";
    // An invalid QVariant gives no value at all, which is not the same as a JSON null.
    EXPECT_EQ(OxaJSONValueConversion::fromAny(QVariant()), std::nullopt);
}

} // namespace
} // namespace oxa::coach_integration_tests
