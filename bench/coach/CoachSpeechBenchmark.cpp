// What the player waits for when the coach starts reading a reply aloud, against the real local
// service on loopback (espeak-ng speech) and a private PulseAudio server with a null sink: a
// 120-character piece given to the speech queue, through the speech client, the playback and its
// QAudioSink engine, as the coach layer wires them. In a fresh process, per run: the synthesis
// (the piece given to the queue until its first audio chunk arrives), the prebuffer (until the
// engine starts the sink, 0.4 s of audio or the stream's end) and the first sample at the sink
// (the first level of written audio). The first run is reported apart. Peak resident memory at
// the end.
//
// Usage: oxa_bench_coach_speech [path to oxapoker-devservice]

#include "../common/FixedTokenProvider.h"
#include "../common/PeakMemory.h"
#include "app/platform/PrivateSoundServer.h"
#include "app/platform/SpeechPlayback.h"
#include "app/platform/SpeechPlaybackEngine.h"
#include "application/appmodel/DetachedTask.h"
#include "application/coach/voice/OxaSpeechQueue.h"
#include "infrastructure/coach/OxaSpeechClient.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

namespace oxa {
namespace {

using SpeechBenchClock = std::chrono::steady_clock;

// Counts the chunks the queue asks for, so the first one's arrival can be timed.
class TimedSynthesizer final : public OxaSpeechSynthesizing {
public:
    explicit TimedSynthesizer(std::shared_ptr<OxaSpeechSynthesizing> inner) : inner_(std::move(inner)) {}
    OxaAudioChunks audio(const std::string& text) override {
        OxaAudioChunks upstream = inner_->audio(text);
        auto relay = std::make_shared<OxaAudioChunkChannel>();
        // The queue letting go of the relay lets go of the download too.
        relay->setOnCancel([channel = upstream.channel()] { channel->cancel(); });
        startDetached(relaying(std::move(upstream), relay, firstChunkAt));
        return OxaAudioChunks(relay);
    }
    std::shared_ptr<std::optional<SpeechBenchClock::time_point>> firstChunkAt =
        std::make_shared<std::optional<SpeechBenchClock::time_point>>();

private:
    static QCoro::Task<void> relaying(OxaAudioChunks upstream, std::shared_ptr<OxaAudioChunkChannel> relay,
                                      std::shared_ptr<std::optional<SpeechBenchClock::time_point>> firstChunkAt) {
        try {
            while (auto chunk = co_await upstream.next()) {
                if (!*firstChunkAt) *firstChunkAt = SpeechBenchClock::now();
                relay->yield(std::move(*chunk));
            }
            relay->finish();
        } catch (...) {
            relay->fail(std::current_exception());
        }
    }
    std::shared_ptr<OxaSpeechSynthesizing> inner_;
};

struct SpeechRun {
    double synthesis = 0, prebuffer = 0, firstSample = 0;
};

SpeechRun speakOnce(const QUrl& base, const std::string& token) {
    auto engine = std::make_shared<SpeechPlaybackEngine>();
    auto playback = std::make_shared<SpeechPlayback>(engine);
    auto synthesizer = std::make_shared<TimedSynthesizer>(std::make_shared<OxaSpeechClient>(OxaChannelEnvironment{
        QUrl(base.toString() + "/v1"), OxaAppVersion::current(), OxaPlatform::linux,
        std::make_shared<FixedTokenProvider>(token)}));
    OxaSpeechQueue queue(playback, synthesizer);
    std::optional<SpeechBenchClock::time_point> firstSampleAt, prebufferAt;
    queue.onLevel = [&](double level) {
        if (!firstSampleAt && level != SpeechPlayback::waitingLevel && level > 0) firstSampleAt = SpeechBenchClock::now();
    };
    const std::string piece =
        "Against a tight opener from early position, your ace-jack offsuit is a fold here; call only in late position.";
    const auto start = SpeechBenchClock::now();
    queue.begin("bench", [](OxaSpeechEnd) {});
    queue.enqueue(piece.substr(0, 120));
    queue.finishInput();
    QElapsedTimer timer;
    timer.start();
    while ((!firstSampleAt || !prebufferAt) && timer.elapsed() < 10'000) {
        if (!prebufferAt && engine->bytesAtPlaybackStart() >= 0) prebufferAt = SpeechBenchClock::now();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    queue.stop();
    SpeechRun run;
    if (*synthesizer->firstChunkAt)
        run.synthesis = std::chrono::duration<double, std::milli>(**synthesizer->firstChunkAt - start).count();
    if (prebufferAt) run.prebuffer = std::chrono::duration<double, std::milli>(*prebufferAt - start).count();
    run.firstSample = firstSampleAt ? std::chrono::duration<double, std::milli>(*firstSampleAt - start).count() : -1;
    return run;
}

} // namespace
} // namespace oxa

int main(int argc, char** argv) {
    oxa::testing::PrivateSoundServer::start();
    QCoreApplication application(argc, argv);
    const QString devservice = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OXA_BENCH_DEVSERVICE_PATH);
    QTemporaryDir state;
    const QByteArray controlToken = "bench-control-token";
    QProcess service;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OXAPOKER_DEVSERVICE_CONTROL_TOKEN", QString::fromLatin1(controlToken));
    service.setProcessEnvironment(environment);
    service.start(devservice, {"--port", "0", "--state-dir", state.path()});
    if (!service.waitForStarted(10'000)) return std::fprintf(stderr, "the local service did not start\n"), 1;
    while (!service.canReadLine())
        if (!service.waitForReadyRead(10'000)) return std::fprintf(stderr, "the local service printed no address\n"), 1;
    const QUrl base(QString::fromUtf8(service.readLine().trimmed()));
    QNetworkAccessManager manager;
    QNetworkRequest request(base.resolved(QUrl("/_control/accounts")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    request.setRawHeader("X-Control-Token", controlToken);
    QNetworkReply* reply = manager.post(request, R"({"email":"bench@oxapoker.test"})");
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const std::string token = QJsonDocument::fromJson(reply->readAll()).object().value("access_token").toString().toStdString();

    std::printf("run        synthesis  prebuffer  first sample  (ms from the piece given to the queue)\n");
    for (int run = 0; run < 6; ++run) {
        const oxa::SpeechRun timing = oxa::speakOnce(base, token);
        std::printf("%-10s %9.1f  %9.1f  %12.1f\n", run == 0 ? "first" : "next", timing.synthesis, timing.prebuffer,
                    timing.firstSample);
    }
    std::printf("peak memory %.0f MB\n", oxa::bench::peakResidentMegabytes());
    service.terminate();
    service.waitForFinished(5000);
    return 0;
}
