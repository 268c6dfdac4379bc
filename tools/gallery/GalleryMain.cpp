// Renders the design system's gallery pages offscreen, one PNG per page, into the folder
// named on the command line (default: "gallery" in the working folder), and prints the folder.

#include "app/design/DesignSystem.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QStandardPaths>
#include <QTextStream>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace {

void settle(int milliseconds) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The shadows and glows are plain rectangles, so the software renderer draws every page.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    // The text-size setting of the gallery is its own, never the user's.
    QStandardPaths::setTestModeEnabled(true);
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
    QCoreApplication::setApplicationName(QStringLiteral("OXAPokerGallery"));

    const QString output = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("gallery")).absolutePath();
    if (!QDir().mkpath(output)) {
        std::fprintf(stderr, "Cannot create %s\n", qPrintable(output));
        return 1;
    }

    QQmlEngine engine;
    oxa::installDesignSystem(engine);

    QStringList pages;
    QDirIterator pageFiles(QStringLiteral(":/gallery/pages"), {QStringLiteral("*.qml")});
    while (pageFiles.hasNext()) pages.append(pageFiles.next());
    pages.sort();

    int failures = 0;
    for (const QString& page : pages) {
        QQuickView view(&engine, nullptr);
        view.setColor(QColor(0x10, 0x12, 0x14));
        view.setSource(QUrl(QStringLiteral("qrc") + page));
        QQuickItem* root = view.rootObject();
        if (view.status() != QQuickView::Ready || !root) {
            for (const QQmlError& error : view.errors()) std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
            ++failures;
            continue;
        }
        view.resize(static_cast<int>(root->implicitWidth()), static_cast<int>(root->implicitHeight()));
        view.show();
        settle(150);
        // The page may grow once its text is laid out.
        view.resize(static_cast<int>(root->implicitWidth()), static_cast<int>(root->implicitHeight()));
        settle(450);
        const QString file = output + QLatin1Char('/') + QFileInfo(page).completeBaseName() + QStringLiteral(".png");
        if (!view.grabWindow().save(file)) {
            std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
            ++failures;
        }
    }
    QTextStream(stdout) << output << Qt::endl;
    return failures == 0 ? 0 : 1;
}
