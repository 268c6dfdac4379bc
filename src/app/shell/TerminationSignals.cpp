/*
 * Carries SIGTERM and SIGINT from signal context into the Qt event loop through a pipe. The
 * handler writes the signal number as one byte; a socket notifier wakes drain, which emits
 * received for each byte. The handler can reach only file-level state, so one instance at a time
 * may own the write end.
 */
#include "app/shell/TerminationSignals.h"

#include "support/Log.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

namespace oxa {
namespace {

constexpr std::array<int, 2> handledSignals{SIGTERM, SIGINT};

// The write end, for the handler; -1 while no instance is installed.
volatile sig_atomic_t signalWriteEnd = -1;
struct sigaction previousActions[handledSignals.size()];

extern "C" void writeSignalNumber(int signalNumber) {
    // The write may change errno under the code that was interrupted.
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    if (signalWriteEnd >= 0) {
        // Nothing can be done about a full pipe here; the signals already in it are enough.
        const ssize_t written = ::write(signalWriteEnd, &byte, 1);
        static_cast<void>(written);
    }
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (signalWriteEnd >= 0) {
        log::category("AppDelegate")->error("Termination signals are already handled by another instance");
        return;
    }
    // Non-blocking at both ends: a full pipe cannot hang the handler, and drain stops on an empty
    // one.
    if (::pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        log::category("AppDelegate")->error("No pipe for termination signals (errno {})", errno);
        return;
    }
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::drain);
    // Set before the handlers go in, so that the first signal already finds the pipe.
    signalWriteEnd = pipe_[1];

    struct sigaction action {};
    action.sa_handler = writeSignalNumber;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < handledSignals.size(); ++i) ::sigaction(handledSignals[i], &action, &previousActions[i]);
    installed_ = true;
}

TerminationSignals::~TerminationSignals() {
    if (installed_) {
        // The old actions come back first, so the handler is out of use before its pipe is closed.
        for (std::size_t i = 0; i < handledSignals.size(); ++i)
            ::sigaction(handledSignals[i], &previousActions[i], nullptr);
        signalWriteEnd = -1;
    }
    delete notifier_;
    for (const int end : pipe_)
        if (end >= 0) ::close(end);
}

void TerminationSignals::drain() {
    unsigned char bytes[16];
    for (;;) {
        const ssize_t count = ::read(pipe_[0], bytes, sizeof bytes);
        // Two waiting signals give a count of 2 and are emitted in order; the next read finds the
        // pipe empty, returns -1 and ends the loop.
        if (count <= 0) break;
        for (ssize_t i = 0; i < count; ++i) Q_EMIT received(bytes[i]);
    }
}

} // namespace oxa
