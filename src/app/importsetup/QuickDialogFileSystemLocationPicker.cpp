/*
 * Lets a coroutine ask the player for a folder or file through a dialog drawn in QML. request()
 * puts one Request in pending_, emits requestChanged and suspends; the dialog reads the kind and
 * texts from the getters and answers with choose() or cancel(). Both end in finish(), which clears
 * pending_, stores the result and wakes the coroutine. A set pending_ thus means that a dialog is
 * up, and a second request made meanwhile gets no location. The folder methods help the dialog
 * browse, create and type paths.
 */
#include "app/importsetup/QuickDialogFileSystemLocationPicker.h"

#include "application/errorreporting/CrashReportingAppHangTracking.h"
#include "application/errorreporting/DiagnosticBreadcrumbs.h"
#include "application/importsetup/ImportSetupCopy.h"
#include "application/session/SessionTask.h"
#include "app/screenmodel/QtText.h"

#include <QDir>
#include <QFileInfo>

namespace oxa {

namespace {

// The words are picked by the numeric value of Kind, so they must stay in the order of its
// enumerators.
const char* kindWord(int kind) {
    static const char* const words[] = {"directory", "file", "folder_or_file"};
    return words[kind];
}

} // namespace

// One question to the player. It is shared between pending_ and the waiting coroutine, so the
// coroutine can still read the answer after finish() has cleared pending_.
struct QuickDialogFileSystemLocationPicker::Request {
    Kind kind = Kind::directory;
    std::string message;
    std::string prompt;
    std::shared_ptr<SessionTask> done = std::make_shared<SessionTask>();
    // Stays empty on a cancel. It must be written before done finishes, because the coroutine
    // reads it as soon as it resumes.
    std::optional<std::filesystem::path> location;
    // Held while the dialog is up: the main thread waits on the player, not hung.
    std::unique_ptr<CrashReportingAppHangTracking::ScopedPause> hangTrackingPause =
        std::make_unique<CrashReportingAppHangTracking::ScopedPause>();
};

QuickDialogFileSystemLocationPicker::QuickDialogFileSystemLocationPicker(AppEventLog* log, bool desktopDialogs,
                                                                         QObject* parent)
    : QObject(parent), log_(log), desktopDialogs_(desktopDialogs) {}

QUrl QuickDialogFileSystemLocationPicker::homeFolder() { return QUrl::fromLocalFile(QDir::homePath()); }

QUrl QuickDialogFileSystemLocationPicker::startFolder() const {
    // The remembered folder may have been deleted or unmounted since the last choice, so it is
    // checked on each call.
    if (!lastFolder_.isEmpty() && QFileInfo(lastFolder_).isDir()) return QUrl::fromLocalFile(lastFolder_);
    return homeFolder();
}

bool QuickDialogFileSystemLocationPicker::canCreateFolders() const {
    return pending_ && pending_->kind == Kind::directory;
}

bool QuickDialogFileSystemLocationPicker::listsFiles() const { return pending_ && pending_->kind == Kind::folderOrFile; }

QUrl QuickDialogFileSystemLocationPicker::createFolder(const QUrl& parent, const QString& name) {
    const QString trimmed = name.trimmed();
    // Refusals give an empty URL before the disk is touched. " Hands " is trimmed to "Hands" and
    // goes on, while "a/b", "." and ".." stop here, as does any call when no directory request is
    // pending.
    if (!canCreateFolders() || !parent.isLocalFile() || trimmed.isEmpty() || trimmed == QLatin1String(".") ||
        trimmed == QLatin1String("..") || trimmed.contains(QLatin1Char('/')) || trimmed.contains(QChar(0)))
        return {};
    QDir folder(parent.toLocalFile());
    // A name that already exists counts as a failure, so the caller never takes an old folder for
    // a new one. mkdir makes a single level, so the parent must exist.
    if (!folder.exists() || folder.exists(trimmed) || !folder.mkdir(trimmed)) return {};
    return QUrl::fromLocalFile(folder.absoluteFilePath(trimmed));
}

QuickDialogFileSystemLocationPicker::~QuickDialogFileSystemLocationPicker() {
    // Ending the request as cancelled lets the waiting coroutine finish instead of staying
    // suspended for good.
    if (pending_) finish(false, std::nullopt);
}

QCoro::Task<std::optional<std::filesystem::path>> QuickDialogFileSystemLocationPicker::chooseDirectory(
    std::string message, std::string prompt) {
    return request(Kind::directory, std::move(message), std::move(prompt));
}

QCoro::Task<std::optional<std::filesystem::path>> QuickDialogFileSystemLocationPicker::chooseFile(std::string message,
                                                                                                  std::string prompt) {
    return request(Kind::file, std::move(message), std::move(prompt));
}

QCoro::Task<std::optional<std::filesystem::path>> QuickDialogFileSystemLocationPicker::chooseFolderOrFile(
    std::string message, std::string prompt) {
    return request(Kind::folderOrFile, std::move(message), std::move(prompt));
}

QCoro::Task<std::optional<std::filesystem::path>> QuickDialogFileSystemLocationPicker::request(Kind kind,
                                                                                               std::string message,
                                                                                               std::string prompt) {
    // Logged before the check for a pending request, so a refused one also leaves a pair:
    // "file_picker_opened", then "file_picker_cancelled".
    breadcrumb(kind, "opened");
    if (pending_) {
        // A modal panel would have kept this request from being made at all.
        breadcrumb(kind, "cancelled");
        co_return std::nullopt;
    }
    const auto asked = std::make_shared<Request>();
    asked->kind = kind;
    asked->message = std::move(message);
    asked->prompt = std::move(prompt);
    // Must be set before the signal, whose handlers read the kind, message and prompt from it.
    pending_ = asked;
    Q_EMIT requestChanged();
    // From here on only the local asked is used, not the picker, since the picker's own destructor
    // can be what ends the wait.
    co_await asked->done;
    co_return asked->location;
}

void QuickDialogFileSystemLocationPicker::choose(const QUrl& location) {
    // An answer that comes after the request has ended is ignored.
    if (!pending_) return;
    std::optional<std::filesystem::path> chosen;
    // A URL that is not local leaves chosen empty, so the caller gets no location, as after a
    // cancel.
    if (location.isLocalFile()) {
        const QFileInfo info(location.toLocalFile());
        chosen = std::filesystem::path(location.toLocalFile().toStdString());
        // Choosing the file /hands/a.txt remembers /hands, and choosing the folder /hands
        // remembers that folder itself. A cancel leaves the remembered folder alone.
        lastFolder_ = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    }
    finish(true, std::move(chosen));
}

void QuickDialogFileSystemLocationPicker::cancel() {
    if (pending_) finish(false, std::nullopt);
}

// Callers must have checked pending_, which is used here without a test. It is cleared first, so
// handlers of requestChanged see no request and a new one can be accepted. done finishes last
// because that may resume the caller, who needs the location in place and may ask again.
void QuickDialogFileSystemLocationPicker::finish(bool confirmed, std::optional<std::filesystem::path> location) {
    const std::shared_ptr<Request> request = std::move(pending_);
    pending_.reset();
    // Ended explicitly, because the coroutine's share can keep the Request alive after the dialog
    // has closed.
    request->hangTrackingPause.reset();
    breadcrumb(request->kind, confirmed ? "selected" : "cancelled");
    request->location = std::move(location);
    Q_EMIT requestChanged();
    request->done->finish();
}

// Joins the kind's word and the step: "file" and "selected" give "file_picker_selected".
void QuickDialogFileSystemLocationPicker::breadcrumb(Kind kind, const char* step) {
    addDiagnosticBreadcrumb(breadcrumbCategory, std::string(kindWord(static_cast<int>(kind))) + "_picker_" + step, {},
                            log_);
}

// Gives "" while no request is pending. The spelling "folderOrFile" is for QML and differs from
// the breadcrumbs' "folder_or_file".
QString QuickDialogFileSystemLocationPicker::requestKind() const {
    if (!pending_) return {};
    switch (pending_->kind) {
    case Kind::directory:
        return QStringLiteral("directory");
    case Kind::file:
        return QStringLiteral("file");
    case Kind::folderOrFile:
        return QStringLiteral("folderOrFile");
    }
    return {};
}

QString QuickDialogFileSystemLocationPicker::message() const {
    return pending_ ? QString::fromStdString(pending_->message) : QString();
}

QString QuickDialogFileSystemLocationPicker::prompt() const {
    return pending_ ? QString::fromStdString(pending_->prompt) : QString();
}

QString QuickDialogFileSystemLocationPicker::chooseFolderTitle() const {
    return qString(ImportSetupCopy::chooseFolderButton);
}

QString QuickDialogFileSystemLocationPicker::chooseFileTitle() const { return qString(ImportSetupCopy::chooseFileButton); }

QString QuickDialogFileSystemLocationPicker::cancelTitle() const { return qString(ImportSetupCopy::cancelButton); }

QString QuickDialogFileSystemLocationPicker::parentFolderTitle() const {
    return qString(ImportSetupCopy::parentFolderButton);
}

QString QuickDialogFileSystemLocationPicker::pathTitle() const { return qString(ImportSetupCopy::folderPathLabel); }

QString QuickDialogFileSystemLocationPicker::noFoldersText() const {
    return qString(listsFiles() ? ImportSetupCopy::noEntriesInside : ImportSetupCopy::noFoldersInside);
}

QString QuickDialogFileSystemLocationPicker::newFolderTitle() const { return qString(ImportSetupCopy::newFolderButton); }

QString QuickDialogFileSystemLocationPicker::newFolderNameTitle() const {
    return qString(ImportSetupCopy::newFolderNameLabel);
}

QString QuickDialogFileSystemLocationPicker::createFolderTitle() const {
    return qString(ImportSetupCopy::createFolderButton);
}

QString QuickDialogFileSystemLocationPicker::folderNotCreatedText() const {
    return qString(ImportSetupCopy::folderNotCreated);
}

QString QuickDialogFileSystemLocationPicker::pathText(const QUrl& folder) const {
    return folder.isLocalFile() ? QDir::toNativeSeparators(folder.toLocalFile()) : QString();
}

QUrl QuickDialogFileSystemLocationPicker::folderAt(const QString& path) const {
    QString typed = path.trimmed();
    // Only the first character is replaced: with the home folder /home/me, "~/hands" becomes
    // "/home/me/hands". A form such as "~other" is left alone and then refused as relative.
    if (typed == QStringLiteral("~") || typed.startsWith(QStringLiteral("~/"))) typed.replace(0, 1, QDir::homePath());
    const QFileInfo folder(typed);
    // A relative path would depend on the process's working directory, so it is refused with an
    // empty URL, as are a file and a folder that does not exist.
    if (typed.isEmpty() || !folder.isAbsolute() || !folder.isDir()) return {};
    return QUrl::fromLocalFile(folder.absoluteFilePath());
}

} // namespace oxa
