/*
 * Prepares drills already played to a chosen point, so that a page only has to show them. Most are
 * built by drillSampleModel: an authored hand becomes a replay timeline and a three-question
 * session, a controller is made over both, a callback plays it into the wanted state, and a view
 * model wraps it. AccountDrill takes the longer way, through a database and the application's
 * services, and records the verdict line on the side. The controllers and view models hang on one
 * owner object under the engine, so they live as long as it does.
 */
#include "DrillSample.h"

#include "app/container/AuthoredAccountHands.h"
#include "app/container/ServiceContainer.h"
#include "app/drill/DrillViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/drill/DrillSessionProgress.h"
#include "application/replay/HandReplayBuilder.h"

#include <QQmlContext>
#include <QQmlEngine>
#include <QTemporaryDir>
#include <QVariantMap>

namespace {

using namespace oxa;

Card drillSampleCard(Rank rank, Suit suit) { return Card{rank, suit}; }

// The amount stays 0 for actions that put in no chips, such as the folds below.
HandAction drillSampleAction(Street street, std::string name, ActionType type, double amount = 0) {
    HandAction action;
    action.id = Uuid::random();
    action.street = street;
    action.playerName = std::move(name);
    action.type = type;
    action.amount = amount;
    return action;
}

// Six or nine seats; everyone folds to the button, who opens; the small blind folds and the hero
// folds A-K in the big blind (the last action).
ParsedHand drillSampleHand(int tableSize) {
    ParsedHand hand;
    hand.id = Uuid::random();
    hand.handNumber = tableSize == 9 ? "251118443109" : "251118443101";
    hand.tableName = "Aquila II";
    hand.tableSize = tableSize;
    hand.currencyCode = "USD";
    hand.blinds = {0.5, 1};
    // The seat list below runs from the small blind round to the button, so the button has the
    // highest seat number: 6 or 9. The hero's seat 2 follows from the same order and must change
    // with it.
    hand.buttonSeat = tableSize;
    hand.heroUsername = "Hero";
    hand.heroSeat = 2;
    hand.heroPosition = Position::bb;
    hand.heroHoleCards =
        std::vector<Card>{drillSampleCard(Rank::ace, Suit::spades), drillSampleCard(Rank::king, Suit::diamonds)};
    const std::vector<std::pair<std::string, Position>> seats =
        tableSize == 9 ? std::vector<std::pair<std::string, Position>>{{"Lumen", Position::sb}, {"Hero", Position::bb},
                                                                       {"Odessa", Position::utg}, {"Marlo", Position::utg1},
                                                                       {"Tamsin", Position::mp}, {"Player6x9", Position::mp1},
                                                                       {"Pike", Position::hj}, {"Quill", Position::co},
                                                                       {"Vic", Position::btn}}
                       : std::vector<std::pair<std::string, Position>>{{"Lumen", Position::sb}, {"Hero", Position::bb},
                                                                       {"Odessa", Position::utg}, {"Pike", Position::hj},
                                                                       {"Quill", Position::co}, {"Vic", Position::btn}};
    for (std::size_t index = 0; index < seats.size(); ++index)
        hand.players.push_back({seats[index].first, static_cast<int>(index + 1), seats[index].second, 100, std::nullopt});
    hand.actions = {drillSampleAction(Street::preflop, "Lumen", ActionType::postSmallBlind, 0.5),
                    drillSampleAction(Street::preflop, "Hero", ActionType::postBigBlind, 1)};
    // Starts after the two blinds and stops before the last seat, the button, which raises
    // instead. At six seats that is Odessa, Pike and Quill; at nine it is six players.
    for (std::size_t index = 2; index + 1 < seats.size(); ++index)
        hand.actions.push_back(drillSampleAction(Street::preflop, seats[index].first, ActionType::fold));
    hand.actions.push_back(drillSampleAction(Street::preflop, "Vic", ActionType::raise, 2.5));
    hand.actions.push_back(drillSampleAction(Street::preflop, "Lumen", ActionType::fold));
    hand.actions.push_back(drillSampleAction(Street::preflop, "Hero", ActionType::fold));
    // The small blind's 0.5, the hero's 1 and the button's 2.5, with nothing added by the folds.
    hand.pot = 4;
    return hand;
}

// Makes three questions about the same decision of the same hand. Only their ids differ, so one
// hand and one timeline serve the whole session, and a result can still be told apart by its
// scenario id.
DrillSession drillSampleSession(const ParsedHand& hand) {
    DrillSession session;
    session.id = Uuid::random();
    session.heroUsername = "Hero";
    session.leakId = "preflop.bb_defend_vs_btn_overfold";
    for (int index = 0; index < 3; ++index) {
        DrillScenario scenario;
        scenario.id = Uuid::random();
        scenario.leakId = session.leakId;
        scenario.handId = hand.id;
        // The hero's fold is the last action, so its index is the count less one: 7 of 8 actions
        // at six seats, 10 of 11 at nine. A new action appended to the hand would move the
        // question away from the hero.
        scenario.decisionPointIndex = static_cast<int64_t>(hand.actions.size()) - 1;
        scenario.heroAction = ActionType::fold;
        scenario.availableActions = {ActionType::fold, ActionType::call, ActionType::raise};
        scenario.correctActions = {ActionType::call, ActionType::raise};
        scenario.answerMode = DrillAnswerMode::acceptableResponses;
        scenario.street = Street::preflop;
        // The hint and the two lines after it spell out the cards, the raise size and the name
        // from drillSampleHand, so a change to the hand has to be repeated here.
        scenario.hint = "Ace-king is far ahead of a button opening range; defending keeps it in play.";
        scenario.contextDescription = "You are in the big blind with A\u2660K\u2666. The button opened to 2.5bb.";
        scenario.villainActionSummary = "Vic RAISE 2.5bb on the preflop.";
        session.scenarios.push_back(scenario);
    }
    return session;
}

// Takes the timeline by value because a coroutine must own what it reads. It awaits nothing, so
// the table is there as soon as the task has run.
QCoro::Task<std::optional<ReplayTableState>> drillSampleTable(ReplayTimeline timeline, int64_t decisionPointIndex) {
    // The scenario counts actions while the timeline counts snapshots, so the index is translated
    // first. An index outside the snapshots makes at() throw.
    const int64_t step = timeline.decisionStepIndex(decisionPointIndex);
    co_return timeline.snapshots.at(static_cast<size_t>(step)).tableState;
}

// Grades by the action alone. The two right answers repeat the scenario's correctActions, and the
// lists must stay in step.
DrillResult drillSampleGrade(const DrillScenario& scenario, ActionType action) {
    const bool right = action == ActionType::call || action == ActionType::raise;
    return {Uuid::random(), scenario.id, action, right,
            right ? "Defending keeps ace-king in play against a wide opening range."
                  : "Folding gives up a hand that is well ahead of the button's range."};
}

// The order matters: the table is requested and the clock moved before the callback plays, and the
// view model is made last, over a controller already in its final state.
DrillViewModel* drillSampleModel(QObject* owner, const std::function<void(DrillActivityController&)>& play,
                                 int tableSize = 6) {
    const ParsedHand hand = drillSampleHand(tableSize);
    const ReplayTimeline timeline = HandReplayBuilder().buildTimeline(hand);
    // A clock with a set start, shared with the controller, so the advance below is seen there
    // too.
    auto clock = std::make_shared<FixedClock>(Date{820'000'000});
    auto* drill = new DrillActivityController(
        {drillSampleSession(hand), std::nullopt, "BB Overfold vs BTN",
         DrillContextInput{"Training", std::string("6.4 bb/100"), "Retest after 40 fresh spots."}, drillSampleGrade,
         [timeline](Uuid, int64_t index) { return drillSampleTable(timeline, index); }, clock},
        owner);
    drill->loadSpotTable();
    clock->advance(5);
    play(*drill);
    return new DrillViewModel(drill, {}, nullptr, owner);
}

// The table of a stored hand at one of its decisions, as the drill's own loader builds it.
QCoro::Task<std::optional<ReplayTableState>> accountDrillTable(std::shared_ptr<HandReplaying> replays, Uuid handID,
                                                               int64_t decisionPointIndex) {
    // A hand that cannot be replayed gives no table rather than an error.
    const std::optional<ReplayTimeline> timeline = replays->replay(handID);
    co_return timeline ? RouteFactsBuilder::decisionTable(decisionPointIndex, *timeline) : std::nullopt;
}

// A drill as the application makes it for a player whose hands fold strong big blinds to the
// button: an account of its own in a temporary folder, the authored hands stored and analysed,
// the leak's drill generated, its table built from the stored hand and its answers graded, all
// by the application's services. The folder goes with `owner`.
class AccountDrill final : public QObject {
public:
    // Each step builds on the one before: the folder, the database in the account, the player's
    // identity, that identity's hands, and then the drill generated from them. Generating before
    // the hands are stored would leave it nothing to draw on.
    explicit AccountDrill(QObject* owner) : QObject(owner) {
        const std::filesystem::path root(folder_.path().toStdString());
        const AccountWorkspace workspace{"gallery", root / "account"};
        // QTemporaryDir has made only the outer folder; the account's own folder inside it is made
        // here, before the database is opened.
        std::filesystem::create_directories(workspace.rootURL);
        container_ = std::make_shared<ServiceContainer>(AppDatabase::open(workspace.databaseURL()), workspace, "",
                                                        nullptr);
        const PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", std::string("Nick")};
        container_->pokerIdentityRepository->createIdentity(identity);
        testing::storeAuthoredBigBlindFolds(*container_, identity);
        session_ = container_->drillService->generateDrillSession(
            std::string(testing::overfoldLeak), AnalysisScope::forIdentity(identity, GameFormat::cash), 10, false);
    }

    // The drill's first question answered with the hero's own play, as it was played in the hand.
    DrillViewModel* answeredAsPlayed() {
        auto clock = std::make_shared<FixedClock>(Date{820'000'000});
        // The table loader below captures this pointer by value, so the replay service stays alive
        // for as long as the controller keeps the loader.
        const std::shared_ptr<HandReplaying> replays = container_->replayService;
        auto* drill = new DrillActivityController(
            {session_, std::nullopt, container_->leakCatalog.displayName(session_.leakId), std::nullopt,
             evaluateDrillAnswer,
             [replays](Uuid handID, int64_t index) { return accountDrillTable(replays, handID, index); },
             clock},
            this);
        drill->loadSpotTable();
        // Attached before the answer, because the verdict line is handed over when the answer is
        // given and would otherwise be missed.
        drill->attachNarration(narrator_);
        clock->advance(7);
        // Answers with the action stored in the scenario, so the verdict is about what the hero
        // did. This needs a session with at least one question.
        drill->answer(drill->attempt().progress().currentScenario()->heroAction);
        return new DrillViewModel(drill, {}, nullptr, this);
    }

    // The line the drill's narration handed the coach with the verdict.
    QString verdictLine() const { return QString::fromStdString(narrator_->verdict); }

private:
    // Listens to the drill in the coach's place and keeps one thing, the text of the latest
    // feedback; the other events are ignored.
    struct VerdictLine final : OxaActivityNarrating {
        std::string verdict;
        void narrate(const OxaAuthoredLine&) override {}
        void introduceActivity(OxaActivityKind, const std::string&, const std::optional<std::string>&,
                               const std::string&, const std::optional<OxaJSONValue>&) override {}
        void giveCheckFeedback(OxaActivityKind, const std::string&, const std::optional<std::string>&,
                               const std::string&, const std::optional<OxaJSONValue>&,
                               const std::optional<OxaAuthoredLine>& line) override {
            // Feedback may come without a line, and then the earlier text stays.
            if (line) verdict = line->text;
        }
        void completeActivity(OxaActivityKind, const std::string&, const std::optional<std::string>&,
                              const std::string&, const std::optional<OxaJSONValue>&,
                              const std::optional<OxaAuthoredLine>&) override {}
        void endActivity(const std::string&, const std::optional<std::string>&) override {}
    };

    // Declared before the container, so it is destroyed after it: this object lets go of the
    // database before the folder is removed.
    QTemporaryDir folder_;
    std::shared_ptr<ServiceContainer> container_;
    DrillSession session_;
    std::shared_ptr<VerdictLine> narrator_ = std::make_shared<VerdictLine>();
};

} // namespace

void installDrillSample(QQmlEngine& engine) {
    // Parent of the models made here, and itself a child of the engine, so the pointers given to
    // QML stay valid while the engine lives.
    auto* owner = new QObject(&engine);
    QVariantMap drills;
    // Each call makes a hand, a session and a controller of its own, so playing one state leaves
    // the others untouched.
    auto add = [&](const char* name, const std::function<void(DrillActivityController&)>& play) {
        drills.insert(QString::fromUtf8(name), QVariant::fromValue<QObject*>(drillSampleModel(owner, play)));
    };
    add("question", [](DrillActivityController& drill) { drill.revealHint(); });
    // Each view of a table fits that table's scene to its own size, so each gets a model.
    for (const char* name : {"nineSeats", "nineSeatsNarrow"})
        drills.insert(QString::fromUtf8(name),
                      QVariant::fromValue<QObject*>(drillSampleModel(owner, [](DrillActivityController&) {}, 9)));
    add("right", [](DrillActivityController& drill) { drill.answer(ActionType::raise); });
    // The answer comes before the pause, so the paused screen is one with a verdict already given.
    add("wrongPaused", [](DrillActivityController& drill) {
        drill.answer(ActionType::fold);
        drill.pause();
    });
    // Answers all three questions right, wrong and right, which makes two of three. The advance
    // after the third answer leaves no question and brings up the summary.
    add("summary", [](DrillActivityController& drill) {
        for (ActionType action : {ActionType::call, ActionType::fold, ActionType::raise}) {
            drill.answer(action);
            drill.advance();
        }
    });
    auto* account = new AccountDrill(owner);
    drills.insert(QStringLiteral("answeredAsPlayed"), QVariant::fromValue<QObject*>(account->answeredAsPlayed()));
    // Read after answeredAsPlayed has run; before it the line is still empty. The map keeps a copy
    // of the text.
    drills.insert(QStringLiteral("answeredAsPlayedLine"), account->verdictLine());
    drills.insert(QStringLiteral("starting"), variantFromJson(drillStatusCardJson(true, std::nullopt)));
    drills.insert(QStringLiteral("unavailable"),
                  variantFromJson(drillStatusCardJson(
                      false, std::string("Could not start this drill: Not enough drillable spots yet. Review the "
                                         "evidence hands for now."))));
    engine.rootContext()->setContextProperty(QStringLiteral("drillSamples"), drills);
}
