#pragma once

#include <QObject>

#include <functional>
#include <map>
#include <string>

namespace oxa {

// Where the shell's diagnostic breadcrumbs go: a category ("app.lifecycle"), a snake_case message
// and text data.
using DiagnosticBreadcrumbData = std::map<std::string, std::string>;
using DiagnosticBreadcrumbSink =
    std::function<void(const std::string& category, const std::string& message, const DiagnosticBreadcrumbData& data)>;

// The application's life in diagnostics and the two-step quit. Every way of quitting (the
// window's close button, the Quit menu item, SIGTERM and SIGINT) asks `shouldTerminate`. The
// first request announces `prepareForTermination` (its observers, connected directly, stop the
// account's work and flush telemetry before the call returns), then lets the application quit
// on the event loop's next turn, after whatever the observers queued; a second request quits at
// once. There is no way back: a first request is never cancelled.
//
// Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    enum class TerminateReply { now, later };

    // `proceed` ends the application (QCoreApplication::quit in the process).
    AppDelegate(DiagnosticBreadcrumbSink addBreadcrumb, std::function<void()> proceed, QObject* parent = nullptr);

    void didFinishLaunching();
    void didBecomeActive();
    void willResignActive();
    // The first request answers `later` and quits on the next turn; any later one quits now.
    TerminateReply shouldTerminate();

    bool didRequestTerminate() const { return didRequestTerminate_; }

    // The bundle location of a build that is never run from a disk image.
    static DiagnosticBreadcrumbData bundleLocationBreadcrumbData();

Q_SIGNALS:
    // "OXAPoker.prepareForTermination": emitted once, by the first quit request.
    void prepareForTermination();

private:
    DiagnosticBreadcrumbSink addBreadcrumb_;
    std::function<void()> proceed_;
    bool didRequestTerminate_ = false;
};

} // namespace oxa
