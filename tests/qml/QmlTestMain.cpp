// Runs the QML tests of the design system with the application's module and design system
// installed in the test engine.

#include "AcademyScript.h"
#include "AccessibilityScript.h"
#include "IssuedCommands.h"
#include "PracticeFocusScript.h"
#include "ProcessOwnFolders.h"
#include "SettingsScript.h"
#include "app/coach/OxaCoachStage.h"
#include "app/coach/OxaEnvironment.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaElementRegistry.h"
#include "application/coach/contract/OxaHighlightController.h"
#include "application/coach/contract/OxaSnapshotElement.h"
#include "application/command/AppCommandDecodingError.h"
#include "app/coach/OxaScriptedPill.h"
#include "app/academy/AcademyLessonViewModel.h"
#include "app/academy/LearnTabViewModel.h"
#include "app/design/DesignSystem.h"
#include "app/design/FakeDesktopSettings.h"
#include "app/design/ReduceMotionSetting.h"
#include "application/academy/AcademyServiceCurriculum.h"
#include "infrastructure/database/AppDatabase.h"
#include "infrastructure/repositories/SQLiteAcademyProgressRepository.h"
#include "app/drill/DrillViewModel.h"
#include "application/drill/DrillSessionProgress.h"
#include "app/help/FeedbackComposerViewModel.h"
#include "app/practice/PlaySessionViewModel.h"
#include "app/practice/PlayTabViewModel.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "app/dashboard/DashboardHomePageContent.h"
#include "app/dashboard/DashboardDeepDiveContentView.h"
#include "application/leakdeepdive/LeakDeepDiveTestSupport.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "domain/hand/PokerChoiceID.h"
#include "app/replay/HandReplayViewModel.h"
#include "app/table/TableSceneModel.h"
#include "app/sessionreview/DashboardSessionReviewViewModel.h"
#include "application/sessionreview/SessionReviewService.h"
#include "application/replay/HandReplayBuilder.h"
#include "application/service/APIClientError.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QJSValue>
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QCoro/QCoroSignal>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QPointer>
#include <QQuickItem>
#include <QQuickTextDocument>
#include <QQuickWindow>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <vector>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>
#include <QtTest/qtestcase.h>

#include <spdlog/sinks/base_sink.h>
#include "support/Log.h"

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

// The feedback service the composer's tests script, as "feedbackScript": how the next
// submission ends ("receipt", "serviceError", "network", "unreadable", "signedOut"), whether it
// waits for `release()` first, and what it was asked to send.
class FeedbackScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString outcome MEMBER outcome)
    Q_PROPERTY(bool holds MEMBER holds)
    Q_PROPERTY(int submissions MEMBER submissions NOTIFY sent)
    Q_PROPERTY(QString lastCategory MEMBER lastCategory NOTIFY sent)
    Q_PROPERTY(QString lastMessage MEMBER lastMessage NOTIFY sent)
    Q_PROPERTY(QString lastVersion MEMBER lastVersion NOTIFY sent)

public:
    Q_INVOKABLE void reset() {
        outcome = QStringLiteral("receipt");
        holds = false;
        submissions = 0;
        lastCategory.clear();
        lastMessage.clear();
        lastVersion.clear();
    }
    Q_INVOKABLE void release() { Q_EMIT released(); }

    QCoro::Task<oxa::FeedbackSubmissionReceipt> submit(oxa::FeedbackSubmissionRequest request) {
        ++submissions;
        lastCategory = QString::fromStdString(std::string(oxa::rawValue(request.category)));
        lastMessage = QString::fromStdString(request.message);
        lastVersion = QString::fromStdString(request.appVersion.value_or("") + "/" + request.appBuild.value_or(""));
        Q_EMIT sent();
        const QString ending = outcome;
        if (holds) co_await qCoro(this, &FeedbackScript::released);
        using oxa::APIClientError;
        if (ending == "serviceError")
            throw APIClientError::api(429, "rate_limited", "Too much feedback. Try again later.",
                                      {"Wait a minute before sending more."}, "request-1");
        if (ending == "network") throw APIClientError::network("The connection to OXAPoker was lost.", "request-1");
        if (ending == "unreadable")
            throw APIClientError::invalidResponse("The server returned an unreadable response.", "request-1");
        if (ending == "signedOut") throw APIClientError::missingAccessToken("request-1");
        co_return oxa::FeedbackSubmissionReceipt{"F-1", oxa::Date::fromUnixSeconds(1'800'000'000)};
    }

    QString outcome = QStringLiteral("receipt");
    bool holds = false;
    int submissions = 0;
    QString lastCategory;
    QString lastMessage;
    QString lastVersion;

Q_SIGNALS:
    void sent();
    void released();
};

// A replay the replay screen's tests drive, as "replayScript": `open(actions)` makes a fresh
// replay of a two-player hand with that many calls and its view model, `openShowdown()` one of a
// heads-up hand that ends at a showdown; every command the
// screen hands over is recorded by name ("replay_step:next", "replay_set_speed:2x"), whole in
// `issued` (see `issuedCommand`), and applied to the playback as the command center would.
class ReplayScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModel NOTIFY opened)
    Q_PROPERTY(QStringList commands MEMBER commands NOTIFY sent)
    Q_PROPERTY(QStringList issued MEMBER issued NOTIFY sent)
    Q_PROPERTY(bool isPlaying READ isPlaying)

public:
    QObject* viewModel() const { return viewModel_; }
    bool isPlaying() const { return activity_ && activity_->playback().state().isPlaying; }

    Q_INVOKABLE void open(int actions) {
        oxa::ParsedHand hand;
        hand.id = oxa::Uuid::random();
        hand.handNumber = "4021";
        hand.tableSize = 6;
        hand.currencyCode = "USD";
        hand.buttonSeat = 1;
        hand.heroUsername = "Hero";
        hand.heroSeat = 1;
        hand.heroPosition = oxa::Position::btn;
        hand.heroHoleCards = std::vector<oxa::Card>{{oxa::Rank::ace, oxa::Suit::spades}, {oxa::Rank::king, oxa::Suit::hearts}};
        hand.board = {{oxa::Rank::two, oxa::Suit::clubs}, {oxa::Rank::seven, oxa::Suit::diamonds}, {oxa::Rank::jack, oxa::Suit::spades}};
        hand.players = {{"Hero", 1, oxa::Position::btn, 100, std::nullopt},
                        {"Villain", 2, oxa::Position::bb, 100, std::nullopt},
                        {"Folder", 4, oxa::Position::co, 100, std::nullopt}};
        oxa::HandAction fold;
        fold.id = oxa::Uuid::random();
        fold.street = oxa::Street::preflop;
        fold.playerName = "Folder";
        fold.type = oxa::ActionType::fold;
        hand.actions.push_back(fold);
        for (int index = 0; index < actions; ++index) {
            oxa::HandAction action;
            action.id = oxa::Uuid::random();
            action.street = index < 2 ? oxa::Street::preflop : oxa::Street::flop;
            action.playerName = index % 2 == 0 ? "Hero" : "Villain";
            action.type = oxa::ActionType::call;
            action.amount = 1;
            hand.actions.push_back(action);
        }
        hand.pot = actions;
        show(hand);
    }

    // A heads-up hand checked down to a showdown that Villain wins with the jacks he shows:
    // 12 in the pot, 0.30 raked, 11.70 collected.
    Q_INVOKABLE void openShowdown() {
        using namespace oxa;
        ParsedHand hand;
        hand.id = Uuid::random();
        hand.handNumber = "4022";
        hand.tableSize = 2;
        hand.currencyCode = "USD";
        hand.blinds = {1, 2};
        hand.buttonSeat = 1;
        hand.heroUsername = "Hero";
        hand.heroSeat = 1;
        hand.heroPosition = Position::btn;
        hand.heroHoleCards = std::vector<Card>{{Rank::ace, Suit::spades}, {Rank::king, Suit::hearts}};
        hand.board = {{Rank::queen, Suit::diamonds}, {Rank::ten, Suit::spades}, {Rank::four, Suit::hearts},
                      {Rank::two, Suit::clubs}, {Rank::seven, Suit::spades}};
        hand.finalStreet = Street::showdown;
        hand.players = {{"Hero", 1, Position::btn, 50, std::nullopt, std::nullopt},
                        {"Villain", 2, Position::bb, 50, std::vector<Card>{{Rank::jack, Suit::hearts}, {Rank::jack, Suit::clubs}}, 11.70}};
        const auto act = [&](Street street, const char* name, ActionType type, std::optional<double> amount) {
            HandAction action;
            action.id = Uuid::random();
            action.street = street;
            action.playerName = name;
            action.type = type;
            action.amount = amount;
            hand.actions.push_back(action);
        };
        act(Street::preflop, "Hero", ActionType::postSmallBlind, 1);
        act(Street::preflop, "Villain", ActionType::postBigBlind, 2);
        act(Street::preflop, "Hero", ActionType::raise, 6);
        act(Street::preflop, "Villain", ActionType::call, 4);
        for (const Street street : {Street::flop, Street::turn, Street::river}) {
            act(street, "Villain", ActionType::check, std::nullopt);
            act(street, "Hero", ActionType::check, std::nullopt);
        }
        hand.pot = 12;
        hand.rake = 0.30;
        hand.heroResult = -6;
        show(hand);
    }

private:
    void show(const oxa::ParsedHand& hand) {
        delete viewModel_;
        delete activity_;
        activity_ = new oxa::ReplayActivity(oxa::HandReplayBuilder().buildTimeline(hand), {});
        commands.clear();
        issued.clear();
        viewModel_ = new oxa::HandReplayViewModel(activity_, [this](const oxa::AppCommand& command) { apply(command); });
        Q_EMIT opened();
    }

    void apply(const oxa::AppCommand& command) {
        using C = oxa::AppCommand;
        using P = oxa::ReplayPlaybackCommand;
        std::string name(command.name());
        oxa::ReplayPlaybackController& playback = activity_->playback();
        if (const auto* step = command.as<C::ReplayStep>()) {
            name += step->direction == oxa::ReplayStepDirection::next ? ":next" : ":previous";
            playback.send(step->direction == oxa::ReplayStepDirection::next ? P::stepForward() : P::stepBackward());
        } else if (const auto* speed = command.as<C::ReplaySetSpeed>()) {
            name += ":" + std::string(oxa::rawValue(speed->speed));
            playback.send(P::setSpeed(speed->speed));
        } else if (const auto* seek = command.as<C::ReplaySeek>()) {
            name += ":" + QString::number(seek->step).toStdString();
            playback.send(P::seek(seek->step));
        } else if (command.is<C::ReplayPlay>()) {
            playback.send(P::play());
        } else if (command.is<C::ReplayPause>()) {
            playback.send(P::pause());
        }
        commands.append(QString::fromStdString(name));
        issued.append(oxa::test::issuedCommand(command));
        Q_EMIT sent();
    }

    oxa::ReplayActivity* activity_ = nullptr;
    oxa::HandReplayViewModel* viewModel_ = nullptr;

public:
    QStringList commands;
    QStringList issued;

Q_SIGNALS:
    void opened();
    void sent();
};

// Practice play as the Play tab's tests drive it, as "playScript": `tab` is a Play tab over no
// account (its library has no focus card), `focusTab` one whose library has one; `open(persona)`
// starts a session dealing kings against fives to the hero, whose street pace waits for
// `releasePace()`. Every command a screen hands over is recorded ("start_practice:rock",
// "choose_play_action:raise"), whole in `issued`, and a session's commands are applied as the
// command center would.
class PlayScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* tab READ tab CONSTANT)
    Q_PROPERTY(QObject* focusTab READ focusTab CONSTANT)
    Q_PROPERTY(QObject* session READ session NOTIFY opened)
    Q_PROPERTY(QStringList commands MEMBER commands NOTIFY sent)
    Q_PROPERTY(QStringList issued MEMBER issued NOTIFY sent)

public:
    PlayScript() {
        oxa::PlayTabDependencies dependencies;
        dependencies.perform = [this](const oxa::AppCommand& command) { record(command); };
        oxa::PlayTabDependencies focused = dependencies;
        focused.focusCard = [] { return std::optional(oxa::test::limpingFocusCard()); };
        tab_ = new oxa::PlayTabViewModel(std::move(dependencies), this);
        focusTab_ = new oxa::PlayTabViewModel(std::move(focused), this);
    }

    QObject* tab() const { return tab_; }
    QObject* focusTab() const { return focusTab_; }
    QObject* session() const { return viewModel_; }

    Q_INVOKABLE void open(const QString& persona) {
        delete viewModel_;
        delete session_;
        std::vector<oxa::Card> deck;
        const std::vector<oxa::Card> top{{oxa::Rank::king, oxa::Suit::hearts}, {oxa::Rank::king, oxa::Suit::diamonds},
                                         {oxa::Rank::five, oxa::Suit::clubs}, {oxa::Rank::five, oxa::Suit::diamonds},
                                         {oxa::Rank::two, oxa::Suit::spades}, {oxa::Rank::seven, oxa::Suit::hearts},
                                         {oxa::Rank::nine, oxa::Suit::clubs}, {oxa::Rank::jack, oxa::Suit::diamonds},
                                         {oxa::Rank::three, oxa::Suit::spades}};
        for (oxa::Suit suit : {oxa::Suit::spades, oxa::Suit::hearts, oxa::Suit::diamonds, oxa::Suit::clubs})
            for (oxa::Rank rank : oxa::allRanks)
                if (std::find(top.begin(), top.end(), oxa::Card{rank, suit}) == top.end()) deck.push_back({rank, suit});
        deck.insert(deck.end(), top.rbegin(), top.rend());
        waiting_.clear();
        issued.clear();
        session_ = new oxa::PlaySessionController(
            {oxa::playPersonaFromRaw(persona.toStdString()).value_or(oxa::PlayPersona::callingStation), std::nullopt},
            oxa::HUForwardPlayEngine([deck] { return deck; }, oxa::DeterministicPlayPersonaPolicy{}), oxa::Uuid::random(),
            oxa::PlayStreetPace{[this](QObject*, std::function<void()> wake) { waiting_.push_back(std::move(wake)); }});
        commands.clear();
        viewModel_ = new oxa::PlaySessionViewModel(
            session_, [this](const oxa::AppCommand& command) { apply(command); }, nullptr);
        Q_EMIT opened();
    }

    // A check the hero is not offered, straight to the session: its refusal sets the error.
    Q_INVOKABLE void refuse() { session_->chooseAction(oxa::ActionType::check, std::nullopt); }

    Q_INVOKABLE void releasePace() {
        auto released = std::move(waiting_);
        waiting_.clear();
        for (auto& wake : released) wake();
    }

private:
    void record(const oxa::AppCommand& command) {
        std::string name(command.name());
        if (const auto* start = command.as<oxa::AppCommand::StartPractice>()) name += ":" + start->personaID.value_or("");
        if (const auto* choose = command.as<oxa::AppCommand::ChoosePlayAction>())
            name += ":" + std::string(oxa::rawValue(choose->choice));
        commands.append(QString::fromStdString(name));
        issued.append(oxa::test::issuedCommand(command));
        Q_EMIT sent();
    }
    void apply(const oxa::AppCommand& command) {
        record(command);
        if (command.is<oxa::AppCommand::DealNextHand>()) session_->dealNextHand();
        if (const auto* choose = command.as<oxa::AppCommand::ChoosePlayAction>()) {
            for (const oxa::HUActionOption& option : session_->heroLegalActions())
                if (oxa::pokerChoiceIDFromActionType(option.action) == choose->choice) {
                    session_->chooseAction(option.action, option.amount);
                    break;
                }
        }
    }

    oxa::PlayTabViewModel* tab_ = nullptr;
    oxa::PlayTabViewModel* focusTab_ = nullptr;
    oxa::PlaySessionController* session_ = nullptr;
    oxa::PlaySessionViewModel* viewModel_ = nullptr;
    std::vector<std::function<void()>> waiting_;

public:
    QStringList commands;
    QStringList issued;

Q_SIGNALS:
    void opened();
    void sent();
};

// A drill the drill screen's tests drive, as "drillScript": `open(hasHint)` makes a fresh
// three-question drill (fold, call and raise offered, raise recommended, the hero having folded)
// on a fixed clock, graded as the application grades, whose table arrives at once, and its view
// model; every command the screen hands over is recorded
// ("select_drill_choice:<activity>:<step>:raise"), whole in `issued`, and applied to the drill
// as the command center would. `pause()` pauses it from elsewhere, as the coach would; `elapse(seconds)` moves the
// clock on; `failSave(message)` leaves the failure of a save in the drill flow.
class DrillScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModel NOTIFY opened)
    Q_PROPERTY(QStringList commands MEMBER commands NOTIFY sent)
    Q_PROPERTY(QString activityID READ activityID NOTIFY opened)
    Q_PROPERTY(QString stepID READ stepID NOTIFY sent)
    Q_PROPERTY(QStringList issued MEMBER issued NOTIFY sent)

public:
    QObject* viewModel() const { return viewModel_; }
    QString activityID() const { return drill_ ? QString::fromStdString(drill_->activityID()) : QString(); }
    QString stepID() const {
        return drill_ ? QString::fromStdString(drill_->currentStepID().value_or("")) : QString();
    }

    Q_INVOKABLE void open(bool hasHint) {
        delete viewModel_;
        delete drill_;
        oxa::DrillSession session;
        session.id = oxa::Uuid::random();
        session.leakId = "preflop.bb_defend_vs_btn_overfold";
        for (int index = 0; index < 3; ++index) {
            oxa::DrillScenario scenario;
            scenario.id = oxa::Uuid::random();
            scenario.leakId = session.leakId;
            scenario.handId = oxa::Uuid::random();
            scenario.heroAction = oxa::ActionType::fold;
            scenario.availableActions = {oxa::ActionType::fold, oxa::ActionType::call, oxa::ActionType::raise};
            scenario.correctActions = {oxa::ActionType::raise};
            scenario.street = oxa::Street::preflop;
            if (hasHint) scenario.hint = "Defend the strong hands.";
            scenario.contextDescription = "You are BB with A-K. Pot is 4bb.";
            scenario.explanation = "Tournament preflop: BB. RAISE is the target response facing the open's raise.";
            session.scenarios.push_back(scenario);
        }
        auto table = [](oxa::Uuid, int64_t) -> QCoro::Task<std::optional<oxa::ReplayTableState>> {
            oxa::ReplayTableState state;
            state.tableSize = 2;
            state.heroSeat = 1;
            for (int seat : {1, 2}) {
                oxa::ReplayPlayer player;
                player.seat = seat;
                player.username = seat == 1 ? "Hero" : "Vic";
                player.stack = 100;
                state.players.push_back(player);
            }
            co_return state;
        };
        clock_ = std::make_shared<oxa::FixedClock>(oxa::Date{820'000'000});
        drill_ = new oxa::DrillActivityController(
            {session, std::nullopt, "BB Overfold", std::nullopt, oxa::evaluateDrillAnswer, table, clock_});
        drill_->loadSpotTable();
        commands.clear();
        issued.clear();
        flow_.setErrorMessage(std::nullopt);
        viewModel_ = new oxa::DrillViewModel(drill_, [this](const oxa::AppCommand& command) { apply(command); }, &flow_);
        Q_EMIT opened();
    }
    Q_INVOKABLE void pause() { drill_->pause(); }
    Q_INVOKABLE void elapse(int seconds) { clock_->advance(seconds); }
    // The drill flow's answer to a save that failed, as the command center leaves it.
    Q_INVOKABLE void failSave(const QString& message) { flow_.setErrorMessage(message.toStdString()); }

private:
    void apply(const oxa::AppCommand& command) {
        using C = oxa::AppCommand;
        std::string line(command.name());
        if (const auto activity = command.activityID()) line += ":" + *activity;
        if (const auto step = command.stepID()) line += ":" + *step;
        if (const auto* chosen = command.as<C::SelectDrillChoice>()) line += ":" + std::string(oxa::rawValue(chosen->choice));
        if (const auto* choice = command.as<C::SelectDrillChoice>())
            drill_->answer(choice->choice == oxa::PokerChoiceID::allIn
                               ? oxa::ActionType::allIn
                               : oxa::actionTypeFromRaw(oxa::rawValue(choice->choice)).value_or(oxa::ActionType::unknown));
        else if (command.is<C::AdvanceDrill>())
            drill_->advance();
        else if (command.is<C::ResumeDrill>())
            drill_->resume();
        else if (command.is<C::RevealDrillHint>())
            drill_->revealHint();
        commands.append(QString::fromStdString(line));
        issued.append(oxa::test::issuedCommand(command));
        Q_EMIT sent();
    }

    oxa::DrillActivityController* drill_ = nullptr;
    oxa::DrillViewModel* viewModel_ = nullptr;
    std::shared_ptr<oxa::FixedClock> clock_;
    oxa::DrillFlowViewModel flow_;

public:
    QStringList commands;
    QStringList issued;

Q_SIGNALS:
    void opened();
    void sent();
};

// A session review the review page's tests drive, as "reviewScript": `open(hands, ending,
// highlighted)` makes the page model of a cash session of that many hands (the second marked
// once at index 3, the fifth twice) whose load ends "loaded", "failed" (the scope sentence) or
// "held" (loaded once `release()` is called); `highlighted` names the second hand as the
// highlighted one, at index 3. Commands are recorded ("open_hand:<id>:3", "open_hand:<id>:-",
// "go_back"), the last one also as {name, arguments} (`lastCommand`); `handID(index)` is the
// id text of the hand at that position.
class ReviewScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModel NOTIFY opened)
    Q_PROPERTY(QStringList commands MEMBER commands NOTIFY sent)
    Q_PROPERTY(QVariant lastCommand MEMBER lastCommand NOTIFY sent)

public:
    ~ReviewScript() override { gate_->release(1000); }
    QObject* viewModel() const { return viewModel_; }

    Q_INVOKABLE QString handID(int index) const {
        return index >= 0 && index < static_cast<int>(hands_.size()) ? QString::fromStdString(hands_[index].id.string())
                                                                       : QString();
    }
    Q_INVOKABLE void release() { gate_->release(); }

    Q_INVOKABLE void open(int count, const QString& ending, bool highlighted) {
        delete viewModel_;
        hands_.clear();
        for (int index = 0; index < count; ++index) {
            oxa::ParsedHand hand;
            hand.id = oxa::Uuid::random();
            hand.site = "PokerStars";
            hand.handNumber = std::to_string(9100 + index);
            hand.tableName = "Mira";
            hand.heroPosition = oxa::Position::bb;
            hand.timestamp = oxa::Date{800'000'000.0 - index * 60};
            hand.currencyCode = "USD";
            hand.heroResult = index == 0 ? 4.5 : -1;
            hand.finalStreet = oxa::Street::river;
            hands_.push_back(hand);
        }
        oxa::LeakSessionOccurrence occurrence;
        occurrence.id = oxa::Uuid::random();
        occurrence.sessionId = occurrence.id;
        occurrence.title = "PokerStars $0.25/$0.50";
        occurrence.handsPlayed = count;
        occurrence.leakDetections = 3;
        occurrence.netResult = 1500;
        occurrence.gameFormat = oxa::GameFormat::cash;
        occurrence.currencyCode = "USD";
        auto mark = [&](int hand, int64_t index, oxa::Street street) {
            occurrence.evidenceMarkers.push_back({hands_[hand].id.string() + ":" + std::to_string(index), hands_[hand].id,
                                                  index, oxa::Uuid::random(), street, oxa::ActionType::call,
                                                  oxa::DecisionOpportunityKind::facingOpen});
            occurrence.handIds.push_back(hands_[hand].id);
        };
        if (count > 1) mark(1, 3, oxa::Street::preflop);
        if (count > 4) {
            mark(4, 2, oxa::Street::flop);
            mark(4, 6, oxa::Street::flop);
        }
        oxa::SessionReviewActivity review{oxa::AnalysisScope{"Hero", oxa::GameFormat::cash}, occurrence,
                                          std::nullopt, std::nullopt, "leak.a", "Leak A"};
        if (highlighted && count > 1) {
            review.highlightedHandId = hands_[1].id;
            review.highlightedDecisionPointIndex = 3;
        }
        auto load = [hands = hands_, ending = ending.toStdString(),
                     gate = gate_](const oxa::LeakSessionOccurrence&, const oxa::AnalysisScope&) {
            if (ending == "held") gate->acquire();
            if (ending == "failed")
                throw oxa::SessionReviewService::Failure(oxa::SessionReviewService::Failure::Kind::scopeMismatch);
            return hands;
        };
        commands.clear();
        viewModel_ = new oxa::DashboardSessionReviewViewModel(review, load, [this](const oxa::AppCommand& command) {
            std::string line(command.name());
            if (const auto* hand = command.as<oxa::AppCommand::OpenHand>())
                line += ":" + hand->handID + ":" +
                        (hand->decisionPointIndex ? std::to_string(*hand->decisionPointIndex) : std::string("-"));
            commands.append(QString::fromStdString(line));
            lastCommand = oxa::variantFromJson(oxa::oxaCommandJson(command));
            Q_EMIT sent();
        });
        Q_EMIT opened();
    }

    QStringList commands;
    QVariant lastCommand;

Q_SIGNALS:
    void opened();
    void sent();

private:
    std::shared_ptr<QSemaphore> gate_ = std::make_shared<QSemaphore>();
    std::vector<oxa::ParsedHand> hands_;
    oxa::DashboardSessionReviewViewModel* viewModel_ = nullptr;
};

// The coach the conversation surfaces' tests drive, as "coachScript": a real layer over
// in-memory ports; `reset()` starts a fresh one. Turns sent are read back as "kind:text".
class CoachScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* coach READ coach NOTIFY rebuilt)
    Q_PROPERTY(QStringList captureCalls READ captureCalls)
    Q_PROPERTY(bool isSpeaking READ isSpeaking)
    Q_PROPERTY(QString elementQuestion READ elementQuestion)
    Q_PROPERTY(QStringList pillIntents READ pillIntents)
    Q_PROPERTY(QString participation READ participation)
    Q_PROPERTY(bool isLiveChannelOpen READ isLiveChannelOpen)
    Q_PROPERTY(int liveCallCount READ liveCallCount)

public:
    CoachScript() { pill_.install(); }

    QStringList pillIntents() const {
        QStringList intents;
        for (const std::string& intent : pill_.intents) intents.append(QString::fromStdString(intent));
        return intents;
    }
    QString participation() const { return QString::fromUtf8(oxa::rawValue(stage_.layer->participation())); }
    // Live as the service and the call run it for the layer: the microphone question held and
    // answered, the live channel's session and status frames, the call answered, its levels.
    Q_INVOKABLE void chooseLive() { stage_.layer->setParticipation(oxa::OxaParticipationState::live); }
    Q_INVOKABLE void holdMicrophoneAnswer() { stage_.microphoneAnswer = std::make_shared<oxa::SessionTask>(); }
    Q_INVOKABLE void answerMicrophone() {
        if (const auto held = std::exchange(stage_.microphoneAnswer, nullptr)) held->finish();
    }
    bool isLiveChannelOpen() const { return liveConnection() != nullptr; }
    int liveCallCount() const { return static_cast<int>(stage_.liveCalls.size()); }
    Q_INVOKABLE void serveLiveSession() {
        serveLive(oxa::Json{{"type", "live_session"},
                            {"sessionID", "s1"},
                            {"clientSecret", "secret-1"},
                            {"expiresAt", "2026-03-10T10:00:00.000Z"},
                            {"callURL", "https://coach.test/call/1"}});
    }
    Q_INVOKABLE void serveLiveStatus(const QString& status) {
        serveLive(oxa::Json{{"type", "live_status"}, {"status", status.toStdString()}});
    }
    Q_INVOKABLE void answerLiveCall() { stage_.liveCalls.back()->answer(); }
    Q_INVOKABLE void hearLiveLevels(double input, double output) { stage_.liveCalls.back()->onLevel(input, output); }
    // Over the layer: the voice state and pending work a real layer does not reach here.
    Q_INVOKABLE void scriptVoice(const QString& state) {
        pill_.voiceVisualState = oxa::oxaVoiceVisualStateFromRaw(state.toStdString());
        pill_.changed();
    }
    Q_INVOKABLE void scriptPendingWork(bool pending) {
        pill_.hasPendingWork = pending;
        pill_.changed();
    }
    // The coach highlights these elements (registered as cards first).
    Q_INVOKABLE void highlight(const QStringList& ids, const QString& narration) {
        std::vector<std::string> elementIDs;
        for (const QString& id : ids) {
            elementIDs.push_back(id.toStdString());
            if (stage_.layer->registry().element(id.toStdString())) continue;
            oxa::OxaElement card;
            card.id = id.toStdString();
            card.role = oxa::OxaElementRole::card;
            card.label = card.id;
            stage_.layer->registry().registerElement(std::move(card));
        }
        stage_.layer->highlights().show(
            elementIDs, stage_.layer->registry().version(),
            narration.isEmpty() ? std::nullopt : std::optional<std::string>(narration.toStdString()));
    }
    Q_INVOKABLE void clearHighlight() { stage_.layer->clearHighlight(); }
    // Live cannot start, with the policy's reason ("" for none).
    Q_INVOKABLE void makeLiveUnavailable(const QString& reason) {
        stage_.policy->available = false;
        stage_.policy->reason = reason.isEmpty() ? std::nullopt : std::optional<std::string>(reason.toStdString());
        pill_.changed();
    }
    QObject* coach() const { return stage_.coach.get(); }
    QStringList captureCalls() const {
        QStringList calls;
        for (const std::string& call : stage_.capture->calls) calls.append(QString::fromStdString(call));
        return calls;
    }
    bool isSpeaking() const { return stage_.layer->isSpeaking(); }
    QString elementQuestion() const {
        const auto& question = stage_.layer->elementQuestion();
        return question ? QString::fromStdString(question->elementID) : QString();
    }

    Q_INVOKABLE void reset() {
        stage_.transport->connections.clear();
        stage_.policy->available = true;
        stage_.policy->reason.reset();
        // The ports outlive the layer: nothing a test left speaking speaks on, and the stored
        // participation is Listen again.
        stage_.speech->stop();
        stage_.participationStore->save(oxa::OxaParticipationState::listen);
        stage_.soundServerRunning = true;
        answerMicrophone();
        stage_.rebuild();
        pill_.clear();
        pill_.install();
        Q_EMIT rebuilt();
    }
    Q_INVOKABLE void addMessage(const QString& id, const QString& role, const QString& text,
                                const QString& elementID = QString()) {
        stage_.addMessage(id.toStdString(), role == QStringLiteral("player") ? oxa::OxaTranscriptRole::player
                                                                            : oxa::OxaTranscriptRole::oxa,
                          text.toStdString(),
                          elementID.isEmpty() ? std::nullopt : std::optional<std::string>(elementID.toStdString()));
    }
    Q_INVOKABLE void addStreamingReply(const QString& id, const QString& text, const QString& activityID = QString()) {
        oxa::OxaTranscriptMessage message;
        message.id = id.toStdString();
        message.role = oxa::OxaTranscriptRole::oxa;
        message.text = text.toStdString();
        message.isStreaming = true;
        if (!activityID.isEmpty()) message.activityID = activityID.toStdString();
        stage_.addMessage(std::move(message));
    }
    Q_INVOKABLE void finishMessage(const QString& id) {
        stage_.layer->transcript().finishMessage(id.toStdString(), false, {});
    }
    Q_INVOKABLE void appendText(const QString& id, const QString& text) {
        stage_.layer->transcript().appendText(id.toStdString(), text.toStdString());
    }
    Q_INVOKABLE void fill(int count) { stage_.fillTranscript(count); }
    // The activity's own line in its thread, as the activity narrates a step.
    Q_INVOKABLE void addActivityLine(const QString& activityID, const QString& text) {
        stage_.layer->transcript().appendAuthored(text.toStdString(), "step:" + text.toStdString(),
                                                  oxa::OxaTranscriptTone::neutral, activityID.toStdString(), std::nullopt);
    }
    // The coach reads message `id` aloud until `stopSpeaking` or a stop, as the player asked.
    Q_INVOKABLE void speak(const QString& id) { stage_.layer->toggleMessageReadAloud(id.toStdString()); }
    // The coach reads message `id` by itself, as Listen reads every reply.
    Q_INVOKABLE void speakByItself(const QString& id) {
        if (const oxa::OxaTranscriptMessage* message = stage_.layer->transcript().message(id.toStdString()))
            stage_.layer->speakMessage(message->id, message->text);
    }
    // The reading aloud under way fails, with or without a sound server on the computer.
    Q_INVOKABLE void failSpeech(bool soundServerRunning) {
        stage_.soundServerRunning = soundServerRunning;
        stage_.speech->end(oxa::OxaSpeechEnd::failed);
    }
    // A capture under way fails (the layer hears a failure only while it captures).
    Q_INVOKABLE void failCapture() {
        stage_.layer->startVoiceCapture();
        stage_.capture->onFailure(oxa::OxaVoiceCaptureFailure::speechRecognitionUnavailable);
    }
    Q_INVOKABLE void hearWords(const QString& words) {
        stage_.capture->onPermissionsChanged(oxa::OxaVoiceCapturePermissions{true, true, true});
        stage_.capture->onTranscriptChanged(words.toStdString());
    }
    // Live is refused, which leaves the coach's notice.
    Q_INVOKABLE void refuseLive(const QString& reason) {
        stage_.policy->available = false;
        stage_.policy->reason = reason.toStdString();
        stage_.layer->setParticipation(oxa::OxaParticipationState::live);
    }
    Q_INVOKABLE void openElementQuestion(const QString& elementID, const QString& label) {
        stage_.layer->openElementQuestion(oxa::OxaElementQuestionFocus{elementID.toStdString(), label.toStdString()});
        stage_.layer->presentPanel();
    }
    Q_INVOKABLE void presentPanel() { stage_.layer->presentPanel(); }
    Q_INVOKABLE void dismissPanel() { stage_.layer->dismissPanel(); }
    // The coach as a signed-in window gives it to every view, and its going away.
    Q_INVOKABLE void enterWindow() {
        oxa::OxaEnvironment::shared().set(stage_.layer.get(), &stage_.layer->registry(), std::nullopt,
                                          stage_.coach.get());
    }
    Q_INVOKABLE void leaveWindow() { oxa::OxaEnvironment::shared().clear(); }
    Q_INVOKABLE void focusConversation() { stage_.layer->focusConversation(); }
    Q_INVOKABLE QStringList sentTurns() const {
        QStringList turns;
        for (const auto& connection : stage_.transport->connections)
            for (const oxa::Json& frame : connection->sentOf("turn")) {
                const oxa::Json& turn = frame.at("turn");
                turns.append(QString::fromStdString(turn.at("kind").get<std::string>() + ":" +
                                                    turn.value("text", std::string()) +
                                                    (turn.contains("elementID") ? "@" + turn.at("elementID").get<std::string>() : "")));
            }
        return turns;
    }

    // The element the coach's registry holds under `id`: {label, role, available}; empty when none.
    Q_INVOKABLE QVariantMap registeredElement(const QString& id) const {
        const oxa::OxaElement* element = stage_.layer->registry().element(id.toStdString());
        if (!element) return {};
        return {{QStringLiteral("label"), QString::fromStdString(element->label)},
                {QStringLiteral("role"), QString::fromUtf8(oxa::rawValue(element->role))},
                {QStringLiteral("available"), element->isAvailable}};
    }

Q_SIGNALS:
    void rebuilt();

private:
    // The connection that opened with "live_start", if any.
    oxa::testing::ScriptedConnection* liveConnection() const {
        for (const auto& connection : stage_.transport->connections)
            if (!connection->sentOf("live_start").empty()) return connection.get();
        return nullptr;
    }
    void serveLive(const oxa::Json& frame) {
        if (auto* connection = liveConnection()) connection->push(frame.dump());
        else qWarning("No live channel is open");
    }

    oxa::testing::OxaCoachStage stage_;
    oxa::testing::OxaScriptedPill pill_{stage_};
};

// The Academy the Learn tab's and the lesson screen's tests drive, as "lessonScript": a real
// Academy service over a database in a temporary folder and the small authored curriculum.
// `overview(kind)` is the Learn tab's overview model for a fresh learner ("new"), a learner who
// finished every lesson ("complete") or a failed read ("error"), with `expandedChapterID` open;
// `open(lessonID, advanceSteps)` opens a fresh attempt of a lesson as the lesson screen's view
// model, moved past that many teaching steps, and every command the screen hands over is
// recorded ("select_lesson_choice:<step>:<choice>") and applied to the lesson as the command
// center would.
class LessonScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* viewModel READ viewModel NOTIFY opened)
    Q_PROPERTY(QStringList commands MEMBER commands NOTIFY sent)
    Q_PROPERTY(QString expandedChapterID MEMBER expandedChapterID)
    // The next lesson opened carries the help catalogue's tooltip of how a lesson works.
    Q_PROPERTY(bool withFlowHelp MEMBER withFlowHelp)

public:
    QObject* viewModel() const { return viewModel_; }

    Q_INVOKABLE QVariant overview(const QString& kind) {
        auto service = freshService();
        if (kind == QStringLiteral("complete"))
            for (const char* lesson : {"basics.seats", "basics.board", "decisions.open", "decisions.fold"})
                oxa::testing::completeLesson(*service, service->retakeLesson(lesson).session);
        std::optional<oxa::AcademyOverview> overview;
        std::optional<oxa::AcademyErrorPresentation> error;
        if (kind == QStringLiteral("error"))
            error = oxa::AcademyErrorPresentation::init(std::runtime_error("disk I/O error"));
        else if (kind == QStringLiteral("locked"))
            error = oxa::AcademyErrorPresentation::init(oxa::AcademyServiceError::lessonLocked("decisions.fold"));
        else
            overview = service->overview(oxa::AcademyLessonAccess::standard);
        const std::optional<std::string> expanded =
            expandedChapterID.isEmpty() ? std::nullopt : std::optional(expandedChapterID.toStdString());
        return oxa::variantFromJson(
            oxa::learnTabOverviewJson(overview, error, service->curriculum().ranks, expanded, std::nullopt, std::nullopt));
    }

    Q_INVOKABLE void open(const QString& lessonID, int advanceSteps) {
        delete viewModel_;
        delete lesson_;
        viewModel_ = nullptr;
        service_ = freshService();
        auto started = service_->retakeLesson(lessonID.toStdString());
        lesson_ = new oxa::AcademyLessonController(started.session, oxa::AcademyLessonEntryContext::learnPath, service_,
                                                   nullptr, false);
        for (int i = 0; i < advanceSteps; ++i) lesson_->advance();
        commands.clear();
        std::optional<oxa::HelpTooltipContent> flowHelp;
        if (withFlowHelp)
            flowHelp = oxa::HelpTooltipContent{
                "A lesson moves step by step: read the explanation, look at the table, then answer the check.",
                oxa::HelpTopicID::academyLessonFlow};
        viewModel_ = new oxa::AcademyLessonViewModel(
            lesson_, [this](const oxa::AppCommand& command) { apply(command); }, flowHelp);
        Q_EMIT opened();
    }

private:
    std::shared_ptr<const oxa::AcademyService> freshService() { return freshAcademyTestService(folder_, database_); }
    void apply(const oxa::AppCommand& command) {
        using C = oxa::AppCommand;
        std::string line(command.name());
        if (const auto step = command.stepID()) line += ":" + *step;
        if (const auto* choice = command.as<C::SelectLessonChoice>()) {
            line += ":" + choice->choiceID;
            lesson_->selectChoice(choice->choiceID);
        } else if (command.is<C::AdvanceLesson>()) {
            lesson_->advance();
        } else if (command.is<C::SubmitLessonAnswer>()) {
            lesson_->submitAnswer(lesson_->selectedResponseIDs());
        } else if (command.is<C::RevealLessonHint>()) {
            lesson_->revealHint();
        }
        commands.append(QString::fromStdString(line));
        Q_EMIT sent();
    }

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<oxa::AppDatabase> database_;
    std::shared_ptr<const oxa::AcademyService> service_;
    oxa::AcademyLessonController* lesson_ = nullptr;
    oxa::AcademyLessonViewModel* viewModel_ = nullptr;

public:
    QStringList commands;
    QString expandedChapterID;
    bool withFlowHelp = false;

Q_SIGNALS:
    void opened();
    void sent();
};

// The coach's element registry the described elements register in, as "registryScript":
// `install` puts a new one in the coach environment, `remove` takes it away. `changes` counts
// every registration and removal since the install. Installed with `recordsPresses`, the
// elements' commands reach a dispatcher that records each ("name {arguments} origin", read
// with `pressed`) and answers it done; `press(id)` presses an element as the coach does, through
// a highlight controller, and answers "" when the press was carried out, else its refusal.
// For a screen's table of its elements (tests/qml/coach/CoachElementTable.js): `element(id)`
// gives what the coach sees of one, its facts also as canonical JSON, and `commandText` writes a
// command a control issued ({name, arguments}) as `pressed` records one, so that a click and the
// coach's press of one control compare as text.
class RegistryScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(int changes READ changes)
    Q_PROPERTY(int version READ version)

public:
    Q_INVOKABLE void install(bool recordsPresses = false) {
        remove();
        registry_ = std::make_unique<oxa::OxaElementRegistry>();
        changes_ = 0;
        pressed_.clear();
        // The registry tells `changed` once for every registration or removal and once more for each
        // step of its version: the steps are taken out so that one registration counts once.
        connect(registry_.get(), &oxa::OxaElementRegistry::changed, this, [this] { ++changes_; });
        connect(registry_.get(), &oxa::OxaElementRegistry::versionChanged, this, [this] { --changes_; });
        std::optional<oxa::OxaCommandDispatcher> dispatcher;
        if (recordsPresses)
            dispatcher = oxa::OxaCommandDispatcher{
                [this](oxa::AppCommand command, oxa::AppCommandOrigin origin) { return record(command, origin); }};
        oxa::OxaEnvironment::shared().set(nullptr, registry_.get(), std::move(dispatcher));
    }
    Q_INVOKABLE QString press(const QString& id) {
        if (!registry_) return QStringLiteral("no registry");
        oxa::OxaHighlightController controller(*registry_, std::make_shared<oxa::testing::InstantSleeper>(), 0);
        const oxa::OxaActivationResult result = QCoro::waitFor(controller.activate(id.toStdString(), registry_->version()));
        const std::string* refusal = result.failureMessage();
        return refusal ? QString::fromStdString(*refusal) : QString();
    }
    Q_INVOKABLE QStringList pressed() const { return pressed_; }
    Q_INVOKABLE void remove() {
        oxa::OxaEnvironment::shared().clear();
        registry_.reset();
    }
    int changes() const { return changes_; }
    int version() const { return registry_ ? static_cast<int>(registry_->version()) : 0; }
    Q_INVOKABLE QStringList ids() const {
        QStringList ids;
        if (registry_)
            for (const std::string& id : registry_->order()) ids.append(QString::fromStdString(id));
        return ids;
    }
    // {label, role, policy, available, command, arguments, facts} of a registered element (the
    // command's name and its arguments as canonical JSON; empty without a dispatcher); null
    // otherwise.
    Q_INVOKABLE QVariant element(const QString& id) const {
        const oxa::OxaElement* element = registry_ ? registry_->element(id.toStdString()) : nullptr;
        if (!element) return {};
        QVariantMap facts;
        if (element->facts)
            for (const auto& [key, value] : element->facts())
                facts.insert(QString::fromStdString(key), QString::fromStdString(oxa::OxaCanonicalJSON::string(value)));
        const auto& activation = element->activates;
        return QVariantMap{
            {"label", QString::fromStdString(element->label)},
            {"role", QString::fromUtf8(oxa::rawValue(element->role))},
            {"policy", element->policy == oxa::OxaElementPolicy::oxaHighlightOnly ? "oxaHighlightOnly" : "oxaAllowed"},
            {"available", element->isAvailable},
            {"command", activation ? QString::fromStdString(activation->commandName) : QString()},
            {"arguments", activation ? QString::fromStdString(oxa::OxaCanonicalJSON::string(oxa::OxaJSONValue(activation->arguments)))
                                     : QString()},
            {"facts", facts},
            {"factsJSON", QString::fromStdString(oxa::OxaCanonicalJSON::string(
                              oxa::OxaJSONValue(element->facts ? element->facts() : oxa::OxaJSONValue::Object{})))}};
    }
    // "name {arguments}" of a command as a view holds it ({name, arguments}), read as an element
    // reads it; "no command" for nothing, and why when it makes no command.
    Q_INVOKABLE QString commandText(const QVariant& command) const {
        const QVariant value = command.metaType() == QMetaType::fromType<QJSValue>() ? command.value<QJSValue>().toVariant() : command;
        if (!value.isValid() || value.isNull()) return QStringLiteral("no command");
        const QVariantMap map = value.toMap();
        try {
            const oxa::AppCommand decoded = oxa::AppCommand::decodeJSON(
                map.value(QStringLiteral("name")).toString().toStdString(),
                oxa::OxaJSONValueConversion::fromAnyDictionary(map.value(QStringLiteral("arguments")).toMap()));
            return oxa::test::issuedCommand(decoded);
        } catch (const oxa::AppCommandDecodingError& error) {
            return QString::fromStdString(error.description());
        }
    }
    // A value of a view as canonical JSON, to compare with an element's `factsJSON`.
    Q_INVOKABLE QString canonical(const QVariant& value) const {
        const auto converted = oxa::OxaJSONValueConversion::fromAny(value);
        return converted ? QString::fromStdString(oxa::OxaCanonicalJSON::string(*converted)) : QString();
    }
    // The element's frame in window coordinates; null when none is kept.
    Q_INVOKABLE QVariant frame(const QString& id) const {
        const auto frame = registry_ ? registry_->frame(id.toStdString()) : std::nullopt;
        return frame ? QVariant(*frame) : QVariant();
    }

private:
    QCoro::Task<oxa::CommandResult> record(oxa::AppCommand command, oxa::AppCommandOrigin origin) {
        pressed_.append(oxa::test::issuedCommand(command) +
                        (origin == oxa::AppCommandOrigin::oxa ? QStringLiteral(" oxa") : QStringLiteral(" player")));
        co_return oxa::CommandResult::completed("done");
    }

    std::unique_ptr<oxa::OxaElementRegistry> registry_;
    int changes_ = 0;
    QStringList pressed_;
};

// A bare table the table view's tests lay out, as "tableScript": `show(seats, hero, flop)` shows a
// hand with a player in each listed seat, the hero's two cards and, when asked, the flop.
class TableScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QObject* model READ model CONSTANT)

public:
    QObject* model() { return &model_; }

    Q_INVOKABLE void show(const QVariantList& seats, int hero, bool flop) {
        using oxa::Rank;
        using oxa::Suit;
        oxa::StableGameState state;
        state.tableConfiguration.tableSize = 9;
        state.tableConfiguration.heroSeat = hero;
        state.handContext.pot = 12;
        state.handContext.street = flop ? oxa::Street::flop : oxa::Street::preflop;
        if (flop) state.handContext.board = {{Rank::queen, Suit::hearts}, {Rank::seven, Suit::clubs}, {Rank::two, Suit::diamonds}};
        for (const QVariant& number : seats) {
            oxa::Player player;
            player.seat = number.toInt();
            player.username = "Player" + std::to_string(player.seat);
            player.stack = 100;
            if (player.seat == hero)
                player.holeCards = std::vector<oxa::Card>{{Rank::ace, Suit::spades}, {Rank::king, Suit::diamonds}};
            state.trackedPlayers.emplace(player.seat, oxa::TrackedPlayer::confirmed(player, oxa::Date{}));
        }
        model_.show(state, oxa::TablePresentation{});
    }

    // Heads-up, the player at seat 2 under the name given.
    Q_INVOKABLE void showNamed(const QString& name) {
        oxa::StableGameState state;
        state.tableConfiguration.tableSize = 2;
        state.tableConfiguration.heroSeat = 1;
        for (const int seat : {1, 2}) {
            oxa::Player player;
            player.seat = seat;
            player.username = seat == 2 ? name.toStdString() : std::string("Hero");
            player.stack = 100;
            state.trackedPlayers.emplace(seat, oxa::TrackedPlayer::confirmed(player, oxa::Date{}));
        }
        model_.show(state, oxa::TablePresentation{});
    }

private:
    oxa::TableSceneModel model_;
};

// How a font draws a text, as "glyphScript": the glyphs the text's shaping gives, and each
// character's own glyph in the font. Where the two differ the font put a form of its own in
// (a contextual alternate or a ligature) in place of what was written.
class GlyphScript : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QVariantList shaped(const QFont& font, const QString& text) const {
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        QVariantList glyphs;
        for (const QGlyphRun& run : layout.glyphRuns())
            for (const quint32 index : run.glyphIndexes()) glyphs.append(index);
        return glyphs;
    }
    Q_INVOKABLE QVariantList written(const QFont& font, const QString& text) const {
        QVariantList glyphs;
        for (const quint32 index : QRawFont::fromFont(font).glyphIndexesForString(text)) glyphs.append(index);
        return glyphs;
    }
    // The same two for the document of a TextEdit (its `textDocument`): the glyphs its blocks
    // shape to, laid out again here with the document's font and each block's formats (the
    // document's own layouts keep no glyphs once drawn), and each character's own glyph in its
    // fragment's font. Both are sorted, as a line draws a run per font.
    Q_INVOKABLE QVariantList documentShaped(QQuickTextDocument* document) const {
        std::vector<quint32> glyphs;
        if (document) {
            const QTextDocument* text = document->textDocument();
            for (QTextBlock block = text->begin(); block.isValid(); block = block.next()) {
                QTextLayout layout(block.text(), text->defaultFont());
                layout.setFormats(block.textFormats());
                layout.beginLayout();
                while (layout.createLine().isValid()) {
                }
                layout.endLayout();
                for (const QGlyphRun& run : layout.glyphRuns())
                    for (const quint32 index : run.glyphIndexes()) glyphs.push_back(index);
            }
        }
        return sortedList(std::move(glyphs));
    }
    Q_INVOKABLE QVariantList documentWritten(QQuickTextDocument* document) const {
        std::vector<quint32> glyphs;
        if (document) {
            const QTextDocument* text = document->textDocument();
            for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
                for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
                    const QFont font = it.fragment().charFormat().font().resolve(text->defaultFont());
                    for (const quint32 index : QRawFont::fromFont(font).glyphIndexesForString(it.fragment().text()))
                        glyphs.push_back(index);
                }
        }
        return sortedList(std::move(glyphs));
    }

private:
    static QVariantList sortedList(std::vector<quint32> glyphs) {
        std::sort(glyphs.begin(), glyphs.end());
        QVariantList list;
        for (const quint32 index : glyphs) list.append(index);
        return list;
    }
};

// "desktopSettings": the desktop's settings the application reads (reduced motion among them),
// never those of the machine the tests run on: `change(group, key, value)` sets one as the
// settings portal reports a change; none is set at start, so animations are on. Unsigned
// values are given as such, as the portal sends them (`changeUnsigned`).
class DesktopSettingsScript : public QObject {
    Q_OBJECT

public:
    explicit DesktopSettingsScript(oxa::testing::FakeDesktopSettings* desktop) : desktop_(desktop) {}
    Q_INVOKABLE void change(const QString& group, const QString& key, const QVariant& value) {
        desktop_->change(group, key, value);
    }
    Q_INVOKABLE void changeUnsigned(const QString& group, const QString& key, int value) {
        desktop_->change(group, key, QVariant(static_cast<unsigned>(value)));
    }

private:
    oxa::testing::FakeDesktopSettings* desktop_;
};

// "frames": TestCase's waitForRendering() waits for the window's next frame, so where nothing is
// left to draw it waits out its whole timeout (5 s) and passes anyway. `drawn(item)` asks the
// window for a frame first and returns once the scene, as it stands, is laid out and drawn.
class FrameWaits : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE bool drawn(QQuickItem* item, int timeoutMs = 5000) {
        QQuickWindow* window = item ? item->window() : nullptr;
        if (!window) return false;
        QSignalSpy swapped(window, &QQuickWindow::frameSwapped);
        window->update();
        return swapped.wait(timeoutMs);
    }
};

// "incubation": what an asynchronous Loader makes, made when the test says so. `hold(item)` takes
// the making of the item's engine from the window, which makes it between frames for as long as
// a frame leaves; `step()` then makes one piece (an object, a binding, a completion), the nested
// makings (a Repeater's items) first as the engine orders them, and says whether more is waiting;
// `release()` hands the rest back to the window. A test thus puts every piece of a page in its
// own slice, in the order a busy machine's short slices would, and looks between them.
class IncubationSteps : public QObject {
    Q_OBJECT

public:
    ~IncubationSteps() override { release(); }
    Q_INVOKABLE void hold(QQuickItem* item) {
        QQmlEngine* engine = item ? qmlEngine(item) : nullptr;
        if (!engine || engine_) return;
        engine_ = engine;
        window_ = engine->incubationController();
        engine->setIncubationController(&held_);
    }
    Q_INVOKABLE bool step() {
        if (!engine_) return false;
        if (held_.incubatingObjectCount() > 0) held_.incubateFor(0);
        return held_.incubatingObjectCount() > 0;
    }
    Q_INVOKABLE void release() {
        if (!engine_) return;
        while (step()) {}
        engine_->setIncubationController(window_);
        engine_ = nullptr;
        window_ = nullptr;
    }

private:
    QQmlIncubationController held_;
    QPointer<QQmlEngine> engine_;
    QQmlIncubationController* window_ = nullptr;
};

// A leak deep dive as the dashboard hands its finished page to QML, as "deepDiveScript":
// `open()` makes the page of the leak "limp" (named Limping, training its next step, a lesson
// mapped to it) with two evidence sessions, Monday and Tuesday, the later first, and a latest
// review hand at decision 3; `sessionID(index)` (Tuesday first) and `latestHandID` are the ids
// on it.
class DeepDiveScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariant page MEMBER page_ NOTIFY opened)
    Q_PROPERTY(QString latestHandID MEMBER latestHandID_ NOTIFY opened)

public:
    Q_INVOKABLE void open() {
        std::vector<oxa::LeakSessionOccurrence> sessions;
        for (const auto& [title, start] : {std::pair{"Tuesday", 800'100'000.0}, std::pair{"Monday", 800'000'000.0}}) {
            oxa::LeakSessionOccurrence session;
            session.id = oxa::Uuid::random();
            session.title = title;
            session.startDate = oxa::Date{start};
            session.handIds = {oxa::Uuid::random()};
            sessions.push_back(std::move(session));
        }
        const oxa::Uuid latest = oxa::Uuid::random();
        oxa::LeakDeepDiveSnapshot snapshot{oxa::testing::deepDiveLeak("limp"), sessions, {}, {}, std::nullopt, {}, 0,
                                           {}, latest, 3, true, std::nullopt, false};
        snapshot.pattern.metric.currentLabel = "Limp rate";
        snapshot.pattern.metric.currentValueText = "40.0%";
        snapshot.pattern.metric.targetValueText = "30.0%";
        oxa::DashboardDeepDiveContentView view;
        view.snapshot = std::make_shared<const oxa::LeakDeepDiveSnapshot>(std::move(snapshot));
        view.leakDisplayName = "Limping";
        view.leakType = "Preflop Play";
        view.selectedFormat = oxa::GameFormat::cash;
        view.leakSpec = oxa::testing::deepDiveSpec("limp");
        view.leakSpec->academyLessonID = "preflop.limping";
        view.workflow = oxa::LeakWorkflowState{oxa::LeakDisplayStatus::training, oxa::LeakPrimaryAction::train, true,
                                               "Next step.", std::nullopt};
        // The handlers only have to be there: what a click runs is the destination's.
        view.primaryAction = [] {};
        view.onLearnLesson = [](const std::string&) {};
        view.onReviewLatestSpot = [] {};
        view.onReviewSessionSpot = [](const oxa::LeakSessionOccurrence&) {};
        view.onBackToDashboard = [] {};
        sessionIDs_.clear();
        for (const auto& session : sessions) sessionIDs_.append(QString::fromStdString(session.id.string()));
        latestHandID_ = QString::fromStdString(latest.string());
        page_ = oxa::variantFromJson(oxa::dashboardDeepDivePageJson(view));
        Q_EMIT opened();
    }
    Q_INVOKABLE QString sessionID(int index) const { return sessionIDs_.value(index); }

Q_SIGNALS:
    void opened();

private:
    QVariant page_;
    QString latestHandID_;
    QStringList sessionIDs_;
};

// The game-format control's options as the dashboard's and the profile's pages are given them
// ("formatScript"): `options(available, selected, screen)` for the screen "dashboard" or
// "profile", with the formats as their stored values.
class FormatScript : public QObject {
    Q_OBJECT

public:
    Q_INVOKABLE QVariant options(const QStringList& available, const QString& selected, const QString& screen) const {
        oxa::GameFormatScopePickerModel picker;
        for (const QString& format : available)
            if (const auto known = oxa::gameFormatFromRaw(format.toStdString())) picker.availableGameFormats.push_back(*known);
        picker.selectedGameFormat = oxa::gameFormatFromRaw(selected.toStdString()).value_or(oxa::GameFormat::cash);
        const std::string_view prefix = screen == QLatin1String("profile") ? oxa::ProfileOxaElementID::formatSelector
                                                                          : oxa::DashboardOxaElementID::formatSelector;
        return oxa::variantFromJson(oxa::gameFormatScopeOptionsJson(picker, prefix));
    }
};

// A coach element its screen describes wrongly (no label, no role, a bare or undecodable command,
// an unknown policy: the modifier logs each once) fails the test that showed it.
class ElementFaults : public spdlog::sinks::base_sink<std::mutex> {
public:
    static void install() { oxa::log::category("OxaElement")->sinks().push_back(std::make_shared<ElementFaults>()); }

protected:
    void sink_it_(const spdlog::details::log_msg& message) override {
        if (message.level < spdlog::level::err) return;
        const std::string line(message.payload.begin(), message.payload.end());
        if (!QTest::currentTestFunction()) {
            qWarning("%s", line.c_str());
            return;
        }
        QTest::qFail(line.c_str(), __FILE__, __LINE__);
    }
    void flush_() override {}
};

class QmlTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        // The settings the tests read (the text size, the rail's width) are this process's own,
        // never the user's nor another test file's.
        oxa::test::useFoldersOfThisProcess();
        QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
        QCoreApplication::setApplicationName(QStringLiteral("OXAPokerQmlTests"));
        coach_ = std::make_unique<CoachScript>();
        ElementFaults::install();
        auto desktop = std::make_unique<oxa::testing::FakeDesktopSettings>();
        desktopSettings_ = std::make_unique<DesktopSettingsScript>(desktop.get());
        oxa::ReduceMotionSetting::installSource(std::move(desktop));
        oxa::FeedbackComposerViewModel::installService(
            [this](oxa::FeedbackSubmissionRequest request) { return feedback_.submit(std::move(request)); },
            [] { return oxa::FeedbackAppVersion{"1.2.3", "45"}; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        oxa::installDesignSystem(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("feedbackScript"), &feedback_);
        engine->rootContext()->setContextProperty(QStringLiteral("replayScript"), &replay_);
        engine->rootContext()->setContextProperty(QStringLiteral("playScript"), &play_);
        engine->rootContext()->setContextProperty(QStringLiteral("drillScript"), &drill_);
        engine->rootContext()->setContextProperty(QStringLiteral("reviewScript"), &review_);
        engine->rootContext()->setContextProperty(QStringLiteral("coachScript"), coach_.get());
        engine->rootContext()->setContextProperty(QStringLiteral("lessonScript"), &lesson_);
        engine->rootContext()->setContextProperty(QStringLiteral("registryScript"), &registry_);
        engine->rootContext()->setContextProperty(QStringLiteral("formatScript"), &formats_);
        engine->rootContext()->setContextProperty(QStringLiteral("deepDiveScript"), &deepDive_);
        engine->rootContext()->setContextProperty(QStringLiteral("tableScript"), &table_);
        engine->rootContext()->setContextProperty(QStringLiteral("glyphScript"), &glyphs_);
        engine->rootContext()->setContextProperty(QStringLiteral("frames"), &frames_);
        engine->rootContext()->setContextProperty(QStringLiteral("accessibility"), &accessibility_);
        engine->rootContext()->setContextProperty(QStringLiteral("desktopSettings"), desktopSettings_.get());
        engine->rootContext()->setContextProperty(QStringLiteral("incubation"), &incubation_);
        engine->rootContext()->setContextProperty(QStringLiteral("settingsScript"), &settings_);
        engine->rootContext()->setContextProperty(QStringLiteral("academyScript"), &academy_);
        engine->rootContext()->setContextProperty(QStringLiteral("practiceFocusScript"), &practiceFocus_);
    }

private:
    FeedbackScript feedback_;
    ReplayScript replay_;
    PlayScript play_;
    DrillScript drill_;
    ReviewScript review_;
    // Made once the application exists: the layer is a QObject of the main thread.
    std::unique_ptr<CoachScript> coach_;
    LessonScript lesson_;
    RegistryScript registry_;
    FormatScript formats_;
    DeepDiveScript deepDive_;
    TableScript table_;
    GlyphScript glyphs_;
    FrameWaits frames_;
    AccessibilityScript accessibility_;
    std::unique_ptr<DesktopSettingsScript> desktopSettings_;
    IncubationSteps incubation_;
    SettingsScript settings_;
    AcademyScript academy_;
    PracticeFocusScript practiceFocus_;
};

QUICK_TEST_MAIN_WITH_SETUP(oxa_qml_tests, QmlTestSetup)

#include "QmlTestMain.moc"
