// Runs the QML tests of the design system with the application's module and design system
// installed in the test engine.

#include "app/design/DesignSystem.h"

#include <QCoreApplication>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

class QmlTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        // The text-size setting the tests read is their own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
        QCoreApplication::setApplicationName(QStringLiteral("OXAPokerQmlTests"));
    }
    void qmlEngineAvailable(QQmlEngine* engine) { oxa::installDesignSystem(*engine); }
};

QUICK_TEST_MAIN_WITH_SETUP(oxa_qml_tests, QmlTestSetup)

#include "QmlTestMain.moc"
