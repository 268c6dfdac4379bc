/*
 * Finds out whether a microphone can be used, going from the sound server to the chosen input to
 * actually opening it, and stops at the first obstacle. The server is probed through a private
 * PulseAudio main loop that blocks its thread, so the coroutines run that probe on a worker thread
 * and await the result. The lookups come in as a set of replaceable functions, with the real ones
 * supplied by the system set.
 */
#include "app/platform/SoundSystem.h"

#include "app/platform/MediaDevicesMicrophoneCatalog.h"
#include "app/platform/OxaVoiceAudioEngine.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QtConcurrent/QtConcurrentRun>

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>

#include <chrono>

namespace oxa {

namespace {

SoundServerState failedConnection(int error) {
    // Only a server that is there and turns the application away is a refusal.
    return error == PA_ERR_ACCESS || error == PA_ERR_AUTHKEY ? SoundServerState::refused : SoundServerState::absent;
}

} // namespace

SoundServerState probeSoundServer(int timeoutMs) {
    pa_mainloop* loop = pa_mainloop_new();
    if (!loop) return SoundServerState::absent;
    // Absent is also the answer on a timeout or a main loop error, as those paths leave this value
    // untouched.
    SoundServerState state = SoundServerState::absent;
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "OXAPoker");
    if (context) {
        // Never autospawned: a server the player has not started is reported, not started.
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            state = failedConnection(pa_context_errno(context));
        } else {
            using Clock = std::chrono::steady_clock;
            const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
            while (true) {
                const pa_context_state_t current = pa_context_get_state(context);
                if (current == PA_CONTEXT_READY) {
                    state = SoundServerState::running;
                    break;
                }
                if (!PA_CONTEXT_IS_GOOD(current)) {
                    // The error is read here, while the context still holds the reason for its
                    // failure and before it is disconnected.
                    state = failedConnection(pa_context_errno(context));
                    break;
                }
                // The poll timeout is in microseconds and shrinks on every round: with 1000 ms
                // allowed and 400 ms gone, 600000 is passed. Server events therefore cannot
                // stretch the total wait.
                const auto left = std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
                if (left.count() <= 0) break;
                if (pa_mainloop_prepare(loop, static_cast<int>(left.count())) < 0 || pa_mainloop_poll(loop) < 0 ||
                    pa_mainloop_dispatch(loop) < 0)
                    break;
            }
            pa_context_disconnect(context);
        }
        pa_context_unref(context);
    }
    // The loop is freed last because the context uses its API until it is released.
    pa_mainloop_free(loop);
    return state;
}

bool canOpenInput(const QAudioDevice& input) {
    if (input.isNull()) return false;
    QAudioFormat format;
    format.setSampleRate(OxaVoiceAudioEngine::sampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSource source(input, format);
    const QIODevice* io = source.start();
    // Judged before stop, which would itself put the source into the stopped state.
    const bool opened = io && source.error() == QAudio::NoError && source.state() != QAudio::StoppedState;
    source.stop();
    return opened;
}

SoundSystemQueries SoundSystemQueries::system() {
    return {[] { return probeSoundServer(); },
            [](const OxaMicrophoneSelection& selection) -> std::optional<std::string> {
                const QAudioDevice input = MediaDevicesMicrophoneCatalog::inputFor(selection.deviceUID);
                // None means no such input; an input with a blank description still counts as
                // present, with an empty name.
                if (input.isNull()) return std::nullopt;
                return input.description().trimmed().toStdString();
            },
            [](const OxaMicrophoneSelection& selection) {
                return canOpenInput(MediaDevicesMicrophoneCatalog::inputFor(selection.deviceUID));
            }};
}

// Both parameters are taken by value so that they live in the coroutine across the await. The
// input and opening queries are called directly in the coroutine, not on the worker, and opening
// is tried only once an input was found, whose name then goes into the failure.
QCoro::Task<OxaMicrophoneCheck> checkMicrophone(OxaMicrophoneSelection selection, SoundSystemQueries queries) {
    QFuture<SoundServerState> asking = QtConcurrent::run(queries.server);
    const SoundServerState server = co_await asking;
    if (server == SoundServerState::absent) co_return OxaMicrophoneCheck::failed(OxaMicrophoneProblem::noSoundServer);
    if (server == SoundServerState::refused) co_return OxaMicrophoneCheck::failed(OxaMicrophoneProblem::refused);
    const std::optional<std::string> input = queries.input(selection);
    if (!input) co_return OxaMicrophoneCheck::failed(OxaMicrophoneProblem::noMicrophone);
    if (!queries.opens(selection)) co_return OxaMicrophoneCheck::failed(OxaMicrophoneProblem::cannotOpen, *input);
    co_return OxaMicrophoneCheck::available();
}

QCoro::Task<bool> soundServerAnswers(SoundSystemQueries queries) {
    QFuture<SoundServerState> asking = QtConcurrent::run(queries.server);
    // A server that refuses the application counts as not answering, the same as an absent one.
    co_return co_await asking == SoundServerState::running;
}

} // namespace oxa
