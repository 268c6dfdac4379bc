#pragma once

#include "application/coach/channel/OxaChannelEnvironment.h"
#include "application/coach/voice/OxaSpeechSynthesizing.h"
#include "support/Json.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <stdexcept>
#include <string>

class QNetworkAccessManager;

namespace oxa {

// The body of a speech request: {"input", "response_format": "pcm", "stream_format": "audio"}.
struct SpeechRequest {
    std::string input;
    std::string responseFormat = "pcm";
    std::string streamFormat = "audio";

    friend bool operator==(const SpeechRequest&, const SpeechRequest&) = default;
};
void to_json(Json& json, const SpeechRequest& request);

// The speech service answered with a status outside 200-299 (after the one retry for 401), or
// not as HTTP (status 0).
class OxaSpeechClientError : public std::runtime_error {
public:
    explicit OxaSpeechClientError(int statusCode);
    int statusCode() const { return statusCode_; }
    friend bool operator==(const OxaSpeechClientError& a, const OxaSpeechClientError& b) {
        return a.statusCode_ == b.statusCode_;
    }

private:
    int statusCode_;
};

// The network failed under a speech request. The text names no secret.
class OxaSpeechTransportError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Speaks coach text through the service's "oxa/speech": POSTs the text (cut to 4,000
// characters) and streams the raw 24 kHz 16-bit little-endian mono PCM back in chunks of 9,600
// bytes as it downloads. A 401 is retried once with a refreshed token; nothing else is retried.
// Letting go of the stream aborts the download. The token is never logged. Main thread.
class OxaSpeechClient final : public OxaSpeechSynthesizing {
public:
    static constexpr int sampleRateHz = 24000;
    static constexpr size_t chunkBytes = 9600;
    static constexpr size_t maxCharacters = 4000;

    // Without a session the client makes its own.
    explicit OxaSpeechClient(OxaChannelEnvironment environment, std::shared_ptr<QNetworkAccessManager> session = {});
    ~OxaSpeechClient() override;

    const OxaChannelEnvironment& environment() const { return environment_; }

    OxaAudioChunks audio(const std::string& text) override;

private:
    static QCoro::Task<void> download(OxaChannelEnvironment environment, std::shared_ptr<QNetworkAccessManager> session,
                                      std::string text, std::shared_ptr<OxaAudioChunkChannel> channel);

    OxaChannelEnvironment environment_;
    std::shared_ptr<QNetworkAccessManager> session_;
};

} // namespace oxa
