#pragma once

// What the coach layer's tests share: a WebSocket transport whose connections the test answers
// frame by frame, a recording voice, tool server, manifest, live policy and consent, and a
// layer made over them with its files in a temporary folder.

#include "application/coach/CoachTestSupport.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/coach/contract/OxaChannelError.h"
#include "application/coach/layer/OxaLayerModel.h"
#include "application/leakanalysis/TaskRunner.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace oxa::testing {

// One coach connection answered by the test: what the app sends is kept, what the test pushes
// is received in order; an abort makes the next receive fail as a dropped network would. While
// `holdSends` is set, every send after the first waits until the test finishes its gate.
class ScriptedConnection final : public OxaWebSocketConnection {
public:
    std::vector<std::string> sent;
    bool closed = false;
    bool holdSends = false;
    std::vector<std::shared_ptr<SessionTask>> heldSends;

    QCoro::Task<void> send(std::string bytes) override {
        if (closed) throw OxaWebSocketError("The connection is closed.");
        if (holdSends && !sent.empty()) {
            auto gate = std::make_shared<SessionTask>();
            heldSends.push_back(gate);
            co_await gate;
        }
        sent.push_back(std::move(bytes));
    }
    QCoro::Task<std::string> receive() override {
        while (inbox_.empty()) {
            if (closed || aborted_) throw OxaWebSocketError("The connection is closed.");
            arrival_ = std::make_shared<SessionTask>();
            const auto arrival = arrival_;
            co_await arrival;
        }
        std::string frame = std::move(inbox_.front());
        inbox_.pop_front();
        co_return frame;
    }
    void close() override {
        closed = true;
        wake();
    }

    void push(std::string frame) {
        inbox_.push_back(std::move(frame));
        wake();
    }
    void abort() {
        aborted_ = true;
        wake();
    }
    // The client frames of that "type", decoded.
    std::vector<Json> sentOf(std::string_view type) const {
        std::vector<Json> found;
        for (const auto& frame : sent) {
            Json json = Json::parse(frame);
            if (json.value("type", "") == type) found.push_back(std::move(json));
        }
        return found;
    }
    std::string turnID() const { return sentOf("turn").at(0).at("turnID").get<std::string>(); }

private:
    void wake() {
        if (arrival_) arrival_->finish();
    }
    std::deque<std::string> inbox_;
    bool aborted_ = false;
    std::shared_ptr<SessionTask> arrival_;
};

class ScriptedTransport final : public OxaWebSocketTransport {
public:
    std::vector<std::shared_ptr<ScriptedConnection>> connections;
    // The next this many connections fail to open; while `refusalGate` is set, only once the
    // test finishes it.
    int refusals = 0;
    std::shared_ptr<SessionTask> refusalGate;

    QCoro::Task<std::shared_ptr<OxaWebSocketConnection>> connect(OxaChannelRequest) override {
        if (refusals > 0) {
            --refusals;
            if (const auto gate = refusalGate) co_await gate;
            throw OxaWebSocketError("The connection could not be opened.");
        }
        auto connection = std::make_shared<ScriptedConnection>();
        connections.push_back(connection);
        co_return connection;
    }
};

class StaticTokenProvider final : public OxaAccessTokenProviding {
public:
    QCoro::Task<std::string> accessToken() override { co_return std::string("token"); }
    QCoro::Task<std::string> refreshedAccessToken() override { co_return std::string("token"); }
};

// Releases a segment at every sentence end.
class SentenceSegmenter final : public OxaSpeechSegmenting {
public:
    std::vector<std::string> segmentSpeech(const std::string& text) override {
        pending_ += text;
        std::vector<std::string> segments;
        size_t end;
        while ((end = pending_.find_first_of(".!?")) != std::string::npos) {
            segments.push_back(pending_.substr(0, end + 1));
            pending_.erase(0, end + 1);
        }
        return segments;
    }
    std::optional<std::string> flush() override {
        if (pending_.empty()) return std::nullopt;
        return std::exchange(pending_, {});
    }

private:
    std::string pending_;
};

// The coach's voice, recorded: what was begun, enqueued, finished and stopped; the test ends
// utterances with `end`.
class RecordingSpeech final : public OxaSpeechQueueing {
public:
    std::vector<std::string> log; // "begin <id>", "say <segment>", "finish", "stop"

    std::optional<std::string> currentUtteranceID() const override { return current_; }
    const std::optional<Follower>& next() const override { return next_; }
    void setNext(Follower follower) override {
        if (next_ && next_->onEnd) next_->onEnd(OxaSpeechEnd::stopped);
        log.push_back("follow " + follower.utteranceID);
        next_ = std::move(follower);
    }
    void begin(std::string utteranceID, Completion completion) override {
        log.push_back("begin " + utteranceID);
        current_ = std::move(utteranceID);
        completion_ = std::move(completion);
    }
    void enqueue(const std::string& segment) override {
        const std::string trimmed = text::trimWhitespaceNewlines(segment);
        if (trimmed.empty()) return;
        if (next_) next_->segments.push_back(trimmed);
        else if (current_) log.push_back("say " + trimmed);
    }
    void finishInput() override {
        if (next_) next_->ended = true;
        else log.push_back("finish");
    }
    void stop() override {
        log.push_back("stop");
        if (next_) {
            auto follower = std::exchange(next_, std::nullopt);
            if (follower->onEnd) follower->onEnd(OxaSpeechEnd::stopped);
        }
        end(OxaSpeechEnd::stopped);
    }
    std::unique_ptr<OxaSpeechSegmenting> makeSegmenter() const override { return std::make_unique<SentenceSegmenter>(); }
    QCoro::Task<void> fadeOut(double seconds) override {
        log.push_back("fade " + std::to_string(std::lround(seconds * 1000)));
        stop();
        co_return;
    }

    // The current utterance ends; a waiting follower starts.
    void end(OxaSpeechEnd how) {
        if (!current_) return;
        current_.reset();
        if (auto completion = std::exchange(completion_, nullptr)) completion(how);
        if (next_) {
            Follower follower = std::move(*std::exchange(next_, std::nullopt));
            current_ = follower.utteranceID;
            completion_ = follower.onEnd;
            log.push_back("start " + follower.utteranceID);
            if (follower.onStart) follower.onStart();
        }
    }

private:
    std::optional<std::string> current_;
    Completion completion_;
    std::optional<Follower> next_;
};

// The push-to-talk port, recorded: "start", "finish", "cancel"; the test plays the recogniser
// through the port's callbacks.
class RecordingCapture final : public OxaVoiceCapturing {
public:
    std::vector<std::string> calls;
    void start() override { calls.push_back("start"); }
    void finish() override { calls.push_back("finish"); }
    void cancel() override { calls.push_back("cancel"); }
};

class RecordingToolServer final : public OxaToolServer {
public:
    std::vector<std::string> calls;
    // When set, runs as each read starts: what happens on screen while the coach reads.
    std::function<void()> onRead;
    QCoro::Task<OxaToolReadResult> read(std::string name, OxaJSONValue::Object) override {
        calls.push_back("read " + name);
        if (onRead) onRead();
        co_return OxaToolReadResult::ok(OxaJSONValue::object({{"hands", 12}}));
    }
    // When set and running, each command runs until this timer fires.
    std::unique_ptr<QTimer> commandsRunUntil;
    // When set, runs as each command does its work: what the command changes in the app.
    std::function<void()> onPerform;
    QCoro::Task<OxaCommandResult> perform(std::string name, OxaJSONValue::Object arguments,
                                          std::string operationID) override {
        calls.push_back("perform " + name + " " + operationID + " " + OxaCanonicalJSON::string(OxaJSONValue(std::move(arguments))));
        if (commandsRunUntil) co_await *commandsRunUntil;
        if (onPerform) onPerform();
        co_return OxaCommandResult::completed();
    }
};

class SmallManifest final : public OxaManifestProviding {
public:
    OxaManifest manifest() const override {
        OxaManifest manifest{OxaPlatform::linux, "1.4.0", {}};
        manifest.commands.push_back(OxaManifestCommand{"open_leak", "Open a leak.", OxaJSONValue::object({}),
                                                       OxaCommandScopeKind::none, OxaCommandPolicy::oxaAllowed});
        return manifest;
    }
};

class FakeLivePolicy final : public OxaLivePolicyProviding {
public:
    bool available = true;
    std::optional<std::string> reason;
    bool isLiveAvailable() const override { return available; }
    std::optional<std::string> liveUnavailableReason() const override { return reason; }
};

class FakeLiveConsent final : public OxaLiveConsentProviding {
public:
    bool hasConsented() const override { return true; }
    QCoro::Task<bool> requestConsent() override { co_return true; }
};

// Returns at once, recording what it was asked to wait.
class InstantSleeper final : public OxaSleeping {
public:
    std::vector<double> requests;
    QCoro::Task<void> sleep(double seconds, OxaCancellation) override {
        requests.push_back(seconds);
        co_return;
    }
};

class CountingProvider final : public OxaMemoryRowsProviding,
                               public OxaObservationsProviding,
                               public OxaProfileSummaryProviding,
                               public OxaLearningProviding,
                               public OxaPreferencesProviding {
public:
    std::vector<OxaScopeMemory> rows;
    std::vector<std::string> texts;
    std::optional<OxaJSONValue> profile;
    std::optional<OxaJSONValue> learned;
    std::optional<OxaScopePreferences> preferred = OxaScopePreferences{"beginner", std::nullopt, "en"};
    std::vector<std::string> asked;

    std::vector<OxaScopeMemory> memoryRows() override { return asked.push_back("memories"), rows; }
    std::vector<std::string> observations() override { return asked.push_back("observations"), texts; }
    std::optional<OxaJSONValue> profileSummary() override { return asked.push_back("profile"), profile; }
    std::optional<OxaJSONValue> learning() override { return asked.push_back("learning"), learned; }
    std::optional<OxaScopePreferences> preferences() override { return asked.push_back("preferences"), preferred; }

    void installIn(OxaScopeStartSources& sources, const std::shared_ptr<CountingProvider>& self) {
        sources.memories = self;
        sources.observations = self;
        sources.profileSummary = self;
        sources.learning = self;
        sources.preferences = self;
    }
};

// Runs the event loop until `done` holds, or fails after two seconds.
inline bool spinUntil(const std::function<bool()>& done, int milliseconds = 2000) {
    ensureCoreApplication();
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > milliseconds) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

inline void spinEvents(int rounds = 20) {
    ensureCoreApplication();
    for (int round = 0; round < rounds; ++round) QCoreApplication::processEvents();
}

inline OxaSnapshotInputs dashboardInputs() {
    OxaSnapshotInputs inputs;
    inputs.facts = OxaSnapshotFacts(OxaFactsKind::dashboardHome, {});
    return inputs;
}

inline OxaSnapshotInputs activityInputs(OxaActivityKind kind, std::string id, bool deliveryOnly) {
    OxaSnapshotInputs inputs = dashboardInputs();
    OxaSnapshotActivity activity;
    activity.kind = kind;
    activity.id = std::move(id);
    if (deliveryOnly) activity.personalization = OxaActivityPersonalization::deliveryOnly;
    inputs.activity = activity;
    return inputs;
}

} // namespace oxa::testing
