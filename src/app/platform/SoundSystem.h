#pragma once

#include "application/coach/voice/OxaMicrophoneCheck.h"
#include "application/coach/voice/OxaMicrophoneSelection.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>
#include <string>

class QAudioDevice;

namespace oxa {

// Whether the session's sound server answers: PulseAudio, or PipeWire through its PulseAudio
// service, the server that QtMultimedia and the live call's GStreamer elements talk to.
enum class SoundServerState { running, absent, refused };

// One connection to the session's sound server, made the way every client of it finds it
// (PULSE_SERVER, the runtime folder's socket, the display's property), never starting a
// server, given up after `timeoutMs`. A server that turns the application away for its
// credentials is `refused`; anything else that does not answer is `absent`. Any thread.
SoundServerState probeSoundServer(int timeoutMs = 2000);

// The sound system as a voice action asks it before it starts. `system()` asks this computer's;
// tests give their own answers, so nothing depends on a server being there or not.
struct SoundSystemQueries {
    // The server's state; asked away from the main thread.
    std::function<SoundServerState()> server;
    // The input a capture with this choice would use (the chosen one, else the default): its
    // name, or none when the server offers no input. Main thread.
    std::function<std::optional<std::string>(const OxaMicrophoneSelection&)> input;
    // Whether that input opens for capture. Main thread.
    std::function<bool(const OxaMicrophoneSelection&)> opens;

    static SoundSystemQueries system();
};

// Whether the input opens for 16 kHz mono capture, as dictation records; it is closed again at
// once. Main thread.
bool canOpenInput(const QAudioDevice& input);

// What keeps the microphone from a voice action now, in the order a player would mend it: no
// sound server, a server that refuses the application, no input, an input that does not
// open; nothing when it opens.
QCoro::Task<OxaMicrophoneCheck> checkMicrophone(OxaMicrophoneSelection selection,
                                                SoundSystemQueries queries = SoundSystemQueries::system());
// Whether a sound server answers, asked away from the main thread.
QCoro::Task<bool> soundServerAnswers(SoundSystemQueries queries = SoundSystemQueries::system());

} // namespace oxa
