#include "app/platform/LiveAudioTransport.h"

#include "infrastructure/service/APIEndpoints.h"
#include "support/Log.h"

#include <QCoro/QCoroFuture>
#include <QCoro/QCoroNetworkReply>
#include <QAudioDevice>
#include <QFuture>
#include <QMediaDevices>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#define GST_USE_UNSTABLE_API
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

namespace oxa {
namespace {

using LiveClock = std::chrono::steady_clock;

// A level older than this reads as silence: a branch that stopped flowing is quiet.
constexpr auto liveLevelFreshness = std::chrono::milliseconds(300);
constexpr const char* liveMicrophoneLevelName = "oxa-microphone-level";
constexpr const char* liveCoachLevelName = "oxa-coach-level";

void ensureGStreamerStarted() {
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

// The call's pipeline, not yet playing; none when it cannot be made. Any thread.
GstElement* makeLivePipeline() {
    ensureGStreamerStarted();
    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch(
        "pulsesrc name=oxa-microphone ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=1 ! "
        "level name=oxa-microphone-level post-messages=true interval=50000000 ! "
        "valve name=oxa-microphone-valve drop=true drop-mode=forward-sticky-events ! "
        "opusenc ! rtpopuspay pt=111 ! "
        "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000 ! "
        "webrtcbin name=oxa-call bundle-policy=max-bundle",
        &parseError);
    if (parseError) {
        if (!pipeline)
            log::category("LiveAudioTransport")->error("The call's pipeline cannot be made: {}", parseError->message);
        g_error_free(parseError);
    }
    return pipeline;
}

int64_t liveNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(LiveClock::now().time_since_epoch()).count();
}

// One step of the negotiation, finished by a GStreamer thread and awaited on the main thread.
struct LiveCallStep {
    std::optional<OxaLiveAudioTransportError> error;
    std::optional<OxaLiveAudioFailure> failure;
    std::string frameworkError; // the framework's own failure, when it gave one
    std::string text;           // the offer's SDP
};

using LiveStepPromise = std::shared_ptr<QPromise<LiveCallStep>>;

LiveStepPromise newLiveStep() {
    auto promise = std::make_shared<QPromise<LiveCallStep>>();
    promise->start();
    return promise;
}

// The RMS of a `level` message, the loudest channel's, in decibels. The message holds a
// GValueArray, a type GLib deprecates but GStreamer still sends.
std::optional<double> rmsDecibelsOf(const GstStructure* structure) {
    const GValue* value = gst_structure_get_value(structure, "rms");
    if (!value || g_strcmp0(G_VALUE_TYPE_NAME(value), "GValueArray") != 0) return std::nullopt;
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    const auto* channels = static_cast<const GValueArray*>(g_value_get_boxed(value));
    if (!channels || channels->n_values == 0) return std::nullopt;
    double loudest = -200;
    for (guint index = 0; index < channels->n_values; ++index)
        if (G_VALUE_HOLDS_DOUBLE(&channels->values[index]))
            loudest = std::max(loudest, g_value_get_double(&channels->values[index]));
    G_GNUC_END_IGNORE_DEPRECATIONS
    return loudest;
}

} // namespace

struct LiveAudioTransport::Call {
    LiveAudioTransport* owner = nullptr; // reached only through queued calls, which die with it
    std::function<void()> connectionLost; // on the main thread, through a queued call to the owner
    GstElement* pipeline = nullptr;
    GstElement* webrtc = nullptr;
    GstElement* valve = nullptr;
    std::vector<gulong> handlers;

    std::mutex mutex; // guards what follows up to the levels
    LiveStepPromise offer;
    LiveStepPromise remote;
    bool offerRequested = false;
    bool localDescriptionSet = false;
    bool gatheringComplete = false;
    LiveClock::time_point gatheringStarted;
    LiveClock::time_point gatheringEnded;

    std::atomic<double> microphoneLevel{0};
    std::atomic<int64_t> microphoneLevelAt{0};
    std::atomic<double> coachLevel{0};
    std::atomic<int64_t> coachLevelAt{0};
    std::atomic<bool> muted{true};

    std::thread poller;
    std::mutex pollMutex;
    std::condition_variable pollWake;
    bool pollStopped = false;

    static void finish(LiveStepPromise& step, LiveCallStep result) {
        if (!step) return;
        step->addResult(std::move(result));
        step->finish();
        step.reset();
    }

    void failPending(const LiveCallStep& result) {
        std::lock_guard lock(mutex);
        finish(offer, result);
        finish(remote, result);
    }

    // With the local description set and every candidate gathered, the offer is complete.
    void finishOfferWhenReady() {
        if (!offer || !localDescriptionSet || !gatheringComplete) return;
        GstWebRTCSessionDescription* description = nullptr;
        g_object_get(webrtc, "local-description", &description, nullptr);
        LiveCallStep result;
        if (!description || !description->sdp) {
            result.error = OxaLiveAudioTransportError::offerFailed();
        } else {
            gchar* text = gst_sdp_message_as_text(description->sdp);
            result.text = text ? text : "";
            g_free(text);
        }
        if (description) gst_webrtc_session_description_free(description);
        finish(offer, std::move(result));
    }

    double freshLevel(const std::atomic<double>& level, const std::atomic<int64_t>& at) const {
        const int64_t age = liveNowNs() - at.load();
        if (age > std::chrono::duration_cast<std::chrono::nanoseconds>(liveLevelFreshness).count()) return 0;
        return level.load();
    }

    void startPolling() {
        poller = std::thread([this] {
            auto next = LiveClock::now() + std::chrono::milliseconds(levelIntervalMs);
            std::unique_lock lock(pollMutex);
            while (!pollWake.wait_until(lock, next, [this] { return pollStopped; })) {
                next += std::chrono::milliseconds(levelIntervalMs);
                const double microphone = muted.load() ? 0 : freshLevel(microphoneLevel, microphoneLevelAt);
                const double coach = freshLevel(coachLevel, coachLevelAt);
                LiveAudioTransport* target = owner;
                QMetaObject::invokeMethod(
                    target,
                    [target, microphone, coach] {
                        // Levels still queued when the call closed are stale: nothing follows a close.
                        if (!target->didClose_ && target->onLevel) target->onLevel(microphone, coach);
                    },
                    Qt::QueuedConnection);
            }
        });
    }

    void stopPolling() {
        {
            std::lock_guard lock(pollMutex);
            pollStopped = true;
        }
        pollWake.notify_all();
        if (poller.joinable()) poller.join();
    }

    ~Call() {
        stopPolling();
        if (pipeline) {
            gst_element_set_state(pipeline, GST_STATE_NULL);
            for (const gulong handler : handlers) g_signal_handler_disconnect(webrtc, handler);
            GstBus* bus = gst_element_get_bus(pipeline);
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
            gst_object_unref(webrtc);
            gst_object_unref(valve);
            gst_object_unref(pipeline);
        }
        failPending(LiveCallStep{OxaLiveAudioTransportError::closed(), std::nullopt, {}, {}});
    }
};

namespace {

using LiveCall = LiveAudioTransport::Call;

LiveCallStep liveFrameworkFailure(GstPromise* promise, const char* fallback) {
    LiveCallStep result;
    if (gst_promise_wait(promise) != GST_PROMISE_RESULT_REPLIED) {
        result.error = OxaLiveAudioTransportError::closed();
        return result;
    }
    const GstStructure* reply = gst_promise_get_reply(promise);
    GError* error = nullptr;
    if (reply && gst_structure_has_field(reply, "error")) gst_structure_get(reply, "error", G_TYPE_ERROR, &error, nullptr);
    if (error) {
        result.frameworkError = error->message ? error->message : fallback;
        g_error_free(error);
    }
    return result;
}

void liveLocalDescriptionSet(GstPromise* promise, gpointer data) {
    auto* call = static_cast<LiveCall*>(data);
    LiveCallStep failure = liveFrameworkFailure(promise, "The offer could not be applied.");
    gst_promise_unref(promise);
    std::lock_guard lock(call->mutex);
    if (failure.error || !failure.frameworkError.empty()) return LiveCall::finish(call->offer, std::move(failure));
    call->localDescriptionSet = true;
    call->finishOfferWhenReady();
}

void liveOfferCreated(GstPromise* promise, gpointer data) {
    auto* call = static_cast<LiveCall*>(data);
    LiveCallStep failure = liveFrameworkFailure(promise, "The offer could not be made.");
    GstWebRTCSessionDescription* offer = nullptr;
    if (!failure.error && failure.frameworkError.empty()) {
        const GstStructure* reply = gst_promise_get_reply(promise);
        if (reply && gst_structure_has_field(reply, "offer"))
            gst_structure_get(reply, "offer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &offer, nullptr);
        if (!offer) failure.error = OxaLiveAudioTransportError::offerFailed();
    }
    gst_promise_unref(promise);
    if (!offer) {
        std::lock_guard lock(call->mutex);
        return LiveCall::finish(call->offer, std::move(failure));
    }
    // The track and its stream, named as the service knows them; webrtcbin names a track only
    // once samples flowed, and the offer goes before that.
    for (guint index = 0; index < gst_sdp_message_medias_len(offer->sdp); ++index) {
        auto* media = const_cast<GstSDPMedia*>(gst_sdp_message_get_media(offer->sdp, index));
        if (g_strcmp0(gst_sdp_media_get_media(media), "audio") == 0 && !gst_sdp_media_get_attribute_val(media, "msid"))
            gst_sdp_media_add_attribute(media, "msid", (std::string(LiveAudioTransport::streamID) + " " +
                                                        LiveAudioTransport::trackID).c_str());
    }
    g_signal_emit_by_name(call->webrtc, "set-local-description", offer,
                          gst_promise_new_with_change_func(liveLocalDescriptionSet, call, nullptr));
    gst_webrtc_session_description_free(offer);
}

void liveNegotiationNeeded(GstElement* webrtc, gpointer data) {
    auto* call = static_cast<LiveCall*>(data);
    {
        std::lock_guard lock(call->mutex);
        // One offer per call: nothing is renegotiated.
        if (call->offerRequested) return;
        call->offerRequested = true;
        call->gatheringStarted = LiveClock::now();
    }
    g_signal_emit_by_name(webrtc, "create-offer", nullptr, gst_promise_new_with_change_func(liveOfferCreated, call, nullptr));
}

void liveGatheringChanged(GstElement* webrtc, GParamSpec*, gpointer data) {
    auto* call = static_cast<LiveCall*>(data);
    GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    if (state != GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE) return;
    std::lock_guard lock(call->mutex);
    if (call->gatheringComplete) return;
    call->gatheringComplete = true;
    call->gatheringEnded = LiveClock::now();
    call->finishOfferWhenReady();
}

void liveIceConnectionChanged(GstElement* webrtc, GParamSpec*, gpointer data) {
    auto* call = static_cast<LiveCall*>(data);
    GstWebRTCICEConnectionState state = GST_WEBRTC_ICE_CONNECTION_STATE_NEW;
    g_object_get(webrtc, "ice-connection-state", &state, nullptr);
    if (state != GST_WEBRTC_ICE_CONNECTION_STATE_FAILED && state != GST_WEBRTC_ICE_CONNECTION_STATE_DISCONNECTED &&
        state != GST_WEBRTC_ICE_CONNECTION_STATE_CLOSED)
        return;
    // Pending steps end now, so a connect that waits does not wait for ever.
    call->failPending(LiveCallStep{std::nullopt, OxaLiveAudioFailure::connectionLost, {}, {}});
    QMetaObject::invokeMethod(call->owner, call->connectionLost, Qt::QueuedConnection);
}

// The coach's audio: depayload, decode, measure and play on the default output.
void liveIncomingPad(GstElement*, GstPad* pad, gpointer data) {
    auto* call = static_cast<LiveCall*>(data);
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC) return;
    GError* error = nullptr;
    GstElement* playback = gst_parse_bin_from_description(
        "queue ! rtpopusdepay ! opusdec ! audioconvert ! level name=oxa-coach-level post-messages=true "
        "interval=50000000 ! audioconvert ! audioresample ! pulsesink",
        TRUE, &error);
    if (!playback) {
        log::category("LiveAudioTransport")->error("The coach's audio cannot be played: {}", error ? error->message : "");
        if (error) g_error_free(error);
        return;
    }
    gst_bin_add(GST_BIN(call->pipeline), playback);
    gst_element_sync_state_with_parent(playback);
    GstPad* sink = gst_element_get_static_pad(playback, "sink");
    if (gst_pad_link(pad, sink) != GST_PAD_LINK_OK)
        log::category("LiveAudioTransport")->error("The coach's audio could not be linked");
    gst_object_unref(sink);
}

GstBusSyncReply liveBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* call = static_cast<LiveCall*>(data);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ELEMENT: {
        const GstStructure* structure = gst_message_get_structure(message);
        if (!structure || !gst_structure_has_name(structure, "level")) break;
        const auto decibels = rmsDecibelsOf(structure);
        if (!decibels) break;
        const double level = LiveAudioTransport::linearLevel(*decibels);
        const gchar* name = GST_OBJECT_NAME(GST_MESSAGE_SRC(message));
        if (g_strcmp0(name, liveMicrophoneLevelName) == 0) {
            call->microphoneLevel = level;
            call->microphoneLevelAt = liveNowNs();
        } else if (g_strcmp0(name, liveCoachLevelName) == 0) {
            call->coachLevel = level;
            call->coachLevelAt = liveNowNs();
        }
        break;
    }
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        const bool fromMicrophone = g_strcmp0(GST_OBJECT_NAME(GST_MESSAGE_SRC(message)), "oxa-microphone") == 0;
        log::category("LiveAudioTransport")->error("The call's pipeline failed: {}", error ? error->message : "");
        // The microphone failing before the call is up fails the connect; later it only logs.
        LiveCallStep failure;
        if (fromMicrophone) failure.failure = OxaLiveAudioFailure::microphoneUnavailable;
        else failure.frameworkError = error && error->message ? error->message : "The call failed.";
        if (error) g_error_free(error);
        call->failPending(failure);
        break;
    }
    default: break;
    }
    return GST_BUS_DROP;
}

[[noreturn]] void throwLiveStep(const LiveCallStep& step) {
    if (step.error) throw *step.error;
    if (step.failure) throw OxaLiveAudioFailureError(*step.failure);
    throw std::runtime_error(step.frameworkError);
}

bool liveStepFailed(const LiveCallStep& step) { return step.error || step.failure || !step.frameworkError.empty(); }

// The input device the selection names when the sound server lists it; none for the default.
std::optional<QByteArray> listedInput(const OxaMicrophoneSelection& selection) {
    if (!selection.deviceUID) return std::nullopt;
    const QByteArray wanted = QByteArray::fromStdString(*selection.deviceUID);
    for (const QAudioDevice& input : QMediaDevices::audioInputs())
        if (input.id() == wanted) return wanted;
    return std::nullopt;
}

} // namespace

LiveAudioTransport::LiveAudioTransport(std::shared_ptr<QNetworkAccessManager> session,
                                       OxaMicrophoneSelection microphoneSelection)
    : session_(std::move(session)), microphoneSelection_(std::move(microphoneSelection)) {
    if (!session_) session_ = std::make_shared<QNetworkAccessManager>();
}

LiveAudioTransport::~LiveAudioTransport() { close(); }

double LiveAudioTransport::linearLevel(double rmsDecibels) {
    if (!std::isfinite(rmsDecibels)) return 0;
    return std::clamp(std::pow(10.0, rmsDecibels / 20.0), 0.0, 1.0);
}

QCoro::Task<void> LiveAudioTransport::connect(std::string callURL, std::string clientSecret) {
    if (didClose_) throw OxaLiveAudioTransportError::closed();
    const QUrl url(QString::fromStdString(callURL), QUrl::StrictMode);
    // The secret and the offer go only where they cannot be read on the way.
    if (!carriesSecretsSafely(url)) throw OxaLiveAudioTransportError::insecureCallURL();

    // Starting GStreamer reads its plugin registry and making the pipeline loads the plugins: a
    // worker does both, so the window goes on drawing meanwhile.
    const QPointer<LiveAudioTransport> made(this);
    QFuture<GstElement*> making = QtConcurrent::run(makeLivePipeline);
    GstElement* pipeline = co_await making;
    if (!made || didClose_) {
        if (pipeline) gst_object_unref(pipeline);
        throw OxaLiveAudioTransportError::closed();
    }
    if (!pipeline) throw OxaLiveAudioTransportError::peerConnectionUnavailable();

    auto call = std::make_shared<Call>();
    call->owner = this;
    call->connectionLost = [this] { iceConnectionLost(); };
    call->pipeline = pipeline;
    call->webrtc = gst_bin_get_by_name(GST_BIN(pipeline), "oxa-call");
    call->valve = gst_bin_get_by_name(GST_BIN(pipeline), "oxa-microphone-valve");
    call->muted = isMuted_;
    call->offer = newLiveStep();
    call_ = call;

    if (const auto device = listedInput(microphoneSelection_)) {
        GstElement* microphone = gst_bin_get_by_name(GST_BIN(pipeline), "oxa-microphone");
        g_object_set(microphone, "device", device->constData(), nullptr);
        gst_object_unref(microphone);
    }
    g_object_set(call->valve, "drop", isMuted_ ? TRUE : FALSE, nullptr);

    // The outgoing track's stream, and Opus offered even before the microphone gives a sample.
    GstIterator* pads = gst_element_iterate_sink_pads(call->webrtc);
    GValue item = G_VALUE_INIT;
    while (gst_iterator_next(pads, &item) == GST_ITERATOR_OK) {
        auto* pad = GST_PAD(g_value_get_object(&item));
        g_object_set(pad, "msid", streamID, nullptr);
        GstWebRTCRTPTransceiver* transceiver = nullptr;
        g_object_get(pad, "transceiver", &transceiver, nullptr);
        if (transceiver) {
            GstCaps* caps = gst_caps_from_string(
                "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000");
            g_object_set(transceiver, "direction", GST_WEBRTC_RTP_TRANSCEIVER_DIRECTION_SENDRECV, "codec-preferences",
                         caps, nullptr);
            gst_caps_unref(caps);
            gst_object_unref(transceiver);
        }
        g_value_reset(&item);
    }
    g_value_unset(&item);
    gst_iterator_free(pads);

    // Nothing signals a call's end but the network: connectivity checks as keep-alives are what
    // notice that the other end went away (some fifty seconds after it did).
    GstWebRTCICE* ice = nullptr;
    g_object_get(call->webrtc, "ice-agent", &ice, nullptr);
    if (ice) {
        GObject* agent = nullptr;
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(ice), "agent")) g_object_get(ice, "agent", &agent, nullptr);
        if (agent) {
            g_object_set(agent, "keepalive-conncheck", TRUE, nullptr);
            g_object_unref(agent);
        }
        gst_object_unref(ice);
    }

    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, liveBusMessage, call.get(), nullptr);
    gst_object_unref(bus);
    call->handlers.push_back(
        g_signal_connect(call->webrtc, "on-negotiation-needed", G_CALLBACK(liveNegotiationNeeded), call.get()));
    call->handlers.push_back(
        g_signal_connect(call->webrtc, "notify::ice-gathering-state", G_CALLBACK(liveGatheringChanged), call.get()));
    call->handlers.push_back(g_signal_connect(call->webrtc, "notify::ice-connection-state",
                                              G_CALLBACK(liveIceConnectionChanged), call.get()));
    call->handlers.push_back(g_signal_connect(call->webrtc, "pad-added", G_CALLBACK(liveIncomingPad), call.get()));

    const QPointer<LiveAudioTransport> guard(this);
    const QFuture<LiveCallStep> offered = call->offer->future();
    // Loopback gathering takes milliseconds; a call that never completes its offer is not waited
    // for past the request's own deadline.
    QTimer::singleShot(offerTimeoutMs, this, [weakCall = std::weak_ptr<Call>(call)] {
        if (const auto held = weakCall.lock())
            held->failPending(LiveCallStep{OxaLiveAudioTransportError::offerFailed(), std::nullopt, {}, {}});
    });
    if (gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        call->failPending(LiveCallStep{OxaLiveAudioTransportError::peerConnectionUnavailable(), std::nullopt, {}, {}});
    else
        // The track is there from the start: the offer need not wait for webrtcbin to ask for it.
        liveNegotiationNeeded(call->webrtc, call.get());

    const LiveCallStep offer = co_await offered;
    if (!guard || didClose_) throw OxaLiveAudioTransportError::closed();
    if (liveStepFailed(offer)) throwLiveStep(offer);
    {
        std::lock_guard lock(call->mutex);
        timings_.gatheringMs =
            std::chrono::duration<double, std::milli>(call->gatheringEnded - call->gatheringStarted).count();
    }

    const auto answerStarted = LiveClock::now();
    QNetworkRequest request(url);
    request.setTransferTimeout(offerTimeoutMs);
    // A redirect would carry the secret to an address nobody checked: it counts as a rejection.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("Authorization", "Bearer " + QByteArray::fromStdString(clientSecret));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/sdp"));
    QNetworkReply* reply = session_->post(request, QByteArray::fromStdString(offer.text));
    offerReply_ = reply;
    co_await reply;
    if (!guard || didClose_) {
        reply->deleteLater();
        throw OxaLiveAudioTransportError::closed();
    }
    offerReply_ = nullptr;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        if (reply->error() != QNetworkReply::NoError) throw std::runtime_error(reply->errorString().toStdString());
        throw OxaLiveAudioTransportError::callRejected(0);
    }
    if (status.toInt() < 200 || status.toInt() > 299) throw OxaLiveAudioTransportError::callRejected(status.toInt());
    const QByteArray body = reply->readAll();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString answerText = utf8.decode(body);
    // The trimming only tells a blank answer; the answer is applied exactly as it came.
    if (utf8.hasError() || answerText.trimmed().isEmpty()) throw OxaLiveAudioTransportError::emptyAnswer();

    GstSDPMessage* sdp = nullptr;
    gst_sdp_message_new_from_text(body.constData(), &sdp);
    if (!sdp) throw std::runtime_error("The live call's answer is not a session description.");
    GstWebRTCSessionDescription* answer = gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_ANSWER, sdp);
    {
        std::lock_guard lock(call->mutex);
        call->remote = newLiveStep();
    }
    const QFuture<LiveCallStep> applied = call->remote->future();
    g_signal_emit_by_name(call->webrtc, "set-remote-description", answer,
                          gst_promise_new_with_change_func(
                              [](GstPromise* promise, gpointer data) {
                                  auto* held = static_cast<Call*>(data);
                                  LiveCallStep result = liveFrameworkFailure(promise, "The answer could not be applied.");
                                  gst_promise_unref(promise);
                                  std::lock_guard lock(held->mutex);
                                  Call::finish(held->remote, std::move(result));
                              },
                              call.get(), nullptr));
    gst_webrtc_session_description_free(answer);
    const LiveCallStep remote = co_await applied;
    if (!guard || didClose_) throw OxaLiveAudioTransportError::closed();
    if (liveStepFailed(remote)) throwLiveStep(remote);
    timings_.answerMs = std::chrono::duration<double, std::milli>(LiveClock::now() - answerStarted).count();
    call->startPolling();
}

void LiveAudioTransport::iceConnectionLost() {
    if (didClose_) return;
    close();
    if (onFailure) onFailure(OxaLiveAudioFailure::connectionLost);
}

void LiveAudioTransport::setMuted(bool muted) {
    isMuted_ = muted;
    if (!call_) return;
    call_->muted = muted;
    g_object_set(call_->valve, "drop", muted ? TRUE : FALSE, nullptr);
}

void LiveAudioTransport::close() {
    if (didClose_) return;
    didClose_ = true;
    if (offerReply_) offerReply_->abort();
    if (call_) {
        g_object_set(call_->valve, "drop", TRUE, nullptr);
        // Stops the pipeline and its threads, then ends any waiting step as closed.
        call_.reset();
    }
}

} // namespace oxa
