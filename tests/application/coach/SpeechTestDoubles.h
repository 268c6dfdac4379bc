#pragma once

// A synthesizer whose streams the test feeds by hand, and a player that records what it was
// asked to do and reports only when the test says so.

#include "application/coach/voice/OxaSpeechPlaying.h"
#include "application/coach/voice/OxaSpeechSynthesizing.h"
#include "application/session/SessionTask.h"

#include <QCoreApplication>

#include <memory>
#include <string>
#include <vector>

namespace oxa::testing {

class ScriptedSynthesizer final : public OxaSpeechSynthesizing {
public:
    struct Request {
        std::string text;
        std::shared_ptr<OxaAudioChunkChannel> channel;
        std::shared_ptr<bool> cancelled = std::make_shared<bool>(false);
    };
    std::vector<Request> requests;

    OxaAudioChunks audio(const std::string& text) override {
        Request request{text, std::make_shared<OxaAudioChunkChannel>()};
        request.channel->setOnCancel([cancelled = request.cancelled] { *cancelled = true; });
        requests.push_back(request);
        return OxaAudioChunks(request.channel);
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> all;
        for (const auto& request : requests) all.push_back(request.text);
        return all;
    }
};

class ScriptedPlayer final : public OxaSpeechPlaying {
public:
    std::vector<std::string> calls;
    bool active = false;
    // A fade waits for the test unless this is set.
    bool fadesAtOnce = false;
    std::shared_ptr<SessionTask> fade;

    bool isActive() const override { return active; }
    void begin() override {
        calls.push_back("begin");
        active = true;
    }
    void append(const std::string& bytes) override { calls.push_back("append " + bytes); }
    void finish() override { calls.push_back("finish"); }
    void stop() override {
        calls.push_back("stop");
        active = false;
    }
    QCoro::Task<void> fadeOut(double seconds) override {
        calls.push_back("fade " + std::to_string(static_cast<int>(seconds * 1000)));
        active = false;
        if (fadesAtOnce) co_return;
        fade = std::make_shared<SessionTask>();
        const auto waiting = fade;
        co_await waiting;
        calls.push_back("faded");
    }
    void playedOut() {
        active = false;
        if (onFinished) onFinished();
    }
    void fails() {
        if (onFailure) onFailure();
    }
};

// Lets every queued resumption run.
inline void settleSpeech() {
    for (int turn = 0; turn < 8; ++turn) QCoreApplication::processEvents();
}

} // namespace oxa::testing
