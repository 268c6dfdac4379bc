#pragma once

#include "app/shell/AppDelegate.h"
#include "app/updater/AppUpdateFeed.h"

#include <QObject>
#include <QUrl>

#ifndef Q_MOC_RUN
#include <QCoro/QCoroTask>
#endif

#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <variant>

class QNetworkAccessManager;

namespace oxa {

// The application's updates on Linux: on the player's request ("Check for Updates...", the
// command centre's action, the upgrade prompt) it reads our update feed and tells the player
// in a dialog whether a newer release exists, offering its download page. A started updater
// also reads the feed once at start-up, silently: only a newer release shows the dialog, with
// the same offer. Nothing is installed: that is the package manager's work. The dialog does not
// block the event loop, so the hang watchdog needs no pause around it.
//
// Main thread only. One per process.
class AppUpdater : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDialogVisible READ isDialogVisible NOTIFY changed)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY changed)
    Q_PROPERTY(bool canDownload READ canDownload NOTIFY changed)
    Q_PROPERTY(QString dialogTitle READ dialogTitle NOTIFY changed)
    Q_PROPERTY(QString dialogMessage READ dialogMessage NOTIFY changed)

public:
    enum class State { idle, checking, upToDate, available, failed };

    struct Options {
        // The feed; by default "app/update-feed" under the service's "v1/" root.
        std::optional<QUrl> feedURL;
        std::string currentVersion;
        std::string currentBuild;
        DiagnosticBreadcrumbSink addBreadcrumb;
        // Opens the download page in the player's browser (QDesktopServices by default).
        std::function<bool(const QUrl&)> openURL;
        int timeoutMs = 30000;
        // Whether the updater starts: the feed is then read once in the background as it is made.
        bool startingUpdater = false;
    };

    explicit AppUpdater(Options options, QObject* parent = nullptr);
    ~AppUpdater() override;

    // Shows the dialog and reads the feed; while a check runs, a second request only shows it.
    Q_INVOKABLE void checkForUpdates();
    // Reads the feed without showing anything; a newer release is offered as the player's own
    // check offers it. Nothing while the dialog shows; the player's check overtakes it.
    void checkInBackground();
    // Opens the available release's download page and closes the dialog.
    Q_INVOKABLE void openDownloadPage();
    Q_INVOKABLE void dismiss();

    State state() const { return state_; }
    const std::optional<AppUpdateFeed>& availableRelease() const { return available_; }
    bool isDialogVisible() const { return state_ != State::idle; }
    bool isChecking() const { return state_ == State::checking; }
    bool canDownload() const { return state_ == State::available; }
    QString dialogTitle() const;
    QString dialogMessage() const;

    // A download page the application may open: https, or http to this computer.
    static bool isOpenableDownloadURL(const QUrl& url);

Q_SIGNALS:
    void changed();
    // A check ended (up to date, available or failed).
    void checkFinished();
    // A background check ended, whether or not it showed anything.
    void backgroundCheckFinished();

private:
    QCoro::Task<void> readFeed(quint64 check, bool background);
    // The feed's answer: the release to offer, or the state it leaves the check in.
    using FeedOutcome = std::variant<AppUpdateFeed, State>;
    QCoro::Task<FeedOutcome> fetchRelease();
    void finish(State state);

    Options options_;
    std::unique_ptr<QNetworkAccessManager> network_;
    State state_ = State::idle;
    std::optional<AppUpdateFeed> available_;
    quint64 checkGeneration_ = 0;
};

// The update dialog's texts.
namespace AppUpdaterCopy {
inline constexpr const char* checkingTitle = "Checking for Updates…";
inline constexpr const char* checkingMessage = "Looking for a newer version of OXAPoker.";
inline constexpr const char* upToDateTitle = "You’re up to date";
// {version} is this build's version.
inline constexpr const char* upToDateMessage = "OXAPoker {version} is the newest version.";
// {version} is the new release's version.
inline constexpr const char* availableTitle = "OXAPoker {version} is available";
// {current} is this build's version.
inline constexpr const char* availableMessage =
    "You have {current}. Download the new version from its page, or update it with your package manager.";
inline constexpr const char* failedTitle = "Couldn’t check for updates";
inline constexpr const char* failedMessage = "OXAPoker could not read its update information. Try again later.";
inline constexpr std::string_view downloadButton = "Download";
inline constexpr std::string_view closeButton = "OK";
inline constexpr std::string_view cancelButton = "Cancel";
} // namespace AppUpdaterCopy

} // namespace oxa
