// What the player waits for on a coach text turn, against the real local service on loopback,
// through the turn channel's own pieces as the coach layer wires them: the WebSocket transport,
// the turn stream client with its tool exchange and operation journal, and the transcript store
// on disk. In a fresh process: from `run` to the first reply delta at the delegate on a device
// session's first turn (the service asks for the manifest first, so its round trip is in the
// figure); then a reply of 400 deltas streamed into a transcript of 200 messages, each delta
// appended to the streaming reply as the layer does, timing the GUI thread's work per delta.
// Then the coach layer itself over the same service, its transcript holding 200 messages: how
// long `sendText` holds the GUI thread (the player's message shown, the snapshot built, the turn
// started), the first call apart from later ones. Peak resident memory at the end.
//
// Usage: oxa_bench_coach_turn [path to oxapoker-devservice]

#include "../common/FixedTokenProvider.h"
#include "../common/PeakMemory.h"
#include "application/coach/layer/OxaLayerModel.h"
#include "application/coach/channel/OxaTranscriptStore.h"
#include "application/coach/channel/OxaTurnStreamClient.h"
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

// Returns fractional milliseconds, so 1,500 microseconds come back as 1.5. The steady clock keeps
// the result free of changes to the system time.
double millisecondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double, std::milli>(BenchClock::now() - start).count();
}

// Makes the service's control requests look synchronous to the benchmark, sending the control
// token with each one.
class ControlClient {
public:
    ControlClient(QUrl base, QByteArray token) : base_(std::move(base)), token_(std::move(token)) {}
    // Blocks the caller by running a nested event loop until the reply has finished, so timers and
    // sockets of this thread are still served meanwhile. A body that is not a JSON object comes
    // back as an empty object, and a field read from it is then empty.
    QJsonObject post(const QString& path, const QJsonObject& body) {
        QNetworkRequest request(base_.resolved(QUrl(path)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        request.setRawHeader("X-Control-Token", token_);
        QNetworkReply* reply = manager_.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        // The network manager leaves finished replies to the caller, so each is handed back to the
        // event loop for deletion once its body has been read.
        reply->deleteLater();
        return answer;
    }

private:
    QUrl base_;
    QByteArray token_;
    QNetworkAccessManager manager_;
};

// Stands in where the tool exchange and the layer require a tool server. The scripts sent by this
// benchmark hold reply deltas and an end, no tool calls, so failing is answer enough.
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
    // Builds the same 40 commands on each call. That steadiness matters: the hash put into the
    // turns is computed from one call, while the exchange holds the same provider and may ask it
    // again.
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
    // Not owned. It must be set before a turn runs, since the delta handler dereferences it
    // without a check.
    OxaTranscriptStore* transcript = nullptr;
    // The message the deltas go to. It has to name the reply that was opened with beginReply
    // before the turn.
    std::string replyID;
    BenchClock::time_point runStarted;
    // Empty until a turn's first delta arrives. It is reset between the two turns; otherwise the
    // second would keep the first one's figure.
    std::optional<double> firstDeltaMs;
    std::vector<double> deltaMs;

    void turnStreamDidReceive(OxaTurnStreamClient&, const OxaTurnServerMessage& message) override {
        const auto* delta = message.as<OxaReplyDeltaMessage>();
        if (!delta) return;
        // Taken before the append, so the first-delta time does not include the transcript's own
        // work.
        if (!firstDeltaMs) firstDeltaMs = millisecondsSince(runStarted);
        const auto start = BenchClock::now();
        // The one call inside the per-delta timing; decoding and delivering the message happen
        // outside it.
        transcript->appendText(replyID, delta->text);
        deltaMs.push_back(millisecondsSince(start));
    }
    void turnStreamWillResubmit(OxaTurnStreamClient&, const std::string&, int) override {}
    // Nothing to do here, because runTurnToEnd takes the completion from the client's run call.
    void turnStreamDidFinish(OxaTurnStreamClient&, const std::string&, const OxaTurnCompletion&) override {}
};

// The layer reads replies aloud in listen mode; here nothing is spoken.
class SilentSpeech final : public OxaSpeechQueueing {
public:
    class NoSegments final : public OxaSpeechSegmenting {
    public:
        std::vector<std::string> segmentSpeech(const std::string&) override { return {}; }
        std::optional<std::string> flush() override { return std::nullopt; }
    };
    std::optional<std::string> currentUtteranceID() const override { return std::nullopt; }
    // Returns a reference, so an optional has to be stored even though setNext drops what it is
    // given and the member stays empty.
    const std::optional<Follower>& next() const override { return next_; }
    void setNext(Follower) override {}
    // Reports completion before returning, so no utterance is ever left open and a caller waiting
    // for the end of speech is not held up.
    void begin(std::string, Completion completion) override { completion(OxaSpeechEnd::completed); }
    void enqueue(const std::string&) override {}
    void finishInput() override {}
    void stop() override {}
    std::unique_ptr<OxaSpeechSegmenting> makeSegmenter() const override { return std::make_unique<NoSegments>(); }

private:
    std::optional<Follower> next_;
};

// Implements both interfaces, so one object can serve as live policy and as consent provider in
// the layer's dependencies. Live is off and a consent request is answered with no, without asking
// anybody.
class BenchLivePolicy final : public OxaLivePolicyProviding, public OxaLiveConsentProviding {
public:
    bool isLiveAvailable() const override { return false; }
    std::optional<std::string> liveUnavailableReason() const override { return std::nullopt; }
    bool hasConsented() const override { return false; }
    QCoro::Task<bool> requestConsent() override { co_return false; }
};

// A dashboard screen: five leaks in the facts, 48 registered elements.
OxaSnapshotInputs benchDashboardInputs() {
    // Fills in the facts alone and leaves the other inputs at their defaults. The elements are
    // registered with the layer's registry in benchMain.
    OxaSnapshotInputs inputs;
    OxaJSONValue::Array leaks;
    for (int i = 0; i < 5; ++i)
        leaks.push_back(OxaJSONValue::object({{"id", "leak_" + std::to_string(i)}, {"title", "Calls too wide from the blinds"},
                                              {"severity", "major"}, {"handCount", 1200 + i}}));
    inputs.facts = OxaSnapshotFacts(OxaFactsKind::dashboardHome, {{"leaks", OxaJSONValue(std::move(leaks))}});
    return inputs;
}

// Lets the straight-line benchmark wait for a coroutine: the turn runs on this thread's event
// loop, and the function returns when its completion is known.
OxaTurnCompletion runTurnToEnd(OxaTurnStreamClient& client, OxaTurnMessage message) {
    std::optional<OxaTurnCompletion> completion;
    QEventLoop loop;
    // The closure is a named local because the coroutine uses its captures after suspending. A
    // temporary lambda would be gone by then.
    auto body = [&]() -> QCoro::Task<void> {
        completion = co_await client.run(std::move(message), [] { return true; });
        loop.quit();
    };
    auto running = body();
    // QCoro tasks start running when called, so the turn may already be over here. In that case
    // quit was called before the loop ran, and entering it now would wait forever.
    if (!completion) loop.exec();
    return *completion;
}

// Builds a script of the given number of deltas followed by one reply_done, so deltaScript(3) has
// four steps. The turnID marker is sent literally from here, as the script is posted before its
// turn starts.
QJsonObject deltaScript(int deltas) {
    QJsonArray steps;
    for (int i = 0; i < deltas; ++i)
        steps.append(QJsonObject{{"send", QJsonObject{{"type", "reply_delta"}, {"turnID", "{{turnID}}"},
                                                      {"messageID", "m"}, {"text", "a few more words of the reply, "}}}});
    steps.append(QJsonObject{{"send", QJsonObject{{"type", "reply_done"}, {"turnID", "{{turnID}}"}, {"interrupted", false}}}});
    return QJsonObject{{"steps", steps}};
}

// The snapshot is a nearly empty one made by hand, so the channel figures hold no snapshot
// building. The transcript tail comes from the caller, which decides how much history travels with
// the turn.
OxaTurnMessage benchTurn(const std::string& turnID, const std::string& manifestHash,
                         std::vector<OxaTranscriptEntry> tail) {
    return OxaTurnMessage(turnID, "bench-device", OxaPlatform::linux, "1.0.0", manifestHash, std::nullopt,
                          OxaScreenSnapshot(1, 1, OxaSnapshotRoute{}, std::nullopt, std::nullopt, {}, {},
                                            OxaSnapshotFacts(OxaFactsKind::dashboardHome, {}),
                                            OxaParticipationState::listen),
                          std::move(tail), OxaTurnInput(OxaTurnKind::playerText, "How do I stop calling so much?"),
                          std::nullopt, std::nullopt, false);
}

// Starts the service, measures two turns through the bare client, then the whole layer, and stops
// the service before printing. Apart from start-up, failures are checked at the end, so a failed
// turn does not cut the run short.
int benchMain(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QString devservice = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(OXA_BENCH_DEVSERVICE_PATH);
    // Declared before the service process, so they are destroyed after it and the service's state
    // folder is not removed while the process still runs.
    QTemporaryDir state, coachFolder;
    // A new random token for each run, handed to the service through its environment and to the
    // control client below. Both must carry the same value.
    const QByteArray controlToken = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    QProcess service;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("OXAPOKER_DEVSERVICE_CONTROL_TOKEN", QString::fromLatin1(controlToken));
    service.setProcessEnvironment(environment);
    // Port 0 lets the system choose a free port, so runs do not collide on a fixed one. The
    // address therefore has to be read from the service's output.
    service.start(devservice, {"--port", "0", "--state-dir", state.path()});
    if (!service.waitForStarted(10'000)) return std::fprintf(stderr, "the local service did not start\n"), 1;
    // Output can arrive in pieces, so this waits until a whole line is there. The ten seconds
    // apply to each wait, not to the loop as a whole.
    while (!service.canReadLine())
        if (!service.waitForReadyRead(10'000)) return std::fprintf(stderr, "the local service printed no address\n"), 1;
    const QUrl base(QString::fromUtf8(service.readLine().trimmed()));
    ControlClient control(base, controlToken);
    const std::string token = control.post("/_control/accounts", {{"email", "bench@oxapoker.test"}})
                                  .value("access_token").toString().toStdString();
    // Scripts are posted in the order of the turns: one delta for the first turn, 400 for the
    // second. The final check for 400 deltas depends on that order.
    control.post("/_control/coach/script", deltaScript(1));
    control.post("/_control/coach/script", deltaScript(400));

    const std::filesystem::path folder = coachFolder.path().toStdString();
    // Journal, transcript and turn messages all use the same device name, bench-device.
    auto journal = std::make_shared<OxaOperationJournal>(folder / OxaOperationJournal::fileName, "bench-device");
    OxaTranscriptStore transcript(folder / OxaTranscriptStore::fileName, "bench-device");
    // 200 messages of 300 characters give 60,000 characters of text, each message with its own ID.
    // This is done before any clock starts.
    for (int i = 0; i < 200; ++i)
        transcript.appendPlayerMessage(std::string(300, 'q'), OxaTranscriptOrigin::typed, std::nullopt, std::nullopt,
                                       std::nullopt, "message-" + std::to_string(i));
    // One provider serves the exchange, the hash and later the layer, so they all describe the
    // same commands.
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
    // The reply is opened before the turn so that its first delta has a message to be appended to,
    // and before the clock starts so that it is not counted.
    transcript.beginReply("reply-1", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
    delegate->runStarted = BenchClock::now();
    // The arguments are evaluated after runStarted was set, so taking the transcript's tail and
    // building the message are inside the first-delta figure.
    const OxaTurnCompletion first = runTurnToEnd(*client, benchTurn("turn-1", manifestHash, transcript.tail(24)));
    // -1 marks a turn that brought no delta.
    const double firstDelta = delegate->firstDeltaMs.value_or(-1);
    const double firstTurn = millisecondsSince(delegate->runStarted);

    // 400 deltas into the 200-message transcript; a heartbeat of the event loop shows the longest
    // the GUI thread was held at once, the store's coalesced saves included.
    double longestHold = 0;
    auto lastBeat = BenchClock::now();
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        // A hold shows up as the gap between two beats: a beat at 10 ms followed by one at 27 ms
        // gives 17. The timer's own interval of about 1 ms is part of the value.
        longestHold = std::max(longestHold, millisecondsSince(lastBeat));
        lastBeat = BenchClock::now();
    });
    heartbeat.start(1);
    // Clears what the first turn left, so that the delta times and their count belong to the
    // streamed turn alone.
    delegate->firstDeltaMs.reset();
    delegate->deltaMs.clear();
    delegate->replyID = "reply-2";
    transcript.beginReply("reply-2", std::nullopt, std::nullopt, std::nullopt, OxaTranscriptOrigin::typed);
    delegate->runStarted = BenchClock::now();
    const OxaTurnCompletion streamed = runTurnToEnd(*client, benchTurn("turn-2", manifestHash, transcript.tail(24)));
    const double streamTurn = millisecondsSince(delegate->runStarted);
    // Stopped before the reply is finished, which is timed separately below and so stays out of
    // longestHold.
    heartbeat.stop();
    // The layer finishes the reply at its end, which writes the file.
    const auto finishStart = BenchClock::now();
    transcript.finishMessage("reply-2", false, {});
    const double finishMs = millisecondsSince(finishStart);
    std::vector<double> perDelta = delegate->deltaMs;
    std::sort(perDelta.begin(), perDelta.end());

    // The layer: sendText on a 200-message transcript.
    QTemporaryDir layerFolder;
    // The layer gets a folder of its own, so it does not load the messages and replies written by
    // the channel part.
    const std::filesystem::path layerRoot = layerFolder.path().toStdString();
    auto policy = std::make_shared<BenchLivePolicy>();
    OxaLayerDependencies dependencies(
        OxaChannelEnvironment{QUrl(base.toString() + "/v1"), OxaAppVersion::current(), OxaPlatform::linux,
                              std::make_shared<FixedTokenProvider>(token)},
        std::make_shared<NoTools>(), manifest, [] { return benchDashboardInputs(); },
        std::make_shared<OxaInMemoryParticipationStore>(OxaParticipationState::listen), policy, policy,
        std::make_shared<OxaURLSessionWebSocketTransport>(), std::make_shared<SilentSpeech>());
    // Both paths must be set before the dependencies are moved into the layer below.
    dependencies.transcriptFileURL = layerRoot / OxaTranscriptStore::fileName;
    dependencies.journalFileURL = layerRoot / OxaOperationJournal::fileName;
    OxaLayerModel layer(std::move(dependencies));
    for (int i = 0; i < 48; ++i)
        layer.registry().registerElement(OxaElement{"dashboard.leak_row." + std::to_string(i), OxaElementRole::button,
                                                    "Leak row " + std::to_string(i), std::nullopt,
                                                    OxaElementPolicy::oxaAllowed, true, {}});
    // Filled through the layer's own transcript, so its sends start from 200 messages already in
    // memory.
    for (int i = 0; i < 200; ++i)
        layer.transcript().appendPlayerMessage(std::string(300, 'q'), OxaTranscriptOrigin::typed, std::nullopt,
                                               std::nullopt, std::nullopt, "layer-message-" + std::to_string(i));
    std::vector<double> sendMs;
    // One first send and five later ones. Each adds to the transcript, so the later sends work on
    // slightly more than 200 messages.
    for (int turn = 0; turn < 6; ++turn) {
        // Posted before the clock starts, because the request runs its own event loop and would
        // otherwise be counted.
        control.post("/_control/coach/script", deltaScript(3));
        const auto start = BenchClock::now();
        layer.sendText("How do I stop calling so much from the big blind?");
        // Measures just the time until sendText returns; the turn goes on in the event loop
        // afterwards.
        sendMs.push_back(millisecondsSince(start));
        QEventLoop settle;
        // The local loop is the connection's context, so the connection ends with it and does not
        // pile up over the turns.
        QObject::connect(&layer, &OxaLayerModel::changed, &settle, [&] {
            if (!layer.activeTurn()) settle.quit();
        });
        // Waits for the turn to end before the next send. The check comes first because a turn
        // that is already over might emit no further change to end the loop.
        if (layer.activeTurn()) settle.exec();
    }
    // Of that, the transcript's own part: appending the message and saving the file.
    std::vector<double> appendMs;
    for (int i = 0; i < 6; ++i) {
        const auto start = BenchClock::now();
        layer.transcript().appendPlayerMessage("How do I stop calling so much?", OxaTranscriptOrigin::typed, std::nullopt,
                                               std::nullopt, std::nullopt, "layer-extra-" + std::to_string(i));
        appendMs.push_back(millisecondsSince(start));
    }
    std::sort(appendMs.begin(), appendMs.end());
    // Read before any sorting, while the front is still the first call. The other five are sorted
    // apart, so index 2 is their median.
    const double firstSend = sendMs.front();
    std::vector<double> laterSends(sendMs.begin() + 1, sendMs.end());
    std::sort(laterSends.begin(), laterSends.end());

    service.kill();
    service.waitForFinished(5'000);
    // Also guards the figures below: with exactly 400 values, index 200 serves as the median and
    // 400 * 95 / 100 = 380 as the 95th percentile, and back() has a value to return.
    if (first != OxaTurnCompletion::completed() || streamed != OxaTurnCompletion::completed() || perDelta.size() != 400)
        return std::fprintf(stderr, "a turn did not complete (%zu deltas)\n", perDelta.size()), 1;
    std::printf("first turn of a device session: first delta %.1f ms after run, turn %.1f ms\n", firstDelta, firstTurn);
    std::printf("400 deltas into 200 messages: %.2f ms median, %.2f ms p95, %.2f ms max per delta on the GUI thread; "
                "turn %.1f ms; the event loop held at most %.1f ms at once; finishing the reply %.1f ms; transcript file %zu bytes\n",
                perDelta[perDelta.size() / 2], perDelta[perDelta.size() * 95 / 100], perDelta.back(), streamTurn,
                longestHold, finishMs,
                static_cast<size_t>(std::filesystem::file_size(folder / OxaTranscriptStore::fileName)));
    std::printf("sendText on a 200-message transcript (message, snapshot of 48 elements, turn started): first %.2f ms, "
                "later %.2f ms median, %.2f ms max\n",
                firstSend, laterSends[laterSends.size() / 2], laterSends.back());
    // Of six sorted values, index 3 is the fourth smallest, the upper of the two middle ones.
    std::printf("of which the transcript's append and save: %.2f ms median\n", appendMs[appendMs.size() / 2]);
    std::printf("peak resident memory %.0f MB\n", bench::peakResidentMegabytes());
    return 0;
}

} // namespace
} // namespace oxa

int main(int argc, char* argv[]) { return oxa::benchMain(argc, argv); }
