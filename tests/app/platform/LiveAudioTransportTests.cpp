// The live call against the local service's call answerer, with sound on the tests' own
// PulseAudio server: the microphone is its pipe source, the coach plays into its null sink.

#include "app/EventLoopWait.h"
#include "app/platform/LiveAudioTransport.h"
#include "app/platform/PrivateSoundServer.h"
#include "application/leakanalysis/TaskRunner.h"
#include "infrastructure/service/DevServiceProcess.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace oxa::testing {
namespace {

// Speaks a sentence into the private microphone over and over until destroyed.
class LiveMicrophoneVoice {
public:
    // The sentence is made before the thread starts, and the thread keeps its own copy.
    LiveMicrophoneVoice() {
        const QByteArray sentence = PrivateSoundServer::spokenSamples("Raise to three big blinds on the button.");
        // A tenth of a second every tenth of a second: the pipe source takes what it is given as
        // fast as it comes, so the writer keeps the pace of a real microphone.
        writer_ = std::thread([this, sentence] {
            auto next = std::chrono::steady_clock::now();
            // A slice of 3200 bytes is a tenth of a second, so 32,000 bytes make a second. The
            // last slice may be shorter, and the offset then wraps past the end: with 10,000 bytes
            // it goes 0, 3200, 6400, 9600, 2800. The sentence must not be empty, as its size is
            // the divisor.
            for (qsizetype offset = 0; !stop_; offset = (offset + 3200) % sentence.size()) {
                PrivateSoundServer::speakIntoMicrophone(sentence.mid(offset, 3200));
                // Counted on from the previous deadline and not from the present time, so the time
                // spent writing does not add up to a drift.
                next += std::chrono::milliseconds(100);
                std::this_thread::sleep_until(next);
            }
        });
    }
    // The flag has to be set before the join, or the writer would never leave its loop. Destroying
    // a joinable std::thread would end the program.
    ~LiveMicrophoneVoice() {
        stop_ = true;
        writer_.join();
    }

private:
    // Atomic because the test's thread sets it while the writer reads it.
    std::atomic<bool> stop_{false};
    std::thread writer_;
};

struct LiveCallCredentials {
    std::string callURL;
    std::string secret;
};

// Holds the service, the signed-in account and everything the transports report. Tests keep their
// transports as local variables, so these are gone before the lists that their callbacks write to.
class LiveAudioTransportTests : public ::testing::Test {
protected:
    // The voice speaks during the whole test, so silence at the other end comes from muting and
    // not from a quiet microphone.
    void SetUp() override {
        account = service.openSession("live@oxapoker.test");
        microphone = std::make_unique<LiveMicrophoneVoice>();
    }

    // Opens a live session on the service's channel and returns the call's credentials.
    LiveCallCredentials openSession() {
        // The script must be in place before live_start is sent, since it decides how the service
        // answers.
        service.control("POST", "/_control/live/script", QJsonObject{{"steps", QJsonArray{QJsonObject{{"session", true}}}}});
        QUrl url = service.baseURL();
        url.setScheme("ws");
        url.setPath("/v1/oxa/live");
        QNetworkRequest request(url);
        request.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(account.accessToken));
        std::optional<QJsonObject> session;
        // The handler writes to a local variable by reference while the channel outlives this
        // function. It is therefore disconnected below before returning; a later frame would
        // otherwise write to a variable that no longer exists.
        const QMetaObject::Connection listening =
            QObject::connect(&channel, &QWebSocket::textMessageReceived, &channel, [&session](const QString& text) {
            const QJsonObject frame = QJsonDocument::fromJson(text.toUtf8()).object();
            // Other frames may arrive on the channel and are passed over.
            if (frame.value("type").toString() == "live_session") session = frame;
        });
        channel.open(request);
        // The message below needs an open socket. This is EXPECT because ASSERT returns without a
        // value and cannot be used in a function that returns one.
        EXPECT_TRUE(waitFor([&] { return channel.state() == QAbstractSocket::ConnectedState; }));
        channel.sendTextMessage(R"({"type":"live_start","contractVersion":1})");
        EXPECT_TRUE(waitFor([&] { return session.has_value(); }));
        QObject::disconnect(listening);
        // Without a session the credentials are empty; the expectation above has already marked
        // the test as failed.
        if (!session) return {};
        return {session->value("callURL").toString().toStdString(), session->value("clientSecret").toString().toStdString()};
    }

    std::unique_ptr<LiveAudioTransport> transport(OxaMicrophoneSelection selection = {}) {
        auto made = std::make_unique<LiveAudioTransport>(session, std::move(selection));
        // Levels and failures are only collected here, so a test can wait for them and also check
        // that none came.
        made->onLevel = [this](double microphone, double coach) { levels.emplace_back(microphone, coach); };
        made->onFailure = [this](OxaLiveAudioFailure failure) { failures.push_back(failure); };
        return made;
    }

    double answererReceivedLevel() const {
        const QJsonArray calls = service.control("GET", "/_control/live/calls").value("calls").toArray();
        // With no call yet the answer is -1, which keeps "no call" apart from 0.0, a call that
        // receives silence. A check for 0.0 cannot pass before a call exists.
        return calls.isEmpty() ? -1 : calls.first().toObject().value("received_level").toDouble();
    }

    // Levels are never removed during a test, so once this is true it stays true. The same holds
    // for heardMicrophone, whose absence can therefore only be checked before unmuting.
    bool heardCoach() const {
        for (const auto& [microphone, coach] : levels)
            if (coach > 0.01) return true;
        return false;
    }
    bool heardMicrophone() const {
        for (const auto& [microphone, coach] : levels)
            if (microphone > 0.01) return true;
        return false;
    }

    // What connecting threw, or none.
    std::optional<OxaLiveAudioTransportError> connectError(LiveAudioTransport& call, const LiveCallCredentials& credentials) {
        try {
            // The lambda is a temporary, so what the coroutine needs is passed as parameters and
            // not captured: the credentials are copied into its frame and the transport outlives
            // the run.
            runTask([](LiveAudioTransport& target, LiveCallCredentials given) -> QCoro::Task<bool> {
                co_await target.connect(given.callURL, given.secret);
                co_return true;
            }(call, credentials));
        } catch (const OxaLiveAudioTransportError& error) {
            // Only the transport's own error becomes a result; any other exception passes on and
            // fails the test.
            return error;
        }
        return std::nullopt;
    }

    DevServiceProcess service;
    DevServiceProcess::Session account;
    std::shared_ptr<QNetworkAccessManager> session = std::make_shared<QNetworkAccessManager>();
    QWebSocket channel;
    std::unique_ptr<LiveMicrophoneVoice> microphone;
    std::vector<std::pair<double, double>> levels;
    std::vector<OxaLiveAudioFailure> failures;
};

TEST_F(LiveAudioTransportTests, SoundGoesBothWaysOnlyWhileUnmuted) {
    const LiveCallCredentials credentials = openSession();
    auto call = transport();
    ASSERT_FALSE(connectError(*call, credentials));
    // A connected call starts muted, so nothing is sent until the player asks for it.
    EXPECT_TRUE(call->isMuted());

    // The coach's line arrives while the microphone stays closed.
    ASSERT_TRUE(waitFor([&] { return heardCoach(); }));
    // Checked after the coach was heard, when sound is known to flow; checked earlier, silence
    // would prove nothing.
    EXPECT_FALSE(heardMicrophone());
    EXPECT_EQ(answererReceivedLevel(), 0.0);

    call->setMuted(false);
    EXPECT_FALSE(call->isMuted());
    EXPECT_TRUE(waitFor([&] { return heardMicrophone(); }));
    // Two separate proofs: the transport's own meter shows the microphone, and the answerer
    // confirms that the sound crossed the connection.
    EXPECT_TRUE(waitFor([&] { return answererReceivedLevel() > 0.01; }));

    call->setMuted(true);
    // The answerer's level has to fall back to zero, so muting must stop the sound already flowing
    // and not just its display.
    EXPECT_TRUE(waitFor([&] { return answererReceivedLevel() == 0.0; }));

    // The offer went as the call URL expects it, with every candidate in it.
    const QJsonArray offers = service.requestsTo("/v1/oxa/live/call");
    // One offer in all: muting and unmuting must not negotiate the call again.
    ASSERT_EQ(offers.size(), 1);
    const QJsonObject offer = offers.first().toObject();
    EXPECT_EQ(offer.value("method").toString(), "POST");
    // The recorded header holds a fingerprint in place of the secret, so the expected value is
    // built the same way.
    EXPECT_EQ(recordedHeader(offer, "Authorization"), "Bearer " + tokenFingerprint(credentials.secret));
    EXPECT_EQ(recordedHeader(offer, "Content-Type"), "application/sdp");
    const QString sdp = offer.value("body").toString();
    // With a single offer, the candidates have to be in its text.
    EXPECT_TRUE(sdp.contains("a=candidate:")) << sdp.toStdString();
    EXPECT_TRUE(sdp.contains("msid:oxa-live oxa-live-audio")) << sdp.toStdString();
    EXPECT_TRUE(failures.empty());
}

TEST_F(LiveAudioTransportTests, RefusedOrUnusableCallsFailWithTheirCause) {
    struct Case {
        const char* name;
        QJsonObject script; // an answer of the call URL, when scripted
        std::function<LiveCallCredentials(const LiveCallCredentials&)> address;
        OxaLiveAudioTransportError expected;
    };
    const auto asGiven = [](const LiveCallCredentials& given) { return given; };
    // The first three rows script the call URL's answer and keep the real address. The last two
    // leave the service unscripted and change the URL or the secret instead, so the 401 is the
    // service's own reply. An answer of nothing but blanks and line breaks counts as empty.
    const std::vector<Case> cases{
        {"403", QJsonObject{{"status", 403}, {"body", "{}"}}, asGiven, OxaLiveAudioTransportError::callRejected(403)},
        {"blank answer", QJsonObject{{"status", 200}, {"body", "  \r\n\n "}}, asGiven,
         OxaLiveAudioTransportError::emptyAnswer()},
        {"answer not UTF-8", QJsonObject{{"status", 200}, {"body_base64", "//79"}}, asGiven,
         OxaLiveAudioTransportError::emptyAnswer()},
        {"plain http to another host", {},
         [](const LiveCallCredentials& given) { return LiveCallCredentials{"http://example.com/call", given.secret}; },
         OxaLiveAudioTransportError::insecureCallURL()},
        {"wrong secret", {},
         [](const LiveCallCredentials& given) { return LiveCallCredentials{given.callURL, "not-the-secret"}; },
         OxaLiveAudioTransportError::callRejected(401)},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        service.control("POST", "/_control/reset");
        if (!row.script.isEmpty()) {
            QJsonObject script = row.script;
            script["path"] = "oxa/live/call";
            script["method"] = "POST";
            service.script(script);
        }
        // Counted before the attempt, so the comparison below does not depend on what was recorded
        // earlier.
        const qsizetype offersBefore = service.requestsTo("/v1/oxa/live/call").size();
        auto call = transport();
        // Every row opens a real session first, so that only the scripted answer or the changed
        // address can be the cause of the error.
        const auto error = connectError(*call, row.address(openSession()));
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, row.expected);
        // The fixture has one channel, which the next row opens again.
        channel.close();
        if (row.expected.kind() == OxaLiveAudioTransportError::Kind::insecureCallURL) {
            EXPECT_EQ(service.requestsTo("/v1/oxa/live/call").size(), offersBefore);
        }
    }
}

TEST_F(LiveAudioTransportTests, ClosedIsFinal) {
    auto call = transport();
    // Closing twice must do no harm, and closing before any connection is allowed as well.
    call->close();
    call->close();
    // The address is the service's own, so a connection attempt after closing would show up among
    // its recorded requests.
    const auto error = connectError(*call, {service.baseURL().toString().toStdString() + "/v1/oxa/live/call", "secret"});
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, OxaLiveAudioTransportError::closed());
    EXPECT_TRUE(service.requestsTo("/v1/oxa/live/call").isEmpty());
    EXPECT_TRUE(failures.empty());
}

TEST_F(LiveAudioTransportTests, AnUnknownInputDeviceStillConnects) {
    auto call = transport(OxaMicrophoneSelection{"no-such-microphone"});
    // A device that cannot be found, such as one unplugged since it was chosen, must not stop the
    // call. The sound arriving below shows that another input was used.
    ASSERT_FALSE(connectError(*call, openSession()));
    call->setMuted(false);
    EXPECT_TRUE(waitFor([&] { return answererReceivedLevel() > 0.01; }));
}

TEST_F(LiveAudioTransportTests, ADroppedCallIsReportedOnceAndNothingAfterClose) {
    auto call = transport();
    ASSERT_FALSE(connectError(*call, openSession()));
    // Waits for sound so that the drop hits a call in full flow and not one still being set up.
    ASSERT_TRUE(waitFor([&] { return heardCoach(); }));
    service.control("POST", "/_control/live/drop-calls");
    // Only the network tells: the other end's silence is noticed by the connectivity checks.
    ASSERT_TRUE(waitFor([&] { return !failures.empty(); }, 90000));
    // The whole list is compared, so a second report or another kind of failure would also show.
    EXPECT_EQ(failures, std::vector<OxaLiveAudioFailure>{OxaLiveAudioFailure::connectionLost});
    // Closed by the loss: levels stop and nothing more is reported.
    const size_t levelsAtLoss = levels.size();
    call->close();
    // Gives callbacks that are already queued a chance to run; without these turns a late report
    // would go unseen.
    for (int turn = 0; turn < 20; ++turn) QCoreApplication::processEvents();
    EXPECT_EQ(failures.size(), 1u);
    // One more level is tolerated, as a report may have been under way when the loss was noticed.
    EXPECT_LE(levels.size(), levelsAtLoss + 1);
}

} // namespace
} // namespace oxa::testing
