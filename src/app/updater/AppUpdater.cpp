/*
 * Runs one update check at a time from request to dialog. Both entry points, the player's check
 * and the background one, take a new number from checkGeneration_ and start readFeed, which awaits
 * fetchRelease and applies the outcome only if that number is still the latest and state_ is what
 * its kind of check left there. The dialog is a view of state_ and available_: its texts are
 * worked out from them on request, so both have to be up to date before changed() is emitted.
 * Because the answer arrives later on the event loop, the coroutines test whether the updater
 * still exists before touching a member.
 */
#include "app/updater/AppUpdater.h"

#include "application/copy/MessageFormat.h"
#include "infrastructure/service/APIEndpoints.h"
#include "support/Log.h"

#include <QDesktopServices>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <QCoro/QCoroNetworkReply>

namespace oxa {
namespace {

auto updaterLog() { return log::category("AppUpdater"); }

// Serves the texts with a single placeholder: `name` has to match the word in braces in `text`, as
// "version" does for "{version}" in availableTitle.
QString filled(const char* text, std::string_view name, const std::string& value) {
    return QString::fromStdString(MessageFormat::format(text, {{std::string(name), value}}));
}

} // namespace

AppUpdater::AppUpdater(Options options, QObject* parent)
    : QObject(parent), options_(std::move(options)), network_(std::make_unique<QNetworkAccessManager>()) {
    // The defaults go in first, because the methods below call both callbacks without testing
    // them.
    if (!options_.addBreadcrumb) options_.addBreadcrumb = [](const auto&, const auto&, const auto&) {};
    if (!options_.openURL) options_.openURL = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    if (options_.startingUpdater) checkInBackground();
}

AppUpdater::~AppUpdater() = default;

bool AppUpdater::isOpenableDownloadURL(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (url.scheme() == QStringLiteral("https")) return true;
    if (url.scheme() != QStringLiteral("http")) return false;
    if (url.host() == QStringLiteral("localhost")) return true;
    const QHostAddress address(url.host());
    return !address.isNull() && address.isLoopback();
}

void AppUpdater::checkForUpdates() {
    // Only a running check blocks a new one; from upToDate, available or failed the check starts
    // afresh and the old release is dropped.
    if (state_ == State::checking) return;
    options_.addBreadcrumb("app.update", "manual_update_check_started", {});
    state_ = State::checking;
    available_.reset();
    Q_EMIT changed();
    // The new number also overtakes a background check still in flight, whose answer then no
    // longer matches.
    readFeed(++checkGeneration_, false);
}

// state_ stays idle while this check runs, which is what keeps the dialog hidden. A second call
// before the first has ended overtakes it, yet each of them still emits backgroundCheckFinished.
void AppUpdater::checkInBackground() {
    if (state_ != State::idle) return;
    readFeed(++checkGeneration_, true);
}

QCoro::Task<void> AppUpdater::readFeed(quint64 check, bool background) {
    // The updater can be destroyed while the coroutine is suspended; this pointer is a local of
    // the coroutine, so it can still be tested afterwards.
    QPointer<AppUpdater> self(this);
    auto fetching = fetchRelease();
    FeedOutcome outcome = co_await std::move(fetching);
    if (!self) co_return;
    // A newer check, a closed dialog or (for a background check) the player's own check owns it now.
    const bool current = check == checkGeneration_ && state_ == (background ? State::idle : State::checking);
    // Example: a background check has number 1 and the player's check then takes 2. When answer 1
    // arrives, 1 != 2 and it is discarded, while answer 2 finds state_ at checking and is applied.
    if (current) {
        if (AppUpdateFeed* release = std::get_if<AppUpdateFeed>(&outcome)) {
            // The release is stored before finish emits changed(), since dialogTitle reads
            // available_ as soon as the state is available.
            available_ = std::move(*release);
            finish(State::available);
        } else if (!background) {
            // A background check that found nothing newer, or failed, skips this and leaves the
            // state idle, so the player sees nothing.
            finish(std::get<State>(outcome));
        }
    }
    if (background) Q_EMIT backgroundCheckFinished();
}

QCoro::Task<AppUpdater::FeedOutcome> AppUpdater::fetchRelease() {
    QNetworkRequest request(options_.feedURL ? *options_.feedURL : apiEndpointURL("app/update-feed"));
    // A redirect to another scheme, host or port ends the request with an error, which is reported
    // below as a failed check.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // This limits the time without any bytes arriving, not the length of the whole download;
    // running into it also ends as a network error.
    request.setTransferTimeout(options_.timeoutMs);
    QPointer<AppUpdater> self(this);
    QNetworkReply* reply = network_->get(request);
    co_await reply;
    // The reply belongs to this updater's network manager: gone with it.
    if (!self) co_return FeedOutcome(State::idle);
    // Deletion waits for the event loop, so the reply can still be read below as long as nothing
    // after this point suspends the coroutine.
    reply->deleteLater();

    // Without an HTTP answer the attribute is empty and the status reads 0.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status != 200) {
        updaterLog()->warn("The update feed could not be read (status {}, network error {})", status,
                           static_cast<int>(reply->error()));
        co_return FeedOutcome(State::failed);
    }
    try {
        const QByteArray body = reply->readAll();
        AppUpdateFeed feed = decodeAppUpdateFeed(std::string_view(body.constData(), static_cast<std::size_t>(body.size())));
        // The version is compared before the address is checked, so a release that is not newer
        // counts as up to date whatever its download address is.
        if (!isNewerRelease(feed, options_.currentVersion, options_.currentBuild)) co_return FeedOutcome(State::upToDate);
        if (!isOpenableDownloadURL(QUrl(QString::fromStdString(feed.downloadURL)))) {
            updaterLog()->warn("The update feed names a download page that is not https; it is not offered");
            co_return FeedOutcome(State::failed);
        }
        co_return FeedOutcome(std::move(feed));
    } catch (const std::exception& error) {
        updaterLog()->warn("The update feed is not readable: {}", error.what());
        co_return FeedOutcome(State::failed);
    }
}

// The state is set before the signals, so that their receivers already read the new one.
void AppUpdater::finish(State state) {
    state_ = state;
    Q_EMIT changed();
    Q_EMIT checkFinished();
}

void AppUpdater::openDownloadPage() {
    if (state_ != State::available || !available_) return;
    // The address is copied out here because dismiss clears available_. The dialog closes even
    // when the page could not be opened; that is only logged.
    const QUrl page(QString::fromStdString(available_->downloadURL));
    if (!options_.openURL(page)) updaterLog()->warn("The download page could not be opened");
    dismiss();
}

void AppUpdater::dismiss() {
    // Returning when idle also leaves a silent background check running, as its number is not
    // overtaken.
    if (state_ == State::idle) return;
    // A check still running when the dialog closes is dropped.
    ++checkGeneration_;
    state_ = State::idle;
    available_.reset();
    Q_EMIT changed();
}

QString AppUpdater::dialogTitle() const {
    switch (state_) {
    case State::idle: return {};
    case State::checking: return QString::fromUtf8(AppUpdaterCopy::checkingTitle);
    case State::upToDate: return QString::fromUtf8(AppUpdaterCopy::upToDateTitle);
    // available_ is filled whenever the state is available: readFeed sets it first, and it is
    // cleared only together with a change to another state.
    case State::available: return filled(AppUpdaterCopy::availableTitle, "version", available_->version);
    case State::failed: return QString::fromUtf8(AppUpdaterCopy::failedTitle);
    }
    return {};
}

QString AppUpdater::dialogMessage() const {
    switch (state_) {
    case State::idle: return {};
    case State::checking: return QString::fromUtf8(AppUpdaterCopy::checkingMessage);
    case State::upToDate: return filled(AppUpdaterCopy::upToDateMessage, "version", options_.currentVersion);
    case State::available: return filled(AppUpdaterCopy::availableMessage, "current", options_.currentVersion);
    case State::failed: return QString::fromUtf8(AppUpdaterCopy::failedMessage);
    }
    return {};
}

} // namespace oxa
