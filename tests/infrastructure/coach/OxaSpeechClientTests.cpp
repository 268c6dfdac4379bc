/*
 * Drives the speech client against a local service process and looks at both ends: the audio that
 * comes out and the HTTP request that went in. A test scripts the service's answer first, then
 * calls speak(), which reads the stream to its end through readAll() and folds it into a
 * SpeechOutcome. Errors are stored there instead of thrown, so a test can check the chunks that
 * came before a failure as well as the failure. The token source is shared between fixture and
 * client, so a refresh made during a request can be seen in the test.
 */
#include "infrastructure/coach/OxaTurnChannelTestSupport.h"

#include "infrastructure/coach/OxaSpeechClient.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// What one speech stream gave: its chunks' sizes, its bytes, and how it ended.
struct SpeechOutcome {
    std::vector<size_t> chunkSizes;
    std::string bytes;
    // Null when the stream ended normally. On a failure the sizes and bytes gathered before it
    // stay in place beside it.
    std::exception_ptr error;

    // An exception_ptr can be inspected only by rethrowing it, hence the try block. No error gives
    // 0, a client error gives its HTTP status, and any other exception gives -1, so a transport
    // failure cannot pass for a status.
    int failedStatus() const {
        try {
            if (error) std::rethrow_exception(error);
        } catch (const OxaSpeechClientError& failure) {
            return failure.statusCode();
        } catch (...) {
            return -1;
        }
        return 0;
    }
};

// Takes the stream by value so that the coroutine frame owns it across suspensions; a reference
// could dangle once the caller's temporary is gone. An empty result from next() is the normal end
// of the loop.
QCoro::Task<SpeechOutcome> readAll(OxaAudioChunks chunks) {
    SpeechOutcome outcome;
    try {
        while (auto chunk = co_await chunks.next()) {
            outcome.chunkSizes.push_back(chunk->size());
            outcome.bytes += *chunk;
        }
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

class OxaSpeechClientTests : public ServiceTest {
protected:
    // The base SetUp has to come first: the account, the API client and the service used below are
    // its work.
    void SetUp() override {
        ServiceTest::SetUp();
        tokens->access = account.accessToken;
        tokens->refresh = account.refreshToken;
        tokens->client = &client();
        speech = std::make_unique<OxaSpeechClient>(
            OxaChannelEnvironment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0", OxaPlatform::linux, tokens});
    }

    SpeechOutcome speak(const std::string& text) { return runTask(readAll(speech->audio(text))); }

    // The script names the path without the "/v1" prefix, while the request log below is asked for
    // with it.
    void scriptSpeech(QJsonObject answer) const {
        answer["path"] = "oxa/speech";
        service->script(answer);
    }
    QJsonArray speechRequests() const { return service->requestsTo("/v1/oxa/speech"); }

    std::shared_ptr<ServiceTokenProvider> tokens = std::make_shared<ServiceTokenProvider>();
    std::unique_ptr<OxaSpeechClient> speech;
};

TEST_F(OxaSpeechClientTests, SpeaksRealAudioInChunksOf9600BytesWithTheContractBody) {
    const SpeechOutcome outcome = speak("Raise to three big blinds / fold \"the\" rest.\nNext.");
    ASSERT_FALSE(outcome.error);
    // With a single chunk the loop below would compare nothing, so at least two are required
    // first.
    ASSERT_GE(outcome.chunkSizes.size(), 2u);
    // The last chunk is left out because it holds the remainder and may be shorter. Writing index
    // + 1 < size avoids the wrap-around that size() - 1 would have on an empty vector.
    for (size_t index = 0; index + 1 < outcome.chunkSizes.size(); ++index)
        EXPECT_EQ(outcome.chunkSizes[index], OxaSpeechClient::chunkBytes);
    EXPECT_GT(outcome.chunkSizes.back(), 0u);
    EXPECT_EQ(outcome.bytes.size() % 2, 0u);
    // Speech, not silence: some samples far from zero.
    int loud = 0;
    // Two bytes make one sample, low byte first: 0xB8 0x0B gives 0x0BB8, which is 3000 and just
    // not loud. The cast to uint8_t matters where char is signed, as 0xB8 would otherwise extend
    // to a negative int and overwrite the high byte.
    for (size_t index = 0; index + 1 < outcome.bytes.size(); index += 2) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(outcome.bytes[index]) |
                                                 (static_cast<uint8_t>(outcome.bytes[index + 1]) << 8));
        if (std::abs(sample) > 3000) ++loud;
    }
    EXPECT_GT(loud, 100);

    const QJsonArray requests = speechRequests();
    ASSERT_EQ(requests.size(), 1);
    const QJsonObject request = requests[0].toObject();
    EXPECT_EQ(request.value("method").toString(), "POST");
    // Compared as text, not as parsed JSON, so key order, the absence of spaces and the escaping
    // are all pinned: the slash stays bare while quotes and the newline are escaped.
    EXPECT_EQ(request.value("body").toString(),
              R"({"input":"Raise to three big blinds / fold \"the\" rest.\nNext.","response_format":"pcm","stream_format":"audio"})");
    // The service's log holds a fingerprint in place of the token, so the expected value is built
    // the same way.
    EXPECT_EQ(recordedHeader(request, "Authorization"), "Bearer " + tokenFingerprint(account.accessToken));
    EXPECT_EQ(recordedHeader(request, "X-OXAPoker-App-Version"), "1.4.0");
    EXPECT_EQ(recordedHeader(request, "Content-Type"), "application/json");
    EXPECT_EQ(recordedHeader(request, "Accept"), "application/octet-stream");
}

TEST_F(OxaSpeechClientTests, CutsTheTextTo4000CharactersCountingAnEmojiWithItsModifierOnce) {
    const std::string thumbs = "\U0001F44D\U0001F3FD";
    // The emoji is two code points and eight UTF-8 bytes but counts as one character, so the text
    // is 1 + 3999 + 1 = 4001 long and just the final b is cut. Counting code points would drop an
    // a as well.
    const std::string text = thumbs + std::string(3999, 'a') + "b";
    scriptSpeech({{"status", 200}, {"times", 1}, {"body_base64", ""}});
    const SpeechOutcome outcome = speak(text);
    ASSERT_FALSE(outcome.error);
    const QJsonObject body = QJsonDocument::fromJson(speechRequests()[0].toObject().value("body").toString().toUtf8()).object();
    EXPECT_EQ(body.value("input").toString().toStdString(), thumbs + std::string(3999, 'a'));
}

TEST_F(OxaSpeechClientTests, DeliversWholeChunksAndTheRestWithoutAnEmptyOne) {
    // Pairs of body size and expected chunk sizes. 19200 is exactly two chunks and must not be
    // followed by an empty third, 9601 leaves one byte over, and 0 yields no chunk at all.
    const std::vector<std::pair<int, std::vector<size_t>>> cases{
        {19200, {9600, 9600}}, {9601, {9600, 1}}, {100, {100}}, {0, {}}};
    for (const auto& [size, chunks] : cases) {
        const QByteArray body(size, '\x01');
        // With pieces of 1000 bytes, the first 9600-byte chunk ends inside the tenth piece, so
        // chunk borders cannot simply follow the pieces as they arrive.
        scriptSpeech({{"status", 200}, {"times", 1}, {"body_base64", QString::fromLatin1(body.toBase64())}, {"piece_bytes", 1000}});
        const SpeechOutcome outcome = speak("Hello.");
        EXPECT_FALSE(outcome.error) << size;
        EXPECT_EQ(outcome.chunkSizes, chunks) << size;
    }
}

TEST_F(OxaSpeechClientTests, RefreshesTheTokenOnceAfter401) {
    // Scripted for one request, so the repeat after the refresh gets the service's ordinary audio.
    scriptSpeech({{"status", 401}, {"times", 1}, {"json", QJsonObject{{"detail", "expired"}}}});
    const SpeechOutcome outcome = speak("Check.");
    EXPECT_FALSE(outcome.error);
    EXPECT_FALSE(outcome.bytes.empty());
    EXPECT_EQ(tokens->refreshes, 1);
    const QJsonArray requests = speechRequests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(recordedHeader(requests[1].toObject(), "Authorization"), "Bearer " + tokenFingerprint(tokens->access));
    // Without this the header check above would also hold if the old token had been sent twice.
    EXPECT_NE(tokens->access, account.accessToken);
}

TEST_F(OxaSpeechClientTests, FailsWithTheStatusOutside200To299) {
    // The 401 row needs two answers, because the first one leads to a refresh and a second try;
    // the others end on the first. 199, 299 and 300 sit on the edges of the accepted range.
    const std::vector<std::tuple<int, int, int>> cases{
        // status scripted, times, the status the stream fails with (0: it succeeds)
        {401, 2, 401}, {500, 1, 500}, {199, 1, 199}, {300, 1, 300}, {403, 1, 403}, {299, 1, 0}};
    for (const auto& [status, times, failure] : cases) {
        // Starts each row from a reset service, so no row depends on what the previous one
        // scripted.
        service->control("POST", "/_control/reset");
        scriptSpeech({{"status", status}, {"times", times}, {"body", "not audio, never read"}});
        const SpeechOutcome outcome = speak("Fold.");
        EXPECT_EQ(outcome.failedStatus(), failure) << status;
        if (failure != 0) {
            EXPECT_TRUE(outcome.bytes.empty()) << status;
        }
    }
}

TEST_F(OxaSpeechClientTests, AFailingRefreshEndsTheStreamWithItsError) {
    tokens->access = "expired";
    tokens->client = nullptr;
    tokens->refreshGives = std::nullopt;
    struct RefusingTokens final : OxaAccessTokenProviding {
        // The service does not accept this token and answers 401, which is what makes the client
        // ask for a refresh.
        QCoro::Task<std::string> accessToken() override { co_return std::string("expired"); }
        // Without a co_return this is an ordinary function, so it throws at the call itself,
        // before there is a task to await. The client has to pass on that kind of failure too.
        QCoro::Task<std::string> refreshedAccessToken() override { throw OxaChannelError::notSignedIn(); }
    };
    OxaSpeechClient refused(OxaChannelEnvironment{QUrl(service->baseURL().toString() + "/v1"), "1.4.0",
                                                  OxaPlatform::linux, std::make_shared<RefusingTokens>()});
    const SpeechOutcome outcome = runTask(readAll(refused.audio("Hello.")));
    ASSERT_TRUE(outcome.error);
    // The provider's own error type reaches the reader, not a speech error carrying the 401.
    EXPECT_THROW(std::rethrow_exception(outcome.error), OxaChannelError);
}

TEST_F(OxaSpeechClientTests, ABodyCutShortFailsAfterTheChunksAlreadyDelivered) {
    service->control("POST", "/_control/speech", {{"cut_after_bytes", 20000}, {"piece_interval_ms", 5}});
    const SpeechOutcome outcome = speak("A sentence long enough to last well over a second of speech at this pace.");
    ASSERT_TRUE(outcome.error);
    EXPECT_THROW(std::rethrow_exception(outcome.error), OxaSpeechTransportError);
    // 20000 bytes hold two full chunks, 19200 bytes; the 800 left over are not handed out as a
    // short last chunk, because the body did not end properly.
    EXPECT_EQ(outcome.chunkSizes, (std::vector<size_t>{9600, 9600}));
}

TEST_F(OxaSpeechClientTests, LettingGoMidBodyStopsTheChunksAndTheDownload) {
    // Two pieces of 4800 bytes fill one chunk, so the second chunk is complete after four pieces,
    // while the body is still coming in.
    service->control("POST", "/_control/speech", {{"piece_bytes", 4800}, {"piece_interval_ms", 40}});
    // The coroutine reads `this` from the closure, so the closure must outlive it. The temporary
    // lives to the end of the full expression, which covers the whole of runTask().
    const auto outcome = runTask([this]() -> QCoro::Task<SpeechOutcome> {
        SpeechOutcome read;
        {
            OxaAudioChunks chunks = speech->audio("A long answer that keeps on talking about ranges and blockers.");
            while (read.chunkSizes.size() < 2)
                if (auto chunk = co_await chunks.next()) read.chunkSizes.push_back(chunk->size());
            chunks.cancel();
            // After cancel() the next read is expected to throw, not to return empty, so a reader
            // can tell letting go from a normal end.
            try {
                co_await chunks.next();
            } catch (...) {
                read.error = std::current_exception();
            }
        }
        // Long enough for the rest of the body to have come, were the download still running.
        co_await OxaTaskSleeper().sleep(0.3);
        co_return read;
    }());
    EXPECT_EQ(outcome.chunkSizes, (std::vector<size_t>{9600, 9600}));
    EXPECT_THROW(std::rethrow_exception(outcome.error), OxaAudioStreamCancelled);
}

} // namespace
} // namespace oxa::testing
