/*
 * Declares a QML singleton whose properties are read-only texts, so screens bind to a name instead
 * of holding a string. Each property is backed by a getter of the same name and marked CONSTANT:
 * it has no change signal, and a binding is not evaluated again for it. A getter must therefore
 * return the same text for the life of the object. A new text needs the property, the getter and
 * its definition in the source file.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Only pointers to the engines appear here, so declarations are enough and the engine headers stay
// out.
class QQmlEngine;
class QJSEngine;

namespace oxa {

// The texts of the window, its menus, the start-up views and the update dialogs, from the C++
// copy, so that no screen spells one of its own.
class ShellCopy : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString appName READ appName CONSTANT)
    Q_PROPERTY(QString preparing READ preparing CONSTANT)
    Q_PROPERTY(QString startupFailureTitle READ startupFailureTitle CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString signOut READ signOut CONSTANT)
    Q_PROPERTY(QString settingsMenuItem READ settingsMenuItem CONSTANT)
    Q_PROPERTY(QString checkForUpdatesMenuItem READ checkForUpdatesMenuItem CONSTANT)
    Q_PROPERTY(QString helpCenterMenuItem READ helpCenterMenuItem CONSTANT)
    Q_PROPERTY(QString quitMenuItem READ quitMenuItem CONSTANT)
    Q_PROPERTY(QString helpMenu READ helpMenu CONSTANT)
    Q_PROPERTY(QString tabNotYetAvailable READ tabNotYetAvailable CONSTANT)
    Q_PROPERTY(QString upgradeTitle READ upgradeTitle CONSTANT)
    Q_PROPERTY(QString upgradeMessage READ upgradeMessage CONSTANT)
    Q_PROPERTY(QString upgradeCheckForUpdates READ upgradeCheckForUpdates CONSTANT)
    Q_PROPERTY(QString upgradeNotNow READ upgradeNotNow CONSTANT)
    Q_PROPERTY(QString updateDownload READ updateDownload CONSTANT)
    Q_PROPERTY(QString updateClose READ updateClose CONSTANT)
    Q_PROPERTY(QString updateCancel READ updateCancel CONSTANT)
    Q_PROPERTY(QString dismissOxaSuggestion READ dismissOxaSuggestion CONSTANT)
    Q_PROPERTY(QString notNow READ notNow CONSTANT)

public:
    using QObject::QObject;
    // Has the static signature that QML looks for in a singleton's factory, so the parameter types
    // must stay even though neither engine is used.
    static ShellCopy* create(QQmlEngine* engine, QJSEngine* scriptEngine);

    QString appName() const;
    QString preparing() const;
    QString startupFailureTitle() const;
    QString retry() const;
    QString signOut() const;
    QString settingsMenuItem() const;
    QString checkForUpdatesMenuItem() const;
    QString helpCenterMenuItem() const;
    QString quitMenuItem() const;
    QString helpMenu() const;
    QString tabNotYetAvailable() const;
    // Taken from the upgrade prompt's own copy, so upgradeCheckForUpdates can read differently
    // from checkForUpdatesMenuItem.
    QString upgradeTitle() const;
    QString upgradeMessage() const;
    QString upgradeCheckForUpdates() const;
    QString upgradeNotNow() const;
    QString updateDownload() const;
    QString updateClose() const;
    QString updateCancel() const;
    // The proactive moment card's close button label and its second action.
    QString dismissOxaSuggestion() const;
    QString notNow() const;
};

} // namespace oxa
