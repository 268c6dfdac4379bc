#pragma once

// moc cannot parse the standard library's concepts, which the JSON headers pull in.
#ifndef Q_MOC_RUN
#include "application/eventlog/AppEventLog.h"
#include "application/importsetup/FileSystemLocationPicking.h"
#endif

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace oxa {

// The location picker of the application: each request is shown by the window's
// `FileSystemLocationPickerHost` with Qt Quick Dialogs, a folder dialog for a folder and a file
// dialog for a file. No dialog of this platform picks both, so a request for either first
// offers the two as buttons. The request waits, with the crash reporter's hang detection paused,
// until the host answers `choose` or `cancel`.
//
// Every request leaves the "app.file_picker" breadcrumbs "<kind>_picker_opened" and then
// "<kind>_picker_selected" or "<kind>_picker_cancelled"; the chosen path is never among them.
// One request at a time, as a modal panel would allow: another one asked meanwhile is answered
// with nothing at once. Main thread only.
class QuickDialogFileSystemLocationPicker : public QObject, public FileSystemLocationPicking {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the application.")
    // Where every dialog opens: the folder of the last location chosen while it is still there,
    // else the home folder, never the process's working folder.
    Q_PROPERTY(QUrl startFolder READ startFolder NOTIFY requestChanged)
    // Whether the request lets the player make a folder (a folder is asked for), and whether
    // the application's own browser lists files too (either is asked for).
    Q_PROPERTY(bool canCreateFolders READ canCreateFolders NOTIFY requestChanged)
    Q_PROPERTY(bool listsFiles READ listsFiles NOTIFY requestChanged)
    // Whether Qt Quick's own dialogs show (no desktop dialog): the host then lets the player
    // choose a folder they opened, which Qt's own folder dialog leaves unchosen.
    Q_PROPERTY(bool usesOwnDialogs READ usesOwnDialogs CONSTANT)
    // "" while nothing is asked, else "directory", "file" or "folderOrFile".
    Q_PROPERTY(QString requestKind READ requestKind NOTIFY requestChanged)
    Q_PROPERTY(QString message READ message NOTIFY requestChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY requestChanged)
    // The two buttons that stand in for one panel that picks either.
    Q_PROPERTY(QString chooseFolderTitle READ chooseFolderTitle CONSTANT)
    Q_PROPERTY(QString chooseFileTitle READ chooseFileTitle CONSTANT)
    Q_PROPERTY(QString cancelTitle READ cancelTitle CONSTANT)
    // The texts of the application's own folder browser.
    Q_PROPERTY(QString parentFolderTitle READ parentFolderTitle CONSTANT)
    Q_PROPERTY(QString pathTitle READ pathTitle CONSTANT)
    Q_PROPERTY(QString noFoldersText READ noFoldersText NOTIFY requestChanged)
    Q_PROPERTY(QString newFolderTitle READ newFolderTitle CONSTANT)
    Q_PROPERTY(QString newFolderNameTitle READ newFolderNameTitle CONSTANT)
    Q_PROPERTY(QString createFolderTitle READ createFolderTitle CONSTANT)
    Q_PROPERTY(QString folderNotCreatedText READ folderNotCreatedText CONSTANT)

public:
    static constexpr const char* breadcrumbCategory = "app.file_picker";

    // `log` receives the breadcrumbs' log entries; the shared log when none is given.
    // `desktopDialogs`: the desktop shows its own dialogs (DesktopFileDialogs).
    explicit QuickDialogFileSystemLocationPicker(AppEventLog* log = nullptr, bool desktopDialogs = false,
                                                 QObject* parent = nullptr);
    ~QuickDialogFileSystemLocationPicker() override;

    QCoro::Task<std::optional<std::filesystem::path>> chooseDirectory(std::string message, std::string prompt) override;
    QCoro::Task<std::optional<std::filesystem::path>> chooseFile(std::string message, std::string prompt) override;
    QCoro::Task<std::optional<std::filesystem::path>> chooseFolderOrFile(std::string message,
                                                                         std::string prompt) override;

    QUrl startFolder() const;
    // The home folder.
    static QUrl homeFolder();
    bool canCreateFolders() const;
    bool listsFiles() const;
    bool usesOwnDialogs() const { return !desktopDialogs_; }
    QString requestKind() const;
    QString message() const;
    QString prompt() const;
    QString chooseFolderTitle() const;
    QString chooseFileTitle() const;
    QString cancelTitle() const;
    QString parentFolderTitle() const;
    QString pathTitle() const;
    QString noFoldersText() const;
    QString newFolderTitle() const;
    QString newFolderNameTitle() const;
    QString createFolderTitle() const;
    QString folderNotCreatedText() const;
    // A folder's location as the player reads and types it: its local path.
    Q_INVOKABLE QString pathText(const QUrl& folder) const;
    // The folder a typed path names ("~" is the home folder), or an empty URL when it names
    // none.
    Q_INVOKABLE QUrl folderAt(const QString& path) const;
    // Makes a folder named `name` in the open folder `parent` and answers it, or an empty URL
    // when none was made: a name that is empty, ".", "..", holds a slash or is taken, a parent
    // that is not a local folder, or a folder the file system refuses. Only while a folder is
    // asked for.
    Q_INVOKABLE QUrl createFolder(const QUrl& parent, const QString& name);

    // The host's answer: the dialog was accepted with this location (an empty or non-local URL
    // chooses nothing), or it was closed without one. Ignored while nothing is asked.
    Q_INVOKABLE void choose(const QUrl& location);
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void requestChanged();

private:
    enum class Kind { directory, file, folderOrFile };
    struct Request;

    QCoro::Task<std::optional<std::filesystem::path>> request(Kind kind, std::string message, std::string prompt);
    void finish(bool confirmed, std::optional<std::filesystem::path> location);
    void breadcrumb(Kind kind, const char* step);

    AppEventLog* log_;
    bool desktopDialogs_;
    std::shared_ptr<Request> pending_;
    // The folder of the last location chosen.
    QString lastFolder_;
};

} // namespace oxa
