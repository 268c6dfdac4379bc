// What the player waits for when Live starts, against the real local service on loopback and a
// private PulseAudio server: from the "live_session" frame to the call connected (the transport's
// connect returned), with the ICE gathering and the offer's round trip reported apart; then the
// spacing of the level reports over a minute (they are due every 100 ms). A fresh process; each
// run is a fresh call on a fresh live session, the first reported apart. Peak resident memory at
// the end.
//
// Usage: oxa_bench_coach_live [path to oxapoker-devservice] [seconds of level reports]

#include "../common/PeakMemory.h"
#include "app/platform/LiveAudioTransport.h"
#include "app/platform/PrivateSoundServer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QWebSocket>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

namespace oxa {
namespace {

using LiveBenchClock = std::chrono::steady_clock;

// Runs the event loop on this thread until the condition holds or the time is up, so socket
// messages, coroutine resumptions and level reports arrive during the wait. The condition is
// tested before the first pass, so one that already holds costs no wait, and once more at the end,
// so one met in the last pass still counts as success.
template <class Condition>
bool liveBenchWait(Condition condition, int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return condition();
}

// What one call needs to connect, with the moment its frame arrived: the zero of the "connected"
// column.
struct LiveBenchSession {
    QString callURL;
    QString secret;
    LiveBenchClock::time_point receivedAt;
};

// A live session on the service's channel, as the app opens one; none when it did not open.
std::optional<LiveBenchSession> openLiveSession(QWebSocket& channel, const QUrl& base, const QByteArray& token) {
    QUrl url = base;
    url.setScheme("ws");
    url.setPath("/v1/oxa/live");
    QNetworkRequest request(url);
    request.setRawHeader("Authorization", "Bearer " + token);
    std::optional<LiveBenchSession> session;
    // Connected before the channel opens, so no early frame is missed. Frames of other types are
    // passed over. The handler writes to a local of this function, hence the disconnect before
    // returning: the channel outlives this call and may receive more text.
    const auto listening = QObject::connect(&channel, &QWebSocket::textMessageReceived, &channel, [&](const QString& text) {
        const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
        if (frame.value("type").toString() == "live_session")
            session = LiveBenchSession{frame.value("callURL").toString(), frame.value("clientSecret").toString(),
                                       LiveBenchClock::now()};
    });
    channel.open(request);
    // Opening is asynchronous; the start message goes out only once the socket is connected.
    if (!liveBenchWait([&] { return channel.state() == QAbstractSocket::ConnectedState; }, 10'000)) return std::nullopt;
    channel.sendTextMessage(R"({"type":"live_start","contractVersion":1})");
    // The wait's own result is not needed: after a timeout the session is still empty, which is
    // what the caller tests.
    liveBenchWait([&] { return session.has_value(); }, 10'000);
    QObject::disconnect(listening);
    return session;
}

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    using namespace oxa;
    testing::PrivateSoundServer::start();
    QCoreApplication application(argc, argv);
    const QString devservice = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OXA_BENCH_DEVSERVICE_PATH);
    // Text that is not a number reads as 0 and so gives 1 second, not the default 60.
    const int levelSeconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 60;
    // Declared before the process, so it is destroyed after it: the folder is removed only once
    // the service has ended.
    QTemporaryDir state;
    const QByteArray controlToken = "bench-control-token";
    QProcess service;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OXAPOKER_DEVSERVICE_CONTROL_TOKEN", QString::fromLatin1(controlToken));
    service.setProcessEnvironment(environment);
    service.start(devservice, {"--port", "0", "--state-dir", state.path()});
    if (!service.waitForStarted(10'000)) return std::fprintf(stderr, "the local service did not start\n"), 1;
    // Output may arrive in pieces, so this waits for a whole line. The wait fails after 10 seconds
    // without output or when the process exits.
    while (!service.canReadLine())
        if (!service.waitForReadyRead(10'000)) return std::fprintf(stderr, "the local service printed no address\n"), 1;
    const QUrl base(QString::fromUtf8(service.readLine().trimmed()));
    auto manager = std::make_shared<QNetworkAccessManager>();
    QNetworkRequest request(base.resolved(QUrl("/_control/accounts")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("X-Control-Token", controlToken);
    QNetworkReply* reply = manager->post(request, R"({"email":"bench@oxapoker.test"})");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray token = QJsonDocument::fromJson(reply->readAll()).object().value("access_token").toString().toUtf8();

    std::printf("run        connected  gathering  offer round trip  (ms from the live_session frame)\n");
    for (int run = 0; run < 6; ++run) {
        QWebSocket channel;
        const auto session = openLiveSession(channel, base, token);
        if (!session) return std::fprintf(stderr, "no live session\n"), 1;
        LiveAudioTransport call(manager, OxaMicrophoneSelection{});
        bool connected = false;
        bool failed = false;
        // The lambda captures nothing because its closure is gone once this statement ends, while
        // the coroutine may still be suspended. The session is copied into the coroutine; the
        // transport and both flags are references to locals of this run. An exception becomes a
        // flag, which ends the wait below at once.
        [](LiveAudioTransport& transport, LiveBenchSession given, bool& done, bool& error) -> QCoro::Task<void> {
            try {
                co_await transport.connect(given.callURL.toStdString(), given.secret.toStdString());
                done = true;
            } catch (...) {
                error = true;
            }
        }(call, *session, connected, failed);
        liveBenchWait([&] { return connected || failed; }, 30'000);
        if (!connected) return std::fprintf(stderr, "the call did not connect\n"), 1;
        const double total = std::chrono::duration<double, std::milli>(LiveBenchClock::now() - session->receivedAt).count();
        std::printf("%-10s %9.1f  %9.1f  %16.1f\n", run == 0 ? "first" : "next", total,
                    call.lastConnectTimings().gatheringMs, call.lastConnectTimings().answerMs);

        // Only the last run is kept open for the reports, so the five before it measure connecting
        // alone.
        if (run == 5) {
            // The level reports' spacing while the call runs.
            std::vector<LiveBenchClock::time_point> reports;
            call.onLevel = [&](double, double) { reports.push_back(LiveBenchClock::now()); };
            call.setMuted(false);
            // A condition that never holds makes the wait last the full span while reports are
            // delivered.
            liveBenchWait([] { return false; }, levelSeconds * 1000);
            // Reports at 0, 100 and 205 ms give gaps of 100 and 105. Fewer than two reports give
            // none, and the check below then leaves before anything divides by the count or reads
            // the ends.
            std::vector<double> gaps;
            for (size_t index = 1; index < reports.size(); ++index)
                gaps.push_back(std::chrono::duration<double, std::milli>(reports[index] - reports[index - 1]).count());
            if (gaps.empty()) return std::fprintf(stderr, "no level reports\n"), 1;
            // Sorted, the ends are the minimum and maximum and the middle is the median; with an
            // even count it is the upper of the two middle gaps, so 98, 100, 102, 110 gives 102.
            std::sort(gaps.begin(), gaps.end());
            // Both limits count: gaps of 80 and 120 ms are within, 121 is not.
            const auto within = std::count_if(gaps.begin(), gaps.end(), [](double gap) { return std::fabs(gap - 100) <= 20; });
            double sum = 0;
            for (const double gap : gaps) sum += gap;
            std::printf("level reports over %d s: %zu, gap mean %.1f ms, median %.1f, min %.1f, max %.1f, "
                        "within 100 ± 20 ms %.1f%%\n",
                        levelSeconds, reports.size(), sum / double(gaps.size()), gaps[gaps.size() / 2], gaps.front(),
                        gaps.back(), 100.0 * double(within) / double(gaps.size()));
        }
        call.close();
        channel.close();
    }
    std::printf("peak memory %.0f MB\n", bench::peakResidentMegabytes());
    // Asks the service to exit and gives it five seconds; one still running then is killed when
    // the process object is destroyed.
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
