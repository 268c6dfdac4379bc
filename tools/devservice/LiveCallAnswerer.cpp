/*
 * Answers a WebRTC offer with a GStreamer pipeline that plays a spoken line in a loop and measures
 * how loud the incoming audio is. A secret issued for a session is spent by answer(), which builds
 * a Call, applies the offer, links the voice, creates and applies the answer, waits for ICE
 * gathering and returns the SDP text. GStreamer's callbacks can run on its own threads, so they
 * report through the Call's mutex, condition variable and atomics. A successful call is kept under
 * its session until it is replaced, dropped or reset.
 */
#include "LiveCallAnswerer.h"

#include "Endpoints.h"

#include <QJsonObject>

#define GST_USE_UNSTABLE_API
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/sdp/sdp.h>
#include <gst/webrtc/webrtc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <utility>

namespace devservice {
namespace {

using AnswerClock = std::chrono::steady_clock;

constexpr int voiceRate = 24000;
constexpr int voicePieceSamples = voiceRate / 50; // 20 ms
// The limit holds for each wait, not for the whole answer: three steps and the gathering can
// together block the caller for up to 40 seconds.
constexpr auto answerDeadline = std::chrono::seconds(10);
// The level element reports every 50 ms, so about six reports in a row must be missing before the
// level counts as stale.
constexpr auto receivedLevelFreshness = std::chrono::milliseconds(300);

// A steady clock, so changing the computer's time neither ages nor refreshes a level.
int64_t answerNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(AnswerClock::now().time_since_epoch()).count();
}

// The coach line followed by half a second of silence, played in a loop.
const QByteArray& voiceLoop() {
    // Built once, on first use. If the line cannot be spoken, the loop is the silence alone and
    // the call still has audio to send.
    static const QByteArray loop = [] {
        QByteArray line = spokenPCM(QString::fromLatin1(LiveCallAnswerer::coachLine)).value_or(QByteArray());
        // Samples are 2 bytes, so 24000 zero bytes are 12000 samples, half a second at 24 kHz.
        line.append(QByteArray(voiceRate, '\0'));
        return line;
    }();
    return loop;
}

} // namespace

// One answered call and everything its callbacks touch. They hold its raw address, so a Call must
// not move; it lives behind a unique_ptr.
struct LiveCallAnswerer::Call {
    QString sessionID;
    GstElement* pipeline = nullptr;
    GstElement* webrtc = nullptr;
    GstElement* voice = nullptr;
    std::vector<gulong> handlers;

    std::mutex mutex;
    std::condition_variable changed;
    bool stepDone = false;
    bool stepFailed = false;
    // Owned by the Call until answer() takes it out; the destructor frees it if a failure comes in
    // between.
    GstWebRTCSessionDescription* made = nullptr; // the answer create-answer gave
    bool gatheringComplete = false;

    std::atomic<bool> connected{false};
    std::atomic<double> receivedLevel{0};
    std::atomic<int64_t> receivedAt{0};
    // This position in bytes and the sample count below are used only by the voice callback, so
    // they need no lock.
    qsizetype voiceOffset = 0;
    guint64 voiceSamplesSent = 0;

    ~Call() {
        if (pipeline) {
            // Stopping comes first: it ends the streaming threads, whose callbacks still use this
            // object. Only then are the handlers removed and the references given up.
            gst_element_set_state(pipeline, GST_STATE_NULL);
            for (const gulong handler : handlers) g_signal_handler_disconnect(webrtc, handler);
            GstBus* bus = gst_element_get_bus(pipeline);
            gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
            gst_object_unref(bus);
            gst_object_unref(voice);
            gst_object_unref(webrtc);
            gst_object_unref(pipeline);
        }
        if (made) gst_webrtc_session_description_free(made);
    }

    // Runs one promise-based step of webrtcbin and waits for it.
    bool runStep(const char* signal, GstWebRTCSessionDescription* description) {
        {
            // The flags are shared by successive steps. Without this reset, the previous step's
            // stepDone would end the next wait at once.
            std::lock_guard lock(mutex);
            stepDone = false;
            stepFailed = false;
        }
        GstPromise* promise = gst_promise_new_with_change_func(
            [](GstPromise* done, gpointer data) {
                auto* call = static_cast<Call*>(data);
                std::lock_guard lock(call->mutex);
                const bool replied = gst_promise_wait(done) == GST_PROMISE_RESULT_REPLIED;
                const GstStructure* reply = replied ? gst_promise_get_reply(done) : nullptr;
                // A promise answered without a structure counts as success; only a missing reply
                // or an "error" field is a failure.
                call->stepFailed = !replied || (reply && gst_structure_has_field(reply, "error"));
                // The structure hands out a copy of the answer, which stays valid after the
                // promise is released below.
                if (reply && gst_structure_has_field(reply, "answer"))
                    gst_structure_get(reply, "answer", GST_TYPE_WEBRTC_SESSION_DESCRIPTION, &call->made, nullptr);
                call->stepDone = true;
                call->changed.notify_all();
                gst_promise_unref(done);
            },
            this, nullptr);
        // For "create-answer" the null stands where that signal takes its options.
        if (description) g_signal_emit_by_name(webrtc, signal, description, promise);
        else g_signal_emit_by_name(webrtc, signal, nullptr, promise);
        std::unique_lock lock(mutex);
        // The condition is checked before sleeping, so a reply that came before this line is not
        // missed. A timeout counts as failure.
        return changed.wait_for(lock, answerDeadline, [this] { return stepDone; }) && !stepFailed;
    }

    // gatheringComplete is never set back, so gathering that finished before this call returns at
    // once.
    bool waitForGathering() {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, answerDeadline, [this] { return gatheringComplete; });
    }

    double level() const {
        // When audio stops arriving no new reports come, and the last level would otherwise stand
        // forever.
        if (answerNowNs() - receivedAt.load() >
            std::chrono::duration_cast<std::chrono::nanoseconds>(receivedLevelFreshness).count())
            return 0;
        return receivedLevel.load();
    }
};

namespace {

using AnswerCall = LiveCallAnswerer::Call;

// The next 20 ms of the coach line, time-stamped so the pipeline plays it in real time.
void answererNeedsVoice(GstElement* source, guint, gpointer data) {
    auto* call = static_cast<AnswerCall*>(data);
    const QByteArray& loop = voiceLoop();
    // 480 samples of 2 bytes make 960 bytes per buffer. The offset wraps inside the loop below, so
    // a buffer may hold the end of the line's silence and its next start.
    const qsizetype bytes = voicePieceSamples * 2;
    GstBuffer* buffer = gst_buffer_new_allocate(nullptr, gsize(bytes), nullptr);
    GstMapInfo map;
    gst_buffer_map(buffer, &map, GST_MAP_WRITE);
    for (qsizetype index = 0; index < bytes; ++index) {
        map.data[index] = loop.isEmpty() ? 0 : static_cast<guint8>(loop[call->voiceOffset]);
        if (!loop.isEmpty()) call->voiceOffset = (call->voiceOffset + 1) % loop.size();
    }
    gst_buffer_unmap(buffer, &map);
    // The time is worked out from the total sample count, so rounding does not add up: after two
    // pieces, 960 samples sent, the third starts at 40 ms.
    GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(call->voiceSamplesSent, GST_SECOND, voiceRate);
    GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(voicePieceSamples, GST_SECOND, voiceRate);
    call->voiceSamplesSent += voicePieceSamples;
    // The push takes over the buffer, so it is not released here.
    gst_app_src_push_buffer(GST_APP_SRC(source), buffer);
}

void answererIncomingPad(GstElement*, GstPad* pad, gpointer data) {
    auto* call = static_cast<AnswerCall*>(data);
    // The pad requested for sending the voice is announced through this signal too; only source
    // pads carry received audio.
    if (GST_PAD_DIRECTION(pad) != GST_PAD_SRC) return;
    GstElement* listener = gst_parse_bin_from_description(
        "queue ! rtpopusdepay ! opusdec ! audioconvert ! level name=oxa-received-level post-messages=true "
        "interval=50000000 ! fakesink sync=false async=false",
        TRUE, nullptr);
    if (!listener) return;
    gst_bin_add(GST_BIN(call->pipeline), listener);
    // A new element starts out stopped, while the pipeline may already be playing, so it has to
    // catch up or the audio would stall.
    gst_element_sync_state_with_parent(listener);
    GstPad* sink = gst_element_get_static_pad(listener, "sink");
    gst_pad_link(pad, sink);
    gst_object_unref(sink);
}

void answererGatheringChanged(GstElement* webrtc, GParamSpec*, gpointer data) {
    auto* call = static_cast<AnswerCall*>(data);
    GstWebRTCICEGatheringState state = GST_WEBRTC_ICE_GATHERING_STATE_NEW;
    g_object_get(webrtc, "ice-gathering-state", &state, nullptr);
    if (state != GST_WEBRTC_ICE_GATHERING_STATE_COMPLETE) return;
    std::lock_guard lock(call->mutex);
    call->gatheringComplete = true;
    call->changed.notify_all();
}

void answererConnectionChanged(GstElement* webrtc, GParamSpec*, gpointer data) {
    auto* call = static_cast<AnswerCall*>(data);
    GstWebRTCICEConnectionState state = GST_WEBRTC_ICE_CONNECTION_STATE_NEW;
    g_object_get(webrtc, "ice-connection-state", &state, nullptr);
    // Any other state, a lost connection included, sets this back to false.
    call->connected = state == GST_WEBRTC_ICE_CONNECTION_STATE_CONNECTED ||
                      state == GST_WEBRTC_ICE_CONNECTION_STATE_COMPLETED;
}

GstBusSyncReply answererBusMessage(GstBus*, GstMessage* message, gpointer data) {
    auto* call = static_cast<AnswerCall*>(data);
    const GstStructure* structure = gst_message_get_structure(message);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT && structure && gst_structure_has_name(structure, "level")) {
        const GValue* rms = gst_structure_get_value(structure, "rms");
        // A GValueArray, a type GLib deprecates but GStreamer still sends.
        G_GNUC_BEGIN_IGNORE_DEPRECATIONS
        const auto* channels = rms && g_strcmp0(G_VALUE_TYPE_NAME(rms), "GValueArray") == 0
                                   ? static_cast<const GValueArray*>(g_value_get_boxed(rms))
                                   : nullptr;
        if (channels && channels->n_values > 0 && G_VALUE_HOLDS_DOUBLE(&channels->values[0])) {
            const double decibels = g_value_get_double(&channels->values[0]);
            // Decibels become a linear level between 0 and 1: -20 dB gives 0.1. Full silence is
            // reported as minus infinity and becomes 0.
            call->receivedLevel = std::isfinite(decibels) ? std::clamp(std::pow(10.0, decibels / 20.0), 0.0, 1.0) : 0.0;
            call->receivedAt = answerNowNs();
        }
        G_GNUC_END_IGNORE_DEPRECATIONS
    }
    // Nothing reads messages from this bus, so they are dropped here instead of piling up in its
    // queue.
    return GST_BUS_DROP;
}

} // namespace

LiveCallAnswerer::LiveCallAnswerer() = default;
// Defined here because destroying the stored calls needs the complete Call type.
LiveCallAnswerer::~LiveCallAnswerer() = default;

void LiveCallAnswerer::issueSecret(const QString& secret, const QString& sessionID) { secrets_[secret] = sessionID; }

std::optional<QByteArray> LiveCallAnswerer::answer(const QByteArray& bearerSecret, const QByteArray& offer, int& status) {
    const auto secret = secrets_.find(QString::fromUtf8(bearerSecret));
    if (bearerSecret.isEmpty() || secret == secrets_.end()) {
        status = 401;
        return std::nullopt;
    }
    // Copied before the erase, which ends the iterator's life. The secret is spent before the
    // offer is looked at, so even a malformed offer uses it up and another try needs a new one.
    const QString sessionID = secret->second;
    secrets_.erase(secret);

    GstSDPMessage* sdp = nullptr;
    if (gst_sdp_message_new_from_text(offer.constData(), &sdp) != GST_SDP_OK || !sdp ||
        gst_sdp_message_medias_len(sdp) == 0) {
        if (sdp) gst_sdp_message_free(sdp);
        status = 400;
        return std::nullopt;
    }

    static std::once_flag started;
    std::call_once(started, [] { gst_init(nullptr, nullptr); });
    auto call = std::make_unique<Call>();
    call->sessionID = sessionID;
    // The voice branch ends in a queue that is not yet linked to webrtcbin. "identity sync=true"
    // holds each buffer until its timestamp is due, since the source itself is not live and would
    // run ahead.
    call->pipeline = gst_parse_launch(
        "webrtcbin name=oxa-answerer bundle-policy=max-bundle "
        "appsrc name=oxa-coach-voice format=time is-live=false "
        "caps=audio/x-raw,format=S16LE,rate=24000,channels=1,layout=interleaved ! identity sync=true ! "
        "audioconvert ! audioresample ! opusenc ! rtpopuspay pt=111 ! "
        "application/x-rtp,media=audio,encoding-name=OPUS,payload=111,clock-rate=48000 ! queue name=oxa-coach-out",
        nullptr);
    if (!call->pipeline) {
        // Until the session description below takes it over, the parsed offer must be freed here.
        gst_sdp_message_free(sdp);
        status = 500;
        return std::nullopt;
    }
    call->webrtc = gst_bin_get_by_name(GST_BIN(call->pipeline), "oxa-answerer");
    call->voice = gst_bin_get_by_name(GST_BIN(call->pipeline), "oxa-coach-voice");
    GstBus* bus = gst_element_get_bus(call->pipeline);
    gst_bus_set_sync_handler(bus, answererBusMessage, call.get(), nullptr);
    gst_object_unref(bus);
    call->handlers.push_back(g_signal_connect(call->webrtc, "notify::ice-gathering-state",
                                              G_CALLBACK(answererGatheringChanged), call.get()));
    call->handlers.push_back(g_signal_connect(call->webrtc, "notify::ice-connection-state",
                                              G_CALLBACK(answererConnectionChanged), call.get()));
    call->handlers.push_back(g_signal_connect(call->webrtc, "pad-added", G_CALLBACK(answererIncomingPad), call.get()));
    g_signal_connect(call->voice, "need-data", G_CALLBACK(answererNeedsVoice), call.get());
    // Ready, not playing: the voice may flow only once it is linked into the call.
    gst_element_set_state(call->pipeline, GST_STATE_READY);

    // The offer first, so that the coach's voice goes out on the transceiver it made.
    GstWebRTCSessionDescription* remote = gst_webrtc_session_description_new(GST_WEBRTC_SDP_TYPE_OFFER, sdp);
    const bool applied = call->runStep("set-remote-description", remote);
    gst_webrtc_session_description_free(remote);
    if (!applied) {
        status = 400;
        return std::nullopt;
    }
    GstElement* out = gst_bin_get_by_name(GST_BIN(call->pipeline), "oxa-coach-out");
    GstPad* voiceOut = gst_element_get_static_pad(out, "src");
    // "sink_0" asks for the pad of the first media line, the one the offer has just created.
    GstPad* callIn = gst_element_request_pad_simple(call->webrtc, "sink_0");
    const bool linked = callIn && gst_pad_link(voiceOut, callIn) == GST_PAD_LINK_OK;
    gst_object_unref(voiceOut);
    if (callIn) gst_object_unref(callIn);
    gst_object_unref(out);
    gst_element_set_state(call->pipeline, GST_STATE_PLAYING);
    if (!linked || !call->runStep("create-answer", nullptr) || !call->made) {
        status = 500;
        return std::nullopt;
    }
    // Taken out of the Call so that its destructor does not free the same description a second
    // time.
    GstWebRTCSessionDescription* made = std::exchange(call->made, nullptr);
    const bool local = call->runStep("set-local-description", made);
    gst_webrtc_session_description_free(made);
    // The answer is sent as one text with no candidates to follow, so gathering must be complete
    // before it is read.
    if (!local || !call->waitForGathering()) {
        status = 500;
        return std::nullopt;
    }
    GstWebRTCSessionDescription* description = nullptr;
    // Read back from webrtcbin, not from the answer made above, because this one contains the
    // gathered candidates.
    g_object_get(call->webrtc, "local-description", &description, nullptr);
    if (!description) {
        status = 500;
        return std::nullopt;
    }
    gchar* text = gst_sdp_message_as_text(description->sdp);
    const QByteArray answerText(text);
    g_free(text);
    gst_webrtc_session_description_free(description);
    // An earlier call of the same session is torn down only now, so a failed new offer leaves it
    // running.
    calls_[sessionID] = std::move(call);
    status = 200;
    return answerText;
}

// Unspent secrets stay usable here, whereas reset() forgets them as well.
void LiveCallAnswerer::dropCalls() { calls_.clear(); }

QJsonArray LiveCallAnswerer::calls() const {
    QJsonArray list;
    for (const auto& [sessionID, call] : calls_)
        list.append(QJsonObject{{"session_id", sessionID},
                                {"connected", call->connected.load()},
                                {"received_level", call->level()}});
    return list;
}

void LiveCallAnswerer::reset() {
    secrets_.clear();
    calls_.clear();
}

} // namespace devservice
