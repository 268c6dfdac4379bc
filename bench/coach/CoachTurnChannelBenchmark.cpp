// What the player waits for on a coach text turn, against the real local service on loopback,
// through the turn channel's own pieces as the coach layer wires them: the WebSocket transport,
// the turn stream client with its tool exchange and operation journal, and the transcript store
// on disk. In a fresh process: from `run` to the first reply delta at the delegate on a device
// session's first turn (the service asks for the manifest first, so its round trip is in the
// figure); then a reply of 400 deltas streamed into a transcript of 200 messages, each delta
// appended to the streaming reply as the layer does, timing the GUI thread's work per delta.
// Peak resident memory at the end.
//
// Usage: oxa_bench_coach_turn [path to oxapoker-devservice]

#include "../common/FixedTokenProvider.h"
#include "../common/PeakMemory.h"
#include "application/coach/OxaTranscriptStore.h"
#include "application/coach/OxaTurnStreamClient.h"
#include "infrastructure/coach/OxaURLSessionWebSocketTransport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace oxa {
namespace {

using BenchClock = std::chrono::steady_clock;

double millisecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

class ControlClient {
public:
    ControlClient(QUrl base, QByteArray token) : base_(std::move(base)), token_(std::move(token)) {}
    QJsonObject post(const QString& path, const QJsonObject& body) {
        QNetworkRequest request(base_.resolved(QUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("X-Control-Token", token_);
        QNetworkReply* reply = manager_.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        reply->deleteLater();
        return answer;
    }

private:
    QUrl base_;
    QByteArray token_;
    QNetworkAccessManager manager_;
};

class NoTools final : public OxaToolServer {
public:
    QCoro::Task<OxaToolReadResult> read(std::string, OxaJSONValue::Object) override {
        co_return OxaToolReadResult::failed("No tools here.");
    }
    QCoro::Task<OxaCommandResult> perform(std::string, OxaJSONValue::Object, std::string) override {
        co_return OxaCommandResult::failed("No commands here.");
    }
};

class BenchManifest final : public OxaManifestProviding {
public:
    OxaManifest manifest() const override {
        OxaManifest manifest{OxaPlatform::linux, "1.0.0", {}};
        for (int i = 0; i < 40; ++i)
            manifest.commands.push_back(OxaManifestCommand{
                "command_" + std::to_string(i), "Does the thing number " + std::to_string(i) + ".",
                OxaJSONValue::object({{"type", "object"},
                                      {"properties", OxaJSONValue::object({{"id", OxaJSONValue::object({{"type", "string"}})}})}}),
                OxaCommandScopeKind::none, OxaCommandPolicy::oxaAllowed});
        return manifest;
    }
};

// The layer's part of a turn: each delta appended to the streaming reply in the transcript.
class StreamingDelegate final : public OxaTurnStreamDelegate {
public:
    OxaTranscriptStore* transcript = nullptr;
    std::string replyID;
    BenchClock::time_point runStarted;
    std::optional<double> firstDeltaMs;
    std::vector<double> deltaMs;

    void turnStreamDidReceive(OxaTurnStreamClient&, const OxaTurnServerMessage& message) override {
        const auto* delta = message.as<OxaReplyDeltaMessage>();
        if (!delta) return;
        if (!firstDeltaMs) firstDeltaMs = millisecondsSince(runStarted);
        const auto start = BenchClock::now();
        transcript->appendText(replyID, delta->text);
        deltaMs.push_back(millisecondsSince(start));
    }
    void turnStreamWillResubmit(OxaTurnStreamClient&, const std::string&, int) override {}
    void turnStreamDidFinish(OxaTurnStreamClient&, const std::string&, const OxaTurnCompletion&) override {}
};

OxaTurnCompletion runTurnToEnd(OxaTurnStreamClient& client, OxaTurnMessage message) {
    std::optional<OxaTurnCompletion> completion;
    QEventLoop loop;
    auto body = [&]() -> QCoro::Task<void> {
        completion = co_await client.run(std::move(message), [] { return true; });
        loop.quit();
    };
    auto running = body();
    if (!completion) loop.exec();
    return *completion;
}

QJsonObject deltaScript(int deltas) {
    QJsonArray steps;
    for (int i = 0; i < deltas; ++i)
        steps.append(QJsonObject{{"send", QJsonObject{{"type", "reply_delta"}, {"turnID", "{{turnID}}"},
                                                      {"messageID", "m"}, {"text", "a few more words of the reply, "}}}});
    steps.append(QJsonObject{{"send", QJsonObject{{"type", "reply_done"}, {"turnID", "{{turnID}}"}, {"interrupted", false}}}});
    return QJsonObject{{"steps", steps}};
}

OxaTurnMessage benchTurn(const std::string& turnID, const std::string& manifestHash,
                         std::vector<OxaTranscriptEntry> tail) {
    return OxaTurnMessage(turnID, "bench-device", OxaPlatform::linux, "1.0.0", manifestHash, std::nullopt,
                          OxaScreenSnapshot(1, 1, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                                            OxaSnapshotFacts(OxaFactsKind::dashboardHome, {}),
                                            OxaParticipationState::listen),
                          std::move(tail), OxaTurnInput(OxaTurnKind::playerText, "How do I stop calling so much?"),
                          std::nullopt, std::nullopt, false);
}

int benchMain(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString devservice = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OXA_BENCH_DEVSERVICE_PATH);
    QTemporaryDir state, coachFolder;
    const QByteArray controlToken = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QProcess service;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OXAPOKER_DEVSERVICE_CONTROL_TOKEN", QString::fromLatin1(controlToken));
    service.setProcessEnvironment(environment);
    service.start(devservice, {"--port", "0", "--state-dir", state.path()});
    if (!service.waitForStarted(10'000)) return std::fprintf(stderr, "the local service did not start\n"), 1;
    while (!service.canReadLine())
        if (!service.waitForReadyRead(10'000)) return std::fprintf(stderr, "the local service printed no address\n"), 1;
    const QUrl base(QString::fromUtf8(service.readLine().trimmed()));
    ControlClient control(base, controlToken);
    const std::string token = control.post("/_control/accounts", {{"email", "bench@oxapoker.test"}})
                                  .value("access_token").toString().toStdString();
    control.post("/_control/coach/script", deltaScript(1));
    control.post("/_control/coach/script", deltaScript(400));

    const std::filesystem::path folder = coachFolder.path().toStdString();
    auto journal = std::make_shared<OxaOperationJournal>(folder / OxaOperationJournal::fileName, "bench-device");
    OxaTranscriptStore transcript(folder / OxaTranscriptStore::fileName, "bench-device");
    for (int i = 0; i < 200; ++i)
        transcript.appendPlayerMessage(std::string(300, 'q'), OxaTranscriptOrigin::typed, std::nullopt, std::nullopt,
                                       std::nullopt, "message-" + std::to_string(i));
    const auto manifest = std::make_shared<BenchManifest>();
    auto exchange = std::make_shared<OxaToolExchange>(std::make_shared<NoTools>(), journal, manifest);
    OxaChannelEnvironment channel{QUrl(base.toString() + "/v1"), OxaAppVersion::current(), OxaPlatform::linux,
                                  std::make_shared<FixedTokenProvider>(token)};
    auto client = OxaTurnStreamClient::make(std::move(channel), std::make_shared<OxaURLSessionWebSocketTransport>(),
                                            exchange, OxaTurnStreamClient::Policy{}, std::make_shared<OxaTaskSleeper>());
    auto delegate = std::make_shared<StreamingDelegate>();
    delegate->transcript = &transcript;
    client->delegate = delegate;
    const std::string manifestHash = OxaManifestHash::compute(manifest->manifest());

    // The device session's first turn: connect, turn, manifest request and answer, first delta.
    delegate->replyID = "reply-1";
    transcript.beginReply("reply-1", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
    delegate->runStarted = BenchClock::now();
    const OxaTurnCompletion first = runTurnToEnd(*client, benchTurn("turn-1", manifestHash, transcript.tail(24)));
    const double firstDelta = delegate->firstDeltaMs.value_or(-1);
    const double firstTurn = millisecondsSince(delegate->runStarted);

    // 400 deltas into the 200-message transcript; a heartbeat of the event loop shows the longest
    // the GUI thread was held at once, the store's coalesced saves included.
    double longestHold = 0;
    auto lastBeat = BenchClock::now();
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        longestHold = std::max(longestHold, millisecondsSince(lastBeat));
        lastBeat = BenchClock::now();
    });
    heartbeat.start(1);
    delegate->firstDeltaMs.reset();
    delegate->deltaMs.clear();
    delegate->replyID = "reply-2";
    transcript.beginReply("reply-2", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
    delegate->runStarted = BenchClock::now();
    const OxaTurnCompletion streamed = runTurnToEnd(*client, benchTurn("turn-2", manifestHash, transcript.tail(24)));
    const double streamTurn = millisecondsSince(delegate->runStarted);
    heartbeat.stop();
    // The layer finishes the reply at its end, which writes the file.
    const auto finishStart = BenchClock::now();
    transcript.finishMessage("reply-2", false, {});
    const double finishMs = millisecondsSince(finishStart);
    std::vector<double> perDelta = delegate->deltaMs;
    std::sort(perDelta.begin(), perDelta.end());

    service.kill();
    service.waitForFinished(5'000);
    if (first != OxaTurnCompletion::completed() || streamed != OxaTurnCompletion::completed() || perDelta.size() != 400)
        return std::fprintf(stderr, "a turn did not complete (%zu deltas)\n", perDelta.size()), 1;
    std::printf("first turn of a device session: first delta %.1f ms after run, turn %.1f ms\n", firstDelta, firstTurn);
    std::printf("400 deltas into 200 messages: %.2f ms median, %.2f ms p95, %.2f ms max per delta on the GUI thread; "
                "turn %.1f ms; the event loop held at most %.1f ms at once; finishing the reply %.1f ms; transcript file %zu bytes\n",
                perDelta[perDelta.size() / 2], perDelta[perDelta.size() * 95 / 100], perDelta.back(), streamTurn,
                longestHold, finishMs,
                static_cast<size_t>(std::filesystem::file_size(folder / OxaTranscriptStore::fileName)));
    std::printf("peak resident memory %.0f MB\n", bench::peakResidentMegabytes());
    return 0;
}

} // namespace
} // namespace oxa

int main(int argc, char* argv[]) { return oxa::benchMain(argc, argv); }
