#include "app/shell/AppDelegate.h"

#include <QMetaObject>

namespace oxa {

namespace {
const std::string lifecycle = "app.lifecycle";
}

AppDelegate::AppDelegate(DiagnosticBreadcrumbSink addBreadcrumb, std::function<void()> proceed, QObject* parent)
    : QObject(parent), addBreadcrumb_(std::move(addBreadcrumb)), proceed_(std::move(proceed)) {}

DiagnosticBreadcrumbData AppDelegate::bundleLocationBreadcrumbData() {
    // Linux has no mounted disk image to run from: the application is always where it was installed.
    return {{"bundle_location", "installed"}, {"bundle_path_prefix", "installed"}};
}

void AppDelegate::didFinishLaunching() {
    addBreadcrumb_(lifecycle, "did_finish_launching", bundleLocationBreadcrumbData());
}

void AppDelegate::didBecomeActive() { addBreadcrumb_(lifecycle, "did_become_active", {}); }

void AppDelegate::willResignActive() { addBreadcrumb_(lifecycle, "will_resign_active", {}); }

AppDelegate::TerminateReply AppDelegate::shouldTerminate() {
    if (didRequestTerminate_) {
        proceed_();
        return TerminateReply::now;
    }
    didRequestTerminate_ = true;
    addBreadcrumb_(lifecycle, "prepare_for_termination", {});
    Q_EMIT prepareForTermination();
    // Queued behind everything already waiting, the observers' own queued work included.
    QMetaObject::invokeMethod(this, [this] { proceed_(); }, Qt::QueuedConnection);
    return TerminateReply::later;
}

} // namespace oxa
