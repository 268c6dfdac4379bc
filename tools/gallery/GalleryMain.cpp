// Renders the design system's gallery pages offscreen, one PNG per page, into the folder
// named on the command line (default: "gallery" in the working folder), and prints the folder.

#include "AcademySample.h"
#include "AdminSample.h"
#include "CoachSample.h"
#include "DashboardSample.h"
#include "LeakDeepDiveSample.h"
#include "DrillSample.h"
#include "OnboardingSample.h"
#include "PracticeSample.h"
#include "ProfileSample.h"
#include "ReplaySample.h"
#include "SessionReviewSample.h"
#include "SettingsSample.h"
#include "app/design/DesignSystem.h"
#include "app/help/FeedbackComposerViewModel.h"
#include "application/service/APIClientError.h"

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
    // The composer's pages show the panel of a refused submission.
    oxa::FeedbackComposerViewModel::installService(
        [](oxa::FeedbackSubmissionRequest) -> QCoro::Task<oxa::FeedbackSubmissionReceipt> {
            throw oxa::APIClientError::api(503, "feedback_paused", "Feedback is paused for maintenance.",
                                           {"Try again in an hour."}, "gallery");
            co_return {};
        },
        [] { return oxa::FeedbackAppVersion{"1.0", "1"}; });
    oxa::installDesignSystem(engine);
    installSettingsSample(engine);
    installDashboardSample(engine);
    installLeakDeepDiveSample(engine);
    installOnboardingSample(engine);
    installProfileSample(engine);
    installReplaySample(engine);
    installSessionReviewSample(engine);
    installPracticeSample(engine);
    installDrillSample(engine);
    installAdminSample(engine);
    installCoachSample(engine);
    installAcademySample(engine);

    QStringList pages;
    QDirIterator pageFiles(QStringLiteral(":/gallery/pages"), {QStringLiteral("*.qml")});
    while (pageFiles.hasNext()) pages.append(pageFiles.next());
    pages.sort();

    int failures = 0;
    for (const QString& page : pages) {
        // A page that lists `renderWidths` is rendered once at each, its adaptive components
        // laid out for that window width ("14-Layout-760.png"); any other at its own size.
        QList<int> widths{0};
        for (int w = 0; w < widths.size(); ++w) {
            QQuickView view(&engine, nullptr);
            view.setColor(QColor(0x10, 0x12, 0x14));
            // The page takes the window's width, so an adaptive page lays out for it.
            view.setResizeMode(QQuickView::SizeRootObjectToView);
            view.setSource(QUrl(QStringLiteral("qrc") + page));
            QQuickItem* root = view.rootObject();
            if (view.status() != QQuickView::Ready || !root) {
                for (const QQmlError& error : view.errors()) std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
                ++failures;
                break;
            }
            if (w == 0) {
                const QVariantList listed = root->property("renderWidths").toList();
                for (const QVariant& listedWidth : listed) widths.append(listedWidth.toInt());
                if (!listed.isEmpty()) widths.removeFirst();
            }
            const int width = widths[w];
            const auto pageWidth = [&] { return width > 0 ? width : static_cast<int>(root->implicitWidth()); };
            view.resize(pageWidth(), static_cast<int>(root->implicitHeight()));
            view.show();
            settle(150);
            // The page may grow once its text is laid out.
            view.resize(pageWidth(), static_cast<int>(root->implicitHeight()));
            settle(450);
            const QString name = QFileInfo(page).completeBaseName() + (width > 0 ? QStringLiteral("-%1").arg(width) : QString());
            const QString file = output + QLatin1Char('/') + name + QStringLiteral(".png");
            if (!view.grabWindow().save(file)) {
                std::fprintf(stderr, "Cannot write %s\n", qPrintable(file));
                ++failures;
            }
        }
    }
    QTextStream(stdout) << output << Qt::endl;
    return failures == 0 ? 0 : 1;
}
