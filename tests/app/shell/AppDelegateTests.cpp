// The two-step quit: the first request announces the termination, lets its observers stop the
// account's work, and quits on the event loop's next turn; a second request quits at once.

#include "app/shell/AppDelegate.h"
#include "app/shell/TerminationSignals.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

// Breadcrumbs and the quit callback both write to one list of lines, so a test can check what
// happened and in which order. The callback only records "quit", which lets the test process live
// on. The delegate's delayed quit happens when a test turns the event loop with processEvents(),
// so a check before that call sees the state between the two steps. The last test raises real
// signals in its own process and lets the loop bring them in.
struct Recorder {
    std::vector<std::string> events;
    // The returned sink keeps a pointer to this recorder, so the recorder must be declared before
    // the delegate that uses it and must not be moved. Each data entry is added as " key=value"
    // after "category/message".
    DiagnosticBreadcrumbSink sink() {
        return [this](const std::string& category, const std::string& message, const DiagnosticBreadcrumbData& data) {
            std::string line = category + "/" + message;
            for (const auto& [key, value] : data) line += " " + key + "=" + value;
            events.push_back(line);
        };
    }
};

TEST(AppDelegate, FirstQuitRequestPreparesOnceThenQuitsOnTheNextTurn) {
    Recorder recorder;
    AppDelegate delegate(recorder.sink(), [&recorder] { recorder.events.push_back("quit"); });
    QObject::connect(&delegate, &AppDelegate::prepareForTermination, [&recorder] {
        recorder.events.push_back("stop account work");
        // Work an observer queues runs before the quit.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [&recorder] { recorder.events.push_back("flush telemetry"); },
            Qt::QueuedConnection);
    });

    // The observers have already run when this returns, but the quit has not.
    EXPECT_EQ(delegate.shouldTerminate(), AppDelegate::TerminateReply::later);
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{"app.lifecycle/prepare_for_termination", "stop account work"}));
    // One turn is enough for both: the observer's work was queued while the signal was being sent,
    // and the quit runs after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"app.lifecycle/prepare_for_termination",
                                                         "stop account work", "flush telemetry", "quit"}));
    // A further turn would bring out a second quit, had one been queued.
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "quit"), 1) << "one reply";
}

TEST(AppDelegate, SecondQuitRequestQuitsAtOnceWithoutPreparingAgain) {
    Recorder recorder;
    int prepared = 0;
    AppDelegate delegate(recorder.sink(), [&recorder] { recorder.events.push_back("quit"); });
    QObject::connect(&delegate, &AppDelegate::prepareForTermination, [&prepared] { ++prepared; });

    EXPECT_EQ(delegate.shouldTerminate(), AppDelegate::TerminateReply::later);
    EXPECT_EQ(delegate.shouldTerminate(), AppDelegate::TerminateReply::now);
    EXPECT_EQ(prepared, 1);
    // Read without turning the loop, so the "quit" line comes from the second call itself and not
    // from the turn the first one asked for.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"app.lifecycle/prepare_for_termination", "quit"}));
    // Lets the turn asked for by the first request go by; the request still counts as made
    // afterwards.
    QCoreApplication::processEvents();
    EXPECT_TRUE(delegate.didRequestTerminate());
}

TEST(AppDelegate, RecordsLaunchAndActivation) {
    Recorder recorder;
    AppDelegate delegate(recorder.sink(), [] {});
    delegate.didFinishLaunching();
    delegate.didBecomeActive();
    delegate.willResignActive();
    EXPECT_EQ(recorder.events,
              (std::vector<std::string>{
                  "app.lifecycle/did_finish_launching bundle_location=installed bundle_path_prefix=installed",
                  "app.lifecycle/did_become_active", "app.lifecycle/will_resign_active"}));
}

TEST(TerminationSignals, BringsSigtermAndSigintIntoTheEventLoop) {
    std::vector<int> received;
    {
        TerminationSignals bridge;
        // Has to hold before the signals are raised: by default SIGTERM ends the process, and the
        // whole test program with it.
        ASSERT_TRUE(bridge.isInstalled());
        QObject::connect(&bridge, &TerminationSignals::received, [&received](int number) { received.push_back(number); });
        ::raise(SIGTERM);
        ::raise(SIGINT);
        EXPECT_TRUE(received.empty()) << "nothing runs inside the handler";
        // Turns the event loop for up to five seconds until both numbers have arrived, in the
        // order they were raised.
        ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 5000));
        EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
        // Made while the first bridge is alive, so it has to report that it was not installed.
        TerminationSignals second;
        EXPECT_FALSE(second.isInstalled()) << "one instance per process";
    }
    // The handler before it is back.
    struct sigaction current {};
    ::sigaction(SIGTERM, nullptr, &current);
    // The null new action made the call above only read the current one. The default is back
    // because the bridge went out of scope with the block.
    EXPECT_EQ(current.sa_handler, SIG_DFL);
}

} // namespace
} // namespace oxa
