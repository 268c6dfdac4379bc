#pragma once

// A PulseAudio server of the test process's own, on a socket in a temporary folder: a null sink
// as the default output and a pipe source (16 kHz mono 16-bit) as the default input. Started
// before the application object, so nothing in the test process ever reaches the machine's
// sound.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

namespace oxa::testing {

class PrivateSoundServer {
public:
    static constexpr const char* sinkName = "oxa_test_sink";
    static constexpr const char* microphoneName = "oxa_test_mic";

    // Starts the process-wide server once and points PULSE_SERVER at it; aborts when it cannot.
    static void start();
    // `pactl` with these arguments against the server; its standard output.
    static QByteArray pactl(const QStringList& arguments);
    // Adds an input device with that name and description; returns the module's index.
    static int addMicrophone(const QString& name, const QString& description);
    static void removeModule(int index);
    // Writes 16 kHz mono 16-bit little-endian samples into the pipe source.
    static void speakIntoMicrophone(const QByteArray& samples);
    // The sentence as espeak-ng speaks it (US English), as 16 kHz mono 16-bit little-endian.
    static QByteArray spokenSamples(const QString& sentence);
    // That many seconds of silence at 16 kHz.
    static QByteArray silence(double seconds);
    static QString socketPath();
};

// Records what the null sink plays, as 24 kHz mono 16-bit little-endian, from its creation.
class SinkRecording {
public:
    SinkRecording();
    ~SinkRecording();
    // Stops and returns what was recorded.
    QByteArray finish();

private:
    std::unique_ptr<QProcess> recorder_;
};

} // namespace oxa::testing
