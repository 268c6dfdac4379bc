// What the coach's snapshot says of the activity on screen, over a real account: authored hands
// in which the hero folds strong big blinds are stored and analysed, the small authored Academy
// curriculum is loaded, and a drill, a replay, a lesson and a practice hand are opened and played
// through the command center. Each snapshot is built as the coach builds it: the route's facts
// from the route facts source, the activity from the route activity builder.

#include "app/commandcenter/AppRouteFactsSource.h"
#include "app/commandcenter/AppSnapshotSource.h"
#include "app/commandcenter/CommandCenterAccountTest.h"
#include "app/container/AuthoredAccountHands.h"
#include "TestPaths.h"
#include "application/academy/AcademyServiceCurriculum.h"
#include "application/coach/contract/OxaSnapshotBuilder.h"
#include "application/coach/perception/RouteActivityBuilder.h"
#include "application/coach/perception/RouteFactsEncoder.h"
#include "application/leakanalysis/TaskRunner.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <functional>

namespace oxa {
namespace {

using C = AppCommand;

// The fixture opens one account per test and keeps the objects the coach layer would keep: source
// answers questions about the live activities, versions counts changes, and builder makes the
// snapshots. The same builder serves every call of snapshot(), which is what lets play() compare
// the versions of two snapshots taken in a row.
class ActivitySnapshotTest : public testing::CommandCenterAccountTest {
protected:
    std::unique_ptr<AppRouteFactsSource> source;
    std::unique_ptr<AppSnapshotSource> versions;
    // Has to stay above builder. Members are initialised in the order they are declared, and
    // builder takes registry in its own initialiser, so with the two swapped it would be handed an
    // object that does not exist yet.
    OxaElementRegistry registry;
    OxaSnapshotBuilder builder{registry};
    PokerIdentity identity;
    std::vector<ParsedHand> hands;

    // The order counts. The collaborators are filled before openAccount takes them by move, and
    // source and versions both dereference center, so they wait until signIn has run. The hands
    // come last because storing them needs the open container and the identity they belong to.
    ActivitySnapshotTest() : CommandCenterAccountTest("oxa-activity-snapshot") {
        ServiceContainerCollaborators collaborators;
        collaborators.catalogResources = ResourceBundle(oxa::test::sourceDir() / "resources");
        const testing::FixtureAcademyResources lessons(testing::academyServiceStructure(), testing::academyServiceCopy());
        collaborators.academyCatalog = std::make_shared<const AcademyCatalog>(lessons);
        // Ties the leak that the drill tests start from to a lesson of the small curriculum. The
        // lesson test does not go through this map: it opens "basics.seats" by its own id.
        collaborators.academyLessonIDByLeakID = {{"preflop.bb_defend_vs_btn_overfold", "decisions.open"}};
        openAccount(std::move(collaborators));
        identity = addIdentity("Main", PokerSiteID::pokerStars, root / "hands", "Nick");
        signIn(std::make_shared<NoopTelemetryReporter>());
        source = std::make_unique<AppRouteFactsSource>(*center);
        versions = std::make_unique<AppSnapshotSource>(*center);
        hands = testing::storeAuthoredBigBlindFolds(*container, identity);
    }

    // The snapshot of the screen on display, as the coach layer builds it.
    OxaScreenSnapshot snapshot() {
        // One route reference feeds the route, the activity and the facts, so the three parts of a
        // snapshot describe the same screen. The participation state is fixed at listen, which
        // keeps it from being a reason for two snapshots to differ.
        const AppRoute& route = center->routeStore().route();
        OxaSnapshotInputs inputs;
        inputs.route = route.snapshotRoute();
        inputs.activity = RouteActivityBuilder::activityForRoute(route.detail, *source);
        inputs.facts = RouteFactsEncoder::routeFacts(route, *source);
        return builder.build(inputs, OxaParticipationState::listen);
    }

    // The steps of one activity: each command, then whether the attempt key moved from the
    // step before, checked against the snapshot built after it.
    struct Step {
        const char* name;
        // A function rather than a ready command, because most commands carry an id that exists
        // only after an earlier step has run. drillID(), for example, can be read once "started"
        // has opened the drill, and play() calls this just before performing the step.
        std::function<AppCommand()> command;
        std::string phase;
        // Not consulted for the first step, which has no earlier key to be compared with. From the
        // second step on both answers are checked: true demands a new key and false demands the
        // same one.
        bool keyChanges;
    };
    // Performs each step, builds the snapshot that follows and compares kind, phase and key with
    // the row. The ASSERT macros leave through a plain return, so this must stay a void function,
    // and they stand in front of each optional that is read through afterwards.
    void play(OxaActivityKind kind, OxaFactsKind factsKind, const std::vector<Step>& steps) {
        std::optional<std::string> lastKey;
        for (const Step& step : steps) {
            const CommandResult result = perform(step.command());
            ASSERT_TRUE(result.isSuccess()) << step.name << ": " << result.text();
            const OxaScreenSnapshot shown = snapshot();
            EXPECT_EQ(shown.facts().kind(), factsKind) << step.name;
            ASSERT_TRUE(shown.activity()) << step.name;
            EXPECT_EQ(shown.activity()->kind, kind) << step.name;
            EXPECT_EQ(shown.activity()->phase, step.phase) << step.name;
            ASSERT_TRUE(shown.activity()->attemptKey) << step.name;
            if (lastKey) {
                // Compares two booleans, so an unexpected move fails just as a missing one does.
                // In the drill script "paused" finds the key of "started" unchanged, false against
                // false, while "answered" finds another key than "resumed", true against true.
                EXPECT_EQ(*shown.activity()->attemptKey != *lastKey, step.keyChanges) << step.name;
            }
            // Replaced after each step, so the comparison is with the step just before and not
            // with the first one. That is how "next question" can demand a new key although its
            // phase is back at "question", as it was at the start.
            lastKey = shown.activity()->attemptKey;
            // A redraw with nothing changed is the same snapshot, version and all.
            const OxaScreenSnapshot again = snapshot();
            EXPECT_EQ(again.version(), shown.version()) << step.name;
            EXPECT_EQ(again.activity(), shown.activity()) << step.name;
        }
    }

    // These helpers ask the controller that is open at the moment of the call. They dereference
    // it, so the matching activity must be open already, and a value kept from before a new start
    // would name the former attempt.
    std::string drillID() const { return activities->drill()->activityID(); }
    std::string drillStep() const { return activities->drill()->currentStepID().value_or(""); }
    std::string replayID() const { return activities->replay()->id().string(); }
    std::string lessonID() const { return activities->lesson()->attemptID(); }
    std::string lessonStep() const { return activities->lesson()->progress().currentStepID(); }
    std::string playID() const { return activities->play()->activityID(); }
};

TEST_F(ActivitySnapshotTest, ADrillIsSeenWithItsPhaseAndItsKeyMovesWithTheQuestionAndPhase) {
    const C start = C::StartDrill{"preflop.bb_defend_vs_btn_overfold"};
    // Pausing and resuming leave both the phase and the key alone, so the coach still sees the
    // same attempt at the same question. The fold moves the phase to feedback and the key with it,
    // and advancing returns to the question phase under a third key.
    play(OxaActivityKind::drill, OxaFactsKind::drill,
         {
             {"started", [&] { return start; }, "question", true},
             {"paused", [&] { return C{C::PauseDrill{drillID()}}; }, "question", false},
             {"resumed", [&] { return C{C::ResumeDrill{drillID()}}; }, "question", false},
             {"answered", [&] { return C{C::SelectDrillChoice{drillID(), drillStep(), PokerChoiceID::fold}}; },
              "feedback", true},
             {"next question", [&] { return C{C::AdvanceDrill{drillID(), drillStep()}}; }, "question", true},
         });
    // The table of the second question arrives after the advance command has answered. Without
    // this wait the checks for the "table" field below would depend on how fast it loads.
    waitFor([&] { return activities->drill()->isSpotTableShown(); });
    const OxaScreenSnapshot shown = snapshot();
    const auto& fields = shown.facts().fields();
    EXPECT_EQ(*fields.at("attempt_id").stringValue(), drillID());
    EXPECT_EQ(*fields.at("phase").stringValue(), "question");
    // One fold has been answered, and the question now on screen is still open, so the count
    // stands at 1 although the drill is at its second question.
    EXPECT_EQ(fields.at("answered").intValue(), 1);
    EXPECT_TRUE(fields.count("table")) << "the question's table has loaded";
    EXPECT_TRUE(fields.count("available_actions"));

    // A route that shows no drill gives no activity, even while the drill controller is open.
    const std::vector<std::pair<AppRoute, OxaFactsKind>> elsewhere{
        {AppRoute{AppTab::dashboard, AppRoute::Detail::leakDeepDive("preflop.bb_defend_vs_btn_overfold"), std::nullopt},
         OxaFactsKind::leakDeepDive},
        {AppRoute{AppTab::settings, AppRoute::Detail::settings(SettingsSection::oxa), std::nullopt},
         OxaFactsKind::settings},
        {AppRoute{AppTab::dashboard, AppRoute::Detail::home(), std::nullopt}, OxaFactsKind::dashboardHome},
    };
    for (const auto& [route, factsKind] : elsewhere) {
        center->routeStore().setRoute(route);
        // Keeps the next check meaningful: the drill is still open after the route was set
        // directly, so a snapshot without an activity is due to the route and not to a drill that
        // has gone.
        ASSERT_TRUE(activities->drill());
        const OxaScreenSnapshot other = snapshot();
        EXPECT_FALSE(other.activity()) << rawValue(factsKind);
        EXPECT_EQ(other.facts().kind(), factsKind);
    }
}

TEST_F(ActivitySnapshotTest, AReplayKeysItsStepWhilePlayingAndPausingKeepTheKey) {
    const std::string handID = hands.front().id.string();
    // The key follows the step shown, not the playing state. Opened at the start, stepped once,
    // played and paused on that same step, then sought back to 0: the key moves for the two
    // changes of step after opening and stays for play and pause.
    play(OxaActivityKind::replay, OxaFactsKind::replay,
         {
             {"opened", [&] { return C{C::OpenHand{handID, std::nullopt}}; }, "paused", true},
             {"stepped", [&] { return C{C::ReplayStep{replayID(), ReplayStepDirection::next}}; }, "paused", true},
             {"playing", [&] { return C{C::ReplayPlay{replayID()}}; }, "playing", false},
             {"paused", [&] { return C{C::ReplayPause{replayID()}}; }, "paused", false},
             {"sought", [&] { return C{C::ReplaySeek{replayID(), 0}}; }, "paused", true},
         });
    const OxaScreenSnapshot shown = snapshot();
    const auto& fields = shown.facts().fields();
    EXPECT_EQ(*fields.at("hand_id").stringValue(), handID);
    EXPECT_EQ(fields.at("step").intValue(), 0);
    EXPECT_TRUE(fields.count("table"));
}

TEST_F(ActivitySnapshotTest, ALessonKeysItsStepPhaseAndAnsweredCount) {
    // Revealing the hint keeps the phase at "check" and the key unchanged. Picking "bb" answers
    // the check, so the phase turns to feedback, the answered count becomes 1 and the key moves.
    play(OxaActivityKind::lesson, OxaFactsKind::lesson,
         {
             {"opened", [&] { return C{C::OpenLesson{"basics.seats"}}; }, "teach", true},
             {"advanced to a check", [&] { return C{C::AdvanceLesson{lessonID(), lessonStep()}}; }, "check", true},
             {"hint revealed", [&] { return C{C::RevealLessonHint{lessonID(), lessonStep()}}; }, "check", false},
             {"choice picked", [&] { return C{C::SelectLessonChoice{lessonID(), lessonStep(), "bb"}}; }, "feedback",
              true},
         });
    const OxaScreenSnapshot shown = snapshot();
    const auto& fields = shown.facts().fields();
    EXPECT_EQ(*fields.at("lesson_id").stringValue(), "basics.seats");
    EXPECT_EQ(*fields.at("phase").stringValue(), "feedback");
    EXPECT_EQ(fields.at("answered").intValue(), 1);
    EXPECT_TRUE(fields.count("feedback"));
}

TEST_F(ActivitySnapshotTest, PracticeIsBetweenHandsOnceTheHandEndsAndPlayingOnceDealt) {
    play(OxaActivityKind::play, OxaFactsKind::playSession,
         {
             // The calling station never folds, so a hand it deals waits for the player.
             {"started", [&] { return C{C::StartPractice{"callingStation", std::nullopt}}; }, "playing", true},
             {"folded", [&] { return C{C::ChoosePlayAction{playID(), PokerChoiceID::fold}}; }, "between_hands", true},
             {"dealt", [&] { return C{C::DealNextHand{playID()}}; }, "playing", true},
         });
    const OxaScreenSnapshot shown = snapshot();
    EXPECT_EQ(shown.activity()->stepID, "2");
    // Spelled out in full so that a change of the key's make-up shows here: the session's id, then
    // 2 for the second hand, then false. Folding the first hand and dealing again is what brought
    // the number from 1 to 2.
    EXPECT_EQ(*shown.activity()->attemptKey, playID() + ":2:false");
}

TEST_F(ActivitySnapshotTest, EachChangeOfWhatTheCoachIsToldOfAnOpenActivityCountsOnceAndNothingElseCounts) {
    // Each step runs whole (the event loop turned after it), then the snapshot version must have
    // moved by exactly `counted`. The last step of each activity closes it and then pokes the
    // dropped controller, which no longer counts.
    struct Step {
        const char* name;
        std::function<void()> act;
        // The exact difference expected, so counting twice fails like not counting. It measures
        // something else than the attempt key: pausing a drill or revealing a lesson hint counts 1
        // here, while the same steps leave the key alone in the scripts above.
        int64_t counted;
    };
    struct Case {
        const char* activity;
        std::function<void()> open;
        std::vector<Step> steps;
    };
    // Changes of the open activities may be counted on the next turn of the event loop. Turning it
    // before the version is read puts a change on the account of the step that caused it and not
    // of the one after.
    const auto settle = [] { QCoreApplication::processEvents(); };
    // A failed ASSERT in here leaves this lambda alone, not the test. The loop at the end
    // therefore asks HasFatalFailure after opening an activity and after each step.
    const auto ok = [&](AppCommand command) {
        const CommandResult result = perform(std::move(command));
        ASSERT_TRUE(result.isSuccess()) << result.text();
    };
    // The closing steps still reach the controllers through these pointers after activities has
    // let them go. They do so inside the same act, before settle() turns the event loop. A
    // QPointer turns null once its object is destroyed.
    QPointer<DrillActivityController> drill;
    QPointer<ReplayActivity> replay;
    QPointer<AcademyLessonController> lesson;
    QPointer<PlaySessionController> practice;
    QPointer<LeakDeepDiveController> deepDive;
    const std::string leakID = "preflop.bb_defend_vs_btn_overfold";
    const AcademyErrorPresentation lessonError{"Lesson unavailable", "Try again.", std::nullopt};
    const std::vector<Case> cases{
        {"drill",
         [&] {
             ok(C::StartDrill{leakID});
             // The table's arrival has to fall into the opening, which is not measured. Left to
             // arrive later it could be counted against the first step, which expects 0.
             waitFor([&] { return activities->drill()->isSpotTableShown(); });
             drill = activities->drill();
         },
         {
             {"timer read again at the same instant", [&] { drill->syncTimer(drill->now()); }, 0},
             {"a second passes on the question's clock", [&] { clock->advance(1); drill->syncTimer(drill->now()); }, 1},
             {"paused", [&] { ok(C::PauseDrill{drillID()}); }, 1},
             {"timer read while paused", [&] { clock->advance(1); drill->syncTimer(drill->now()); }, 0},
             {"resumed", [&] { ok(C::ResumeDrill{drillID()}); }, 1},
             {"answered", [&] { ok(C::SelectDrillChoice{drillID(), drillStep(), PokerChoiceID::fold}); }, 1},
             {"timer read on the feedback", [&] { clock->advance(1); drill->syncTimer(drill->now()); }, 0},
             {"closed, then the dropped drill paused",
              [&] {
                  // Closing comes first, so the single count belongs to it. The pause that follows
                  // reaches a drill nobody shows any more and must add nothing: a result of 2
                  // would mean its signal is still listened to.
                  activities->setDrill(nullptr);
                  drill->pause();
              },
              1},
         }},
        {"replay",
         [&] {
             ok(C::OpenHand{hands.front().id.string(), std::nullopt});
             replay = activities->replay();
         },
         {
             {"paused while paused", [&] { replay->playback().send(ReplayPlaybackCommand::pause()); }, 0},
             {"stepped", [&] { ok(C::ReplayStep{replayID(), ReplayStepDirection::next}); }, 1},
             {"sought to the step it shows",
              [&] { replay->playback().send(ReplayPlaybackCommand::seek(replay->playback().state().currentIndex)); },
              0},
             {"speed doubled", [&] { ok(C::ReplaySetSpeed{replayID(), ReplayPlaybackSpeed::x2_0}); }, 1},
             {"the same speed again",
              [&] { replay->playback().send(ReplayPlaybackCommand::setSpeed(ReplayPlaybackSpeed::x2_0)); }, 0},
             // Playing is set without its timer, so the steps are the test's own.
             {"playing",
              [&] {
                  ReplayPlaybackState playing = replay->playback().state();
                  playing.isPlaying = true;
                  replay->playback().setState(playing);
              },
              1},
             {"a step of the playback", [&] { replay->playback().send(ReplayPlaybackCommand::tick()); }, 1},
             {"paused", [&] { ok(C::ReplayPause{replayID()}); }, 1},
             {"closed, then the dropped replay stepped",
              [&] {
                  activities->setReplay(nullptr);
                  replay->playback().send(ReplayPlaybackCommand::stepForward());
              },
              1},
         }},
        {"lesson",
         [&] {
             ok(C::OpenLesson{"basics.seats"});
             lesson = activities->lesson();
         },
         {
             {"an error shown", [&] { lesson->setErrorPresentation(lessonError); }, 0},
             {"the error dismissed", [&] { lesson->setErrorPresentation(std::nullopt); }, 0},
             {"advanced to a check", [&] { ok(C::AdvanceLesson{lessonID(), lessonStep()}); }, 1},
             {"hint revealed", [&] { ok(C::RevealLessonHint{lessonID(), lessonStep()}); }, 1},
             {"choice picked", [&] { ok(C::SelectLessonChoice{lessonID(), lessonStep(), "bb"}); }, 1},
             {"closed, then the dropped lesson moved on",
              [&] {
                  activities->setLesson(nullptr);
                  lesson->advance();
              },
              1},
         }},
        {"practice",
         [&] {
             ok(C::StartPractice{"callingStation", std::nullopt});
             practice = activities->play();
         },
         {
             {"folded", [&] { ok(C::ChoosePlayAction{playID(), PokerChoiceID::fold}); }, 1},
             {"an action refused between hands", [&] { practice->chooseAction(ActionType::fold, std::nullopt); }, 0},
             {"dealt", [&] { ok(C::DealNextHand{playID()}); }, 1},
             {"closed, then the dropped session folded",
              [&] {
                  activities->setPlay(nullptr);
                  practice->chooseAction(ActionType::fold, std::nullopt);
              },
              1},
         }},
        {"deep dive",
         [&] {
             ok(C::OpenLeak{leakID});
             deepDive = activities->deepDive();
             // Waits for the evidence, since the end of loading is itself a change of the deep
             // dive and would otherwise land in the step that sets the same leak again and expects
             // 0.
             waitFor([&] { return !deepDive->isLoading(); });
         },
         {
             {"the same leak set again", [&] { deepDive->setLeak(deepDive->leak()); }, 0},
             {"closed", [&] { activities->setDeepDive(nullptr); }, 1},
         }},
    };
    for (const Case& activity : cases) {
        activity.open();
        if (::testing::Test::HasFatalFailure()) return;
        settle();
        for (const Step& step : activity.steps) {
            // Read after the opening, or the step before, has settled, so the difference below
            // holds nothing but this step's own changes.
            const int64_t before = versions->version();
            step.act();
            if (::testing::Test::HasFatalFailure()) return;
            settle();
            EXPECT_EQ(versions->version() - before, step.counted) << activity.activity << ": " << step.name;
        }
    }
}

TEST_F(ActivitySnapshotTest, ATurnSentDuringADrillCarriesTheDrillAndTheLocalStandInNamesItsScreen) {
    ASSERT_TRUE(perform(C::StartDrill{"preflop.bb_defend_vs_btn_overfold"}).isSuccess());
    const OxaScreenSnapshot shown = snapshot();
    ASSERT_TRUE(shown.activity());

    DevServiceProcess service;
    const DevServiceProcess::Session signedIn = service.openSession("player@oxapoker.test");
    auto tokens = std::make_shared<testing::ServiceTokenProvider>();
    tokens->access = signedIn.accessToken;
    auto delegate = std::make_shared<testing::RecordingTurnDelegate>();
    auto exchange = std::make_shared<OxaToolExchange>(std::make_shared<testing::TableToolServer>(),
                                                      std::make_shared<OxaOperationJournal>(std::nullopt, "device-1"),
                                                      std::make_shared<testing::TestManifest>());
    auto client = OxaTurnStreamClient::make(
        OxaChannelEnvironment{QUrl(service.baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux, tokens},
        std::make_shared<OxaURLSessionWebSocketTransport>(), exchange, OxaTurnStreamClient::Policy{},
        std::make_shared<testing::RecordingSleeper>());
    client->delegate = delegate;
    // The turn carries the very snapshot built above, so what the service received can be compared
    // with shown field by field, down to the attempt key.
    const OxaTurnMessage turn("turn-1", "device-1", OxaPlatform::linux, "1.4.0",
                              OxaManifestHash::compute(testing::TestManifest().manifest()), std::nullopt, shown, {},
                              OxaTurnInput(OxaTurnKind::playerText, "What should I do here?"), std::nullopt,
                              std::nullopt, false);
    EXPECT_EQ(testing::runTask(client->run(turn, [] { return true; })), OxaTurnCompletion::completed());

    std::vector<QJsonObject> sent;
    // The service's control endpoint lists the frames it saw. The message itself is a JSON text
    // inside the frame's "text", hence the second parse, and the filter keeps incoming frames of
    // type "turn". Exactly one may remain, so a turn sent twice fails as well.
    for (const QJsonValue& value : service.control("GET", "/_control/coach/frames").value("frames").toArray()) {
        const QJsonObject frame = value.toObject();
        const QJsonObject body = QJsonDocument::fromJson(frame.value("text").toString().toUtf8()).object();
        if (frame.value("direction").toString() == QLatin1String("in") && body.value("type").toString() == "turn")
            sent.push_back(body);
    }
    ASSERT_EQ(sent.size(), 1u);
    const QJsonObject snapshotSent = sent[0].value("snapshot").toObject();
    EXPECT_EQ(snapshotSent.value("facts").toObject().value("kind"), "drill");
    EXPECT_EQ(snapshotSent.value("facts").toObject().value("attempt_id").toString().toStdString(), drillID());
    const QJsonObject activity = snapshotSent.value("activity").toObject();
    EXPECT_EQ(activity.value("kind"), "drill");
    EXPECT_EQ(activity.value("id").toString().toStdString(), drillID());
    EXPECT_EQ(activity.value("phase"), "question");
    EXPECT_EQ(activity.value("attemptKey").toString().toStdString(), *shown.activity()->attemptKey);

    std::string reply;
    // The reply can arrive in several pieces, so they are joined before searching. A sentence
    // split across two deltas would not be found in either of them.
    for (const auto& delta : delegate->receivedOf<OxaReplyDeltaMessage>()) reply += delta.text;
    // Named by its tab and page words, never by the kind of its facts.
    EXPECT_NE(reply.find("**On screen:** the dashboard tab, drill page.\n"), std::string::npos) << reply;
    EXPECT_EQ(reply.find("facts)"), std::string::npos) << reply;
}

} // namespace
} // namespace oxa
