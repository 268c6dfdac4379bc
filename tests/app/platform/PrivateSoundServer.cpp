/*
 * Runs a PulseAudio daemon for the test process, with a null sink as speaker and a named pipe as
 * microphone, so sound tests need no hardware. start() writes the daemon's script, launches it,
 * points this process's environment at its socket and polls until it answers; it has to come
 * before any sound client connects. After that, samples go in through the pipe and come out
 * through a parec process on the sink's monitor. The daemon, its folder and the pipe's descriptor
 * live in one process-wide object made on first use.
 */
#include "app/platform/PrivateSoundServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace oxa::testing {
namespace {

struct SoundServerProcess {
    QTemporaryDir folder{QDir::tempPath() + "/oxa-pulse-XXXXXX"};
    QProcess daemon;
    // Stays -1 until the first speech opens the pipe, and is then kept for later calls.
    int microphoneFd = -1;

    ~SoundServerProcess() {
        if (microphoneFd >= 0) ::close(microphoneFd);
        daemon.kill();
        daemon.waitForFinished(2000);
    }
};

SoundServerProcess& soundServer() {
    // Never destroyed: the server runs to the end and dies with the test process. Its folder is
    // removed at exit, or every run would leave one behind.
    static SoundServerProcess* server = new SoundServerProcess;
    // The initialiser of a static runs once, so the handler is registered once however often
    // soundServer() is called. The folder's own clean-up cannot do this job, since the object
    // holding it is not destroyed.
    static const bool folderRemovedAtExit = [] {
        std::atexit([] { QDir(soundServer().folder.path()).removeRecursively(); });
        return true;
    }();
    (void)folderRemovedAtExit;
    return *server;
}

// abort() runs no exit handlers, so the folder stays behind and pulseaudio.log in it can still be
// read.
[[noreturn]] void soundServerFailed(const QByteArray& why) {
    std::fprintf(stderr, "The private PulseAudio server did not start: %s\n", why.constData());
    std::abort();
}

} // namespace

// The name has to match the socket given to module-native-protocol-unix in start().
QString PrivateSoundServer::socketPath() { return soundServer().folder.filePath("native"); }

void PrivateSoundServer::start() {
    SoundServerProcess& server = soundServer();
    // Makes a repeated call harmless while the daemon is starting or running.
    if (server.daemon.state() != QProcess::NotRunning) return;
    const QString folder = server.folder.path();
    QFile script(folder + "/private.pa");
    if (!script.open(QIODevice::WriteOnly)) soundServerFailed("no script file");
    // Here %1 is the folder, %2 the sink and %3 the microphone. The pipe source's format must stay
    // in step with spokenSamples() and silence(), which produce 16 kHz mono samples: at another
    // rate the speech would play too fast or too slow.
    script.write(QStringLiteral(
        "load-module module-native-protocol-unix socket=%1/native auth-anonymous=1\n"
        "load-module module-null-sink sink_name=%2 sink_properties=device.description=OXA-Test-Speaker\n"
        "load-module module-pipe-source source_name=%3 file=%1/microphone format=s16le rate=16000 channels=1 "
        "source_properties=device.description=OXA-Test-Microphone\n"
        "set-default-sink %2\nset-default-source %3\n").arg(folder, sinkName, microphoneName).toUtf8());
    script.close();
    QFile client(folder + "/client.conf");
    if (!client.open(QIODevice::WriteOnly)) soundServerFailed("no client file");
    // Without this, a client that cannot reach the server might start another one by itself.
    client.write("autospawn = no\n");
    client.close();

    // This copy goes to the daemon alone. Its home, runtime and state folders all become the
    // temporary one, so it neither reads the user's sound settings nor meets the user's own
    // server, and it is not told of the session bus.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", folder);
    environment.insert("XDG_RUNTIME_DIR", folder);
    environment.insert("PULSE_RUNTIME_PATH", folder);
    environment.insert("PULSE_STATE_PATH", folder);
    environment.remove("DBUS_SESSION_BUS_ADDRESS");
    server.daemon.setProcessEnvironment(environment);
    server.daemon.setStandardOutputFile(QProcess::nullDevice());
    server.daemon.setStandardErrorFile(folder + "/pulseaudio.log");
    // The server ends with the test process, however that ends.
    server.daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // -n: none of the system's configuration, so no real card is ever opened.
    server.daemon.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                       "--disallow-exit", "--log-level=error", "-F", script.fileName()});
    if (!server.daemon.waitForStarted(5000)) soundServerFailed("pulseaudio is not installed (scripts/setup)");

    // Unlike the daemon's copy, these change the test process itself, so its sound clients and the
    // pactl and parec children it starts later all inherit them.
    qputenv("PULSE_SERVER", ("unix:" + socketPath()).toUtf8());
    qputenv("PULSE_CLIENTCONFIG", client.fileName().toUtf8());
    // A socket file alone does not prove that the server answers, so pactl must also succeed. The
    // pauses add up to 100 x 50 ms = 5 seconds, plus the time pactl takes.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (QFile::exists(socketPath())) {
            QProcess info;
            info.start("pactl", {"info"});
            if (info.waitForFinished(2000) && info.exitCode() == 0) return;
        }
        QThread::msleep(50);
    }
    soundServerFailed("no answer on its socket");
}

QByteArray PrivateSoundServer::pactl(const QStringList& arguments) {
    QProcess process;
    process.start("pactl", arguments);
    process.waitForFinished(5000);
    return process.readAllStandardOutput();
}

// pactl prints the new module's index on a line, so "7\n" becomes 7. Output that is not a number
// gives 0.
int PrivateSoundServer::addMicrophone(const QString& name, const QString& description) {
    return pactl({"load-module", "module-null-source", "source_name=" + name,
                  "description=" + description})
        .trimmed()
        .toInt();
}

void PrivateSoundServer::removeModule(int index) { pactl({"unload-module", QString::number(index)}); }

void PrivateSoundServer::speakIntoMicrophone(const QByteArray& samples) {
    SoundServerProcess& server = soundServer();
    // Opening a pipe for writing waits until something has it open for reading, here the server.
    // The descriptor stays open, so later speech follows in the same pipe.
    if (server.microphoneFd < 0)
        server.microphoneFd = ::open(server.folder.filePath("microphone").toLocal8Bit().constData(), O_WRONLY);
    qsizetype offset = 0;
    while (server.microphoneFd >= 0 && offset < samples.size()) {
        // One write may take just part of the samples, so the offset moves on by what was
        // accepted. A full pipe blocks the call until the server has read some of it.
        const ssize_t written = ::write(server.microphoneFd, samples.constData() + offset, size_t(samples.size() - offset));
        if (written <= 0) break;
        offset += written;
    }
}

QByteArray PrivateSoundServer::spokenSamples(const QString& sentence) {
    QProcess speaker;
    speaker.start("espeak-ng", {"-v", "en-us", "--stdout", sentence});
    speaker.waitForFinished(20000);
    const QByteArray wave = speaker.readAllStandardOutput();
    // A 44-byte RIFF header, the rate at byte 24, then 16-bit mono samples.
    if (wave.size() <= 44) return {};
    // The rate is put together byte by byte, lowest first, whatever the machine's order: 22 56 00
    // 00 in hex is 0x5622 = 22050.
    const auto* header = reinterpret_cast<const uint8_t*>(wave.constData());
    const int fromRate = header[24] | (header[25] << 8) | (header[26] << 16) | (header[27] << 24);
    // Counted from the bytes that arrived, not from a length in the header; an odd last byte is
    // left out.
    const qsizetype count = (wave.size() - 44) / 2;
    const auto sampleAt = [&](qsizetype index) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(wave.constData() + 44 + 2 * index);
        return double(static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8))));
    };
    // Linear interpolation is enough for a recogniser that listens below 8 kHz.
    const auto outCount = static_cast<qsizetype>(double(count) * 16000 / fromRate);
    QByteArray out(outCount * 2, Qt::Uninitialized);
    for (qsizetype index = 0; index < outCount; ++index) {
        // Maps an output sample to its place in the input. From 22,050 Hz, index 1 falls at 1.378,
        // so the value is sample 1 plus 0.378 of the step to sample 2.
        const double position = double(index) * fromRate / 16000;
        const auto before = static_cast<qsizetype>(position);
        // The last input sample has no successor, so it is its own neighbour.
        const qsizetype after = std::min(before + 1, count - 1);
        const double value = sampleAt(before) + (sampleAt(after) - sampleAt(before)) * (position - double(before));
        // A value between two 16-bit samples fits in 16 bits again. The unsigned type makes the
        // split into low and high byte plain for negative samples too.
        const auto sample = static_cast<uint16_t>(static_cast<int16_t>(std::lround(value)));
        out[2 * index] = static_cast<char>(sample & 0xFF);
        out[2 * index + 1] = static_cast<char>(sample >> 8);
    }
    return out;
}

// Rounds down to whole samples before doubling, so the byte count is always even and later samples
// stay aligned.
QByteArray PrivateSoundServer::silence(double seconds) { return QByteArray(qsizetype(seconds * 16000) * 2, '\0'); }

SinkRecording::SinkRecording() : recorder_(std::make_unique<QProcess>()) {
    recorder_->start("parec", {"-d", QString(PrivateSoundServer::sinkName) + ".monitor", "--raw", "--format=s16le",
                               "--rate=24000", "--channels=1", "--latency-msec=20"});
    recorder_->waitForStarted(2000);
}

SinkRecording::~SinkRecording() {
    // After finish() the recorder has normally ended, and the destructor then leaves it alone.
    if (recorder_->state() != QProcess::NotRunning) finish();
}

QByteArray SinkRecording::finish() {
    recorder_->terminate();
    // Reading after the process has ended also collects what it wrote on its way out. A second
    // call would find that output already taken.
    recorder_->waitForFinished(2000);
    return recorder_->readAllStandardOutput();
}

} // namespace oxa::testing
