// The local service's own coach answers, for turns no test has scripted, over plain sockets: the
// test plays the app frame by frame, so every frame the service sends can be checked.

#include "infrastructure/service/ServiceTestFixture.h"

#include "TestPaths.h"

#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>

namespace oxa::testing {
namespace {

// The service puts this sentence, followed by a blank line, before each reply of its own. The
// tests below use it to tell such a reply from a scripted one.
const QString standInOpening = "This reply comes from the local stand-in service, not from the real OXA coach.";

// A file that is missing or is not valid JSON gives an empty object. Only the missing file is
// reported here; the caller carries on, and its own checks fail on what the service answers.
QJsonObject standInFixtureObject(const char* name) {
    QFile file(QString::fromStdString((oxa::test::fixturesDir() / "coach" / "standin" / name).string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Reads one JSON object per line, in file order. Blank lines are skipped, so a line break at the
// end of the file does not count as one more expected frame.
std::vector<QJsonObject> standInFixtureLines(const char* name) {
    QFile file(QString::fromStdString((oxa::test::fixturesDir() / "coach" / "standin" / name).string()));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    std::vector<QJsonObject> lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (!line.trimmed().isEmpty()) lines.push_back(QJsonDocument::fromJson(line).object());
    return lines;
}

// Text that does not parse gives an empty object without any failure, so a typing error in a table
// row shows up only through the checks that use it.
QJsonObject parsed(const char* text) { return QJsonDocument::fromJson(text).object(); }

// The manifest whose hash the turn fixtures name.
const QJsonObject standInManifest{{"platform", "linux"}, {"appVersion", "1.4.0"}, {"commands", QJsonArray{}}};

// One turn connection, played by the test.
class StandInTurnSocket {
public:
    // Returns once the socket is connected or closed, or after 10 s. It reports no failure itself:
    // on a socket that closed, `next` finds an empty queue and returns none. The handlers are
    // attached before `open`, so no early signal is missed.
    StandInTurnSocket(const QUrl& base, const std::string& accessToken) {
        QNetworkRequest request(QUrl(base.toString().replace("http:", "ws:") + "/v1/oxa/turn"));
        request.setRawHeader("Authorization", QByteArray("Bearer ") + QByteArray::fromStdString(accessToken));
        request.setRawHeader("X-OXAPoker-App-Version", "1.4.0");
        // Frames are queued and not handled here, because several may arrive during one wait.
        // `next` takes them out one at a time in order of arrival.
        QObject::connect(&socket_, &QWebSocket::textMessageReceived, [this](const QString& text) {
            queue_.push_back(QJsonDocument::fromJson(text.toUtf8()).object());
            wake();
        });
        QObject::connect(&socket_, &QWebSocket::disconnected, [this] {
            closed_ = true;
            wake();
        });
        QObject::connect(&socket_, &QWebSocket::connected, [this] { wake(); });
        socket_.open(request);
        waitFor([this] { return socket_.state() == QAbstractSocket::ConnectedState || closed_; }, 10'000);
    }

    void send(const QJsonObject& frame) { socket_.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson(QJsonDocument::Compact))); }
    // Sends the text as it stands, which lets a test send something that is not JSON at all;
    // `send` can only produce well-formed objects.
    void sendText(const QByteArray& text) { socket_.sendTextMessage(QString::fromUtf8(text)); }
    void close() { socket_.close(); }

    // The next frame the service sends, answering its manifest requests on the way; none when
    // nothing comes within the time or the socket closed.
    std::optional<QJsonObject> next(int timeoutMs = 10'000) {
        while (true) {
            // The time limit starts again on each pass, so answering a manifest request gives the
            // following frame its full time.
            waitFor([this] { return !queue_.empty() || closed_; }, timeoutMs);
            // The queue is looked at, not `closed_`: frames that came before the close are still
            // handed out, and none is returned only when they are used up.
            if (queue_.empty()) return std::nullopt;
            QJsonObject frame = queue_.front();
            queue_.pop_front();
            // Recorded before the check for manifest requests, so `received` also holds the frames
            // that `next` answers by itself. The comparison with the frames fixture needs them
            // all.
            received.push_back(frame);
            if (frame.value("type") != QLatin1String("manifest_request")) return frame;
            // The hash is sent back as it was asked for, beside the one fixed manifest, so only
            // turns that name that manifest's hash fit this answer.
            send(QJsonObject{{"type", "manifest"}, {"manifestHash", frame.value("manifestHash")}, {"manifest", standInManifest}});
        }
    }

    // Every frame up to "reply_done" or "error", each tool request answered by `answer` (none: left
    // unanswered).
    void runToEnd(const std::function<std::optional<QJsonObject>(const QJsonObject&)>& answer = {}) {
        // The loop also ends when `next` gives none, after a time-out or a close. This method does
        // not report that, so callers check afterwards that a "reply_done" or "error" is among the
        // received frames.
        while (const auto frame = next()) {
            const QString type = frame->value("type").toString();
            if (type == QLatin1String("reply_done") || type == QLatin1String("error")) return;
            if (type != QLatin1String("tool_request") || !answer) continue;
            // The type and the request id are filled in here, so the callbacks only supply "ok"
            // with a "result" or an "error". Returning none sends nothing and leaves the service
            // to its own time limit, which is not the same as an answer with "ok" false.
            if (auto reply = answer(*frame)) {
                (*reply)["type"] = "tool_result";
                (*reply)["requestID"] = frame->value("requestID");
                send(*reply);
            }
        }
    }

    // Gives copies in the order of arrival, so element 0 is the first frame of that type in the
    // whole connection.
    std::vector<QJsonObject> ofType(const char* type) const {
        std::vector<QJsonObject> found;
        for (const QJsonObject& frame : received)
            if (frame.value("type") == QLatin1String(type)) found.push_back(frame);
        return found;
    }
    // Joins the deltas as they came, with nothing between them; the blank lines that the tests
    // expect are part of the service's own text.
    QString replyText() const {
        QString text;
        for (const QJsonObject& delta : ofType("reply_delta")) text += delta.value("text").toString();
        return text;
    }

    // Every frame that `next` has taken from the queue, in order. Frames that arrived but were not
    // yet asked for are not in it.
    std::vector<QJsonObject> received;

private:
    // Does nothing when no wait is running. Nothing is lost by that, because the handlers change
    // the queue or the flag first and the next wait looks at those before it sleeps.
    void wake() {
        if (loop_) loop_->quit();
    }
    // Runs a nested event loop until `ready` holds or the time is up. It does not say which of the
    // two happened, so the callers look at the queue or the flag again.
    void waitFor(const std::function<bool()>& ready, int timeoutMs) {
        QTimer deadline;
        deadline.setSingleShot(true);
        deadline.start(timeoutMs);
        // `ready` is tested before sleeping, since the awaited frame may already be queued, and
        // again after each wake, since a wake may have had another cause. Once the single-shot
        // timer has fired it is no longer active, which ends the loop.
        while (!ready() && deadline.isActive()) {
            QEventLoop loop;
            loop_ = &loop;
            // Tied to this one loop as the receiver, so the connection goes away with it and each
            // pass makes its own.
            QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
            loop.exec();
            // Cleared before the loop object goes out of scope; otherwise a later `wake` would
            // call into a destroyed loop.
            loop_ = nullptr;
        }
    }

    QWebSocket socket_;
    std::deque<QJsonObject> queue_;
    // Points at the loop on the stack of a running `waitFor` and owns nothing; null at all other
    // times.
    QEventLoop* loop_ = nullptr;
    bool closed_ = false;
};

class CoachStandInTests : public ServiceTest {
protected:
    // Opens a connection with the token of the fixture's account. Each connection has its own
    // queue and record, so several can be open in one test.
    std::unique_ptr<StandInTurnSocket> connect() const {
        return std::make_unique<StandInTurnSocket>(service->baseURL(), account.accessToken);
    }
    // Sets how the service's coach behaves, such as the pause between two deltas or how long it
    // waits for the app to answer. The tests call it before the turns it is meant for.
    void settings(const QJsonObject& settings) const { service->control("POST", "/_control/coach/settings", settings); }

    // The dashboard fixture's turn, changed for one case.
    static QJsonObject dashboardTurn(const std::function<void(QJsonObject& snapshot, QJsonObject& input)>& change = {}) {
        // The two inner objects are taken out, changed and put back, because reading a member of a
        // QJsonObject gives a copy. Without the two assignments below, a change would not reach
        // the turn.
        QJsonObject turn = standInFixtureObject("dashboard-turn.json");
        QJsonObject snapshot = turn.value("snapshot").toObject();
        QJsonObject input = turn.value("turn").toObject();
        if (change) change(snapshot, input);
        turn["snapshot"] = snapshot;
        turn["turn"] = input;
        return turn;
    }

    // One whole turn on a new connection.
    std::unique_ptr<StandInTurnSocket> converse(const QJsonObject& turn,
                                                const std::function<std::optional<QJsonObject>(const QJsonObject&)>& answer = {}) const {
        // The socket comes back still open, with the whole conversation in `received`, so a test
        // can inspect it frame by frame.
        auto socket = connect();
        socket->send(turn);
        socket->runToEnd(answer);
        return socket;
    }
};

TEST_F(CoachStandInTests, ADashboardTurnGivesTheFramesOfItsFixtureEveryTime) {
    const std::vector<QJsonObject> expected = standInFixtureLines("dashboard-frames.jsonl");
    ASSERT_FALSE(expected.empty());
    // The second run shows that the frames, ids included, depend on the turn alone once the
    // service has been reset, and not on the time or on an earlier turn.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // A fresh service state each time: the manifest is asked for and the scope starts again.
        service->control("POST", "/_control/reset");
        const auto socket = converse(standInFixtureObject("dashboard-turn.json"));
        // Asserted before the comparison, which uses the same index for both lists. It also
        // catches frames too many or too few.
        ASSERT_EQ(socket->received.size(), expected.size());
        for (size_t index = 0; index < expected.size(); ++index)
            EXPECT_EQ(socket->received[index], expected[index]) << "frame " << index;
        EXPECT_TRUE(socket->replyText().startsWith(standInOpening + "\n\n"));
    }
}

TEST_F(CoachStandInTests, TheFocusLeakComesFromTheScreenOrFromTheAppsFocusPlan) {
    // The wait of 200 ms keeps the row without an answer short, and it is the "0.2 seconds" in
    // that row's sentence.
    settings({{"delta_interval_ms", 0}, {"tool_wait_ms", 200}});
    struct Case {
        const char* name;
        const char* facts;
        // The app's answer to "get_priority_focus", or none for no answer at all.
        const char* answer;
        // False only where the screen's own facts hold a leak; then there must be no request at
        // all.
        bool asksTheApp;
        const char* line;
        // The priority card is pointed at when there is a leak to show.
        bool highlighted;
    };
    // The rows go down the order in which the sources are tried: the leak in the screen's facts,
    // the plan's `priorityLeak`, its first item, then its advice sentence. The last two rows cover
    // an app that refuses and one that stays silent. With both a priority leak and an item titled
    // "Other", the second row expects the priority leak.
    const std::vector<Case> cases{
        {"the deep dive's leak", R"({"kind":"leak_deep_dive","leak":{"leak_id":"postflop.cbet","name":"Continuation Bets Too Often","status":"training"},"is_loaded":true})",
         nullptr, false, "**Focus leak:** Continuation Bets Too Often (training).", true},
        {"a dashboard without a priority leak, the app's priority leak",
         R"({"kind":"dashboard_home","setup_state":"ready","other_leaks":[]})",
         R"({"ok":true,"result":{"items":[{"title":"Other"}],"nextAdvice":[],"priorityLeak":{"leakID":"preflop.bb_defend_vs_btn_overfold","name":"Big Blind Overfolds vs Button","status":"new"}}})",
         true, "**Focus leak:** Big Blind Overfolds vs Button (new).", true},
        {"the first focus item when the plan has no priority leak", R"({"kind":"settings"})",
         R"({"ok":true,"result":{"items":[{"leakID":"preflop.sb_limp","title":"Small Blind Limps","status":"Recurring"}],"nextAdvice":["Focus next on Small Blind Limps."]}})",
         true, "**Focus leak:** Small Blind Limps (Recurring).", true},
        {"an empty plan", R"({"kind":"dashboard_home","setup_state":"needs_import","other_leaks":[]})",
         R"({"ok":true,"result":{"items":[],"nextAdvice":["Import hands to find your leaks."]}})", true,
         "**Focus leak:** the app has none for you yet. It says: Import hands to find your leaks.", false},
        {"the app's failure sentence", R"({"kind":"dashboard_home","setup_state":"ready","other_leaks":[]})",
         R"({"ok":false,"error":"The analysis has not loaded yet. Open Dashboard first."})", true,
         "**Focus leak:** The app could not tell me: \"The analysis has not loaded yet. Open Dashboard first.\"", false},
        {"no answer in time", R"({"kind":"dashboard_home","setup_state":"ready","other_leaks":[]})", nullptr, true,
         "**Focus leak:** The app did not answer about your focus leak within 0.2 seconds, so I stopped waiting.", false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The facts are replaced as a whole, so a leak in the fixture's own facts cannot answer in
        // place of the row's.
        const QJsonObject turn = dashboardTurn([&](QJsonObject& snapshot, QJsonObject&) { snapshot["facts"] = parsed(row.facts); });
        const auto socket = converse(turn, [&](const QJsonObject&) -> std::optional<QJsonObject> {
            if (!row.answer) return std::nullopt;
            return parsed(row.answer);
        });
        const auto requests = socket->ofType("tool_request");
        // An assertion, because the checks that follow index the first request.
        ASSERT_EQ(requests.size(), row.asksTheApp ? 1u : 0u);
        if (row.asksTheApp) {
            EXPECT_EQ(requests[0].value("kind"), "read");
            EXPECT_EQ(requests[0].value("name"), "get_priority_focus");
            EXPECT_EQ(requests[0].value("requestID").toString(), turn.value("turnID").toString() + "-request-2");
        }
        const QString text = socket->replyText();
        EXPECT_TRUE(text.startsWith(standInOpening)) << text.toStdString();
        // The blank line is part of the check, so the sentence must end its paragraph there. This
        // also proves that the heading exists, which the order check below relies on: `indexOf`
        // gives -1 for a missing text, and -1 would count as coming first.
        EXPECT_TRUE(text.contains(QString::fromUtf8(row.line) + "\n\n")) << text.toStdString();
        // The focus leak comes before the controls, whenever its answer came.
        EXPECT_LT(text.indexOf("**Focus leak:**"), text.indexOf("**I can press for you:**"));
        const auto done = socket->ofType("reply_done");
        ASSERT_EQ(done.size(), 1u);
        // The default of true makes a missing or wrongly typed "interrupted" fail the check
        // instead of passing for false.
        EXPECT_FALSE(done[0].value("interrupted").toBool(true));
        const auto highlights = socket->ofType("highlight");
        ASSERT_EQ(highlights.size(), row.highlighted ? 1u : 0u);
        if (row.highlighted) {
            EXPECT_EQ(highlights[0].value("elementIDs"), QJsonArray{"dashboard.priority_leak.card"});
            EXPECT_EQ(highlights[0].value("registryVersion"), 12);
        }
    }
}

// The snapshot carries each control's label only, often more than the control shows: a press
// matches the words said to a whole label first, else to its first or last words; two matches
// are named and neither pressed. What the app did is said only once it has answered, and the
// control is named by its label, never by its id.
TEST_F(CoachStandInTests, APressMatchesALabelByItsWordsAndSaysWhatTheAppDidOnceItAnswered) {
    settings({{"delta_interval_ms", 0}});
    // The reply offers this list only where no pressable control matched; when several match, the
    // reply names those instead.
    const QString controls = "**I can press for you:** **Train**, **Review hands**, **View profile**. Say \"press\" and a label.";
    struct Case {
        const char* name;
        const char* text;
        // The app's answer to "activate_element"; none when nothing is to be pressed.
        const char* answer;
        // The reply after the opening.
        QString reply;
        // The element the app is asked to press.
        const char* pressed = "dashboard.priority_leak.train";
    };
    // "press Train" fits the whole label "Train" and also the first word of "Train again"; the
    // whole label wins, so it is not ambiguous. "press hands" fits only the last word of two
    // labels, so both are named. "press Cas" fits nothing, because "Cash" is compared as a whole
    // word.
    const std::vector<Case> cases{
        {"a whole label before one it starts", "press Train", R"({"ok":true,"result":{"state":"completed"}})",
         "The app pressed **Train**."},
        {"any letter case, refused by the app", "PRESS train.", R"({"ok":false,"error":"That control changed. Ask again."})",
         "The app did not press **Train**: \"That control changed. Ask again.\""},
        {"the first word of a label", "press Cash", R"({"ok":true,"result":{"state":"completed"}})",
         "The app pressed **Cash analysis**.", "dashboard.format.cash"},
        {"a button that names its amount", "press Raise", R"({"ok":true,"result":{"state":"completed"}})",
         "The app pressed **Raise to $4.00**.", "table.action.raise"},
        {"the first words, before punctuation", "press \"Start lesson\"", R"({"ok":true,"result":{"state":"completed"}})",
         "The app pressed **Start lesson: Seats, button and blinds**.", "academy.continue"},
        {"the last word of a label", "press Large", R"({"ok":true,"result":{"state":"completed"}})",
         "The app pressed **Text size Large**.", "settings.text_size.large"},
        {"two labels that end alike: both named, neither pressed", "press hands", nullptr,
         "\"hands\" could be **Review hands** or **Import hands**, so I pressed nothing. Say \"press\" and the whole "
         "label."},
        {"three that start alike", "press Play", nullptr,
         "\"Play\" could be **Play against The Rock**, **Play against The Maniac** or **Play again**, so I pressed "
         "nothing. Say \"press\" and the whole label."},
        {"part of a word is no word", "press Cas", nullptr,
         "I found no control called \"Cas\" on this screen, so I pressed nothing.\n\n" + controls},
        {"no such control", "press Fold", nullptr,
         "I found no control called \"Fold\" on this screen, so I pressed nothing.\n\n" + controls},
        {"a card, which has nothing to press", "press Progress", nullptr,
         "I found no control called \"Progress\" on this screen, so I pressed nothing.\n\n" + controls},
        // The app, not the stand-in, refuses a control the coach may only point at; its sentence
        // names the control as the player reads it.
        {"a control the coach may only point at", "press Sign out",
         R"({"ok":false,"error":"Only the player can press settings.sign_out."})",
         "The app did not press **Sign out**: \"Only the player can press Sign out.\"", "settings.sign_out"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const QJsonObject turn = dashboardTurn([&](QJsonObject& snapshot, QJsonObject& input) {
            input["text"] = row.text;
            // `toArray` gives a copy. The controls below are added to those the fixture already
            // has, and the array has to be stored back in the snapshot at the end.
            QJsonArray elements = snapshot.value("elements").toArray();
            const auto add = [&](const char* id, const char* label, bool activatable, const char* command) {
                elements.append(QJsonObject{{"id", id}, {"role", "button"}, {"label", label},
                                            {"activatable", activatable}, {"command", command}});
            };
            add("dashboard.priority_leak.train_again", "Train again", true, "start_leak_drill");
            add("dashboard.format.cash", "Cash analysis", true, "set_analysis_format");
            add("dashboard.format.tournaments", "Tournaments", true, "set_analysis_format");
            add("table.action.raise", "Raise to $4.00", true, "choose_play_action");
            add("academy.continue", "Start lesson: Seats, button and blinds", true, "open_lesson");
            add("settings.text_size.large", "Text size Large", true, "set_text_size");
            add("play.persona.rock.start", "Play against The Rock", true, "start_practice");
            add("play.persona.maniac.start", "Play against The Maniac", true, "start_practice");
            // The third label that starts with "Play", beside the two opponents. None of them is
            // just "Play", so the word alone cannot decide.
            add("play.next_hand", "Play again", true, "deal_next_hand");
            // The only added control that is not activatable. The press is still sent to the app,
            // and the refusal comes from there.
            add("settings.sign_out", "Sign out", false, "sign_out");
            snapshot["elements"] = elements;
        });
        // A row without an answer expects no request, so this should not run for it; if it did, an
        // empty answer would go out and the check for no requests below would report it.
        const auto socket = converse(turn, [&](const QJsonObject&) -> std::optional<QJsonObject> { return parsed(row.answer); });
        const QString reply = socket->replyText();
        // The whole reply is compared, so an additional sentence or a repeated list of controls
        // fails as well.
        EXPECT_EQ(reply, standInOpening + "\n\n" + row.reply);
        // The app's refusal for **Sign out** contains "settings.sign_out", so this also checks
        // that the sentence was rewritten with the label before it was quoted.
        for (const char* id : {"settings.sign_out", "dashboard.format.cash", "dashboard.priority_leak.train"})
            EXPECT_FALSE(reply.contains(id)) << id;
        const auto requests = socket->ofType("tool_request");
        if (!row.answer) {
            EXPECT_TRUE(requests.empty()) << "nothing is pressed";
            continue;
        }
        ASSERT_EQ(requests.size(), 1u);
        const QString turnID = turn.value("turnID").toString();
        // Compared as a whole object, so no member may be missing or added. A press carries an
        // operation id besides its request id, both built from the turn's id.
        EXPECT_EQ(requests[0], (QJsonObject{{"type", "tool_request"},
                                            {"requestID", turnID + "-request-2"},
                                            {"turnID", turnID},
                                            {"kind", "command"},
                                            {"name", "activate_element"},
                                            {"arguments", QJsonObject{{"elementID", row.pressed},
                                                                      {"registryVersion", 12}}},
                                            {"operationID", turnID + "-operation-3"}}));
        // Before the app answered, only the opening was said.
        QString before;
        // `received` keeps the order of arrival, so the text up to the first tool request is what
        // the player had read while the app had not yet answered.
        for (const QJsonObject& frame : socket->received) {
            if (frame.value("type") == QLatin1String("tool_request")) break;
            if (frame.value("type") == QLatin1String("reply_delta")) before += frame.value("text").toString();
        }
        EXPECT_EQ(before, standInOpening + "\n\n");
    }
}

// The screen is named by its tab and page words, never by the kind of its facts.
TEST_F(CoachStandInTests, TheScreenIsNamedByItsTabAndPageWords) {
    settings({{"delta_interval_ms", 0}, {"tool_wait_ms", 200}});
    struct Case {
        const char* route;
        const char* line;
    };
    // Underscores become spaces: "leak_deep_dive" is read as "leak deep dive page" and
    // "hand_replay" as "hand replay overlay". A detail of kind "none" adds no page, and only a
    // route with an overlay gets the last part.
    const std::vector<Case> cases{
        {R"({"tab":"dashboard","detail":{"kind":"home"}})", "**On screen:** the dashboard tab, home page.\n\n"},
        {R"({"tab":"academy","detail":{"kind":"none"}})", "**On screen:** the academy tab.\n\n"},
        {R"({"tab":"dashboard","detail":{"kind":"leak_deep_dive"},"overlay":{"kind":"hand_replay"}})",
         "**On screen:** the dashboard tab, leak deep dive page, under the hand replay overlay.\n\n"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.route);
        const auto socket = converse(dashboardTurn([&](QJsonObject& snapshot, QJsonObject&) { snapshot["route"] = parsed(row.route); }));
        const QString reply = socket->replyText();
        // Only the start is compared, because the focus leak and the controls follow this line in
        // a dashboard reply.
        EXPECT_TRUE(reply.startsWith(standInOpening + "\n\n" + QString::fromUtf8(row.line))) << reply.toStdString();
        EXPECT_FALSE(reply.contains("dashboard_home")) << reply.toStdString();
    }
}

TEST_F(CoachStandInTests, EachKindOfTurnGetsItsOwnReply) {
    settings({{"delta_interval_ms", 0}});
    struct Case {
        const char* name;
        const char* input;
        // The answer to a "read_screen" request.
        const char* screen;
        // The whole reply; empty for none.
        const char* reply;
    };
    // Facts are listed in the order of their names, with true as "yes". A list becomes words:
    // [12,4] gives "12 and 4", three entries get a comma and an "and", and an empty list gives
    // "none". An inner object is put on one line with semicolons, its names sorted too. For
    // activities, "line" is used before "fallbackText".
    const std::vector<Case> cases{
        {"an element question", R"({"kind":"element_question","elementID":"dashboard.priority_leak.train"})",
         R"({"ok":true,"result":{"snapshot":{},"elementFacts":{"dashboard.priority_leak.train":{"leak_id":"preflop.bb_defend_vs_btn_overfold","drill_ready":true,"spots":12}}}})",
         "**Train** is a button on this screen; I can press it for you.\n\n"
         "What the app registered for it:\n- drill_ready: yes\n- leak_id: preflop.bb_defend_vs_btn_overfold\n- spots: 12\n"},
        {"an element whose facts hold lists, read as words",
         R"({"kind":"element_question","elementID":"dashboard.progress.card"})",
         R"({"ok":true,"result":{"snapshot":{},"elementFacts":{"dashboard.progress.card":{"personas":["The Calling Station","The Rock","The Maniac"],"pair":["Q\u2665","9\u2663"],"one":["Only one"],"none":[],"focus":{"leak":"Calling too wide","top":true,"spots":[12,4]}}}}})",
         "**Progress** is a card on this screen.\n\nWhat the app registered for it:\n"
         "- focus: leak: Calling too wide; spots: 12 and 4; top: yes\n- none: none\n- one: Only one\n"
         "- pair: Q\u2665 and 9\u2663\n- personas: The Calling Station, The Rock and The Maniac\n"},
        {"an element without facts", R"({"kind":"element_question","elementID":"dashboard.progress.card"})",
         R"({"ok":true,"result":{"snapshot":{}}})",
         "**Progress** is a card on this screen.\n\nThe app registered no facts for it."},
        {"an element the screen does not hold", R"({"kind":"element_question","elementID":"table.seat.3"})",
         R"({"ok":false,"error":"The screen is not ready."})",
         "I cannot find the control you asked about on this screen.\n\n"
         "The app could not show me the screen: \"The screen is not ready.\""},
        {"a discussion", R"({"kind":"discuss","messageID":"m-41","text":"Why that?"})", nullptr,
         "You want to talk about the message `m-41`. You asked: \"Why that?\" The real coach would go through it "
         "with you; I can only say what your screen shows."},
        {"an activity's line", R"({"kind":"check_feedback","activityID":"drill-1","payload":{"line":"Right: the raise folds out worse hands.","fallbackText":"Correct."}})",
         nullptr, "Right: the raise folds out worse hands."},
        {"an activity's fallback", R"({"kind":"activity_intro","activityID":"drill-1","payload":{"fallbackText":"Here is your first spot."}})",
         nullptr, "Here is your first spot."},
        {"an activity without either", R"({"kind":"completion","activityID":"drill-1","payload":null})", nullptr,
         "I have nothing to add to this step."},
        {"a proactive moment", R"({"kind":"proactive","trigger":"idle","payload":{"line":"Your session review is ready."}})",
         nullptr, "Your session review is ready."},
        {"a background memory turn", R"({"kind":"dreamer","payload":{"lines":2}})", nullptr, ""},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The whole input is replaced and not merged, so nothing of the fixture's own question,
        // such as its text, remains in the turn.
        const QJsonObject turn = dashboardTurn([&](QJsonObject&, QJsonObject& input) { input = parsed(row.input); });
        // The expectation sits in the callback because it applies to whatever the service asks.
        // Rows without a screen expect no request, which the count below checks.
        const auto socket = converse(turn, [&](const QJsonObject& request) -> std::optional<QJsonObject> {
            EXPECT_EQ(request.value("name"), "read_screen");
            return parsed(row.screen);
        });
        const QString reply = QString::fromUtf8(row.reply);
        // The background turn must give no text at all, not even the opening sentence, so the
        // empty reply is a case of its own.
        EXPECT_EQ(socket->replyText(), reply.isEmpty() ? QString() : standInOpening + "\n\n" + reply);
        EXPECT_EQ(socket->ofType("tool_request").size(), row.screen ? 1u : 0u);
        EXPECT_TRUE(socket->ofType("highlight").empty());
        const auto usage = socket->ofType("usage");
        ASSERT_EQ(usage.size(), 1u);
        EXPECT_EQ(usage[0].value("outputTokens").toInt(), socket->replyText().toUtf8().size() / 4);
        // Measured on the compact JSON of the whole turn, the same form in which `send` puts it on
        // the wire; indented JSON would give a larger number.
        EXPECT_EQ(usage[0].value("inputTokens").toInt(), QJsonDocument(turn).toJson(QJsonDocument::Compact).size() / 4);
        const auto done = socket->ofType("reply_done");
        ASSERT_EQ(done.size(), 1u);
        // Holds for the silent background turn too: it still ends with a "reply_done" that carries
        // two follow-ups.
        EXPECT_EQ(done[0].value("followUps").toArray().size(), 2);
    }
}

TEST_F(CoachStandInTests, ACancelStopsTheReplyBeforeItsNextDeltaAndTheConnectionClosesCleanly) {
    // The pause between two deltas gives the cancel time to reach the service before the next one
    // is due.
    settings({{"delta_interval_ms", 150}});
    auto socket = connect();
    socket->send(standInFixtureObject("dashboard-turn.json"));
    std::optional<QJsonObject> frame;
    // Passes over the frames before the first delta. If none comes, `frame` is empty when the loop
    // ends, and the assertion stops the test before it cancels anything.
    while ((frame = socket->next()) && frame->value("type") != QLatin1String("reply_delta")) {}
    ASSERT_TRUE(frame);
    // The cancel names its turn by the id that the fixture carries.
    socket->send(QJsonObject{{"type", "cancel"}, {"turnID", standInFixtureObject("dashboard-turn.json").value("turnID")}});
    const auto answer = socket->next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value("type"), "reply_done") << "no further delta came first";
    EXPECT_TRUE(answer->value("interrupted").toBool());
    // 400 ms is more than two pauses of 150 ms, so a reply that went on after its "reply_done"
    // would show itself here.
    EXPECT_FALSE(socket->next(400)) << "nothing after it";
    socket->close();
    socket.reset();

    // The service saw the close, and serves the next turn as before.
    bool closedNormally = false;
    // The service's own log is searched, since only it tells how the close looked from the other
    // end. 1000 is the WebSocket code for a normal closure.
    for (const QJsonValue& line : service->control("GET", "/_control/coach/frames").value("frames").toArray())
        closedNormally = closedNormally || (line.toObject().value("direction") == QLatin1String("closed") &&
                                            line.toObject().value("close_code").toInt() == 1000);
    EXPECT_TRUE(closedNormally);
    settings({{"delta_interval_ms", 0}});
    EXPECT_EQ(converse(standInFixtureObject("dashboard-turn.json"))->ofType("reply_done").size(), 1u);
}

TEST_F(CoachStandInTests, BadInputEndsOnlyItsOwnTurn) {
    // The turn left waiting must still be waiting at the end.
    settings({{"delta_interval_ms", 0}, {"tool_wait_ms", 60'000}});
    // The checks of the channel come first, as for scripted turns.
    auto broken = connect();
    QJsonObject withoutKind = standInFixtureObject("dashboard-turn.json");
    QJsonObject snapshot = withoutKind.value("snapshot").toObject();
    // These facts have no "kind", and the whole snapshot is refused for it. The next turn has a
    // "kind" and is accepted although other members have the wrong type.
    snapshot["facts"] = QJsonObject{{"priority_leak", 3}};
    withoutKind["snapshot"] = snapshot;
    broken->send(withoutKind);
    broken->runToEnd();
    ASSERT_EQ(broken->ofType("error").size(), 1u);
    EXPECT_EQ(broken->ofType("error")[0].value("code"), "snapshot_invalid");

    // Members of the wrong type read as absent.
    const QJsonObject odd = dashboardTurn([](QJsonObject& snapshot, QJsonObject& input) {
        // The leak is text and not an object, so the screen counts as having none and the app is
        // asked. The elements, the route and the registry version are of the wrong type as well,
        // and the turn still has to reach its end.
        snapshot["facts"] = QJsonObject{{"kind", "dashboard_home"}, {"priority_leak", "the big one"}};
        snapshot["elements"] = "none";
        snapshot["route"] = QJsonArray{1, 2};
        snapshot["registryVersion"] = "twelve";
        input["text"] = 42;
        input["payload"] = QJsonArray{};
    });
    // Even the app's answer is odd: its "result" is a list where an object is expected, which
    // reads as an empty plan.
    const auto oddly = converse(odd, [](const QJsonObject&) { return std::optional<QJsonObject>(parsed(R"({"ok":true,"result":[]})")); });
    EXPECT_EQ(oddly->ofType("reply_done").size(), 1u);
    // The whole reply follows from members read as absent: no tab name, no leak, no advice
    // sentence and no list of controls.
    EXPECT_EQ(oddly->replyText(), standInOpening + "\n\n**On screen:** the unknown tab.\n\n"
                                                  "**Focus leak:** the app has none for you yet.\n\n");

    // A turn waiting for the app's answer holds no other connection up; something other than that
    // answer ends it with "message_invalid".
    auto waiting = connect();
    // Facts of this kind hold no leak, so the service asks the app for one and waits. With the 60
    // s set above, that wait outlasts the rest of the test unless something ends it.
    waiting->send(dashboardTurn([](QJsonObject& snapshot, QJsonObject&) {
        snapshot["facts"] = QJsonObject{{"kind", "settings"}};
    }));
    std::optional<QJsonObject> frame;
    while ((frame = waiting->next()) && frame->value("type") != QLatin1String("tool_request")) {}
    ASSERT_TRUE(frame);
    // Runs a whole turn on a second connection while the first still waits. A service that handled
    // one turn at a time would not finish this one.
    const auto other = converse(standInFixtureObject("dashboard-turn.json"));
    EXPECT_EQ(other->ofType("reply_done").size(), 1u);
    // One text that is not JSON, and one well-formed result that names a request the service did
    // not make. Both end the turn, so a result must carry the id that was asked for.
    for (const QByteArray& garbage : {QByteArray("not json"), QByteArray(R"({"type":"tool_result","requestID":"other","ok":true})")}) {
        SCOPED_TRACE(garbage.toStdString());
        auto again = connect();
        again->send(dashboardTurn([](QJsonObject& snapshot, QJsonObject&) { snapshot["facts"] = QJsonObject{{"kind", "settings"}}; }));
        // Stops at the tool request without answering it, so that the garbage arrives exactly
        // while the service waits for a result.
        while ((frame = again->next()) && frame->value("type") != QLatin1String("tool_request")) {}
        again->sendText(garbage);
        const auto error = again->next();
        ASSERT_TRUE(error);
        EXPECT_EQ(error->value("type"), "error");
        EXPECT_EQ(error->value("code"), "message_invalid");
    }
    // The first turn is ended last. Its error comes only now, which shows that neither the
    // completed turn nor the two failed ones had ended it.
    waiting->sendText("not json");
    ASSERT_TRUE((frame = waiting->next()));
    EXPECT_EQ(frame->value("code"), "message_invalid");
}

TEST_F(CoachStandInTests, TheStandInIsOnUntilTurnedOffAndAScriptCanHandItATurn) {
    settings({{"delta_interval_ms", 0}});
    settings({{"responder", "off"}});
    // With the responder off, a turn without a script ends in an error and not in an empty reply.
    const auto refused = converse(standInFixtureObject("dashboard-turn.json"));
    ASSERT_EQ(refused->ofType("error").size(), 1u);
    EXPECT_EQ(refused->ofType("error")[0].value("code"), "provider_unavailable");
    EXPECT_TRUE(refused->ofType("reply_delta").empty());

    // Scripted turns are the script's; "respond" hands the rest of one to the stand-in.
    service->control("POST", "/_control/coach/script",
                     QJsonObject{{"steps", QJsonArray{parsed(R"({"send":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"s","text":"Scripted. "}})"),
                                                      parsed(R"({"respond":true})")}}});
    // The responder is still off here, so a script's "respond" step works regardless of that
    // setting. The scripted delta comes first, and the service's own reply, opening included,
    // follows it in the same turn.
    const auto handedOver = converse(standInFixtureObject("dashboard-turn.json"));
    EXPECT_TRUE(handedOver->replyText().startsWith("Scripted. " + standInOpening)) << handedOver->replyText().toStdString();
    EXPECT_EQ(handedOver->ofType("reply_done").size(), 1u);

    settings({{"responder", "on"}});
    // The reply starts with the opening and not with "Scripted. ", so the script served its one
    // turn and is gone.
    EXPECT_TRUE(converse(standInFixtureObject("dashboard-turn.json"))->replyText().startsWith(standInOpening));

    // A scripted highlight names the registry the turn described, so the app can show it.
    service->control("POST", "/_control/coach/script",
                     QJsonObject{{"steps", QJsonArray{QJsonObject{{"send", R"({"type":"highlight","turnID":"{{turnID}}","elementIDs":["dashboard.priority_leak.card"],"registryVersion":{{registryVersion}}})"}},
                                                      parsed(R"({"send":{"type":"reply_done","turnID":"{{turnID}}","interrupted":false}})")}}});
    // The scripted frame is given as text and not as an object, because {{registryVersion}} stands
    // there without quotes and is valid JSON only after the service has filled it in. The turn
    // names 41, a value that the script itself does not contain.
    const auto highlighted = converse(dashboardTurn([](QJsonObject& snapshot, QJsonObject&) { snapshot["registryVersion"] = 41; }));
    ASSERT_EQ(highlighted->ofType("highlight").size(), 1u);
    // Compared with a number, so the value has to arrive as 41 and not as the text "41".
    EXPECT_EQ(highlighted->ofType("highlight")[0].value("registryVersion"), 41);

    // One bad value of each sort: an unknown word, a negative pause and text in place of a number.
    // Each has to be refused with 422.
    for (const char* body : {R"({"responder":"maybe"})", R"({"delta_interval_ms":-1})", R"({"tool_wait_ms":"soon"})"}) {
        SCOPED_TRACE(body);
        // Sent as a raw request because the test needs the status of the answer, which the
        // `settings` helper does not hand back.
        const RawAnswer answer = rawRequest("POST", service->baseURL().resolved(QUrl("/_control/coach/settings")), body, {},
                                            service->controlToken());
        EXPECT_EQ(answer.status, 422);
    }
}

} // namespace
} // namespace oxa::testing
