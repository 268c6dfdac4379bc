// The coach's speech: "POST /v1/oxa/speech" with {"input", "response_format": "pcm",
// "stream_format": "audio"} answers raw 24 kHz 16-bit little-endian mono PCM spoken by
// espeak-ng, sent in pieces as SpeechPacing says.
//
//   POST /_control/speech   {"piece_bytes"?, "piece_interval_ms"?, "cut_after_bytes"?}: how the
//                           next answers are paced (each key left out takes its default)
//
// 401, 500 and other refusals are scripted through /_control/script on the path "oxa/speech".

#include "Endpoints.h"

#include <espeak-ng/speak_lib.h>

#include <QByteArray>
#include <QJsonObject>

#include <cmath>
#include <vector>

namespace devservice {
namespace {

constexpr int speechOutputRate = 24000;

// espeak-ng hands its samples to one process-wide callback; the synthesis runs synchronously
// inside espeak_Synth, so the samples of one call land in the buffer that call set.
std::vector<short>* espeakTarget = nullptr;

int collectEspeakSamples(short* samples, int count, espeak_EVENT*) {
    if (samples && count > 0 && espeakTarget) espeakTarget->insert(espeakTarget->end(), samples, samples + count);
    return 0;
}

// The voice's own rate (22,050 Hz), or 0 when espeak-ng cannot start.
int espeakRate() {
    static const int rate = [] {
        const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (sampleRate <= 0) return 0;
        espeak_SetSynthCallback(collectEspeakSamples);
        espeak_SetVoiceByName("en-us");
        return sampleRate;
    }();
    return rate;
}

// Linear interpolation from the voice's rate to 24 kHz, written little-endian whatever this
// machine's byte order.
QByteArray resampledLittleEndian(const std::vector<short>& samples, int fromRate) {
    QByteArray bytes;
    if (samples.empty()) return bytes;
    const auto outputCount = static_cast<size_t>(std::floor(double(samples.size()) * speechOutputRate / fromRate));
    bytes.reserve(static_cast<qsizetype>(outputCount * 2));
    for (size_t index = 0; index < outputCount; ++index) {
        const double position = double(index) * fromRate / speechOutputRate;
        const auto left = static_cast<size_t>(position);
        const size_t right = std::min(left + 1, samples.size() - 1);
        const double fraction = position - double(left);
        const auto value = static_cast<int16_t>(std::lround(samples[left] * (1 - fraction) + samples[right] * fraction));
        const auto raw = static_cast<uint16_t>(value);
        bytes.append(static_cast<char>(raw & 0xFF));
        bytes.append(static_cast<char>(raw >> 8));
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> spokenPCM(const QString& text) {
    const int rate = espeakRate();
    if (rate <= 0) return std::nullopt;
    std::vector<short> samples;
    espeakTarget = &samples;
    const QByteArray utf8 = text.toUtf8();
    const espeak_ERROR result = espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0,
                                             espeakCHARS_UTF8, nullptr, nullptr);
    espeakTarget = nullptr;
    if (result != EE_OK) return std::nullopt;
    return resampledLittleEndian(samples, rate);
}

void addSpeechEndpoints(Routes& routes, Routes& control, ServiceContext& context) {
    routes.add("POST", "/v1/oxa/speech", [&context](const ServiceRequest& request, const RouteParameters&) {
        const auto caller = authenticate(request, context.accounts);
        if (const auto* refusal = std::get_if<ServiceReply>(&caller)) return *refusal;
        const auto body = request.jsonObject();
        if (!body) return ServiceReply::validation({QStringLiteral("The body must be a JSON object.")});
        QStringList problems;
        if (!body->value("input").isString() || body->value("input").toString().trimmed().isEmpty())
            problems << QStringLiteral("\"input\" must be a text that is not blank.");
        if (body->value("response_format").toString() != QLatin1String("pcm"))
            problems << QStringLiteral("\"response_format\" must be \"pcm\".");
        if (body->value("stream_format").toString() != QLatin1String("audio"))
            problems << QStringLiteral("\"stream_format\" must be \"audio\".");
        if (!problems.isEmpty()) return ServiceReply::validation(problems);

        const auto audio = spokenPCM(body->value("input").toString());
        if (!audio) return ServiceReply::error(503, "speech_unavailable", "espeak-ng could not speak.");
        ServiceReply reply;
        reply.body = *audio;
        reply.contentType = "application/octet-stream";
        reply.pieceBytes = std::max(1, context.speech.pieceBytes);
        reply.trickleMs = context.speech.pieceIntervalMs;
        reply.cutAfterBytes = context.speech.cutAfterBytes;
        return reply;
    });

    control.add("POST", "/_control/speech", [&context](const ServiceRequest& request, const RouteParameters&) {
        const QJsonObject settings = request.jsonObject().value_or(QJsonObject{});
        const SpeechPacing defaults;
        context.speech.pieceBytes = settings.value("piece_bytes").toInt(defaults.pieceBytes);
        context.speech.pieceIntervalMs = settings.value("piece_interval_ms").toInt(defaults.pieceIntervalMs);
        context.speech.cutAfterBytes = settings.value("cut_after_bytes").toInteger(defaults.cutAfterBytes);
        return ServiceReply::json(200, QJsonObject{{"ok", true}});
    });
}

} // namespace devservice
