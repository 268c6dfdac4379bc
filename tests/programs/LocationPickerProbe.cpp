// The application's folder picker on a real X display, driven with a person's mouse: the window
// shows the picker's host over a request for a folder, and xdotool moves the pointer and presses
// the buttons the X server delivers as any mouse's. From the home folder it opens each folder
// named on the command line in turn with double clicks (the last one a folder without folders of
// its own) and presses the accept button. Prints the title and the accept button as shown
// ("title whole <text>" or "title cut <text>", "accept <title> enabled" or "... disabled"), then
// "chosen <path>" (or
// "chosen nothing"), and exits 0 once the picker answered; exits 2 with what it waited for when a
// step never came about.
//
//   oxa-location-picker-probe [--curriculum-export] FOLDER...
//
// The request is the onboarding's hand-history folder, or with --curriculum-export the admin
// console's request for the folder to export a curriculum into.
//
// Run with DISPLAY naming the server and QT_QPA_PLATFORM=xcb; HOME is the folder it starts in.

#include "app/design/DesignSystem.h"
#include "application/admin/AdminPresentation.h"
#include "app/importsetup/QuickDialogFileSystemLocationPicker.h"
#include "ControlPress.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

namespace {

const char* const windowSource = R"(
import QtQuick
import QtQuick.Window
import OXAPoker

Window {
    x: 0
    y: 0
    width: 1100
    height: 760
    visible: true
    color: AppTheme.background
    FileSystemLocationPickerHost {
        anchors.fill: parent
        picker: probePicker
    }
}
)";

void fail(const QString& waitedFor) {
    std::fprintf(stdout, "never: %s\n", qPrintable(waitedFor));
    std::fflush(stdout);
    QCoreApplication::exit(2);
}

// The pointer to the control's centre, then `clicks` presses of the left button, as xdotool
// makes them: real X events, whatever the window does with them.
bool clickWithTheMouse(QQuickWindow& window, QQuickItem* control, int clicks) {
    oxa::scrollIntoView(control);
    const QPoint centre = window.mapToGlobal(
        control->mapToScene(QPointF(control->width() / 2, control->height() / 2)).toPoint());
    return QProcess::execute("xdotool", {"mousemove", "--sync", QString::number(centre.x()), QString::number(centre.y()),
                                         "click", "--repeat", QString::number(clicks), "--delay", "80", "1"}) == 0;
}

QString pathShown(QQuickWindow& window) {
    QQuickItem* field = oxa::shownControl(window, QStringLiteral("folderBrowserPath"));
    return field ? field->property("text").toString() : QString();
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    oxa::QuickDialogFileSystemLocationPicker picker(nullptr, false);
    QQmlApplicationEngine engine;
    oxa::installDesignSystem(engine);
    engine.rootContext()->setContextProperty(QStringLiteral("probePicker"), &picker);
    engine.loadData(windowSource);
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window) return 2;

    QStringList folders = application.arguments().mid(1);
    const bool curriculumExport = folders.removeAll(QStringLiteral("--curriculum-export")) > 0;
    if (folders.isEmpty()) return 2;
    const std::string message = curriculumExport ? std::string(oxa::AdminPresentation::exportPanelMessage)
                                                 : std::string("Choose your personal hand-history folder");
    const std::string prompt = curriculumExport ? std::string(oxa::AdminPresentation::exportPanelPrompt)
                                                : std::string("Select Folder");
    auto chosen = picker.chooseDirectory(message, prompt);
    auto answered = chosen.then([](std::optional<std::filesystem::path> folder) {
        std::fprintf(stdout, "chosen %s\n", folder ? folder->string().c_str() : "nothing");
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });

    // The steps, each taken once what it needs is on screen; the list fills a moment after a
    // folder opens.
    struct Step {
        QString waitingFor;
        std::function<bool()> ready;
        std::function<bool()> act;
    };
    const auto doubleClickRow = [&](const QString& name) {
        return Step{"the row of " + name, [&, name] { return oxa::shownControl(*window, "folderBrowserRow_" + name) != nullptr; },
                    [&, name] { return clickWithTheMouse(*window, oxa::shownControl(*window, "folderBrowserRow_" + name), 2); }};
    };
    const auto opened = [&](const QString& name) {
        return Step{name + " open", [&, name] { return pathShown(*window).endsWith("/" + name); }, [] { return true; }};
    };
    std::vector<Step> steps;
    for (const QString& folder : folders) {
        steps.push_back(doubleClickRow(folder));
        steps.push_back(opened(folder));
    }
    steps.push_back({"the empty folder's line", [&] { return oxa::shownControl(*window, "folderBrowserEmpty") != nullptr; },
                     [] { return true; }});
    // The title as a person reads it: whole when its text is all laid out inside its width.
    steps.push_back({"the title", [&] { return oxa::shownControl(*window, "folderBrowserTitle") != nullptr; },
                     [&] {
                         QQuickItem* title = oxa::shownControl(*window, "folderBrowserTitle");
                         const bool whole = !title->property("truncated").toBool() &&
                                            title->property("contentWidth").toReal() <= title->width() + 0.5 &&
                                            title->property("contentHeight").toReal() <= title->height() + 0.5;
                         std::fprintf(stdout, "title %s %s\n", whole ? "whole" : "cut",
                                      qPrintable(title->property("text").toString()));
                         return true;
                     }});
    steps.push_back({"the accept button", [&] { return oxa::shownControl(*window, "folderBrowserAccept") != nullptr; },
                     [&] {
                         QQuickItem* accept = oxa::shownControl(*window, "folderBrowserAccept");
                         std::fprintf(stdout, "accept %s %s\n", qPrintable(accept->property("title").toString()),
                                      accept->property("isEnabled").toBool() ? "enabled" : "disabled");
                         return clickWithTheMouse(*window, accept, 1);
                     }});
    size_t next = 0;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (next >= steps.size() || !window->isExposed() || !steps[next].ready()) return;
        if (!steps[next].act()) return fail("xdotool for " + steps[next].waitingFor);
        ++next;
    });
    poll.start(50);
    // A net under a step that never comes about, so the run says which.
    QTimer::singleShot(60000, [&] { fail(next < steps.size() ? steps[next].waitingFor : "the picker's answer"); });
    return application.exec();
}
