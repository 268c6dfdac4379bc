// The application's window from end to end, offscreen, against the local service and a real
// Secret Service, in a home folder of its own: signed out it shows the sign-in screen; with a
// session in the keyring it prepares the account, shows the start-up failure while the
// curriculum cannot be had, recovers on Retry, opens Settings on Ctrl+ with its seven sections,
// and quits through the prepare step once; with a watched folder, a hand appended to a file in
// it is imported after the quiet period, and a folder of another player pauses auto-import;
// folders of hands of the three sites added through the import setup fill the dashboard's home
// page with the priority leak, the other leaks and the summary. And the first run as the README
// tells it, scripting nothing: scripts/run, the sign-in screen, the browser, onboarding, the
// dashboard. Every run fails on a binding loop in the application's output.

#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "infrastructure/leakcorpus/LeakProfiles.h"
#include "TestPaths.h"
#include "infrastructure/service/DevServiceProcess.h"
#include "infrastructure/workspace/AccountWorkspaceFactory.h"
#include "programs/SecretServiceScript.h"
#include "app/platform/PrivateSoundServer.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <cstring>

namespace oxa::testing {
namespace {

const QString shellProbe = QString::fromStdString(oxa::test::shellProbePath().string());

QString applicationLog(const QTemporaryDir& home) {
    QFile log(home.filePath("app.log"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

// A script that runs the application in a D-Bus session with the keyring, its errors in app.log.
// A binding loop is a fault of the window whatever else the run shows: any run with one fails.
ScriptRun runApplication(const QTemporaryDir& home, const QString& script, int timeoutMs) {
    const ScriptRun run = runWithSecretService(home, script, timeoutMs);
    const QStringList loops = lines(run.output + '\n' + applicationLog(home)).filter("Binding loop detected");
    EXPECT_TRUE(loops.isEmpty()) << loops.join('\n').toStdString();
    return run;
}

// The probe's steps, after the script's own lines.
ScriptRun runShell(const QTemporaryDir& home, const QString& before) {
    // Longer than the probe's own net, so a stuck run says what it waited for.
    return runApplication(home, before + "QT_QUICK_BACKEND=software \"" + shellProbe + "\" 2>\"$HOME/app.log\"\n",
                          120000);
}

// The first column of the first row of a query of the database, or -1.
int sqliteCount(const QString& database, const char* query) {
    sqlite3* connection = nullptr;
    int count = -1;
    if (sqlite3_open_v2(database.toUtf8().constData(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, query, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            count = sqlite3_column_int(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(connection);
    return count;
}

// `wanted` appear in `lines` in this order, others between them allowed.
bool inOrder(const QStringList& lines, const QStringList& wanted) {
    qsizetype next = 0;
    for (const QString& line : lines)
        if (next < wanted.size() && line == wanted[next]) ++next;
    return next == wanted.size();
}

TEST(ShellEndToEnd, WithoutASessionTheSignInScreenShows) {
    DevServiceProcess service;
    QTemporaryDir home;
    const ScriptRun run = runShell(home, "");
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << applicationLog(home).toStdString();
    const QStringList output = lines(run.output);
    EXPECT_TRUE(inOrder(output, {"screen signIn", "prepared 0", "terminated cleanly 0"})) << run.output.toStdString();
    EXPECT_FALSE(output.contains("screen main tab=dashboard"));
    EXPECT_TRUE(service.requestsTo("/v1/curriculum/published").isEmpty()) << "no account is prepared";
}

TEST(ShellEndToEnd, ASessionPreparesTheAccountRecoversFromAFailedCurriculumAndQuitsCleanly) {
    // A service without a curriculum: the account start fails until one is published.
    DevServiceProcess service(DevServiceProcess::ControlToken::fromEnvironment, {"--no-curriculum"});
    const QJsonObject opened = service.control("POST", "/_control/accounts", QJsonObject{{"email", "pat@oxapoker.test"}});
    const std::string userID = opened.value("user").toObject().value("id").toString().toStdString();
    ASSERT_FALSE(userID.empty());
    service.control("POST", "/_control/sign-in", QJsonObject{{"email", "pat@oxapoker.test"}});

    QTemporaryDir home;
    // The player finished onboarding on an earlier launch, so the main view is where they start.
    const QString account = home.filePath("data/OXAPoker/accounts/") +
                            QString::fromStdString(AccountWorkspaceFactory::folderName(userID));
    ASSERT_TRUE(QDir().mkpath(account));
    QFile preferences(account + "/preferences.json");
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"hasCompletedOnboarding": true})");
    preferences.close();

    const ScriptRun run = runShell(home, "\"$P\" signin\nexport OXA_SHELL_PROBE_PUBLISH_CURRICULUM='" +
                                             QString::fromLatin1(service.controlToken()) + "'\n");
    const QString log = applicationLog(home);
    EXPECT_EQ(run.exitCode, 0) << run.output.toStdString() << log.toStdString();
    const QStringList output = lines(run.output);
    // The loading screen shows for a tenth of a second: a busy machine's probe can miss it.
    EXPECT_TRUE(inOrder(output, {"signed in " + QString::fromStdString(userID),
                                 "screen startupFailure: Academy content is unavailable. Check your connection and "
                                 "try again. You can also sign out to recover your account.",
                                 "published curriculum 200",
                                 "screen main tab=dashboard",
                                 "screen main tab=settings sections=account,appearance,data_import,oxa,memory,"
                                 "privacy,local_data with the import setup panel",
                                 "prepared 1",
                                 "terminated cleanly 1"}))
        << run.output.toStdString() << log.toStdString();
    EXPECT_EQ(service.requestsTo("/v1/curriculum/published").size(), 2) << "the failed fetch and the retry's";
    EXPECT_EQ(log.count("prepare_for_termination"), 1) << log.toStdString();
}

// An administrator, signed in, goes through the admin console: the users, a player's feedback,
// and a curriculum release (the live version exported, one copy text edited, the folder
// uploaded as a draft with the service's diff, the draft published); the player's next account
// start then downloads the edited curriculum.
TEST(ShellEndToEnd, AnAdministratorReadsUsersAndFeedbackAndReleasesAnEditedCurriculum) {
    DevServiceProcess service;
    const auto player = service.openSession("player@oxapoker.test");
    const RawAnswer sent = rawRequest("POST", service.baseURL().resolved(QUrl("/v1/feedback")),
                                      R"({"category": "bug_report", "message": "The replay skips the river."})",
                                      QByteArray::fromStdString(player.accessToken));
    ASSERT_EQ(sent.status, 200) << sent.body.toStdString();
    const QJsonObject admin = service.control("POST", "/_control/accounts", QJsonObject{{"email", "admin@oxapoker.test"}});
    const std::string adminID = admin.value("user").toObject().value("id").toString().toStdString();
    service.control("POST", "/_control/sign-in", QJsonObject{{"email", "admin@oxapoker.test"}});

    QTemporaryDir home;
    const QString account = home.filePath("data/OXAPoker/accounts/") +
                            QString::fromStdString(AccountWorkspaceFactory::folderName(adminID));
    ASSERT_TRUE(QDir().mkpath(account));
    QFile preferences(account + "/preferences.json");
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"hasCompletedOnboarding": true})");
    preferences.close();
    const QString folder = home.filePath("curriculum-edit");
    ASSERT_TRUE(QDir().mkpath(folder));

    const ScriptRun run = runShell(home, "\"$P\" signin\nexport OXA_SHELL_PROBE_ADMIN_FOLDER='" + folder + "'\n");
    const std::string shown = run.output.toStdString() + applicationLog(home).toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    EXPECT_TRUE(inOrder(output, {"screen main tab=dashboard", "screen main tab=admin",
                                 "admin users: player@oxapoker.test, admin@oxapoker.test",
                                 "admin feedback: player@oxapoker.test: The replay skips the river.",
                                 "admin exported: curriculum-source.json, curriculum.v1.json, curriculum_copy.en.v1.json",
                                 "admin confirm: Upload curriculum draft?", "terminated cleanly 1"}))
        << shown;
    const auto line = [&](const QString& start) {
        const auto found = std::find_if(output.begin(), output.end(), [&](const QString& l) { return l.startsWith(start); });
        return found == output.end() ? QString() : *found;
    };
    EXPECT_TRUE(line("admin draft: ").endsWith("| Copy edits: 1")) << shown;
    // The draft keeps the version label of the authored curriculum it was exported from.
    const QString publishedLine = "admin published: " + QString::fromStdString(authoredCurriculumVersion()) + " ";
    EXPECT_TRUE(line(publishedLine).contains("live")) << shown;

    // The player's next account start downloads what was published.
    const RawAnswer published = rawRequest("GET", service.baseURL().resolved(QUrl("/v1/curriculum/published")), {},
                                           QByteArray::fromStdString(player.accessToken));
    ASSERT_EQ(published.status, 200);
    const QJsonObject chapters =
        QJsonDocument::fromJson(published.body).object().value("copy").toObject().value("chapters").toObject();
    ASSERT_FALSE(chapters.isEmpty());
    EXPECT_TRUE(chapters.begin()->toObject().value("title").toString().endsWith(", revised")) << published.body.toStdString();
}

// A signed-in account, with the curriculum the service publishes; unless it is new, it finished
// onboarding earlier.
class SignedInAccount {
public:
    explicit SignedInAccount(bool isNew = false) {
        const QJsonObject opened =
            service.control("POST", "/_control/accounts", QJsonObject{{"email", "pat@oxapoker.test"}});
        const std::string userID = opened.value("user").toObject().value("id").toString().toStdString();
        service.control("POST", "/_control/sign-in", QJsonObject{{"email", "pat@oxapoker.test"}});
        const QString account = home.filePath("data/OXAPoker/accounts/") +
                                QString::fromStdString(AccountWorkspaceFactory::folderName(userID));
        preferencesPath = account + "/preferences.json";
        if (isNew) return;
        QDir().mkpath(account);
        QFile preferences(preferencesPath);
        if (preferences.open(QIODevice::WriteOnly)) preferences.write(R"({"hasCompletedOnboarding": true})");
    }

    // Usage analytics on, as the privacy step's switch leaves it: usage events reach the service.
    bool allowUsageAnalytics() const {
        QFile privacy(home.filePath("data/OXAPoker/Observability/privacy-preferences.json"));
        return QDir().mkpath(home.filePath("data/OXAPoker/Observability")) && privacy.open(QIODevice::WriteOnly) &&
               privacy.write(R"({"crashReportingEnabled": false, "usageAnalyticsEnabled": true})") > 0;
    }
    // The usage events the service received, as the bodies of their uploads.
    QString receivedTelemetry() const {
        QString telemetry;
        for (const QJsonValue& request : service.requestsTo("/v1/telemetry/events"))
            telemetry += request.toObject().value("body").toString();
        return telemetry;
    }
    // The usage events still waiting to be sent at the next start.
    QString queuedTelemetry() const {
        QFile queue(home.filePath("data/OXAPoker/Observability/telemetry-queue.json"));
        return queue.open(QIODevice::ReadOnly) ? QString::fromUtf8(queue.readAll()) : QString();
    }
    // The account's database file, or nothing before the account was made.
    QString databaseFile() const {
        QDirIterator found(home.filePath("data/OXAPoker/accounts"), {"db.sqlite"}, QDir::Files, QDirIterator::Subdirectories);
        return found.hasNext() ? found.next() : QString();
    }

    DevServiceProcess service;
    QTemporaryDir home;
    QString preferencesPath;
};

// The account's PokerStars screen name, its watched folder (holding an empty "hands.txt") and
// the notice after one authored hand of PatTheShark is appended to that file.
TEST(ShellEndToEnd, AHandAppendedToAWatchedFileIsImportedAndAnotherPlayersFolderPausesAutoImport) {
    struct Case {
        const char* label;
        const char* screenName;
        QString notice;
    };
    const std::vector<Case> cases = {
        {"the player's own hand", "PatTheShark",
         "moment Done importing: OXAPoker added 1 new hand. Open Dashboard to see what changed."},
        {"another player's folder", "NitKing",
         "notice Auto-import paused: The saved hand-history folder belongs to PatTheShark, but OXAPoker is set to "
         "NitKing. OXAPoker paused automatic imports for this folder. Update the folder or switch the screen name "
         "before importing."},
    };
    for (const Case& c : cases) {
        SignedInAccount signedIn;
        const QString folder = signedIn.home.filePath("hands");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile watched(folder + "/hands.txt");
        ASSERT_TRUE(watched.open(QIODevice::WriteOnly));
        watched.close();
        const QString hands = QString::fromStdString(oxa::test::fixturesDir().string()) + "/autoimport/pokerstars-appended.txt";
        const ScriptRun run =
            runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_WATCHED_FOLDER='" + folder +
                                        "' OXA_SHELL_PROBE_SCREEN_NAME='" + c.screenName +
                                        "' OXA_SHELL_PROBE_APPENDED_HANDS='" + hands + "'\n");
        const QString log = applicationLog(signedIn.home);
        EXPECT_EQ(run.exitCode, 0) << c.label << run.output.toStdString() << log.toStdString();
        EXPECT_TRUE(inOrder(lines(run.output), {c.notice, "terminated cleanly 1"}))
            << c.label << "\n" << run.output.toStdString() << log.toStdString();
    }
}

// A folder holding one file of these hands.
QString writeFolder(const QString& folder, const QByteArray& hands) {
    QDir().mkpath(folder);
    QFile file(folder + "/hands.txt");
    if (file.open(QIODevice::WriteOnly)) file.write(hands);
    return folder;
}

QByteArray authoredHands(const char* fixture) {
    QFile file(QString::fromStdString(oxa::test::fixturesDir().string()) + "/import/" + fixture);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The generated PokerStars player Nick, who makes the mistakes of five cash leaks at their worst:
// over the 400 hands a leak's read needs before it is shown.
QByteArray leakingPokerStarsHands() {
    std::string text;
    int firstHand = 1000000;
    for (const char* leakId : {"preflop.passive_preflop_gap", "preflop.btn_open_too_tight", "cbet.cbet_too_often",
                               "postflop.overfolding_river", "position.sb_overdefend"}) {
        const auto& profiles = corpus::shippedLeakProfiles();
        const auto profile = std::find_if(profiles.begin(), profiles.end(),
                                          [&](const corpus::LeakProfile& p) { return std::strcmp(p.leakId, leakId) == 0; });
        if (profile == profiles.end()) return {};
        // One leak's hands an hour from 2024-03-04 10:00, a hand every 30 seconds.
        const int64_t start = 1709546400 + int64_t(firstHand - 1000000) / 100000 * 3600;
        text += corpus::generateImport(*profile, profile->mistaken, uint64_t(firstHand), start, firstHand, "Nick").text;
        firstHand += 100000;
    }
    return QByteArray::fromStdString(text);
}

// A new player signed in adds a folder of each site through the import setup, answering the
// folder question as the picker asks it, and the Dashboard tab then shows the home page. From
// the profile, the next move starts the leak's drill, which is answered to its end and saved.
TEST(ShellEndToEnd, FoldersOfTheThreeSitesAddedThroughTheImportSetupFillTheDashboardHomePage) {
    SignedInAccount signedIn;
    ASSERT_TRUE(signedIn.allowUsageAnalytics());
    const QString hands = signedIn.home.filePath("hands");
    const QStringList folders{writeFolder(hands + "/ggpoker", authoredHands("ggpoker/rush.txt")),
                              writeFolder(hands + "/coinpoker", authoredHands("coinpoker/lisbon.txt")),
                              writeFolder(hands + "/pokerstars", leakingPokerStarsHands())};
    const ScriptRun run = runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_IMPORT_FOLDERS='" +
                                                      folders.join(QDir::listSeparator()) +
                                                      "' OXA_SHELL_PROBE_SCREEN_NAME='Nick' OXA_SHELL_PROBE_DEEP_DIVE=1 OXA_SHELL_PROBE_SESSION_REVIEW=1 "
                                                      "OXA_SHELL_PROBE_PROFILE=1 OXA_SHELL_PROBE_REPLAY=1 OXA_SHELL_PROBE_PRACTICE=1\n");
    const QString log = applicationLog(signedIn.home);
    const std::string shown = run.output.toStdString() + log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    EXPECT_TRUE(inOrder(output, {"added ggpoker: Asked you to name the GGPoker account.",
                                 "imported ggpoker: 2 hands",
                                 "added coinpoker: Asked you to name the CoinPoker account.",
                                 "imported coinpoker: 2 hands",
                                 "added pokerstars: Asked you to choose your screen name for the PokerStars account.",
                                 "imported pokerstars: 425 hands",
                                 "screen main tab=dashboard",
                                 "session review back: sessionReview",
                                 "session review closed: leakDeepDive",
                                 "deep dive back: home",
                                 "screen main tab=profile",
                                 "profile headline: You play like a loose-passive caller.",
                                 "next move: start_drill preflop.passive_preflop_gap",
                                 "drill done: home",
                                 "terminated cleanly 1"}))
        << shown;
    // The first session's review: its four tiles, its hands with the marked ones badged, and its
    // highlighted hand's replay.
    const QString tiles = output.filter(QRegularExpression("^session review tiles: ")).value(0);
    EXPECT_TRUE(QRegularExpression("^session review tiles: Date \\| Hands \\| Leak Spots \\| Net \\| .+ \\| \\d+ \\| \\d+ \\| [-+]?\\D?[\\d,.]+.*$")
                    .match(tiles)
                    .hasMatch())
        << shown;
    EXPECT_TRUE(QRegularExpression("^session review rows: \\d+ \\| .*#\\d+ \u2022 .+ \\| PokerStars \u2022 ")
                    .match(output.filter(QRegularExpression("^session review rows: ")).value(0))
                    .hasMatch())
        << shown;
    EXPECT_TRUE(output.filter(QRegularExpression("^session review replay: Hand #\\d+$")).size() == 1) << shown;
    // Every question of the drill was asked on its table and answered, then Done pressed on the
    // summary.
    const QStringList asked = output.filter(QRegularExpression("^drill question "));
    ASSERT_FALSE(asked.isEmpty()) << shown;
    const QString count = asked.front().section('/', 1).section(':', 0, 0);
    EXPECT_EQ(asked.size(), count.toInt()) << shown;
    for (int i = 0; i < asked.size(); ++i)
        EXPECT_TRUE(asked[i].startsWith(QString("drill question %1/%2: ").arg(i + 1).arg(count))) << asked[i].toStdString();
    EXPECT_TRUE(QRegularExpression("^drill summary: \\d+% \\| \\d+/" + count + "$")
                    .match(output.filter(QRegularExpression("^drill summary: ")).value(0))
                    .hasMatch())
        << shown;
    // The completed session is stored and the leak waits for its retest.
    QStringList databases;
    for (QDirIterator found(signedIn.home.filePath("data/OXAPoker/accounts"), {"db.sqlite"}, QDir::Files,
                            QDirIterator::Subdirectories);
         found.hasNext();)
        databases.append(found.next());
    ASSERT_EQ(databases.size(), 1) << shown;
    EXPECT_EQ(sqliteCount(databases.front(), "SELECT count(*) FROM drill_session WHERE completedAt IS NOT NULL AND "
                                             "leakId = 'preflop.passive_preflop_gap'"),
              1);
    EXPECT_EQ(sqliteCount(databases.front(), "SELECT count(*) FROM leak WHERE leakId = 'preflop.passive_preflop_gap' "
                                             "AND fixState = 'awaiting_retest'"),
              1);
    const QString telemetry = signedIn.receivedTelemetry();
    EXPECT_TRUE(telemetry.contains("drill_started")) << telemetry.toStdString();
    EXPECT_TRUE(telemetry.contains("drill_completed")) << telemetry.toStdString();
    // The six statistics of the profile, each with a value over its sample.
    const QStringList stats = output.filter(QRegularExpression("^profile stat "));
    ASSERT_EQ(stats.size(), 6) << shown;
    const char* abbreviations[] = {"VPIP", "PFR", "3\u2011bet", "C\u2011bet", "Fold to C\u2011bet", "WTSD"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_TRUE(stats[i].startsWith(QStringLiteral("profile stat ") + QString::fromUtf8(abbreviations[i]) + ": "))
            << stats[i].toStdString();
        EXPECT_TRUE(QRegularExpression(": (\\d+\\.\\d%|—) \\| .+").match(stats[i]).hasMatch()) << stats[i].toStdString();
    }

    // What the home page shows of each section, as the probe read it off the window.
    const auto section = [&](const QString& name) {
        const auto line = std::find_if(output.begin(), output.end(), [&](const QString& l) { return l.startsWith(name); });
        return line == output.end() ? QString() : line->mid(name.size());
    };
    const struct {
        const char* section;
        std::vector<const char*> shows;
    } expected[] = {
        {"home focus: ",
         {"Top priority leak", "based on 425 hands, 109 passive entries", "Passive Preflop Entries", "25.6 pts",
          "Target ceiling", "7.0 pts", "Review evidence"}},
        {"home other leaks: ",
         {"Other Active Leaks", "6 active", "Too Loose Out of Position", "#2", "Continuation-Betting Too Often", "#3",
          // How many rows are still below depends on what the list has laid out when the probe
          // reads it; the count itself is held by the home page's own QML test.
          "Scroll for "}},
        {"home summary: ", {"Progress", "Your Style", "Loose-Passive Caller", "7 too early", "Learning streak"}},
        {"home footer: ", {"Last import: just now · added 425 hands"}},
    };
    // Each text on its own: the order the window's items are walked in moves as late loads
    // (the progress verdict, the style read) add items.
    for (const auto& e : expected) {
        const QString shows = section(e.section);
        for (const char* text : e.shows)
            EXPECT_TRUE(shows.contains(QString::fromUtf8(text))) << e.section << "lacks \"" << text << "\": " << shown;
    }

    // The priority leak's deep dive, opened from the home page's review: each card as it showed.
    const struct {
        const char* card;
        std::vector<const char*> shows;
    } deepDive[] = {
        {"deep dive hero: ", {"Review"}},
        {"deep dive evidence: ", {"Where this showed up", "Review session"}},
        {"deep dive plan: ", {"How we fix this", "Current"}},
        {"deep dive patterns: ", {"When this leak shows up", "%"}},
    };
    for (const auto& d : deepDive) {
        const QString shows = section(d.card);
        EXPECT_FALSE(shows.isEmpty()) << d.card << shown;
        for (const char* text : d.shows)
            EXPECT_TRUE(shows.contains(QString::fromUtf8(text))) << d.card << "lacks \"" << text << "\": " << shown;
    }

    // The longest stored hand replayed on its screen: a step forward, played to its end, a step
    // back, each pressed on the window.
    EXPECT_TRUE(section("replay opened: ").startsWith("Opened hand #")) << shown;
    const QString header = section("replay header: ");
    EXPECT_TRUE(header.startsWith("Hand #")) << shown;
    EXPECT_TRUE(header.contains(" | Hero: Nick (")) << shown;
    QStringList steps;
    for (const QString& line : output)
        if (line.startsWith("replay step: ")) steps.append(line.mid(13));
    ASSERT_EQ(steps.size(), 4) << shown;
    const QString last = steps[0].section(" / ", 1);
    EXPECT_GE(last.toInt(), 10) << "the hand with the most actions";
    EXPECT_EQ(steps, (QStringList{"Step 0 / " + last, "Step 1 / " + last, "Step " + last + " / " + last,
                                  QString("Step %1 / ").arg(last.toInt() - 1) + last}))
        << shown;

    // From the home page's practice card a session against the calling station: a hand played
    // with clicks to its showdown (the station only checks and calls), the next hand dealt, and
    // back to the Play library.
    QStringList decisions;
    for (const QString& line : output)
        if (line.startsWith("practice status: ")) decisions.append(line.mid(17));
    ASSERT_FALSE(decisions.isEmpty()) << shown;
    EXPECT_EQ(decisions.front(), "Your decision | Hand 1") << shown;
    const QString result = section("practice result: ");
    EXPECT_TRUE(result.startsWith("You won $") || result.startsWith("Opponent won $") || result.startsWith("Split pot"))
        << shown;
    EXPECT_TRUE(result.contains("made ")) << "a showdown: " << shown;
    EXPECT_EQ(section("practice next: "), "Hand 2") << shown;
    // Nick's top leak, passive preflop entries, is practised against the calling station.
    EXPECT_EQ(section("practice left: "), "Or pick an opponent") << shown;
    // The practice session's and its hand's usage events reached the service, or, for the last
    // ones on a busy machine, wait in the queue sent at the next start; practice stores no hand.
    const QString queued = signedIn.queuedTelemetry();
    for (const char* event : {"play_session_started", "play_hand_completed", "play_session_ended"})
        EXPECT_TRUE(telemetry.contains(event) || queued.contains(event)) << event << ": " << telemetry.toStdString();
    EXPECT_EQ(sqliteCount(databases.front(), "SELECT count(*) FROM hand"), 429);
}

// The coach in the signed-in window of an account with analysed hands. Ctrl+K opens the panel
// and a typed question gets the local stand-in's reply, scripted by nobody, naming the home
// page's priority leak, with its two follow-up chips. Then, with the service's scripts: a reply
// streams in while it rings the priority leak card 6 points outside its frame; the coach's
// sign-out is refused by the command's policy; its "open_route" moves the route and is counted
// as the coach's. Holding the quick-voice keys while the microphone plays a spoken question sends
// a push-to-talk turn whose reply is read aloud; Live, chosen in the pill, asks for consent,
// connects its call, shows the coach's line and, left, returns to Listen. Signing out takes the
// coach away with the account.
TEST(ShellEndToEnd, TheCoachAnswersPointsAndActsInTheSignedInWindowAndGoesWithTheAccount) {
    SignedInAccount signedIn;
    ASSERT_TRUE(signedIn.allowUsageAnalytics());
    // As in the import setup's case: the sites that ask for a name first take the window to the
    // sources section, where the PokerStars folder's screen name is then chosen.
    const QString hands = signedIn.home.filePath("hands");
    const QString folder = QStringList{writeFolder(hands + "/ggpoker", authoredHands("ggpoker/rush.txt")),
                                       writeFolder(hands + "/pokerstars", leakingPokerStarsHands())}
                               .join(QDir::listSeparator());
    const auto frame = [](const char* json) { return QJsonDocument::fromJson(json).object(); };
    const QJsonArray scripts{
        QJsonObject{{"steps",
                     QJsonArray{frame(R"({"send":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"scripted-1","text":"This card holds your focus leak. "}})"),
                                frame(R"({"wait_ms":1000})"),
                                QJsonObject{{"send", R"({"type":"highlight","turnID":"{{turnID}}","elementIDs":["dashboard.priority_leak.card"],"registryVersion":{{registryVersion}},"narration":"Start here."})"}},
                                frame(R"({"wait_ms":1500})"),
                                frame(R"({"send":{"type":"tool_request","requestID":"sign-out-request","turnID":"{{turnID}}","kind":"command","name":"sign_out","arguments":{},"operationID":"coach-sign-out"}})"),
                                frame(R"({"expect":"tool_result"})"),
                                frame(R"({"send":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"scripted-1","text":"Signing out stays yours."}})"),
                                frame(R"({"send":{"type":"reply_done","turnID":"{{turnID}}","messageID":"scripted-1","interrupted":false}})")}}},
        QJsonObject{{"steps",
                     QJsonArray{frame(R"({"send":{"type":"tool_request","requestID":"route-request","turnID":"{{turnID}}","kind":"command","name":"open_route","arguments":{"tab":"profile"},"operationID":"coach-open-profile"}})"),
                                frame(R"({"expect":"tool_result"})"),
                                frame(R"({"send":{"type":"reply_delta","turnID":"{{turnID}}","messageID":"scripted-2","text":"Your profile is open."}})"),
                                frame(R"({"send":{"type":"reply_done","turnID":"{{turnID}}","messageID":"scripted-2","interrupted":false}})")}}}};
    QFile scriptFile(signedIn.home.filePath("coach-scripts.json"));
    ASSERT_TRUE(scriptFile.open(QIODevice::WriteOnly));
    scriptFile.write(QJsonDocument(scripts).toJson());
    scriptFile.close();
    // The question the player speaks while holding the quick-voice keys, with the quiet a
    // person leaves around it.
    QFile spoken(signedIn.home.filePath("spoken-question.raw"));
    ASSERT_TRUE(spoken.open(QIODevice::WriteOnly));
    const QByteArray question = PrivateSoundServer::spokenSamples("What should I practice next?");
    ASSERT_FALSE(question.isEmpty()) << "espeak-ng spoke nothing";
    spoken.write(PrivateSoundServer::silence(0.3) + question + PrivateSoundServer::silence(0.8));
    spoken.close();
    // The sound server's pipe source reads the file beside its socket.
    const QString microphone = QFileInfo(PrivateSoundServer::socketPath()).dir().filePath("microphone");
    // The live call's session: the coach says one line once the app is listening.
    signedIn.service.control(
        "POST", "/_control/live/script",
        QJsonObject{{"steps",
                     QJsonArray{frame(R"({"session":true})"), frame(R"({"expect":"live_state"})"),
                                frame(R"({"send":{"type":"transcript_delta","speaker":"oxa","messageID":"live-1","text":"Walk me through ","startMs":0,"endMs":500}})"),
                                frame(R"({"send":{"type":"transcript_delta","speaker":"oxa","messageID":"live-1","text":"your last river.","startMs":500,"endMs":1200}})"),
                                frame(R"({"send":{"type":"message_boundary","messageID":"live-1","speaker":"oxa","reason":"quiet"}})")}}});

    // As runShell, with more time than the probe's longer net for the coach's step.
    const ScriptRun run = runApplication(
        signedIn.home,
        "\"$P\" signin\nexport OXA_SHELL_PROBE_IMPORT_FOLDERS='" + folder + "' OXA_SHELL_PROBE_SCREEN_NAME='Nick' OXA_SHELL_PROBE_COACH='" +
            scriptFile.fileName() + "' OXA_SHELL_PROBE_CONTROL_TOKEN='" + QString::fromLatin1(signedIn.service.controlToken()) +
            "' OXA_SHELL_PROBE_MICROPHONE='" + microphone + "' OXA_SHELL_PROBE_SPOKEN_QUESTION='" + spoken.fileName() +
            "'\nQT_QUICK_BACKEND=software \"" + shellProbe + "\" 2>\"$HOME/app.log\"\n",
        180000);
    const std::string shown = run.output.toStdString() + applicationLog(signedIn.home).toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    EXPECT_TRUE(inOrder(output, {"imported pokerstars: 425 hands", "screen main tab=dashboard", "coach panel: OXA",
                                 "coach scripted: 200 200", "coach streaming: This card holds your focus leak.",
                                 "coach ring dashboard.priority_leak.card: 6 6 6 6", "coach narration: Start here.",
                                 "coach reply: This card holds your focus leak. Signing out stays yours.",
                                 "screen main tab=profile", "coach route: profile", "coach quick voice: listening",
                                 "coach quick voice: sent", "coach quick voice reply: read aloud",
                                 "coach live consent: Let OXA listen live", "coach live: listening",
                                 "coach live line: Walk me through your last river.", "coach participation: Listen",
                                 "screen signIn", "coach torn down", "prepared 1",
                                 // Quit from the sign-in screen: no account is left to end cleanly.
                                 "terminated cleanly 0"}))
        << shown;

    // The unscripted reply names the priority leak the home page shows, with two chips to go on.
    const QStringList replies = output.filter(QRegularExpression("^coach reply: "));
    ASSERT_FALSE(replies.isEmpty()) << shown;
    EXPECT_TRUE(replies.front().startsWith(
        "coach reply: This reply comes from the local stand-in service, not from the real OXA coach."))
        << shown;
    EXPECT_TRUE(replies.front().contains("**Focus leak:** Passive Preflop Entries")) << shown;
    EXPECT_EQ(output.filter(QRegularExpression("^coach follow-ups: ")).value(0).count(" | "), 1) << shown;

    // What the app told the service: the question's turn described the home page; the refused
    // sign-out came back with the policy's sentence, the route's as done.
    QStringList factsKinds;
    std::map<QString, QJsonObject> results;
    std::vector<QJsonObject> spokenTurns;
    for (const QJsonValue& value : signedIn.service.control("GET", "/_control/coach/frames").value("frames").toArray()) {
        const QJsonObject recorded = value.toObject();
        if (recorded.value("direction") != "in") continue;
        const QJsonObject body = QJsonDocument::fromJson(recorded.value("text").toString().toUtf8()).object();
        if (body.value("type") == "turn")
            factsKinds.append(body.value("snapshot").toObject().value("facts").toObject().value("kind").toString());
        if (body.value("type") == "turn" && body.value("turn").toObject().value("kind") == "push_to_talk")
            spokenTurns.push_back(body);
        if (body.value("type") == "tool_result") results[body.value("requestID").toString()] = body;
    }
    ASSERT_FALSE(factsKinds.isEmpty()) << shown;
    EXPECT_EQ(factsKinds.front(), "dashboard_home");
    const QString refused = QJsonDocument(results["sign-out-request"]).toJson(QJsonDocument::Compact);
    EXPECT_TRUE(refused.contains("OXA can point at this control; only you can press it.")) << refused.toStdString();
    const QString routed = QJsonDocument(results["route-request"]).toJson(QJsonDocument::Compact);
    EXPECT_FALSE(routed.contains("only you can press")) << routed.toStdString();

    // The held keys sent one push-to-talk turn, its words what the coach heard (the recogniser's
    // words for espeak's voice are not exact), asking for a spoken reply as Listen does.
    ASSERT_EQ(spokenTurns.size(), 1u) << shown;
    const QString heard = spokenTurns.front().value("turn").toObject().value("text").toString();
    EXPECT_FALSE(heard.trimmed().isEmpty());
    EXPECT_TRUE(output.contains("coach heard: " + heard)) << shown;
    EXPECT_TRUE(spokenTurns.front().value("speech").toBool());

    // Live: one call was made; the app told the service once it was connected, and again when
    // the player left.
    const QJsonArray calls = signedIn.service.control("GET", "/_control/live/calls").value("calls").toArray();
    EXPECT_EQ(calls.size(), 1) << QJsonDocument(calls).toJson().toStdString();
    QStringList liveStates;
    for (const QJsonValue& value : signedIn.service.control("GET", "/_control/live/frames").value("frames").toArray()) {
        const QJsonObject recorded = value.toObject();
        const QJsonObject body = QJsonDocument::fromJson(recorded.value("text").toString().toUtf8()).object();
        if (recorded.value("direction") == "in" && body.value("type") == "live_state")
            liveStates.append(body.value("state").toString());
    }
    EXPECT_EQ(liveStates, QStringList({"connected", "closing"}));

    // The coach's route change is counted as the coach's.
    const QString telemetry = signedIn.receivedTelemetry() + signedIn.queuedTelemetry();
    static const QRegularExpression performed(
        R"("oxa_command_performed"[^}]*"command"\s*:\s*"open_route"[^}]*"origin"\s*:\s*"oxa")");
    EXPECT_TRUE(performed.match(telemetry).hasMatch() ||
                QRegularExpression(R"("command"\s*:\s*"open_route"[^{}]*"origin"\s*:\s*"oxa")").match(telemetry).hasMatch())
        << telemetry.toStdString();
}

// The coach's memory in the signed-in window, against the local service as it runs. With
// learning from chats turned on in Settings, a typed question's turn is followed, after the
// chat's pause, by one memory ("dreamer") turn carrying the five parts of what the dream reads;
// the memory the service's reply proposes is stored and listed in Settings as "OXA noticed". A
// hand played later and appended to the watched file is imported ("Done importing") and its
// session summarised, and the next dream carries that summary among its observations.
TEST(ShellEndToEnd, TheCoachRemembersWhatAChatTaughtItAndReadsTheNextSessionsSummary) {
    SignedInAccount signedIn;
    // As in the coach's case: the site that asks for a name first takes the window to the sources
    // section, where the PokerStars folder's screen name is then chosen. The PokerStars folder,
    // last, is the one the later hand is appended to.
    const QString hands = signedIn.home.filePath("hands");
    const QString folder = QStringList{writeFolder(hands + "/ggpoker", authoredHands("ggpoker/rush.txt")),
                                       writeFolder(hands + "/pokerstars", leakingPokerStarsHands())}
                               .join(QDir::listSeparator());
    // Nick's hand the evening after, a session of its own.
    QFile fixture(QString::fromStdString(oxa::test::fixturesDir().string()) + "/autoimport/pokerstars-appended.txt");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    QFile later(signedIn.home.filePath("later-hand.txt"));
    ASSERT_TRUE(later.open(QIODevice::WriteOnly));
    later.write(fixture.readAll().replace("PatTheShark", "Nick"));
    later.close();
    const QString memory = "Tilts after bad beats and calls too wide.";
    signedIn.service.control(
        "POST", "/_control/coach/settings",
        QJsonObject{{"dreamer_reply", R"(One thing stood out. {"proposals": [{"op": "add", "category": "mindset", )"
                                      R"("confidence": 0.8, "content": ")" + memory +
                                          R"(", "evidence": "mixed"}]} That is all.)"}});

    const ScriptRun run = runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_IMPORT_FOLDERS='" + folder +
                                                      "' OXA_SHELL_PROBE_SCREEN_NAME='Nick' OXA_SHELL_PROBE_MEMORY='" +
                                                      later.fileName() + "'\n");
    const std::string shown = run.output.toStdString() + applicationLog(signedIn.home).toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    // The first line from `from` on that the pattern matches from its start; -1 without one.
    const auto find = [&](const QString& pattern, qsizetype from = 0) {
        const QRegularExpression expression("^" + pattern);
        for (qsizetype i = std::max<qsizetype>(from, 0); i < output.size(); ++i)
            if (expression.match(output[i]).hasMatch()) return i;
        return qsizetype(-1);
    };
    const qsizetype learning = find("memory learning: on");
    const qsizetype reply = find("memory reply: ", learning);
    // Whichever reason woke it (the chat's, or the first import's when the chat came later).
    const qsizetype dreamed = find("memory dream: completed [a-z_]+ added=1 ", learning);
    const qsizetype listed = find("memory listed: ", dreamed);
    const qsizetype imported = find("memory import: ", listed);
    const qsizetype summarised = find("memory session summary: ", imported);
    const qsizetype dreamedAgain = find("memory dream: completed after_oxa_turn ", summarised);
    ASSERT_TRUE(learning >= 0 && reply > 0 && dreamed > 0 && listed > reply && imported > 0 && summarised > 0 &&
                dreamedAgain > 0)
        << shown;
    EXPECT_TRUE(output[reply].startsWith(
        "memory reply: This reply comes from the local stand-in service, not from the real OXA coach."))
        << shown;
    // Its content, the scope it belongs to, where it came from, when.
    EXPECT_TRUE(output[listed].startsWith("memory listed: " + memory + " | PokerStars · Nick · Cash | OXA noticed | "))
        << shown;
    EXPECT_EQ(output[imported], "memory import: Done importing | OXAPoker added 1 new hand. Open Dashboard to see what "
                                "changed.")
        << shown;
    const QString summary = output[summarised].mid(int(std::strlen("memory session summary: ")));
    EXPECT_EQ(summary.toStdString(),
              "PokerStars $0.02/$0.05 session summary: Played 1 hand. Net result 0.05 USD (100.0 bb/100).")
        << shown;
    EXPECT_EQ(sqliteCount(signedIn.databaseFile(),
                          "SELECT count(*) FROM user_memory WHERE provenanceSource = 'chat_dreamed' AND status = 'active' "
                          "AND content = 'Tilts after bad beats and calls too wide.'"),
              1);

    // What the service received: the typed turn's end, then the dreams' turns.
    QDateTime typedTurnDone;
    std::vector<std::pair<QDateTime, QJsonObject>> dreams;
    for (const QJsonValue& value : signedIn.service.control("GET", "/_control/coach/frames").value("frames").toArray()) {
        const QJsonObject recorded = value.toObject();
        const QJsonObject body = QJsonDocument::fromJson(recorded.value("text").toString().toUtf8()).object();
        const QDateTime at = QDateTime::fromString(recorded.value("at").toString(), Qt::ISODateWithMs);
        if (recorded.value("direction") == "out" && body.value("type") == "reply_done" && !typedTurnDone.isValid())
            typedTurnDone = at;
        if (recorded.value("direction") == "in" && body.value("type") == "turn" &&
            body.value("turn").toObject().value("kind") == "dreamer")
            dreams.emplace_back(at, body.value("turn").toObject().value("payload").toObject());
    }
    ASSERT_FALSE(dreams.empty()) << shown;
    // The dream that read the question waited out the chat's pause after the typed turn.
    const auto chatDream = std::find_if(dreams.begin(), dreams.end(), [](const auto& dream) {
        return QJsonDocument(dream.second.value("recentLines").toArray()).toJson().contains("I tilt after bad beats");
    });
    ASSERT_NE(chatDream, dreams.end()) << shown;
    ASSERT_TRUE(typedTurnDone.isValid());
    EXPECT_GE(typedTurnDone.msecsTo(chatDream->first), 3000);
    EXPECT_EQ(chatDream->second.keys(),
              (QStringList{"activeMemory", "dismissedMemory", "observations", "profileContext", "recentLines"}));
    EXPECT_FALSE(chatDream->second.value("observations").toArray().contains(summary)) << "not yet imported";
    // The last dream came after the import, and read its session's summary.
    EXPECT_TRUE(dreams.back().second.value("observations").toArray().contains(summary))
        << QJsonDocument(dreams.back().second).toJson().toStdString();
    EXPECT_TRUE(QJsonDocument(dreams.back().second.value("activeMemory").toArray()).toJson().contains(memory.toUtf8()));
}

// The first lesson's words as the published curriculum holds them.
const QString buttonLine = "The button marks the dealer seat. It moves one seat to the left after every hand, and the "
                           "button acts last on the flop, turn and river.";
const QString blindsLine = "The two seats to the left of the button post forced bets before the cards are dealt: the "
                           "small blind half a big blind, the big blind one big blind.";
const QString findBigBlindPrompt = "A new hand: the button has moved. Point at the player who posted the big blind.";
const QString orderPrompt = "Put the six seats in the order they act before the flop.";

// A player new to the Academy opens the Learn tab and starts the first lesson from its continue
// card, answers its first check wrongly and then rightly, plays it to its completion and presses
// "Next lesson"; back on the Dashboard tab its Academy card offers that next lesson. The first
// lesson is stored as completed with both answers, and its usage events reached the service. On
// the next start the continue card offers the second lesson.
TEST(ShellEndToEnd, ANewLearnerTakesTheFirstLessonFromTheLearnTab) {
    SignedInAccount signedIn;
    ASSERT_TRUE(signedIn.allowUsageAnalytics());
    const ScriptRun run = runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_LEARN=1\n");
    const std::string shown = run.output.toStdString() + applicationLog(signedIn.home).toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    EXPECT_TRUE(inOrder(output, {"screen main tab=dashboard", "screen main tab=academy",
                                 "learn continue: Start lesson: Seats, button and blinds",
                                 "next lesson: Hand rankings", "learn home: Hand rankings", "terminated cleanly 1"}))
        << shown;
    // The lesson as the probe saw each of its screens: the teaching steps, the first check's
    // verdict after the wrong answer and after the right one, the second check, the completion.
    const QString findBigBlind = "lesson %1 find_bb: " + findBigBlindPrompt;
    const QString order = "lesson %1 preflop_order: " + orderPrompt;
    EXPECT_EQ(output.filter(QRegularExpression("^lesson ")),
              (QStringList{"lesson teach button: " + buttonLine, "lesson teach blinds: " + blindsLine,
                           findBigBlind.arg("check"), findBigBlind.arg("feedback") + " | Try again",
                           findBigBlind.arg("check"), findBigBlind.arg("feedback") + " | Continue", order.arg("check"),
                           order.arg("feedback") + " | See lesson result",
                           "lesson done done: Lesson complete | 2 checks mastered \u00b7 3 attempts | Back to Academy | "
                           "Next lesson"}))
        << QStringList(output.filter(QRegularExpression("^lesson "))).join('\n').toStdString() << "\n" << shown;

    const QString database = signedIn.databaseFile();
    ASSERT_FALSE(database.isEmpty()) << shown;
    const struct {
        const char* stored;
        const char* query;
        int count;
    } records[] = {
        {"the first lesson completed",
         "SELECT count(*) FROM academy_lesson_progress WHERE lessonID = 'basics.seats_button_blinds' AND "
         "completedAt IS NOT NULL AND phase = 'done'",
         1},
        {"its one wrong answer", "SELECT count(*) FROM academy_check_attempt WHERE lessonID = 'basics.seats_button_blinds' "
                                 "AND isCorrect = 0",
         1},
        {"the next lesson opened, not completed",
         "SELECT count(*) FROM academy_lesson_progress WHERE lessonID = 'basics.hand_rankings' AND completedAt IS NULL",
         1},
        {"no other lesson", "SELECT count(*) FROM academy_lesson_progress", 2},
    };
    for (const auto& r : records) EXPECT_EQ(sqliteCount(database, r.query), r.count) << r.stored;
    const QString telemetry = signedIn.receivedTelemetry() + signedIn.queuedTelemetry();
    for (const char* event : {"academy_lesson_started", "academy_check_retried", "academy_lesson_completed"})
        EXPECT_TRUE(telemetry.contains(event)) << event << ": " << telemetry.toStdString();

    // Started again, on the session the keyring keeps, the Learn tab goes on with the second lesson.
    const ScriptRun again = runShell(signedIn.home, "export OXA_SHELL_PROBE_LEARN=look\n");
    const std::string shownAgain = again.output.toStdString() + applicationLog(signedIn.home).toStdString();
    EXPECT_EQ(again.exitCode, 0) << shownAgain;
    EXPECT_TRUE(inOrder(lines(again.output), {"learn continue: Start lesson: Hand rankings", "terminated cleanly 1"}))
        << shownAgain;
}

// The lesson's half of the teaching on screen: a new learner signed in against the local service
// as it runs, nothing scripted, opens the first lesson from the Learn tab and reads in the rail
// what each screen shows: the teaching lines, the check's question, the hint after "Give me a
// hint" (whose coach element the registry holds) at the first check, the verdict after a wrong
// pick, the right answers' verdicts, and the completion; the lesson is stored as completed.
void theLessonSpeaksOnScreen() {
    SignedInAccount signedIn;
    const ScriptRun run = runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_LEARN=words\n");
    const std::string shown = run.output.toStdString() + applicationLog(signedIn.home).toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    const QString findBigBlind = "lesson shows %1 find_bb: Find the big blind | " + findBigBlindPrompt;
    const QString hint = " | Hint: The big blind sits two seats to the left of the button.";
    const QString order = "lesson shows %1 preflop_order: Who acts first before the flop | " + orderPrompt;
    EXPECT_EQ(output.filter(QRegularExpression("^lesson shows ")),
              (QStringList{"lesson shows teach button: The dealer button | " + buttonLine,
                           "lesson shows teach blinds: The blinds | " + blindsLine, findBigBlind.arg("check"),
                           findBigBlind.arg("check") + hint,
                           findBigBlind.arg("feedback") + hint + " | Try once more \u2014 Omar posted the big blind: two "
                                                                 "seats to the left of the button, with 1 big blind "
                                                                 "already in.",
                           findBigBlind.arg("check") + hint,
                           findBigBlind.arg("feedback") + hint + " | Got it \u2014 Right: two seats left of the button, "
                                                                 "with a full big blind in front of it.",
                           order.arg("check"),
                           order.arg("feedback") + " | Got it \u2014 Right: action starts left of the big blind and "
                                                   "the blinds close it."}))
        << QStringList(output.filter(QRegularExpression("^lesson "))).join('\n').toStdString() << "\n" << shown;
    EXPECT_EQ(output.count("lesson hint element: Give me a hint"), 1) << shown;
    EXPECT_TRUE(inOrder(output, {"lesson done done: Lesson complete | 2 checks mastered \u00b7 3 attempts | Back to Academy | "
                                 "Next lesson",
                                 "terminated cleanly 1"}))
        << shown;
    EXPECT_EQ(sqliteCount(signedIn.databaseFile(),
                          "SELECT count(*) FROM academy_lesson_progress WHERE lessonID = 'basics.seats_button_blinds' AND "
                          "phase = 'done' AND completedAt IS NOT NULL"),
              1)
        << shown;
}

// The first line that starts with `start`, without it; nothing without one.
QString probeLine(const QStringList& output, const QString& start) {
    for (const QString& line : output)
        if (line.startsWith(start)) return line.mid(start.size());
    return {};
}

// The drill's and the practice hand's half of the teaching, as the probe read them off the
// window: after a wrong answer to a drill question, the verdict under the answered choices (its
// title, the right answer, the feedback sentence with the spot's teaching note), the choices
// coloured by it, the question's segment of the progress red, and the verdict's line in the
// rail; after a practice hand, its takeaway in the rail.
void expectTheDrillAndPracticeSpeak(const QStringList& output, const std::string& shown) {
    const QStringList verdict = probeLine(output, "drill verdict: ").split(" | ");
    ASSERT_EQ(verdict.size(), 3) << shown;
    EXPECT_EQ(verdict[0], "Not quite.") << shown;
    EXPECT_TRUE(QRegularExpression("^(Recommended|Good responses?): [A-Z][a-z-]+( / [A-Z][a-z-]+)*$").match(verdict[1]).hasMatch())
        << shown;
    EXPECT_TRUE(QRegularExpression("^You chose [A-Z-]+, but (the recommended response is|the good response here is|good responses here are) "
                                   "[A-Z-]+( or [A-Z-]+)*\\. You actually played [A-Z-]+ in this hand\\. "
                                   "(Cash preflop|Tournament preflop|Flop|Turn|River): .+\\.$")
                    .match(verdict[2])
                    .hasMatch())
        << shown;
    const QString choices = probeLine(output, "drill choices: ");
    EXPECT_EQ(choices.count("=incorrect"), 1) << shown;
    EXPECT_GE(choices.count("=correct"), 1) << shown;
    EXPECT_FALSE(choices.contains("=standard") || choices.contains("=hidden")) << shown;
    const QStringList pips = probeLine(output, "drill progress: ").split(' ');
    ASSERT_GE(pips.size(), 2) << shown;
    EXPECT_EQ(pips.front(), "red") << "the wrong answer's segment: " << shown;
    for (qsizetype i = 1; i < pips.size(); ++i) EXPECT_EQ(pips[i], "outline") << i << ": " << shown;
    // The verdict's line, in the rail at once: the service's reply is not waited for.
    const QString rail = probeLine(output, "drill rail: ");
    EXPECT_TRUE(QRegularExpression("(^| \\| )Not quite\\. You chose [A-Z][a-z-]+\\. " +
                                   QRegularExpression::escape(verdict[1]) + "\\.( \\| |$)")
                    .match(rail)
                    .hasMatch())
        << shown;

    const QString practice = probeLine(output, "practice rail: ");
    EXPECT_TRUE(QRegularExpression("Hand 1 takeaway \u2014 (You won|The opponent won|You split) the \\$[\\d,]+\\.\\d\\d pot")
                    .match(practice)
                    .hasMatch())
        << shown;
}

// The drill's and the practice hand's half, against the local service as scripts/run starts it
// and scripting nothing: a drill question's verdict after a wrong answer, and a practice hand's
// narration.
void theDrillAndPracticeSpeakOnScreen() {
    SignedInAccount signedIn;
    // As in the coach's cases: the site that asks for a name first takes the window to the sources
    // section, where the PokerStars folder's screen name is then chosen; Nick's hands, added last,
    // are the ones the dashboard shows.
    const QString hands = signedIn.home.filePath("hands");
    const QString folder = QStringList{writeFolder(hands + "/ggpoker", authoredHands("ggpoker/rush.txt")),
                                       writeFolder(hands + "/pokerstars", leakingPokerStarsHands())}
                               .join(QDir::listSeparator());
    const ScriptRun run = runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_IMPORT_FOLDERS='" + folder +
                                                      "' OXA_SHELL_PROBE_SCREEN_NAME='Nick' OXA_SHELL_PROBE_TEACHING=1\n");
    const std::string shown = run.output.toStdString() + applicationLog(signedIn.home).toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    EXPECT_TRUE(inOrder(output, {"imported pokerstars: 425 hands", "screen main tab=dashboard", "screen main tab=play",
                                 "terminated cleanly 1"}))
        << shown;

    // The drill and the practice hand.
    expectTheDrillAndPracticeSpeak(output, shown);
}

// The teaching speaks to the player where the player looks: the lesson's words, the drill's
// verdict and the practice hand's narration.
TEST(ShellEndToEnd, TheTeachingSpeaksOnScreen) {
    theLessonSpeaksOnScreen();
    theDrillAndPracticeSpeakOnScreen();
}

// A new player's way from the onboarding's story to the dashboard, as the probe prints it.
const QStringList throughOnboardingToTheDashboard{"screen onboarding step=intro page=0",
                                                  "screen onboarding step=intro page=1",
                                                  "screen onboarding step=intro page=2",
                                                  "screen onboarding step=intent",
                                                  "screen onboarding step=setup",
                                                  "onboarding imported: 425 hands",
                                                  "screen onboarding step=privacy",
                                                  "screen onboarding step=profile",
                                                  "screen main tab=dashboard"};

// The dashboard home page's focus card as the probe read it, or nothing.
QString homeFocus(const QStringList& output) {
    for (const QString& line : output)
        if (line.startsWith("home focus: ")) return line;
    return {};
}

// A new player signs in and goes through the onboarding on its screens: the story, the path
// "import hands", the setup step's folder of PokerStars hands with the screen-name question, the
// privacy step and a survey answer; Finish Setup lands on the dashboard's home page with the
// imported hands' priority leak, and the answers are stored.
TEST(ShellEndToEnd, ANewPlayerGoesThroughOnboardingAndLandsOnTheDashboardWithTheImportedHands) {
    SignedInAccount signedIn(true);
    const QString folder = writeFolder(signedIn.home.filePath("hands/pokerstars"), leakingPokerStarsHands());
    const ScriptRun run = runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_ONBOARDING_FOLDER='" + folder +
                                                      "' OXA_SHELL_PROBE_SCREEN_NAME='Nick'\n");
    const QString log = applicationLog(signedIn.home);
    const std::string shown = run.output.toStdString() + log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    EXPECT_TRUE(inOrder(output, throughOnboardingToTheDashboard + QStringList{"terminated cleanly 1"})) << shown;
    EXPECT_TRUE(homeFocus(output).contains("Passive Preflop Entries")) << shown;

    QFile preferences(signedIn.preferencesPath);
    ASSERT_TRUE(preferences.open(QIODevice::ReadOnly));
    const QJsonObject stored = QJsonDocument::fromJson(preferences.readAll()).object();
    EXPECT_TRUE(stored.value("hasCompletedOnboarding").toBool()) << QJsonDocument(stored).toJson().toStdString();
    EXPECT_EQ(stored.value("onboardingIntent").toString(), "import_hands");
}

// The coach section's microphone picker lists the sound server's inputs after "System Default",
// and a stored choice of an input that is gone stays, as "Selected microphone unavailable".
TEST(ShellEndToEnd, SettingsListsTheSoundServersMicrophonesAndKeepsAChoiceThatIsGone) {
    SignedInAccount signedIn;
    QFile preferences(signedIn.preferencesPath);
    ASSERT_TRUE(preferences.open(QIODevice::WriteOnly));
    preferences.write(R"({"hasCompletedOnboarding": true, "oxaMicrophoneSelection": {"deviceUID": "oxa_unplugged_mic"}})");
    preferences.close();
    const int desk = PrivateSoundServer::addMicrophone("oxa_probe_desk", "Probe-Desk-Mic");

    const ScriptRun run = runShell(signedIn.home, "\"$P\" signin\nexport OXA_SHELL_PROBE_MICROPHONES=1\n");
    PrivateSoundServer::removeModule(desk);
    const std::string shown = run.output.toStdString() + applicationLog(signedIn.home).toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    const auto listed = std::find_if(output.begin(), output.end(), [](const QString& line) { return line.startsWith("microphones: "); });
    ASSERT_NE(listed, output.end()) << shown;
    const QStringList titles = listed->mid(int(std::strlen("microphones: "))).split(" | ");
    EXPECT_EQ(titles.front(), "System Default") << shown;
    EXPECT_EQ(titles.back(), "Selected microphone unavailable") << shown;
    EXPECT_LT(titles.indexOf("OXA-Test-Microphone"), titles.indexOf("Probe-Desk-Mic")) << shown;
    EXPECT_GT(titles.indexOf("OXA-Test-Microphone"), 0) << shown;
    EXPECT_TRUE(output.contains("microphone selected: Selected microphone unavailable")) << shown;
}

} // namespace
} // namespace oxa::testing

namespace oxa::testing {
namespace {

// The player's browser of the first run: the session probe's "browser", which loads the page,
// follows its redirects and gives the "oxapoker:" link to xdg-open. Registered as this home's
// web browser, the way a desktop-less session has one, under a path without spaces.
QString registerBrowser() {
    return "mkdir -p \"$HOME/bin\" \"$HOME/.local/share/applications\"\n"
           "ln -sfn \"$P\" \"$HOME/bin/oxa-test-browser\"\n"
           "printf '[Desktop Entry]\\nType=Application\\nName=Test browser\\nExec=%s browser %%u\\n"
           "MimeType=x-scheme-handler/http;x-scheme-handler/https;\\n' \"$HOME/bin/oxa-test-browser\" "
           "> \"$HOME/.local/share/applications/oxa-test-browser.desktop\"\n"
           "xdg-mime default oxa-test-browser.desktop x-scheme-handler/http\n"
           "xdg-mime default oxa-test-browser.desktop x-scheme-handler/https\n";
}

// The first run as the README tells it, with nothing scripted: a fresh home folder with the
// default folders of a session that names no desktop; scripts/run starts the local service on
// its own state folder and registers the desktop entry, and runs the application (driven from
// inside its own process) against it; "Sign in" on the sign-in screen opens the real start page
// in the browser, whose "oxapoker:" link xdg-open hands to the application the desktop entry
// names, which hands it over the user's socket to the running one; the new player goes through
// the onboarding with a folder of their hands and lands on the dashboard.
TEST(FirstRun, FromTheSignInScreenThroughOnboardingToTheDashboardAsTheReadmeTellsIt) {
    QTemporaryDir home;
    const QString folder = writeFolder(home.filePath("hands/pokerstars"), leakingPokerStarsHands());
    const std::filesystem::path build = oxa::test::appPath().parent_path().parent_path().parent_path();
    const QString script =
        // No desktop is named: xdg-open takes its generic way, which reads the desktop entries
        // itself. Every folder is the home folder's default one.
        "unset XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_CURRENT_DESKTOP XDG_SESSION_DESKTOP DESKTOP_SESSION "
        "KDE_FULL_SESSION GNOME_DESKTOP_SESSION_ID MATE_DESKTOP_SESSION_ID WAYLAND_DISPLAY BROWSER "
        "OXAPOKER_API_BASE_URL OXAPOKER_DEVSERVICE_CONTROL_TOKEN\n"
        "export DISPLAY=:99 QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software\n" +
        registerBrowser() +
        "export OXA_BUILD_DIR='" + QString::fromStdString(build.string()) + "' OXA_RUN_APPLICATION='" + shellProbe +
        "' OXA_SHELL_PROBE_SIGN_IN=1 OXA_SHELL_PROBE_ONBOARDING_FOLDER='" + folder +
        "' OXA_SHELL_PROBE_SCREEN_NAME='Nick'\n"
        "'" + QString::fromStdString(oxa::test::sourceDir().string()) + "/scripts/run' 2>\"$HOME/app.log\"\n";
    const ScriptRun run = runApplication(home, script, 170000);
    const QString log = applicationLog(home);
    const std::string shown = run.output.toStdString() + log.toStdString();
    EXPECT_EQ(run.exitCode, 0) << shown;
    const QStringList output = lines(run.output);
    ASSERT_FALSE(output.isEmpty()) << shown;
    EXPECT_TRUE(output.front().startsWith("Local service: http://127.0.0.1:")) << shown;
    // The loading screen between the sign-in and onboarding lasts as long as the context's refresh
    // (a tenth of a second), so a busy machine's probe can miss it: only the screens around it count.
    EXPECT_TRUE(inOrder(output, QStringList{"screen signIn"} + throughOnboardingToTheDashboard +
                                    QStringList{"prepared 1", "terminated cleanly 1"}))
        << shown;
    EXPECT_TRUE(homeFocus(output).contains("Passive Preflop Entries")) << shown;

    // The service's state where the README says, and what reached it: the start page bound to
    // this sign-in, the curriculum it publishes on a fresh state folder.
    QFile requests(home.filePath(".local/share/OXAPoker/devservice/requests.jsonl"));
    ASSERT_TRUE(requests.open(QIODevice::ReadOnly)) << shown;
    QStringList paths;
    for (const QByteArray& line : requests.readAll().split('\n')) {
        const QJsonObject request = QJsonDocument::fromJson(line).object();
        paths.append(request.value("path").toString());
        if (request.value("path") == "/v1/auth/start") {
            const QString query = request.value("query").toString();
            EXPECT_TRUE(query.contains("state=") && query.contains("code_challenge_method=S256")) << query.toStdString();
        }
    }
    EXPECT_EQ(paths.count("/v1/auth/start"), 1) << paths.join(' ').toStdString();
    EXPECT_EQ(paths.count("/v1/auth/redeem"), 1) << paths.join(' ').toStdString();
    EXPECT_GE(paths.count("/v1/curriculum/published"), 1) << paths.join(' ').toStdString();

    // The desktop entry names the application without quotes, so xdg-open's own reading runs it.
    QFile entry(home.filePath(".local/share/applications/com.oxapoker.app.desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString exec = QString::fromUtf8(entry.readAll()).section("\nExec=", 1).section('\n', 0, 0);
    EXPECT_EQ(exec, QString::fromStdString(oxa::test::appPath().string()) + " %u");
}

} // namespace
} // namespace oxa::testing
