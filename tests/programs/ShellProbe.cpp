// The application's window driven from inside its own process, for the shell's end-to-end
// test: the real application object (session, keyring, service, account context, QML window)
// started offscreen, with the screens it shows printed as they change:
//   screen loading: Preparing OXAPoker...
//   screen signIn (or "signIn without its screen" when the sign-in screen is not there)
//   screen startupFailure: <message>
//   screen main tab=<tab>
//   screen main tab=settings sections=<the Settings sections shown, top to bottom>[ with the
//     import setup panel]
// and, as a person would, "Retry" pressed on the failure screen, Ctrl+, pressed on the main
// view's dashboard, and the window closed once the Settings tab shows its sections (or, signed
// out, once the sign-in screen shows). After the event loop ends it prints "prepared <n>" and
// "terminated cleanly <n>", the numbers of finished start-up preparations and of
// "app_terminated_cleanly" events, and exits 0; after 90 s without reaching its
// end it prints "timed out" and exits 1. With OXA_SHELL_PROBE_SCREENSHOTS naming a folder, each
// screen it prints is also saved there as "<n>-<screen>.png", for looking at the running shell.
//
// Every control is pressed as a person presses it (see ControlPress.h): a press that cannot be
// made (the control hidden, disabled or covered) prints "press failed: <why>" and ends the run
// with exit code 3. The probe takes sign-in callbacks over the user's socket, as the application
// does, so the browser's "oxapoker:" link reaches it.
//
// With OXA_SHELL_PROBE_PUBLISH_CURRICULUM holding the local service's control token, the
// service is asked to publish its curriculum (POST /_control/curriculum/publish) before "Retry"
// is pressed, and "published curriculum <status>" is printed: the failure screen a service
// without a curriculum causes, then the recovery once one is published.
//
// With OXA_SHELL_PROBE_SIGN_IN set, the sign-in screen is not the end: "Sign in" is pressed, and
// the run goes on with the account the browser signs in, as a new player's first run does.
//
// With OXA_SHELL_PROBE_WATCHED_FOLDER naming a folder, the Settings tab is not the end: the
// account gets a PokerStars poker account for the screen name OXA_SHELL_PROBE_SCREEN_NAME with
// that folder, stored as the import setup stores a finished setup; once its folder is watched,
// the hands of the file OXA_SHELL_PROBE_APPENDED_HANDS are appended to "hands.txt" in the folder,
// and the application quits once the import is told, by a toast, by the coach's card or by the
// sources section's auto-import notice, printed as
//   toast <title>: <message>      moment <title>: <message>      or      notice <title>: <message>
//
// With OXA_SHELL_PROBE_IMPORT_FOLDERS naming folders (separated as PATH is), the dashboard is
// not left for Settings: each folder is added as a poker account through the account's command
// center, the location picker answered with the folder as the player would, and its result
// printed as
//   added <folder name>: <the command's message or reason>
// a new account of a site whose files do not name the player is named after its folder in the
// naming sheet, a folder naming several players is imported for OXA_SHELL_PROBE_SCREEN_NAME as
// chosen in the screen-name sheet over Settings, each printed once its hands are in:
//   imported <folder name>: <n> hands
// then the Dashboard tab is opened and, once its home page shows the priority leak and no card
// is still loading, what the
// page shows is printed, section by section, and the application quits:
//   home focus: <the hero card's texts, top to bottom, joined by " | ">
//   home other leaks: <...>      home summary: <...>      home footer: <...>
// and saved as "<n>-home-populated.png" among the screenshots. With OXA_SHELL_PROBE_REPLAY set,
// the hand replay step follows (see ReplayProbeStep) before the application quits, after the
// profile's step when both are set; with OXA_SHELL_PROBE_PRACTICE as well, the practice step
// after it (see PracticeProbeStep).
//
// With OXA_SHELL_PROBE_DEEP_DIVE set as well, the priority leak's "Review evidence" is pressed on
// the home page first, and once the dashboard tab shows the leak's finished deep dive it is
// printed card by card (each card's texts as for the home page),
//   deep dive hero: <...>     deep dive evidence: <...>     deep dive plan: <...>
//   deep dive patterns: <...>
// then, with OXA_SHELL_PROBE_SESSION_REVIEW set too, a session's review (see
// SessionReviewProbeStep), then its "Back to Dashboard" is pressed and, once the home page shows
// again,
//   deep dive back: <the dashboard tab's page>
// before the profile's and the replay's steps.
//
// With OXA_SHELL_PROBE_PROFILE set as well, the home page is not the end: the style card's "View
// full profile" is pressed, and once the Profile tab shows its populated page it is printed as
//   profile headline: <the hero's headline>
//   profile stat <abbreviation>: <value> | <sample>      (six lines, in the page's order)
// then the next move's button is pressed and, when it opens the leak's review, once the dashboard
// tab shows the leak's deep dive,
//   next move: <the button's command> <leak id>
//   landed: <the dashboard tab's page> <the route's leak id>
// or, when it starts the leak's drill, the drill is played to its end (see DrillProbeStep); then
// the application quits.
//
// With OXA_SHELL_PROBE_ONBOARDING_FOLDER naming a folder, the new account's onboarding is gone
// through on its screens as a player would, each step printed as it shows
//   screen onboarding step=<step>[ page=<story page>]
// the story paged through with Continue and Get Started, the path "import hands" chosen, the
// folder picked with the setup step's folder button (a folder naming several players imported
// for OXA_SHELL_PROBE_SCREEN_NAME as chosen in the screen-name question), its import printed as
//   onboarding imported: <n> hands
// then Continue on the setup and privacy steps, a level answered and Finish Setup pressed; the
// dashboard's home page is then printed as above and the application quits.
//
// With OXA_SHELL_PROBE_ADMIN_FOLDER naming an empty folder, the signed-in administrator's
// dashboard is not left for Settings: Admin is chosen in the account menu and the console is gone
// through as an administrator would, each step printed once it shows (see AdminProbeStep):
//   admin users: <the listed e-mails, in order>
//   admin feedback: <the first submission's e-mail>: <its message>
//   admin exported: <the folder's files, in order>
//   admin confirm: <the upload confirmation's title>
//   admin draft: <status> | <the diff's lines>
//   admin published: <version> <status>
// the live version exported into the folder, one text of its copy edited there, the folder
// uploaded, the draft published; then the application quits.
//
// With OXA_SHELL_PROBE_LEARN set, a lesson is taken in the Academy (see LearnProbeStep): after the
// deep dive's step when hands are imported first, else straight from the dashboard, after which
// the application quits.
//
// With OXA_SHELL_PROBE_COACH naming a file of coach scripts, the imported hands' home page is
// followed by the coach's step instead of the others (see CoachProbeStep): the conversation
// panel, an unscripted question, the file's scripted turns, quick voice and Live when the test's
// microphone is given, then sign-out.
//
// With OXA_SHELL_PROBE_TEACHING set, the imported hands' home page is followed by the teaching's
// words instead of the other steps (see TeachingWordsStep): a drill question answered wrongly and
// its verdict as the screen shows it, then a practice hand and its takeaway in the rail.
//
// With OXA_SHELL_PROBE_MEMORY naming a file of hands played later, the imported hands' home page
// is followed by the coach's memory step instead (see MemoryProbeStep): learning from chats
// turned on, a question, the memory its dream proposed listed in Settings, the later hands
// imported, a second question and its dream.
//
// With OXA_SHELL_PROBE_MICROPHONES set, the Settings tab is left only once its coach section's
// microphone picker has its options, printed as
//   microphones: <the options' titles, in order, joined by " | ">
//   microphone selected: <the picker's shown text>

#include "ControlPress.h"

#include "app/appmodel/AppModel.h"
#include "app/coach/OxaCoachViewModel.h"
#include "app/coach/OxaConversationModel.h"
#include "app/coach/OxaPillViewModel.h"
#include "app/commandcenter/AppCommandCenter.h"
#include "application/coach/layer/OxaLayerModel.h"
#include "app/commandcenter/AppActivities.h"
#include "app/container/ServiceContainer.h"
#include "app/importsetup/DataImportWorkflowViewModel.h"
#include "app/importsetup/QuickDialogFileSystemLocationPicker.h"
#include "app/platform/SignInCallbackHandoff.h"
#include "app/shell/AccountShell.h"
#include "app/shell/OXAPokerApp.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/settings/AppSettings.h"
#include "domain/hand/PokerChoiceID.h"
#include "application/eventlog/AppEventLog.h"
#include "application/importsetup/ImportCommit.h"

#include <QDir>
#include <QColor>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPointer>
#include <QRegularExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace oxa {
namespace {

QQuickItem* findItem(QQuickWindow& window, const char* name) {
    return window.findChild<QQuickItem*>(QString::fromLatin1(name));
}

// A visible item of that name: the failure screen exists twice (for the context's failure and
// for the preparation's), only one of them shows.
QQuickItem* findVisibleItem(QQuickWindow& window, const char* name) {
    for (QQuickItem* item : window.findChildren<QQuickItem*>(QString::fromLatin1(name)))
        if (item->isVisible()) return item;
    return nullptr;
}

QString text(QQuickItem* item) { return item ? item->property("text").toString() : QString(); }

// Whether a loader under the item is still making its content: the window makes pages a slice
// per frame, so a section can show before its content does.
bool isStillMaking(QQuickItem* under) {
    constexpr int loaderLoading = 2;
    for (QQuickItem* child : under->childItems()) {
        if (child->inherits("QQuickLoader") && child->property("status").toInt() == loaderLoading) return true;
        if (isStillMaking(child)) return true;
    }
    return false;
}

// " sections=<names>" for the Settings sections on screen, top to bottom, and whether the import
// setup panel is in its section; "" while none shows.
QString settingsSections(QQuickWindow& window) {
    QList<QQuickItem*> shown;
    for (QQuickItem* item : window.findChildren<QQuickItem*>())
        if (item->objectName().startsWith(QStringLiteral("settingsSection_")) && item->isVisible()) shown.append(item);
    if (shown.isEmpty()) return {};
    std::sort(shown.begin(), shown.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({}).y() < b->mapToScene({}).y();
    });
    QStringList names;
    for (QQuickItem* item : shown) names.append(item->objectName().mid(int(std::strlen("settingsSection_"))));
    // The sources section hosts the import setup panel, not its empty slot.
    QQuickItem* panel = findVisibleItem(window, "importSetupPanel");
    const bool hostsPanel = panel && panel->property("item").value<QQuickItem*>();
    return QStringLiteral(" sections=") + names.join(',') + (hostsPanel ? QStringLiteral(" with the import setup panel") : QString());
}

// The microphone picker's options and shown text, printed once it has options; false until then.
bool printMicrophones(QQuickWindow& window) {
    QQuickItem* picker = findItem(window, "microphonePicker");
    if (!picker) return false;
    const QVariantList options = picker->property("model").toList();
    if (options.isEmpty()) return false;
    QStringList titles;
    for (const QVariant& option : options) titles.append(option.toMap().value("title").toString());
    std::printf("microphones: %s\n", qPrintable(titles.join(QStringLiteral(" | "))));
    std::printf("microphone selected: %s\n", qPrintable(picker->property("displayText").toString()));
    std::fflush(stdout);
    return true;
}

// What the window shows, as one line.
QString describe(QQuickWindow& window) {
    QQuickItem* root = findItem(window, "rootContentView");
    if (!root) return QStringLiteral("none");
    QString screen = root->property("screen").toString();
    if (screen == QStringLiteral("signedIn")) {
        QQuickItem* content = findItem(window, "authenticatedContent");
        screen = content ? content->property("shown").toString() : QStringLiteral("loading");
        if (screen == QStringLiteral("failure")) screen = QStringLiteral("startupFailure");
    }
    if (screen == QStringLiteral("loading"))
        return QStringLiteral("loading: ") + text(findVisibleItem(window, "loadingLabel"));
    if (screen == QStringLiteral("startupFailure")) {
        QQuickItem* failure = findVisibleItem(window, "startupFailureMessage");
        return QStringLiteral("startupFailure: ") + text(failure);
    }
    if (screen == QStringLiteral("main")) {
        QQuickItem* bar = findVisibleItem(window, "mainNavigationBar");
        QQuickItem* tabs = findVisibleItem(window, "tabContent");
        if (!bar || !tabs) return QStringLiteral("main without its navigation bar");
        const QString tab = tabs->property("tab").toString();
        return QStringLiteral("main tab=") + tab + (tab == QStringLiteral("settings") ? settingsSections(window) : QString());
    }
    if (screen == QStringLiteral("signIn") && !findVisibleItem(window, "authFlowView"))
        return QStringLiteral("signIn without its screen");
    if (screen == QStringLiteral("onboarding")) {
        QQuickItem* view = findVisibleItem(window, "onboardingFlowView");
        QObject* flow = view ? view->property("flow").value<QObject*>() : nullptr;
        if (!flow) return QStringLiteral("onboarding without its screen");
        const QString step = flow->property("step").toString();
        return QStringLiteral("onboarding step=") + step +
               (step == QStringLiteral("intro") ? QStringLiteral(" page=%1").arg(flow->property("storyIndex").toInt())
                                                : QString());
    }
    return screen;
}

// What the run waits for last: a control not yet shown, enabled, in view and uncovered, on a
// page made whole. Printed when the run times out, so a control that never becomes pressable
// names itself.
QString awaitedControl;

// Whether a person could press the control now (see `unpressable`). A control that is not yet is
// waited for; one that is gets pressed.
bool pressable(QQuickWindow& window, const QString& name, QQuickItem* under = nullptr) {
    QQuickItem* control = shownControl(window, name, under);
    const std::optional<QString> why = control ? unpressable(window, control) : QStringLiteral(" is not shown");
    awaitedControl = why ? name + *why : QString();
    return !why;
}

// A press a person could not make ends the run: the step it belongs to is broken.
bool press(QQuickWindow& window, const QString& name, QQuickItem* under = nullptr) {
    if (const auto problem = pressControl(window, name, under)) {
        std::printf("press failed: %s\n", qPrintable(*problem));
        std::fflush(stdout);
        QCoreApplication::exit(3);
        return false;
    }
    return true;
}

// Typed into the field with the keyboard, after a press into it.
bool type(QQuickWindow& window, const QString& field, const QString& text) {
    if (!press(window, field)) return false;
    for (const QChar character : text) QTest::keyClick(&window, character.toLatin1());
    return true;
}

AccountShell* accountShell(QQuickWindow& window) {
    QQuickItem* content = findItem(window, "authenticatedContent");
    return content ? qobject_cast<AccountShell*>(content->property("account").value<QObject*>()) : nullptr;
}

// The folder auto-import step: the account, its folder, the appended hands and the notice.
class AutoImportStep {
public:
    AutoImportStep()
        : folder_(qEnvironmentVariable("OXA_SHELL_PROBE_WATCHED_FOLDER")),
          screenName_(qEnvironmentVariable("OXA_SHELL_PROBE_SCREEN_NAME")),
          hands_(qEnvironmentVariable("OXA_SHELL_PROBE_APPENDED_HANDS")) {}

    bool wanted() const { return !folder_.isEmpty(); }

    // One step further on each call; true once the notice is printed.
    bool advance(QQuickWindow& window) {
        AccountShell* shell = accountShell(window);
        if (!shell) return false;
        if (!stored_) {
            store(*shell);
            stored_ = true;
            return false;
        }
        if (!appended_) {
            // The folder is watched from the next turn of the event loop after the controller
            // exists; a short margin lets the watch begin before the hands arrive.
            if (shell->context().appModel->autoImportControllers().empty()) return false;
            if (++quietTicks_ < 20) return false;
            append();
            appended_ = true;
            return false;
        }
        // A finished import is told by a toast on the dashboard and by the coach's card elsewhere
        // (the probe waits on the Settings tab); a paused one stays as the sources section's notice.
        if (QQuickItem* card = findShownItem(window.contentItem(), QStringLiteral("oxaProactiveMomentCard"))) {
            std::printf("moment %s: %s\n", qPrintable(text(findShownItem(card, QStringLiteral("oxaProactiveMomentTitle")))),
                        qPrintable(text(findShownItem(card, QStringLiteral("oxaProactiveMomentMessage")))));
            std::fflush(stdout);
            return true;
        }
        const auto shown = [&](const char* name, const char* property, const char* kind) {
            QQuickItem* item = findShownItem(window.contentItem(), QString::fromLatin1(name));
            if (!item) return false;
            const QVariantMap model = item->property(property).toMap();
            std::printf("%s %s: %s\n", kind, qPrintable(model.value("title").toString()),
                        qPrintable(model.value("message").toString()));
            std::fflush(stdout);
            return true;
        };
        return shown("toast", "toast", "toast") || shown("hostNotice", "model", "notice");
    }

private:
    void store(AccountShell& shell) {
        const AuthenticatedAppContext& context = shell.context();
        const PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, screenName_.toStdString(),
                                     screenName_.toStdString()};
        context.services->pokerIdentityRepository->createIdentity(identity);
        context.settings->applyImportCommit(
            ImportCommit{identity, std::filesystem::path(folder_.toStdString()), {identity.id, GameFormat::cash}});
    }

    void append() {
        QFile source(hands_);
        QFile target(QDir(folder_).filePath(QStringLiteral("hands.txt")));
        if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::Append)) target.write(source.readAll());
    }

    QString folder_;
    QString screenName_;
    QString hands_;
    bool stored_ = false;
    bool appended_ = false;
    int quietTicks_ = 0;
};

// The texts an item shows, top to bottom and then left to right, joined by " | ".
QString shownTexts(QQuickItem* under) {
    QList<QQuickItem*> texts;
    const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (!child->isVisible()) continue;
            if (child->metaObject()->indexOfProperty("text") >= 0 && !text(child).trimmed().isEmpty() &&
                child->metaObject()->indexOfProperty("font") >= 0)
                texts.append(child);
            collect(child);
        }
    };
    collect(under);
    std::stable_sort(texts.begin(), texts.end(), [](QQuickItem* a, QQuickItem* b) {
        const QPointF pa = a->mapToScene({}), pb = b->mapToScene({});
        return qRound(pa.y()) != qRound(pb.y()) ? pa.y() < pb.y() : pa.x() < pb.x();
    });
    QStringList lines;
    for (QQuickItem* item : texts) lines.append(text(item).simplified());
    return lines.join(QStringLiteral(" | "));
}

// The home page's sections once its priority leak shows, else nothing.
std::optional<QStringList> homePage(QQuickWindow& window) {
    QQuickItem* hero = findVisibleItem(window, "dashboard.priority_leak.card");
    if (!hero || text(findVisibleItem(window, "heroTitle")).isEmpty()) return std::nullopt;
    QQuickItem* others = findVisibleItem(window, "dashboard.other_leaks.card");
    QQuickItem* summary = findVisibleItem(window, "dashboardSummaryGrid");
    QQuickItem* footer = findVisibleItem(window, "dashboardFooterSlot");
    if (!others || !summary || !footer) return std::nullopt;
    for (QQuickItem* section : {hero, others, summary, footer})
        if (isStillMaking(section)) return std::nullopt;
    const QStringList page{QStringLiteral("home focus: ") + shownTexts(hero),
                           QStringLiteral("home other leaks: ") + shownTexts(others),
                           QStringLiteral("home summary: ") + shownTexts(summary),
                           QStringLiteral("home footer: ") + shownTexts(footer)};
    // The cards whose reads arrive later (the style) say so until they are in.
    if (page.join(QLatin1Char('\n')).contains(QStringLiteral("Loading"))) return std::nullopt;
    return page;
}

// The profile page once its statistics and its next move show, else nothing.
std::optional<QStringList> profilePage(QQuickWindow& window) {
    QQuickItem* hero = findVisibleItem(window, "profile.hero");
    QQuickItem* button = findVisibleItem(window, "profile.next_move.action");
    if (!hero || !button || isStillMaking(hero)) return std::nullopt;
    QString headline;
    for (const QVariant& segment : hero->property("hero").toMap().value(QStringLiteral("headlineSegments")).toList())
        headline += segment.toMap().value(QStringLiteral("text")).toString();
    if (headline.isEmpty()) return std::nullopt;
    QStringList page{QStringLiteral("profile headline: ") + headline};
    for (const char* id : {"vpip", "pfr", "three_bet", "cbet", "fold_to_cbet", "wtsd"}) {
        QQuickItem* tile = findShownItem(window.contentItem(), QStringLiteral("statisticTile_") + QLatin1String(id));
        if (!tile) return std::nullopt;
        // A tile appears before all its texts do: read it once its name and value show.
        const QString abbreviation = text(findShownItem(tile, QStringLiteral("statisticAbbreviation")));
        const QString value = text(findShownItem(tile, QStringLiteral("statisticValue")));
        if (abbreviation.isEmpty() || value.isEmpty()) return std::nullopt;
        page.append(QStringLiteral("profile stat %1: %2 | %3")
                        .arg(abbreviation, value, text(findShownItem(tile, QStringLiteral("statisticSample")))));
    }
    return page;
}

// The drill a press opened, played through as a player would: each question's first choice
// pressed once its table shows, Next after each verdict, Done on the summary, printed as
//   drill question <n>/<count>: <the question's headline>
//   drill summary: <accuracy> | <correct>
//   drill done: <the dashboard tab's page>
class DrillProbeStep {
public:
    // One step further on each call; true once the drill is done and the dashboard shows again.
    bool advance(QQuickWindow& window) {
        QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("drillView"));
        switch (phase_) {
        case Phase::answering: {
            if (!view) return false;
            if (pressable(window, QStringLiteral("drill.finish"))) {
                QQuickItem* accuracy = findShownItem(view, QStringLiteral("drillSummaryStatValue.accuracy"));
                QQuickItem* correct = findShownItem(view, QStringLiteral("drillSummaryStatValue.correct"));
                std::printf("drill summary: %s | %s\n", qPrintable(text(accuracy)), qPrintable(text(correct)));
                std::fflush(stdout);
                if (press(window, QStringLiteral("drill.finish"))) phase_ = Phase::landing;
                return false;
            }
            if (pressable(window, QStringLiteral("drill.next"))) {
                press(window, QStringLiteral("drill.next"));
                return false;
            }
            QQuickItem* table = findShownItem(view, QStringLiteral("drillSpotTable"));
            QQuickItem* counter = findShownItem(view, QStringLiteral("drillCounterText"));
            QQuickItem* grid = findShownItem(view, QStringLiteral("drillChoicesGrid"));
            if (!table || !counter || !grid || text(counter) == askedCounter_) return false;
            const QVariantList choices = grid->property("model").toMap().value(QStringLiteral("choices")).toList();
            if (choices.isEmpty()) return false;
            const QString button = QStringLiteral("drillChoiceButton.") + choices.front().toMap().value("id").toString();
            if (!pressable(window, button, view)) return false;
            QQuickItem* headline = findShownItem(view, QStringLiteral("drillHeadline"));
            QQuickItem* muted = findShownItem(view, QStringLiteral("drillCounterMutedText"));
            std::printf("drill question %s%s: %s\n", qPrintable(text(counter)), qPrintable(text(muted)),
                        qPrintable(text(headline).remove(QRegularExpression(QStringLiteral("<[^>]*>")))));
            std::fflush(stdout);
            askedCounter_ = text(counter);
            press(window, button, view);
            return false;
        }
        case Phase::landing: {
            if (view) return false;
            QQuickItem* tab = findVisibleItem(window, "dashboardTabView");
            QObject* viewModel = tab ? tab->property("viewModel").value<QObject*>() : nullptr;
            const QString page = viewModel ? viewModel->property("page").toString() : QString();
            if (page.isEmpty()) return false;
            std::printf("drill done: %s\n", qPrintable(page));
            std::fflush(stdout);
            return true;
        }
        }
        return false;
    }

private:
    enum class Phase { answering, landing };
    Phase phase_ = Phase::answering;
    QString askedCounter_;
};

// The texts of the messages a conversation under `under` shows, top to bottom, as the player
// reads them (each bubble's text without its markup).
QStringList shownMessages(QQuickItem* under) {
    QStringList texts;
    if (!under) return texts;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        for (QQuickItem* child : item->childItems()) {
            if (!child->isVisible()) continue;
            if (child->objectName() == QStringLiteral("messageText")) {
                QString plain;
                QMetaObject::invokeMethod(child, "getText", Q_RETURN_ARG(QString, plain), Q_ARG(int, 0),
                                          Q_ARG(int, child->property("length").toInt()));
                texts.append(plain.simplified());
                continue;
            }
            walk(child);
        }
    };
    walk(under);
    return texts;
}

// Whether a shown message under `under` containing `text` is a finished coach reply: its bubble
// offers "Discuss", which a reply still streaming does not.
bool showsFinishedReply(QQuickItem* under, const QString& text) {
    if (!under) return false;
    for (QQuickItem* child : under->childItems()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == QStringLiteral("messageBubble")) {
            if (findShownItem(child, QStringLiteral("messageDiscussChip")) &&
                shownMessages(child).join(QLatin1Char(' ')).contains(text))
                return true;
            continue;
        }
        if (showsFinishedReply(child, text)) return true;
    }
    return false;
}

// The colour a drill progress pip is drawn in, in words.
QString pipColour(QQuickItem* pip) {
    const QColor colour = pip->property("color").value<QColor>();
    if (colour.alpha() == 0) return QStringLiteral("outline");
    static const std::map<QString, QString> names{
        {QStringLiteral("#87e9a9"), QStringLiteral("green")},
        {QStringLiteral("#e2556f"), QStringLiteral("red")},
        {QStringLiteral("#e59a3f"), QStringLiteral("amber")}};
    const auto named = names.find(colour.name());
    return named == names.end() ? colour.name() : named->second;
}

// The drill's and the practice hand's words, after the home page when OXA_SHELL_PROBE_TEACHING is
// set. The priority leak's drill is started from its card and its first question answered with a
// choice the question does not count right; once the rail holds the verdict's line, the screen
// is printed as
//   drill verdict: <the verdict's title> | <its right action> | <its sentence>
//   drill choices: <choice id>=<its state>, ...       (the answered choices, top to bottom)
//   drill progress: <each pip's colour: green, red, amber or outline>
//   drill rail: <the rail's messages, as shown, joined by " | ">
// then Back leaves the drill; on the Play tab a hand against the calling station is played with
// clicks (check when it can, else call) to its end, and once the rail shows that hand's
// takeaway in a finished reply,
//   practice rail: <the rail's messages joined by " | ">
class TeachingWordsStep {
public:
    bool wanted() const { return wanted_; }

    // One step further on each call; true once the practice hand's words are printed.
    bool advance(QQuickWindow& window) {
        QQuickItem* root = window.contentItem();
        switch (phase_) {
        case Phase::startingDrill:
            if (!pressable(window, QStringLiteral("dashboard.priority_leak.train"))) return false;
            if (press(window, QStringLiteral("dashboard.priority_leak.train"))) phase_ = Phase::answering;
            return false;
        case Phase::answering: {
            QQuickItem* view = findShownItem(root, QStringLiteral("drillView"));
            if (!view || !findShownItem(view, QStringLiteral("drillSpotTable"))) return false;
            const std::optional<QString> wrong = wrongChoice(window);
            if (!wrong) return false;
            const QString button = QStringLiteral("drillChoiceButton.") + *wrong;
            if (!pressable(window, button, view)) return false;
            if (press(window, button, view)) phase_ = Phase::readingVerdict;
            return false;
        }
        case Phase::readingVerdict: {
            QQuickItem* view = findShownItem(root, QStringLiteral("drillView"));
            QQuickItem* feedback = view ? findShownItem(view, QStringLiteral("drillFeedback")) : nullptr;
            QQuickItem* rail = view ? findShownItem(view, QStringLiteral("drillRail")) : nullptr;
            if (!feedback || !rail || !pressable(window, QStringLiteral("drill.next"))) return false;
            const QStringList messages = shownMessages(rail);
            if (std::none_of(messages.begin(), messages.end(),
                             [](const QString& m) { return m.startsWith(QStringLiteral("Not quite.")); }))
                return false;
            print(QStringLiteral("drill verdict: ") + text(findShownItem(feedback, QStringLiteral("drillFeedbackTitle"))) +
                  QStringLiteral(" | ") + text(findShownItem(feedback, QStringLiteral("drillFeedbackAnswer"))) +
                  QStringLiteral(" | ") + text(findShownItem(feedback, QStringLiteral("drillFeedbackBody"))));
            QStringList choices;
            QQuickItem* grid = findShownItem(view, QStringLiteral("drillChoicesGrid"));
            for (const QVariant& choice : grid ? grid->property("model").toMap().value("choices").toList() : QVariantList()) {
                const QString id = choice.toMap().value(QStringLiteral("id")).toString();
                QQuickItem* shown = findShownItem(grid, QStringLiteral("drillChoiceButton.") + id);
                choices.append(id + QLatin1Char('=') + (shown ? shown->property("actionState").toString() : QStringLiteral("hidden")));
            }
            print(QStringLiteral("drill choices: ") + choices.join(QStringLiteral(", ")));
            QStringList pips;
            for (int index = 0;; ++index) {
                QQuickItem* pip = findShownItem(view, QStringLiteral("drillPip%1").arg(index));
                if (!pip) break;
                pips.append(pipColour(pip));
            }
            print(QStringLiteral("drill progress: ") + pips.join(QLatin1Char(' ')));
            print(QStringLiteral("drill rail: ") + messages.join(QStringLiteral(" | ")));
            phase_ = Phase::leavingDrill;
            return false;
        }
        case Phase::leavingDrill:
            if (!pressable(window, QStringLiteral("drill.exit"))) return false;
            if (press(window, QStringLiteral("drill.exit"))) phase_ = Phase::openingPlay;
            return false;
        case Phase::openingPlay:
            if (findShownItem(root, QStringLiteral("drillView")) || !pressable(window, QStringLiteral("tab_play")))
                return false;
            if (press(window, QStringLiteral("tab_play"))) phase_ = Phase::choosingOpponent;
            return false;
        case Phase::choosingOpponent:
            if (!pressable(window, QStringLiteral("play.persona.callingstation.start"))) return false;
            if (press(window, QStringLiteral("play.persona.callingstation.start"))) phase_ = Phase::playing;
            return false;
        case Phase::playing: {
            if (pressable(window, QStringLiteral("play.deal_next"))) {
                phase_ = Phase::readingTakeaway;
                return false;
            }
            QQuickItem* status = findShownItem(root, QStringLiteral("playStatusTitle"));
            if (text(status) != QStringLiteral("Your decision")) return false;
            for (const QString& choice : {QStringLiteral("play.action.check"), QStringLiteral("play.action.call")})
                if (pressable(window, choice)) return !press(window, choice);
            return false;
        }
        case Phase::readingTakeaway: {
            QQuickItem* view = findShownItem(root, QStringLiteral("playSessionView"));
            // The coach speaks the takeaway: read once its reply has ended.
            if (!showsFinishedReply(view, QStringLiteral("Hand 1 takeaway"))) return false;
            print(QStringLiteral("practice rail: ") + shownMessages(view).join(QStringLiteral(" | ")));
            return true;
        }
        }
        return false;
    }

private:
    enum class Phase { startingDrill, answering, readingVerdict, leavingDrill, openingPlay, choosingOpponent, playing, readingTakeaway };

    static void print(const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }

    // The first offered choice the question does not count right, as a player who errs picks it.
    static std::optional<QString> wrongChoice(QQuickWindow& window) {
        AccountShell* shell = accountShell(window);
        const DrillActivityController* drill = shell ? shell->context().activities->drill() : nullptr;
        const DrillScenario* scenario = drill ? drill->attempt().progress().currentScenario() : nullptr;
        if (!scenario) return std::nullopt;
        for (ActionType action : scenario->availableActions) {
            const auto choice = pokerChoiceIDFromActionType(action);
            if (choice && std::find(scenario->correctActions.begin(), scenario->correctActions.end(), action) ==
                              scenario->correctActions.end())
                return QString::fromUtf8(rawValue(*choice).data(), qsizetype(rawValue(*choice).size()));
        }
        return std::nullopt;
    }

    bool wanted_ = !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_TEACHING");
    Phase phase_ = Phase::startingDrill;
};

// The profile step: from the home page's style card to the profile, its next move pressed, and
// the leak's deep dive it lands on, or the drill it starts, played to its end.
class ProfileStep {
public:
    bool wanted() const { return !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_PROFILE"); }

    // One step further on each call; true once the deep dive is printed.
    bool advance(QQuickWindow& window, const QString& shown) {
        switch (phase_) {
        case Phase::openingProfile:
            if (!pressable(window, QStringLiteral("dashboard.style.view_profile"))) return false;
            if (press(window, QStringLiteral("dashboard.style.view_profile"))) phase_ = Phase::readingProfile;
            return false;
        case Phase::readingProfile: {
            if (shown != QStringLiteral("main tab=profile")) return false;
            const auto page = profilePage(window);
            if (!page || !pressable(window, QStringLiteral("profile.next_move.action"))) return false;
            for (const QString& line : *page) std::printf("%s\n", qPrintable(line));
            QQuickItem* button = findVisibleItem(window, "profile.next_move.action");
            const QVariantMap command = button->property("oxaCommand").toMap();
            leakID_ = command.value(QStringLiteral("arguments")).toMap().value(QStringLiteral("leakID")).toString();
            command_ = command.value(QStringLiteral("name")).toString();
            std::printf("next move: %s %s\n", qPrintable(command.value(QStringLiteral("name")).toString()),
                        qPrintable(leakID_));
            std::fflush(stdout);
            phase_ = Phase::pressingNextMove; // once the page has scrolled the button into view
            return false;
        }
        case Phase::pressingNextMove:
            if (!pressable(window, QStringLiteral("profile.next_move.action"))) return false;
            if (!press(window, QStringLiteral("profile.next_move.action"))) return false;
            phase_ = command_ == QStringLiteral("start_drill") ? Phase::drilling : Phase::landing;
            return false;
        case Phase::drilling:
            return drill_.advance(window);
        case Phase::landing: {
            if (shown != QStringLiteral("main tab=dashboard")) return false;
            QQuickItem* tab = findVisibleItem(window, "dashboardTabView");
            QObject* viewModel = tab ? tab->property("viewModel").value<QObject*>() : nullptr;
            const QString page = viewModel ? viewModel->property("page").toString() : QString();
            if (page == QStringLiteral("home") || page.isEmpty()) return false;
            AccountShell* shell = accountShell(window);
            const AppRoute& route = shell->context().appModel->routeStore().route();
            const auto* leak = std::get_if<AppRoute::Detail::LeakDeepDive>(&route.detail.value);
            std::printf("landed: %s %s\n", qPrintable(page), leak ? leak->leakID.c_str() : "none");
            std::fflush(stdout);
            return true;
        }
        }
        return false;
    }

private:
    enum class Phase { openingProfile, readingProfile, pressingNextMove, landing, drilling };
    Phase phase_ = Phase::openingProfile;
    DrillProbeStep drill_;
    QString leakID_;
    QString command_;
};

// The session review step, from the deep dive: the first evidence row's "Review session"
// pressed; once the review's hands show, its tiles and rows printed as
//   session review tiles: <each tile's texts>
//   session review rows: <n> | <the first row's texts>
// then its "Open Highlighted Hand" pressed and, once the replay shows,
//   session review replay: <the replay's title>
// its "Back to Review" pressed and, once the review shows again,
//   session review back: <the dashboard tab's page>
// and the review closed, once the deep dive shows again,
//   session review closed: <the dashboard tab's page>
class SessionReviewProbeStep {
public:
    bool wanted() const { return !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_SESSION_REVIEW"); }

    // One step further on each call; true once the deep dive shows again.
    bool advance(QQuickWindow& window, const QString& page) {
        switch (phase_) {
        case Phase::pressingRow: {
            // The row is the coach's element; its "Review session" button takes the press.
            QQuickItem* view = findVisibleItem(window, "leakDeepDiveView");
            QQuickItem* row = view ? firstSessionRow(view) : nullptr;
            if (!row || !pressable(window, QStringLiteral("evidenceRowButton"), row)) return false;
            if (press(window, QStringLiteral("evidenceRowButton"), row)) phase_ = Phase::reading;
            return false;
        }
        case Phase::reading: {
            // The page is made by a repeater: only the visual tree holds it.
            awaitedControl = QStringLiteral("the session review's hands on page ") + page;
            QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("dashboardSessionReview"));
            QObject* model = view ? view->property("viewModel").value<QObject*>() : nullptr;
            if (page != QStringLiteral("sessionReview") || !model || model->property("isLoading").toBool()) return false;
            QQuickItem* metrics = findShownItem(view, QStringLiteral("sessionReviewMetrics"));
            QQuickItem* list = findShownItem(view, QStringLiteral("handList"));
            QObject* rows = model->property("rows").value<QObject*>();
            QQuickItem* firstRow = list ? firstShownRow(list) : nullptr;
            if (!metrics || !rows || !firstRow) return false;
            awaitedControl.clear();
            std::printf("session review tiles: %s\n", qPrintable(shownTexts(metrics)));
            std::printf("session review rows: %d | %s\n", rows->property("count").toInt(), qPrintable(shownTexts(firstRow)));
            std::fflush(stdout);
            phase_ = Phase::openingHighlighted;
            return false;
        }
        case Phase::openingHighlighted:
            if (!pressable(window, QStringLiteral("session_review.highlighted_hand"))) return false;
            if (press(window, QStringLiteral("session_review.highlighted_hand"))) phase_ = Phase::replaying;
            return false;
        case Phase::replaying: {
            QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("handReplayView"));
            if (page != QStringLiteral("replay") || !view || !pressable(window, QStringLiteral("replay.exit"))) return false;
            std::printf("session review replay: %s\n", qPrintable(view->property("header").toMap().value("title").toString()));
            std::fflush(stdout);
            if (press(window, QStringLiteral("replay.exit"))) phase_ = Phase::back;
            return false;
        }
        case Phase::back:
            if (page != QStringLiteral("sessionReview")) return false;
            // The import's proactive moment may sit over the review's top corner: a player
            // closes it first.
            if (pressable(window, QStringLiteral("oxaProactiveMomentClose"))) {
                press(window, QStringLiteral("oxaProactiveMomentClose"));
                return false;
            }
            if (!pressable(window, QStringLiteral("session_review.close"))) return false;
            std::printf("session review back: %s\n", qPrintable(page));
            std::fflush(stdout);
            if (press(window, QStringLiteral("session_review.close"))) phase_ = Phase::closing;
            return false;
        case Phase::closing:
            if (page != QStringLiteral("leakDeepDive") || !findVisibleItem(window, "leakDeepDiveView")) return false;
            std::printf("session review closed: %s\n", qPrintable(page));
            std::fflush(stdout);
            return true;
        }
        return false;
    }

private:
    enum class Phase { pressingRow, reading, openingHighlighted, replaying, back, closing };

    // The topmost shown "Review session" of the deep dive's evidence rows.
    static QQuickItem* firstSessionRow(QQuickItem* under) {
        QQuickItem* first = nullptr;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                if (!child->isVisible()) continue;
                if (child->objectName().startsWith(QStringLiteral("dashboard.session_review.")) &&
                    (!first || child->mapToScene({}).y() < first->mapToScene({}).y()))
                    first = child;
                visit(child);
            }
        };
        visit(under);
        return first;
    }
    // The list's first row on screen.
    static QQuickItem* firstShownRow(QQuickItem* list) {
        QQuickItem* content = list->property("contentItem").value<QQuickItem*>();
        QQuickItem* first = nullptr;
        for (QQuickItem* child : content ? content->childItems() : QList<QQuickItem*>())
            if (child->isVisible() && (!first || child->y() < first->y())) first = child;
        return first;
    }

    Phase phase_ = Phase::pressingRow;
};

// The deep-dive step: the priority leak's review pressed on the home page, its deep dive printed,
// then back to the home page.
class DeepDiveStep {
public:
    bool wanted() const { return !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_DEEP_DIVE"); }

    // One step further on each call; true once the home page shows again.
    bool advance(QQuickWindow& window) {
        switch (phase_) {
        case Phase::pressingReview:
            if (!pressable(window, QStringLiteral("dashboard.priority_leak.review"))) return false;
            if (press(window, QStringLiteral("dashboard.priority_leak.review"))) phase_ = Phase::reading;
            return false;
        case Phase::reading: {
            QQuickItem* view = findVisibleItem(window, "leakDeepDiveView");
            if (!view || dashboardPage(window) != QStringLiteral("leakDeepDive")) return false;
            const std::pair<const char*, const char*> cards[] = {{"deep dive hero: ", "leak.hero.card"},
                                                                 {"deep dive evidence: ", "leak.evidence.card"},
                                                                 {"deep dive plan: ", "leak.plan.card"},
                                                                 {"deep dive patterns: ", "leak.patterns.card"}};
            // The plan's steps are made with the card; print once the first one shows.
            QQuickItem* plan = findShownItem(view, QStringLiteral("leak.plan.card"));
            if (!plan || !findShownItem(plan, QStringLiteral("planStep_0"))) return false;
            // The pattern tiles are laid out a frame or more after their card: wait for a tile or
            // the empty message, or the patterns line is read without its percentages.
            QQuickItem* patterns = findShownItem(view, QStringLiteral("leak.patterns.card"));
            if (!patterns || !patternsShown(patterns)) return false;
            QStringList page;
            for (const auto& [label, name] : cards) {
                QQuickItem* card = findShownItem(view, QString::fromLatin1(name));
                if (!card || isStillMaking(card)) return false;
                page.append(QString::fromLatin1(label) + shownTexts(card));
            }
            for (const QString& line : page) std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
            phase_ = review_.wanted() ? Phase::reviewing : Phase::goingBack;
            return false;
        }
        case Phase::reviewing:
            if (review_.advance(window, dashboardPage(window))) phase_ = Phase::goingBack;
            return false;
        case Phase::goingBack: {
            QQuickItem* view = findVisibleItem(window, "leakDeepDiveView");
            if (!view || !pressable(window, QStringLiteral("screenHeaderBack"), view)) return false;
            if (press(window, QStringLiteral("screenHeaderBack"), view)) phase_ = Phase::landing;
            return false;
        }
        case Phase::landing: {
            // Home again once its cards are made, as when it first showed.
            const QString page = dashboardPage(window);
            if (page != QStringLiteral("home") || !homePage(window)) return false;
            std::printf("deep dive back: %s\n", qPrintable(page));
            std::fflush(stdout);
            return true;
        }
        }
        return false;
    }

private:
    static bool patternsShown(QQuickItem* card) {
        if (QQuickItem* frequency = findShownItem(card, QStringLiteral("patternFrequency"))) return !text(frequency).isEmpty();
        QQuickItem* empty = findShownItem(card, QStringLiteral("patternsEmpty"));
        return empty && !empty->property("message").toString().isEmpty();
    }
    static QString dashboardPage(QQuickWindow& window) {
        QQuickItem* tab = findVisibleItem(window, "dashboardTabView");
        QObject* viewModel = tab ? tab->property("viewModel").value<QObject*>() : nullptr;
        return viewModel ? viewModel->property("page").toString() : QString();
    }

    enum class Phase { pressingReview, reading, reviewing, goingBack, landing };
    Phase phase_ = Phase::pressingReview;
    SessionReviewProbeStep review_;
};

// The Learn step: the Academy tab opened, the first lesson started from the continue card and
// played through on its screen, its first single-answer check answered wrongly, then rightly,
// each screen of the lesson printed as it shows,
//   learn continue: <the continue card's button>
//   lesson <phase> <step>: <the step's words>[ | <the verdict's button>]
//   lesson done: <the completion's texts>
// then "Next lesson" pressed and, once the next lesson shows,
//   next lesson: <its title>
// then the Dashboard tab opened and, once its Academy card shows its lesson,
//   learn home: <the lesson the card offers>
// With OXA_SHELL_PROBE_LEARN "look", the step ends at the continue card, which is printed but
// not pressed. With "words", the lesson is read where the player reads it: each screen's words in
// the rail, as the texts shown there from top to bottom,
//   lesson shows <phase> <step>: <texts joined by " | ">
// "Give me a hint" pressed on the first check that offers it, after its coach element is read
// from the registry,
//   lesson hint element: <the element's label>
// and the step ends at the completion.
class LearnProbeStep {
public:
    bool wanted() const { return !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_LEARN"); }

    // One step further on each call; true once the Dashboard's Academy card shows.
    bool advance(QQuickWindow& window) {
        switch (phase_) {
        case Phase::openingTab:
            if (!pressable(window, QStringLiteral("tab_academy"))) return false;
            if (press(window, QStringLiteral("tab_academy"))) phase_ = Phase::continuing;
            return false;
        case Phase::continuing: {
            if (!pressable(window, QStringLiteral("academy.continue"))) return false;
            QQuickItem* button = findShownItem(window.contentItem(), QStringLiteral("academy.continue"));
            std::printf("learn continue: %s\n", qPrintable(button->property("oxaLabel").toString()));
            std::fflush(stdout);
            if (qEnvironmentVariable("OXA_SHELL_PROBE_LEARN") == QStringLiteral("look")) return true;
            if (press(window, QStringLiteral("academy.continue"))) phase_ = Phase::learning;
            return false;
        }
        case Phase::learning: return learn(window);
        case Phase::next: {
            QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("academyLessonView"));
            const QVariantMap screen = lessonScreen(view);
            const QString title = screen.value(QStringLiteral("header")).toMap().value(QStringLiteral("title")).toString();
            if (title.isEmpty() || title == finishedTitle_) return false;
            std::printf("next lesson: %s\n", qPrintable(title));
            std::fflush(stdout);
            phase_ = Phase::returning;
            return false;
        }
        case Phase::returning:
            // Back to the Dashboard, which leaves the next lesson; its Academy card offers it.
            if (!pressable(window, QStringLiteral("tab_dashboard"))) return false;
            if (press(window, QStringLiteral("tab_dashboard"))) phase_ = Phase::landing;
            return false;
        case Phase::landing: {
            // The card shows its lesson once the tab's Academy read is in.
            QQuickItem* tab = findVisibleItem(window, "dashboardTabView");
            QQuickItem* card = tab ? findShownItem(tab, QStringLiteral("academyLessonTitle")) : nullptr;
            const QString title = card ? card->property("text").toString() : QString();
            if (title.isEmpty()) return false;
            std::printf("learn home: %s\n", qPrintable(title));
            std::fflush(stdout);
            return true;
        }
        }
        return false;
    }

private:
    // The lesson's screen is made by the Learn tab's repeater, so it is found in the visual tree.
    static QVariantMap lessonScreen(QQuickItem* view) {
        QObject* viewModel = view ? view->property("viewModel").value<QObject*>() : nullptr;
        return viewModel ? viewModel->property("screen").toMap() : QVariantMap();
    }

    bool learn(QQuickWindow& window) {
        QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("academyLessonView"));
        AccountShell* shell = accountShell(window);
        const AcademyLessonController* lesson = shell ? shell->context().activities->lesson() : nullptr;
        const QVariantMap screen = lessonScreen(view);
        if (!lesson || screen.isEmpty()) return false;
        const QString phase = screen.value(QStringLiteral("phase")).toString();
        const QString step = QString::fromStdString(lesson->progress().currentStepID());
        const QString shownKey = phase + QLatin1Char(':') + step + QLatin1Char(':') +
                                 QString::number(lesson->progress().session().progress.answeredCount) +
                                 (lesson->progress().isHintVisible() ? QStringLiteral(":hint") : QString());
        if (readsWords_ && shownKey != printedWordsKey_ && phase != QStringLiteral("done")) {
            printedWordsKey_ = shownKey;
            QQuickItem* words = findShownItem(view, QStringLiteral("lessonStepWords"));
            std::printf("lesson shows %s %s: %s\n", qPrintable(phase), qPrintable(step),
                        qPrintable(words ? shownTexts(words) : QString()));
            std::fflush(stdout);
        }
        if (shownKey.section(QLatin1Char(':'), 0, 2) != printedKey_.section(QLatin1Char(':'), 0, 2)) {
            QQuickItem* completion = findShownItem(view, QStringLiteral("lessonCompletion"));
            if (phase == QStringLiteral("done") && !completion) return false;
            printedKey_ = shownKey;
            QString words = phase == QStringLiteral("done")
                                ? shownTexts(completion)
                                : screen.value(QStringLiteral("step")).toMap().value(QStringLiteral("text")).toString();
            // A verdict shows by the way on: on after a right answer, another try after a wrong one.
            if (phase == QStringLiteral("feedback"))
                words += QStringLiteral(" | ") + screen.value(QStringLiteral("controls"))
                                                     .toMap()
                                                     .value(QStringLiteral("button"))
                                                     .toMap()
                                                     .value(QStringLiteral("title"))
                                                     .toString();
            std::printf("lesson %s %s: %s\n", qPrintable(phase), qPrintable(step), qPrintable(words));
            std::fflush(stdout);
        }
        if (phase == QStringLiteral("teach") || phase == QStringLiteral("feedback")) {
            if (pressable(window, QStringLiteral("lesson.continue"), view)) press(window, QStringLiteral("lesson.continue"), view);
            return false;
        }
        if (phase == QStringLiteral("done")) {
            if (readsWords_) return true;
            if (!pressable(window, QStringLiteral("lesson.next_lesson"), view)) return false;
            finishedTitle_ = screen.value(QStringLiteral("header")).toMap().value(QStringLiteral("title")).toString();
            if (press(window, QStringLiteral("lesson.next_lesson"), view)) phase_ = Phase::next;
            return false;
        }
        const auto check = lesson->progress().currentCheck();
        if (!check) return false;
        if (readsWords_ && lesson->progress().isHintAvailable() && !lesson->progress().isHintVisible() &&
            askForHint(window, *shell, view))
            return false;
        const bool collects = check->kind == AcademyCheckKind::sequence || check->kind == AcademyCheckKind::multipleSelection;
        if (collects) {
            // The right responses in order, then the submit.
            const auto& selected = lesson->selectedResponseIDs();
            if (selected.size() < check->correctResponseIDs.size()) {
                pressChoice(window, view, check->correctResponseIDs[selected.size()]);
                return false;
            }
            if (pressable(window, QStringLiteral("lesson.submit"), view)) press(window, QStringLiteral("lesson.submit"), view);
            return false;
        }
        std::string response = check->correctResponseIDs.front();
        if (!answeredWrongly_) {
            for (const auto& candidate : check->responses) {
                if (std::find(check->correctResponseIDs.begin(), check->correctResponseIDs.end(), candidate.id) ==
                    check->correctResponseIDs.end()) {
                    response = candidate.id;
                    break;
                }
            }
        }
        if (pressChoice(window, view, response)) answeredWrongly_ = true;
        return false;
    }

    // "Give me a hint" at the first check that offers it, after its element is read from the
    // coach's registry; true while the chip is awaited (its row is laid out a turn after it
    // shows) and when it was pressed.
    bool askForHint(QQuickWindow& window, AccountShell& shell, QQuickItem* view) {
        const QString hint = QString::fromUtf8(LessonOxaElementID::hint.data(), qsizetype(LessonOxaElementID::hint.size()));
        if (askedForHint_) return false;
        if (!pressable(window, hint, view)) return true;
        askedForHint_ = true;
        OxaLayerModel* layer = shell.context().oxaLayer.get();
        const OxaElement* element = layer ? layer->registry().element(hint.toStdString()) : nullptr;
        std::printf("lesson hint element: %s\n", element ? element->label.c_str() : "");
        std::fflush(stdout);
        return press(window, hint, view);
    }

    // The shown control of a response, inside the element the coach knows it by; true once pressed.
    static bool pressChoice(QQuickWindow& window, QQuickItem* view, const std::string& responseID) {
        QQuickItem* choice = findShownItem(view, QString::fromStdString(LessonOxaElementID::choice(responseID)));
        const QString control = QStringLiteral("lessonResponse");
        return choice && pressable(window, control, choice) && press(window, control, choice);
    }

    enum class Phase { openingTab, continuing, learning, next, returning, landing };
    Phase phase_ = Phase::openingTab;
    const bool readsWords_ = qEnvironmentVariable("OXA_SHELL_PROBE_LEARN") == QStringLiteral("words");
    QString printedKey_;
    QString printedWordsKey_;
    bool askedForHint_ = false;
    QString finishedTitle_;
    bool answeredWrongly_ = false;
};

// The import setup step: each folder added as a poker account, then the dashboard's home page.
class ImportSetupStep {
public:
    ImportSetupStep() {
        const QString folders = qEnvironmentVariable("OXA_SHELL_PROBE_IMPORT_FOLDERS");
        if (!folders.isEmpty()) folders_ = folders.split(QDir::listSeparator());
    }

    bool wanted() const { return !folders_.isEmpty(); }
    bool added() const { return phase_ == Phase::done; }

    // One step further on each call: the folder picked when the picker asks, the new account's
    // name typed into the sheet when it asks, the next folder once the hands are in.
    void advance(QQuickWindow& window) {
        AccountShell* shell = accountShell(window);
        if (!shell) return;
        switch (phase_) {
        case Phase::idle: return add(*shell);
        case Phase::adding: {
            auto* picker = dynamic_cast<QuickDialogFileSystemLocationPicker*>(shell->locationPicker().get());
            if (picker && !picker->requestKind().isEmpty() && !choosing_.isEmpty())
                picker->choose(QUrl::fromLocalFile(std::exchange(choosing_, QString())));
            return;
        }
        case Phase::naming: {
            // The name typed first: the sheet's submit button is enabled only once there is one.
            if (!nameTyped_) {
                if (pressable(window, "accountNameField")) nameTyped_ = type(window, "accountNameField", folderName());
                return;
            }
            if (!pressable(window, "addAccountSubmit")) return;
            nameTyped_ = false;
            phase_ = Phase::importing;
            press(window, "addAccountSubmit");
            return;
        }
        case Phase::choosingScreenName: {
            // Settings asks in its sheet.
            if (!shownControl(window, "screenNameSheetPicker") || !pressable(window, "screenNameSheetImport")) return;
            // The menu's choice, as picking the name in it sends it; the press comes on a later
            // turn, once the sheet has laid itself out again, as a person's would.
            if (!std::exchange(screenNameChosen_, true)) return shell->importSetup().selectDetectedHero(screenName_);
            screenNameChosen_ = false;
            phase_ = Phase::importing;
            press(window, "screenNameSheetImport");
            return;
        }
        case Phase::importing: {
            const DataImportWorkflowViewModel& setup = shell->importSetup();
            if (setup.isScanning() || setup.pendingNewAccount() || setup.pendingHeroSwitch() || !setup.scanSummary())
                return;
            std::printf("imported %s: %d hands\n", qPrintable(folderName()), setup.scanSummary()->handsImported);
            std::fflush(stdout);
            return next(*shell);
        }
        case Phase::openingDashboard:
            if (!pressable(window, QStringLiteral("tab_dashboard"))) return;
            phase_ = Phase::done;
            press(window, QStringLiteral("tab_dashboard"));
            return;
        case Phase::done: return;
        }
    }

private:
    enum class Phase { idle, adding, naming, choosingScreenName, importing, openingDashboard, done };

    QString folderName() const { return QDir(folders_.value(index_)).dirName(); }

    void add(AccountShell& shell) {
        phase_ = Phase::adding;
        choosing_ = folders_.value(index_);
        run(shell.context().commandCenter, shell);
    }

    void next(AccountShell& shell) {
        if (++index_ < folders_.size()) return add(shell);
        phase_ = Phase::openingDashboard;
    }

    // The command as the Settings menu's "Add poker account" sends it; a site whose files do not
    // name the player asks for the account's name in a sheet next.
    QCoro::Task<> run(std::shared_ptr<AppCommandCenter> center, AccountShell& shell) {
        QPointer<AccountShell> alive(&shell);
        const CommandResult result = co_await center->perform(AppCommand::AddPokerAccount{});
        std::printf("added %s: %s\n", qPrintable(folderName()), result.text().c_str());
        std::fflush(stdout);
        if (!alive) co_return;
        if (result.isSuccess() && alive->importSetup().pendingNewAccount()) phase_ = Phase::naming;
        else if (result.isSuccess() && alive->importSetup().pendingHeroSwitch()) phase_ = Phase::choosingScreenName;
        else next(*alive);
    }

    QStringList folders_;
    // The screen name chosen when a site's files name several players.
    QString screenName_ = qEnvironmentVariable("OXA_SHELL_PROBE_SCREEN_NAME");
    qsizetype index_ = 0;
    QString choosing_;
    bool nameTyped_ = false;
    bool screenNameChosen_ = false;
    Phase phase_ = Phase::idle;
};


// The hand replay step, after the import's home page when OXA_SHELL_PROBE_REPLAY is set: the
// stored hand with the most actions is opened with "open_hand" (the command the deep dive's and
// the session review's buttons send), the replay's header and step printed, then its controls
// pressed as a player would: a step forward, play to the end, a step back:
//   replay opened: <the command's message>
//   replay header: <title> | <hero> | <result>
//   replay step: <the step counter>            (after each press, once it changed)
class ReplayProbeStep {
public:
    bool wanted() const { return wanted_; }

    // One step further on each call; true once the run is over.
    bool advance(QQuickWindow& window) {
        AccountShell* shell = accountShell(window);
        if (!shell) return false;
        switch (phase_) {
        case Phase::idle:
            phase_ = Phase::opening;
            open(shell->context().commandCenter);
            return false;
        case Phase::opening: return false;
        case Phase::shown: {
            QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("handReplayView"));
            QQuickItem* counter = findShownItem(window.contentItem(), QStringLiteral("replayStepCounter"));
            if (!view || !counter || !pressable(window, QStringLiteral("replay.step_forward"))) return false;
            const QVariantMap header = view->property("header").toMap();
            std::printf("replay header: %s | %s | %s\n", qPrintable(header.value("title").toString()),
                        qPrintable(header.value("heroText").toString()), qPrintable(header.value("resultText").toString()));
            printStep(window);
            phase_ = Phase::steppedForward;
            return !press(window, QStringLiteral("replay.step_forward"));
        }
        case Phase::steppedForward:
            if (!stepChanged(window)) return false;
            printStep(window);
            phase_ = Phase::playing;
            return !press(window, QStringLiteral("replay.play"));
        case Phase::playing: {
            // Played to its last step, the replay stops by itself and offers play again.
            const QString text = counterText(window);
            const QStringList numbers = text.mid(5).split(QStringLiteral(" / "));
            if (numbers.size() != 2 || numbers[0] != numbers[1] || !pressable(window, QStringLiteral("replay.play")))
                return false;
            printStep(window);
            phase_ = Phase::steppedBack;
            return !press(window, QStringLiteral("replay.step_back"));
        }
        case Phase::steppedBack:
            if (!stepChanged(window)) return false;
            printStep(window);
            phase_ = Phase::done;
            return true;
        case Phase::done: return true;
        }
        return false;
    }

private:
    enum class Phase { idle, opening, shown, steppedForward, playing, steppedBack, done };

    // The replay's items are made by a repeater: only the visual tree holds them.
    static QString counterText(QQuickWindow& window) {
        QQuickItem* counter = findShownItem(window.contentItem(), QStringLiteral("replayStepCounter"));
        return counter ? counter->property("text").toString() : QString();
    }
    bool stepChanged(QQuickWindow& window) const { return counterText(window) != printed_; }
    void printStep(QQuickWindow& window) {
        printed_ = counterText(window);
        std::printf("replay step: %s\n", qPrintable(printed_));
        std::fflush(stdout);
    }

    QCoro::Task<> open(std::shared_ptr<AppCommandCenter> center) {
        std::optional<ParsedHand> longest;
        // A named list: GCC destroys a temporary ranged over inside a coroutine twice.
        std::vector<ParsedHand> stored;
        if (const auto scope = center->appModel().settings()->analysisScope())
            stored = center->services()->handRepository->fetchHands(HandAnalysisQuery{*scope});
        for (ParsedHand& hand : stored)
            if (!longest || hand.actions.size() > longest->actions.size()) longest = std::move(hand);
        // Named before the wait: GCC destroys temporaries of an awaited expression twice.
        std::string handID;
        if (longest) handID = longest->id.string();
        AppCommand command{AppCommand::OpenHand{handID, std::nullopt}};
        const CommandResult result = co_await center->perform(std::move(command));
        std::printf("replay opened: %s\n", result.text().c_str());
        std::fflush(stdout);
        phase_ = result.isSuccess() ? Phase::shown : Phase::done;
    }

    bool wanted_ = !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_REPLAY");
    Phase phase_ = Phase::idle;
    QString printed_;
};

// The practice step, after the replay's when OXA_SHELL_PROBE_PRACTICE is set: back from the
// replay, "Open Play" on the home page's practice card, then the calling station's "Play" in the
// Play library; the hand is played with clicks (check when it can, else call) to its
// end, the next hand dealt, and the session left with "Back to Play":
//   practice status: <the status strip's title> | <hand title>     (at each decision)
//   practice result: <the status strip's title> | <its summary>
//   practice next: <hand title>
//   practice left: <the library's heading>
class PracticeProbeStep {
public:
    bool wanted() const { return wanted_; }

    // One step further on each call; true once the run is over.
    bool advance(QQuickWindow& window) {
        QQuickItem* root = window.contentItem();
        switch (phase_) {
        case Phase::leavingReplay:
            if (!pressable(window, QStringLiteral("replay.exit"))) return false;
            phase_ = Phase::openingPlay;
            return !press(window, QStringLiteral("replay.exit"));
        case Phase::openingPlay:
            // The home page's practice card opens the Play library; the home page first.
            if (pressable(window, QStringLiteral("dashboard.play.open"))) {
                phase_ = Phase::choosingOpponent;
                return !press(window, QStringLiteral("dashboard.play.open"));
            }
            if (pressable(window, QStringLiteral("tab_dashboard"))) press(window, QStringLiteral("tab_dashboard"));
            return false;
        case Phase::choosingOpponent:
            if (!pressable(window, QStringLiteral("play.persona.callingstation.start"))) return false;
            phase_ = Phase::playing;
            return !press(window, QStringLiteral("play.persona.callingstation.start"));
        case Phase::playing: {
            if (pressable(window, QStringLiteral("play.deal_next"))) {
                std::printf("practice result: %s | %s\n", qPrintable(text(root, "playStatusTitle")),
                            qPrintable(text(root, "playStatusSummary")));
                std::fflush(stdout);
                phase_ = Phase::dealt;
                handTitle_ = text(root, "playHandTitle");
                return !press(window, QStringLiteral("play.deal_next"));
            }
            const QString status = text(root, "playStatusTitle");
            if (status != QStringLiteral("Your decision")) return false;
            const QString choice = pressable(window, QStringLiteral("play.action.check")) ? QStringLiteral("play.action.check")
                                   : pressable(window, QStringLiteral("play.action.call")) ? QStringLiteral("play.action.call")
                                                                                             : QString();
            if (choice.isEmpty()) return false;
            std::printf("practice status: %s | %s\n", qPrintable(status), qPrintable(text(root, "playHandTitle")));
            std::fflush(stdout);
            return !press(window, choice);
        }
        case Phase::dealt:
            if (text(root, "playHandTitle") == handTitle_ || !pressable(window, QStringLiteral("play.exit"))) return false;
            std::printf("practice next: %s\n", qPrintable(text(root, "playHandTitle")));
            std::fflush(stdout);
            phase_ = Phase::leaving;
            return !press(window, QStringLiteral("play.exit"));
        case Phase::leaving: {
            QQuickItem* heading = findShownItem(root, QStringLiteral("playOpponentHeading"));
            if (!heading) return false;
            std::printf("practice left: %s\n", qPrintable(heading->property("title").toString()));
            std::fflush(stdout);
            phase_ = Phase::delivering;
            left_.start();
            return false;
        }
        case Phase::delivering:
            // Usage events go out a second after they are queued: the session's last ones get
            // the time to reach the service before the application quits.
            if (left_.elapsed() < 3000) return false;
            phase_ = Phase::done;
            return true;
        case Phase::done: return true;
        }
        return false;
    }

private:
    enum class Phase { leavingReplay, openingPlay, choosingOpponent, playing, dealt, leaving, delivering, done };

    static QString text(QQuickItem* root, const char* name) {
        QQuickItem* item = findShownItem(root, QString::fromLatin1(name));
        return item ? item->property("text").toString() : QString();
    }

    bool wanted_ = !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_PRACTICE");
    Phase phase_ = Phase::leavingReplay;
    QString handTitle_;
    QElapsedTimer left_;
};

// The onboarding of a new account, gone through on its screens: one step further on each
// call, once the step before has taken effect.
class OnboardingStep {
public:
    bool wanted() const { return !folder_.isEmpty(); }
    bool finished() const { return finished_; }

    void advance(QQuickWindow& window, const QString& shown) {
        AccountShell* shell = accountShell(window);
        if (!shell || shown == handled_) return;
        // Pressed once it shows and can be pressed; the screen is then handled.
        const auto pressWhenReady = [&](QQuickItem* under, const char* name) {
            if (!under || !pressable(window, QString::fromLatin1(name), under)) return false;
            handled_ = shown;
            return press(window, QString::fromLatin1(name), under);
        };
        QQuickItem* view = findVisibleItem(window, "onboardingFlowView");
        if (shown.startsWith(QStringLiteral("onboarding step=intro"))) {
            pressWhenReady(view, "footer_continueIntro");
        } else if (shown == QStringLiteral("onboarding step=intent")) {
            pressWhenReady(view ? shownControl(window, QStringLiteral("intentCard_import_hands"), view) : nullptr,
                           "intentAction");
        } else if (shown == QStringLiteral("onboarding step=setup")) {
            setUp(*shell, window, view);
        } else if (shown == QStringLiteral("onboarding step=privacy")) {
            pressWhenReady(view, "footer_continuePrivacy");
        } else if (shown == QStringLiteral("onboarding step=profile")) {
            // An answer keeps the step, so it is not the step's one action.
            if (!answered_) {
                if (view && pressable(window, QStringLiteral("option_intermediate"), view)) {
                    answered_ = true;
                    press(window, QStringLiteral("option_intermediate"), view);
                }
                return;
            }
            if (pressWhenReady(view, "footer_finish")) finished_ = true;
        }
    }

private:
    // The folder button, the picker answered with the folder, the screen-name question answered,
    // then Continue once the import is in.
    void setUp(AccountShell& shell, QQuickWindow& window, QQuickItem* view) {
        QQuickItem* panel = view ? findShownItem(view, QStringLiteral("onboardingImportSetupPanel")) : nullptr;
        if (!panel) return;
        auto* picker = dynamic_cast<QuickDialogFileSystemLocationPicker*>(shell.locationPicker().get());
        if (!choosing_) {
            if (pressable(window, QStringLiteral("folderButton"), panel)) {
                choosing_ = true;
                press(window, QStringLiteral("folderButton"), panel);
            }
            return;
        }
        if (!picked_) {
            if (picker && !picker->requestKind().isEmpty()) {
                picked_ = true;
                picker->choose(QUrl::fromLocalFile(folder_));
            }
            return;
        }
        QObject* flow = view->property("flow").value<QObject*>();
        auto* setup = flow ? qobject_cast<DataImportWorkflowViewModel*>(flow->property("importSetup").value<QObject*>()) : nullptr;
        if (!setup || setup->isScanning()) return;
        if (setup->pendingHeroSwitch()) {
            if (!pressable(window, QStringLiteral("importHandsButton"), panel) || !findVisibleItem(window, "screenNamePicker"))
                return;
            // The menu's choice, as picking the name in it sends it; then, on a later turn once the
            // panel has laid itself out again, a press, once.
            if (!std::exchange(screenNameChosen_, true)) return setup->selectDetectedHero(screenName_);
            if (answeredScreenName_) return;
            answeredScreenName_ = true;
            press(window, QStringLiteral("importHandsButton"), panel);
            return;
        }
        if (!setup->scanSummary()) return;
        if (!printed_) {
            printed_ = true;
            std::printf("onboarding imported: %d hands\n", setup->scanSummary()->handsImported);
            std::fflush(stdout);
        }
        if (pressable(window, QStringLiteral("footer_continueSetup"), view)) {
            handled_ = QStringLiteral("onboarding step=setup");
            press(window, QStringLiteral("footer_continueSetup"), view);
        }
    }

    QString folder_ = qEnvironmentVariable("OXA_SHELL_PROBE_ONBOARDING_FOLDER");
    QString screenName_ = qEnvironmentVariable("OXA_SHELL_PROBE_SCREEN_NAME");
    // The screen last acted on: each is acted on once, the next action waits for a new one.
    QString handled_;
    bool choosing_ = false;
    bool picked_ = false;
    bool printed_ = false;
    bool screenNameChosen_ = false;
    bool answeredScreenName_ = false;
    bool answered_ = false;
    bool finished_ = false;
};

// The admin console's step: the account menu's Admin, then the users, the feedback queue and the
// curriculum's export, edit, upload and publish, each pressed as an administrator would, the
// folder choosers answered with the folder.
class AdminProbeStep {
public:
    bool wanted() const { return !folder_.isEmpty(); }

    // One step further on each call; true once the draft is published.
    bool advance(QQuickWindow& window) {
        QQuickItem* tab = findVisibleItem(window, "adminTabView");
        QObject* model = tab ? tab->property("viewModel").value<QObject*>() : nullptr;
        switch (phase_) {
        case Phase::openingMenu:
            if (pressable(window, QStringLiteral("navigationAccountMenu")) &&
                press(window, QStringLiteral("navigationAccountMenu")))
                phase_ = Phase::choosingAdmin;
            return false;
        case Phase::choosingAdmin:
            if (pressable(window, QStringLiteral("accountMenu_admin")) && press(window, QStringLiteral("accountMenu_admin")))
                phase_ = Phase::readingUsers;
            return false;
        case Phase::readingUsers: {
            const QVariantMap pane = model ? model->property("usersPane").toMap() : QVariantMap();
            const QVariantList users = pane.value(QStringLiteral("users")).toList();
            if (users.isEmpty() || pane.value(QStringLiteral("isRefreshing")).toBool()) return false;
            QStringList emails;
            for (const QVariant& user : users) emails.append(user.toMap().value(QStringLiteral("email")).toString());
            print(QStringLiteral("admin users: ") + emails.join(QStringLiteral(", ")));
            if (press(window, QStringLiteral("adminCategory_Feedback"))) phase_ = Phase::readingFeedback;
            return false;
        }
        case Phase::readingFeedback: {
            const QVariantList rows = model->property("feedbackPane").toMap().value(QStringLiteral("rows")).toList();
            if (rows.isEmpty() || !shownControl(window, QStringLiteral("adminFeedbackPane"))) return false;
            const QVariantMap row = rows.front().toMap();
            print(QStringLiteral("admin feedback: %1: %2").arg(row.value(QStringLiteral("email")).toString(),
                                                              row.value(QStringLiteral("message")).toString()));
            if (press(window, QStringLiteral("adminCategory_Curriculum"))) phase_ = Phase::exporting;
            return false;
        }
        case Phase::exporting: {
            const auto live = version(model, [](const QVariantMap& row) { return row.value(QStringLiteral("isLive")).toBool(); });
            QQuickItem* row = live ? shownControl(window, QStringLiteral("adminVersionRow_") + live->value(QStringLiteral("id")).toString()) : nullptr;
            if (!row || !pressable(window, QStringLiteral("adminExportButton"), row)) return false;
            if (press(window, QStringLiteral("adminExportButton"), row)) phase_ = Phase::choosingExportFolder;
            return false;
        }
        case Phase::choosingExportFolder:
            if (choose(window)) phase_ = Phase::editing;
            return false;
        case Phase::editing: {
            const QDir folder(folder_);
            if (!folder.exists(QStringLiteral("curriculum-source.json"))) return false;
            print(QStringLiteral("admin exported: ") + folder.entryList(QDir::Files, QDir::Name).join(QStringLiteral(", ")));
            // One text of the copy, as an author edits it.
            QFile copy(folder.filePath(QStringLiteral("curriculum_copy.en.v1.json")));
            if (!copy.open(QIODevice::ReadOnly)) return false;
            QJsonObject document = QJsonDocument::fromJson(copy.readAll()).object();
            copy.close();
            QJsonObject chapters = document.value(QStringLiteral("chapters")).toObject();
            QJsonObject first = chapters.begin()->toObject();
            first[QStringLiteral("title")] = first.value(QStringLiteral("title")).toString() + QStringLiteral(", revised");
            chapters[chapters.begin().key()] = first;
            document[QStringLiteral("chapters")] = chapters;
            if (!copy.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
            copy.write(QJsonDocument(document).toJson());
            copy.close();
            if (press(window, QStringLiteral("adminUploadBundleButton"))) phase_ = Phase::choosingBundle;
            return false;
        }
        case Phase::choosingBundle:
            if (choose(window)) phase_ = Phase::confirmingUpload;
            return false;
        case Phase::confirmingUpload:
            if (!confirm(window, true)) return false;
            phase_ = Phase::readingDraft;
            return false;
        case Phase::readingDraft: {
            const auto draft = version(model, [](const QVariantMap& row) { return !row.value(QStringLiteral("diff")).isNull(); });
            if (!draft) return false;
            draftID_ = draft->value(QStringLiteral("id")).toString();
            const QVariantMap diff = draft->value(QStringLiteral("diff")).toMap();
            QStringList lines{diff.value(QStringLiteral("title")).toString()};
            for (const QVariant& line : diff.value(QStringLiteral("lines")).toList()) lines.append(line.toString());
            for (const char* key : {"copyEditsLine", "ranksChangedLine", "noChangesLine"})
                if (!diff.value(QLatin1String(key)).isNull()) lines.append(diff.value(QLatin1String(key)).toString());
            print(QStringLiteral("admin draft: %1 | %2").arg(draft->value(QStringLiteral("statusLabel")).toString(),
                                                            lines.join(QStringLiteral(" | "))));
            QQuickItem* row = shownControl(window, QStringLiteral("adminVersionRow_") + draftID_);
            if (row && press(window, QStringLiteral("adminPublishButton"), row)) phase_ = Phase::confirmingPublish;
            return false;
        }
        case Phase::confirmingPublish:
            if (confirm(window, false)) phase_ = Phase::readingPublished;
            return false;
        case Phase::readingPublished: {
            const auto published = version(model, [this](const QVariantMap& row) {
                return row.value(QStringLiteral("id")).toString() == draftID_ && row.value(QStringLiteral("isLive")).toBool();
            });
            if (!published || model->property("curriculumPane").toMap().value(QStringLiteral("isRefreshing")).toBool())
                return false;
            print(QStringLiteral("admin published: %1 %2").arg(published->value(QStringLiteral("curriculumVersion")).toString(),
                                                              published->value(QStringLiteral("statusLabel")).toString()));
            return true;
        }
        }
        return false;
    }

private:
    enum class Phase {
        openingMenu, choosingAdmin, readingUsers, readingFeedback, exporting, choosingExportFolder, editing,
        choosingBundle, confirmingUpload, readingDraft, confirmingPublish, readingPublished
    };

    static void print(const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }
    template <class Matches>
    static std::optional<QVariantMap> version(QObject* model, const Matches& matches) {
        if (!model) return std::nullopt;
        for (const QVariant& row : model->property("curriculumPane").toMap().value(QStringLiteral("versions")).toList())
            if (matches(row.toMap())) return row.toMap();
        return std::nullopt;
    }
    // The folder chooser answered with the folder, once it asks.
    bool choose(QQuickWindow& window) {
        AccountShell* shell = accountShell(window);
        auto* picker = shell ? dynamic_cast<QuickDialogFileSystemLocationPicker*>(shell->locationPicker().get()) : nullptr;
        if (!picker || picker->requestKind().isEmpty()) return false;
        picker->choose(QUrl::fromLocalFile(folder_));
        return true;
    }
    // The confirmation's confirming button, once the alert shows.
    bool confirm(QQuickWindow& window, bool printsTitle) {
        QQuickItem* alert = shownControl(window, QStringLiteral("alertPrimaryButton"));
        if (!alert || !pressable(window, QStringLiteral("alertPrimaryButton"))) return false;
        if (printsTitle)
            if (QQuickItem* title = shownControl(window, QStringLiteral("alertTitle")))
                print(QStringLiteral("admin confirm: ") + title->property("text").toString());
        return press(window, QStringLiteral("alertPrimaryButton"));
    }

    QString folder_ = qEnvironmentVariable("OXA_SHELL_PROBE_ADMIN_FOLDER");
    Phase phase_ = Phase::openingMenu;
    QString draftID_;
};

// A POST of the local service's control interface (the token in its header); the HTTP status and
// the answer's body, or 0 without an answer.
std::pair<int, QByteArray> postControl(const QByteArray& controlToken, const QString& path, const QByteArray& body) {
    QNetworkAccessManager network;
    QUrl url(qEnvironmentVariable("OXAPOKER_API_BASE_URL"));
    url.setPath(path);
    QNetworkRequest request(url);
    request.setRawHeader("X-Control-Token", controlToken);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray answer = reply->readAll();
    reply->deleteLater();
    return {status, answer};
}

// The coach's conversation panel as a player uses it: Ctrl+K opens and closes it, a question is
// typed into its composer and sent with its button, the coach's message after it is read, and
// Escape stops the reply being read aloud. Each key is pressed once per change it asks for; the
// calls say whether the change has happened yet.
class ConversationDriver {
public:
    static OxaConversationModel* conversation(QQuickWindow& window) {
        QQuickItem* view = findShownItem(window.contentItem(), QStringLiteral("panelConversation"));
        return view ? qobject_cast<OxaConversationModel*>(view->property("conversation").value<QObject*>()) : nullptr;
    }

    // Whether the panel is open; if not, Ctrl+K opens it.
    bool open(QQuickWindow& window, OxaCoachViewModel* coach) { return toggle(window, coach, true); }
    // Whether the panel is closed; if not, Ctrl+K closes it.
    bool close(QQuickWindow& window, OxaCoachViewModel* coach) { return toggle(window, coach, false); }

    // Whether the coach is silent; while it reads aloud, Escape stops it.
    bool silent(QQuickWindow& window, OxaLayerModel* layer) {
        if (!layer || !layer->isSpeaking()) {
            pressedEscape_ = false;
            return true;
        }
        if (!std::exchange(pressedEscape_, true)) QTest::keyClick(&window, Qt::Key_Escape);
        return false;
    }

    // The question typed into the composer, once it can be, and sent with its button; true once
    // sent. While the coach reads its reply aloud the composer offers Stop: a player who wants to
    // ask on stops it first.
    bool send(QQuickWindow& window, OxaLayerModel* layer, const QString& question) {
        OxaConversationModel* model = conversation(window);
        if (!model || !pressable(window, QStringLiteral("composerField")) || !silent(window, layer)) return false;
        asked_ = model->count();
        if (!type(window, QStringLiteral("composerField"), question)) return false;
        // Typed, the question can be sent at once: a send button that cannot be pressed now is broken.
        if (!pressable(window, QStringLiteral("composerSendButton"))) {
            std::printf("press failed: %s\n", qPrintable(awaitedControl));
            std::fflush(stdout);
            QCoreApplication::exit(3);
            return false;
        }
        return press(window, QStringLiteral("composerSendButton"));
    }

    // The messages from now on answer the next question (one the player speaks).
    void expectQuestion(QQuickWindow& window) {
        if (OxaConversationModel* model = conversation(window)) asked_ = model->count();
    }
    // Where the last question's messages begin in the conversation.
    qsizetype asked() const { return asked_; }

    // The coach's message after the last question, if there is one.
    std::optional<QString> latestCoachText(QQuickWindow& window) const {
        OxaConversationModel* model = conversation(window);
        if (!model) return std::nullopt;
        const auto& rows = model->rows();
        for (std::size_t i = rows.size(); i-- > std::size_t(asked_);)
            if (!rows[i].isPlayer) return rows[i].plainText;
        return std::nullopt;
    }

    // The coach's whole reply once its turn is over, its lines joined by " / ".
    std::optional<QString> finishedReply(QQuickWindow& window, OxaLayerModel* layer) const {
        if (layer && layer->activeTurn()) return std::nullopt;
        const auto reply = latestCoachText(window);
        if (!reply) return std::nullopt;
        return QString(*reply).replace(QLatin1Char('\n'), QStringLiteral(" / "));
    }

private:
    bool toggle(QQuickWindow& window, OxaCoachViewModel* coach, bool presented) {
        // Without the coach there is no panel to open: it counts as closed.
        if (!coach) return !presented;
        if (coach->isPanelPresented() == presented) {
            pressedPanelKey_ = false;
            return true;
        }
        if (!std::exchange(pressedPanelKey_, true)) QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
        return false;
    }

    qsizetype asked_ = 0;
    bool pressedPanelKey_ = false;
    bool pressedEscape_ = false;
};

// The coach's step, after the home page when OXA_SHELL_PROBE_COACH names a file of coach scripts
// (a JSON array) and OXA_SHELL_PROBE_CONTROL_TOKEN the service's control token. As a player would:
// Ctrl+K opens the conversation panel, a question is typed in its composer and sent, and the
// reply, unscripted, is read once the turn is over; then the file's scripts are handed to the
// service, and two more questions sent: the first one's reply streams and rings the priority
// leak card, the second one's moves the route. With OXA_SHELL_PROBE_MICROPHONE naming the sound
// server's pipe microphone and OXA_SHELL_PROBE_SPOKEN_QUESTION a file of speech (16 kHz mono
// 16-bit), the player then holds the quick-voice keys while that speech plays into the
// microphone and lets go; once the reply is heard being read aloud, the player stops it with the
// pill's Stop, chooses Live in the pill's participation popover, accepts the consent question,
// waits for the coach's line of the call in the conversation and leaves Live. Last the player signs out from the account menu and the coach
// goes with the account:
//   coach panel: <the panel's title>
//   coach reply: <the coach's message, its lines joined by " / ">
//   coach follow-ups: <the reply's chips, joined by " | ">
//   coach scripted: <the statuses of the scripts handed over>
//   coach streaming: <the coach's message while its turn still runs>
//   coach ring <element id>: <left> <top> <right> <bottom>     (the ring outside the element's frame)
//   coach narration: <the callout's text>
//   coach route: <the tab shown after the last turn>
//   coach quick voice: listening           (the keys held, the microphone open)
//   coach heard: <the words the coach heard>
//   coach quick voice: sent                (the keys let go, the words sent as the player's)
//   coach quick voice reply: read aloud    (the layer speaks the reply and its sound plays)
//   coach live consent: <the consent question's title>
//   coach live: <the live status once the call is connected>
//   coach live line: <the coach's finished line in the conversation>
//   coach participation: <the pill's state after leaving Live>
//   coach torn down
// A capture that fails or hears nothing, or a Live that does not start, prints
//   coach quick voice failed: <the failure's title>      or      coach notice: <the notice's title>
// and ends the run with exit code 3.
class CoachProbeStep {
public:
    bool wanted() const { return !scripts_.isEmpty(); }

    // One step further on each call; true once the coach is gone with the account.
    bool advance(QQuickWindow& window, const QString& shown, const std::function<void(const QString&)>& save) {
        OxaCoachViewModel* coach = nullptr;
        if (AccountShell* shell = accountShell(window)) coach = qobject_cast<OxaCoachViewModel*>(shell->coachObject());
        if (!coach_ && coach) coach_ = coach;
        if (!layer_ && coach) layer_ = coach->layer();
        const bool turnRuns = layer_ && layer_->activeTurn().has_value();
        switch (phase_) {
        case Phase::opening:
            if (!conversation_.open(window, coach_)) return false;
            phase_ = Phase::panel;
            return false;
        case Phase::panel:
            if (!pressable(window, QStringLiteral("composerField"))) return false;
            print(QStringLiteral("coach panel: ") + text(findShownItem(window.contentItem(), QStringLiteral("panelTitle"))));
            save(QStringLiteral("coach-panel"));
            return askNext(QStringLiteral("What's my biggest leak right now?"), Phase::firstReply);
        case Phase::asking:
            if (conversation_.send(window, layer_, question_)) phase_ = afterQuestion_;
            return false;
        case Phase::firstReply: {
            const auto reply = conversation_.finishedReply(window, layer_);
            // The follow-up chips come once the reply has been read aloud to its end: a reply
            // stopped while read offers none.
            if (!reply || (layer_ && layer_->isSpeaking())) return false;
            print(QStringLiteral("coach reply: ") + *reply);
            print(QStringLiteral("coach follow-ups: ") + ConversationDriver::conversation(window)->followUps().join(QStringLiteral(" | ")));
            save(QStringLiteral("coach-reply"));
            earlierNarration_ = narration(window);
            QStringList statuses;
            for (const QJsonValue& script : scripts_)
                statuses.append(QString::number(
                    postControl(token_, QStringLiteral("/_control/coach/script"),
                                QJsonDocument(script.toObject()).toJson(QJsonDocument::Compact))
                        .first));
            print(QStringLiteral("coach scripted: ") + statuses.join(' '));
            return askNext(QStringLiteral("Show me my focus."), Phase::scriptedReply);
        }
        case Phase::scriptedReply: {
            if (!streamed_ && turnRuns)
                if (const auto partial = conversation_.latestCoachText(window); partial && !partial->isEmpty()) {
                    streamed_ = true;
                    print(QStringLiteral("coach streaming: ") + partial->trimmed());
                }
            // The scripted highlight follows the reply's first words.
            if (!ringed_ && streamed_) ringed_ = printRing(window, save);
            const auto reply = conversation_.finishedReply(window, layer_);
            if (!reply || !ringed_) return false;
            print(QStringLiteral("coach reply: ") + *reply);
            return askNext(QStringLiteral("Open my profile."), Phase::routeMove);
        }
        case Phase::routeMove: {
            if (!conversation_.finishedReply(window, layer_)) return false;
            QQuickItem* tabs = findVisibleItem(window, "tabContent");
            print(QStringLiteral("coach route: ") + (tabs ? tabs->property("tab").toString() : QString()));
            phase_ = microphone_.isEmpty() ? Phase::openingMenu : Phase::holdingQuickVoice;
            return false;
        }
        case Phase::holdingQuickVoice:
        case Phase::quickVoiceListening:
        case Phase::speakingQuestion:
        case Phase::quickVoiceReply:
            advanceQuickVoice(window, save);
            return false;
        case Phase::choosingParticipation:
        case Phase::choosingLive:
        case Phase::consenting:
        case Phase::liveConnecting:
        case Phase::liveLine:
        case Phase::leavingLive:
            advanceLive(window, save);
            return false;
        case Phase::openingMenu:
            // The panel is closed first, as a player leaving the conversation does.
            if (!conversation_.close(window, coach_)) return false;
            if (pressable(window, QStringLiteral("navigationAccountMenu")) &&
                press(window, QStringLiteral("navigationAccountMenu")))
                phase_ = Phase::signingOut;
            return false;
        case Phase::signingOut:
            if (pressable(window, QStringLiteral("accountMenu_signOut")) && press(window, QStringLiteral("accountMenu_signOut")))
                phase_ = Phase::tearingDown;
            return false;
        case Phase::tearingDown:
            if (shown != QStringLiteral("signIn") || coach_ || layer_) return false;
            print(QStringLiteral("coach torn down"));
            return true;
        }
        return false;
    }

private:
    enum class Phase {
        opening, panel, asking, firstReply, scriptedReply, routeMove,
        holdingQuickVoice, quickVoiceListening, speakingQuestion, quickVoiceReply,
        choosingParticipation, choosingLive, consenting, liveConnecting, liveLine, leavingLive,
        openingMenu, signingOut, tearingDown
    };
    static void print(const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }

    // The question asked next, then the phase that waits for its answer.
    bool askNext(const QString& question, Phase next) {
        question_ = question;
        afterQuestion_ = next;
        phase_ = Phase::asking;
        return false;
    }

    // The highlight's narration as its callout shows it; empty without one.
    static QString narration(QQuickWindow& window) {
        QQuickItem* overlay = findVisibleItem(window, "oxaHighlightOverlay");
        QQuickItem* callout = overlay ? findShownItem(overlay, QStringLiteral("narrationCallout")) : nullptr;
        return text(callout);
    }

    // The priority leak card's ring, once it has faded in, measured against the card's own frame.
    bool printRing(QQuickWindow& window, const std::function<void(const QString&)>& save) const {
        const QString id = QString::fromUtf8(DashboardOxaElementID::priorityLeakCard.data(), qsizetype(DashboardOxaElementID::priorityLeakCard.size()));
        QQuickItem* overlay = findVisibleItem(window, "oxaHighlightOverlay");
        QQuickItem* ring = overlay ? findShownItem(overlay, QStringLiteral("highlightRing_") + id) : nullptr;
        QQuickItem* card = findShownItem(window.contentItem(), id);
        // The scripted ring, not one an earlier answer left.
        const QString said = narration(window);
        if (!ring || !card || ring->opacity() < 1 || ring->scale() < 1 || said.isEmpty() || said == earlierNarration_)
            return false;
        const QRectF frame = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
        const QRectF around = ring->parentItem()->mapRectToScene(QRectF(ring->position(), ring->size()));
        print(QStringLiteral("coach ring %1: %2 %3 %4 %5")
                  .arg(id)
                  .arg(frame.left() - around.left())
                  .arg(frame.top() - around.top())
                  .arg(around.right() - frame.right())
                  .arg(around.bottom() - frame.bottom()));
        print(QStringLiteral("coach narration: ") + narration(window));
        save(QStringLiteral("coach-ring"));
        return true;
    }

    // Holding the quick-voice keys, Ctrl+Alt+Space as a new account has them, while the question
    // plays into the microphone; then letting go, and hearing the reply read aloud.
    void advanceQuickVoice(QQuickWindow& window, const std::function<void(const QString&)>& save) {
        constexpr auto quickVoiceModifiers = Qt::ControlModifier | Qt::AltModifier;
        if (!layer_) return;
        if (const auto failure = layer_->voiceCaptureFailure()) {
            const std::string_view why = title(*failure);
            print(QStringLiteral("coach quick voice failed: ") + QString::fromUtf8(why.data(), qsizetype(why.size())));
            QCoreApplication::exit(3);
            return;
        }
        switch (phase_) {
        case Phase::holdingQuickVoice:
            QTest::keyPress(&window, Qt::Key_Space, quickVoiceModifiers);
            phase_ = Phase::quickVoiceListening;
            return;
        case Phase::quickVoiceListening:
            if (layer_->voiceCaptureState() != OxaVoiceCaptureState::listening) return;
            print(QStringLiteral("coach quick voice: listening"));
            save(QStringLiteral("coach-quick-voice"));
            if (!microphone_.start()) {
                print(QStringLiteral("the microphone cannot be played into"));
                QCoreApplication::exit(3);
                return;
            }
            phase_ = Phase::speakingQuestion;
            return;
        case Phase::speakingQuestion:
            if (!microphone_.played()) return;
            conversation_.expectQuestion(window);
            QTest::keyRelease(&window, Qt::Key_Space, quickVoiceModifiers);
            phase_ = Phase::quickVoiceReply;
            return;
        case Phase::quickVoiceReply: {
            OxaConversationModel* model = ConversationDriver::conversation(window);
            if (!model) return;
            const auto& rows = model->rows();
            std::optional<std::size_t> question;
            for (std::size_t i = std::size_t(conversation_.asked()); i < rows.size() && !question; ++i)
                if (rows[i].isPlayer) question = i;
            if (!question) {
                // Nothing heard: the capture ends with a notice instead of a turn.
                if (layer_->voiceCaptureState() == OxaVoiceCaptureState::idle && layer_->notice()) {
                    print(QStringLiteral("coach notice: ") + QString::fromStdString(layer_->notice()->title));
                    QCoreApplication::exit(3);
                }
                return;
            }
            if (!std::exchange(heardPrinted_, true)) {
                print(QStringLiteral("coach heard: ") + rows[*question].plainText);
                print(QStringLiteral("coach quick voice: sent"));
            }
            for (std::size_t i = *question + 1; i < rows.size(); ++i) {
                // Read aloud: the layer speaks that message and its sound is playing.
                if (rows[i].isPlayer || layer_->speakingMessageID() != rows[i].id || layer_->levels().output() <= 0) continue;
                print(QStringLiteral("coach quick voice reply: read aloud"));
                save(QStringLiteral("coach-quick-voice-reply"));
                phase_ = Phase::choosingParticipation;
                return;
            }
            return;
        }
        default: return;
        }
    }

    // Live from the pill's participation popover: consent on first use, the call connected, the
    // service's line in the conversation, then "Leave Live".
    void advanceLive(QQuickWindow& window, const std::function<void(const QString&)>& save) {
        if (!layer_) return;
        switch (phase_) {
        case Phase::choosingParticipation:
            // The conversation panel may cover the pill in a small window: the player closes it.
            if (!conversation_.close(window, coach_)) return;
            // While the coach reads, the pill offers Stop in place of its chooser: the player
            // stops the reading first.
            if (layer_->isSpeaking()) {
                if (!stoppedReply_ && pressable(window, QStringLiteral("pillStopButton")))
                    stoppedReply_ = press(window, QStringLiteral("pillStopButton"));
                return;
            }
            if (pressable(window, QStringLiteral("pillMainButton")) && press(window, QStringLiteral("pillMainButton")))
                phase_ = Phase::choosingLive;
            return;
        case Phase::choosingLive:
            if (!pressable(window, QStringLiteral("participationRow_live"))) return;
            save(QStringLiteral("coach-participation"));
            if (press(window, QStringLiteral("participationRow_live"))) phase_ = Phase::consenting;
            return;
        case Phase::consenting:
            if (!pressable(window, QStringLiteral("alertPrimaryButton"))) return;
            print(QStringLiteral("coach live consent: ") + text(findShownItem(window.contentItem(), QStringLiteral("alertTitle"))));
            save(QStringLiteral("coach-live-consent"));
            if (press(window, QStringLiteral("alertPrimaryButton"))) phase_ = Phase::liveConnecting;
            return;
        case Phase::liveConnecting: {
            if (!layer_->isLiveOn()) {
                // Live did not start: its notice says why.
                if (layer_->notice()) {
                    print(QStringLiteral("coach notice: ") + QString::fromStdString(layer_->notice()->title));
                    QCoreApplication::exit(3);
                }
                return;
            }
            if (!layer_->isLiveAudioReady()) return;
            const std::string_view status = rawValue(*layer_->liveStatus());
            print(QStringLiteral("coach live: ") + QString::fromUtf8(status.data(), qsizetype(status.size())));
            save(QStringLiteral("coach-live"));
            phase_ = Phase::liveLine;
            return;
        }
        case Phase::liveLine: {
            // The conversation shows what the coach says in Live.
            if (!conversation_.open(window, coach_)) return;
            OxaConversationModel* model = ConversationDriver::conversation(window);
            if (!model) return;
            for (const auto& row : model->rows()) {
                const OxaTranscriptMessage* message = layer_->transcript().message(row.id);
                if (row.isPlayer || !message || message->origin != OxaTranscriptOrigin::voice || message->isStreaming) continue;
                print(QStringLiteral("coach live line: ") + row.plainText);
                save(QStringLiteral("coach-live-line"));
                phase_ = Phase::leavingLive;
                return;
            }
            return;
        }
        case Phase::leavingLive:
            if (!leftLive_) {
                if (!conversation_.close(window, coach_)) return;
                if (pressable(window, QStringLiteral("pillLeaveButton")) && press(window, QStringLiteral("pillLeaveButton")))
                    leftLive_ = true;
                return;
            }
            if (layer_->isLiveOn()) return;
            print(QStringLiteral("coach participation: ") + (coach_ ? coach_->pill()->stateName() : QString()));
            save(QStringLiteral("coach-live-left"));
            phase_ = Phase::openingMenu;
            return;
        default: return;
        }
    }

    // The test's microphone: the spoken question's samples (16 kHz mono 16-bit) written into the
    // sound server's pipe source at the pace they are spoken, so the pipe never fills and the
    // window's event loop never waits on it.
    class SpokenQuestion {
    public:
        SpokenQuestion() {
            QFile file(qEnvironmentVariable("OXA_SHELL_PROBE_SPOKEN_QUESTION"));
            if (file.open(QIODevice::ReadOnly)) samples_ = file.readAll();
            QObject::connect(&pace_, &QTimer::timeout, [this] { write(); });
        }
        ~SpokenQuestion() { close(); }

        bool isEmpty() const { return samples_.isEmpty() || pipe_.isEmpty(); }
        bool start() {
            fd_ = ::open(QFile::encodeName(pipe_).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd_ < 0) return false;
            clock_.start();
            pace_.start(20);
            write();
            return true;
        }
        bool played() const { return written_ >= samples_.size(); }

    private:
        void write() {
            constexpr qint64 bytesPerSecond = 16000 * 2;
            const qsizetype due = std::min(samples_.size(), qsizetype(clock_.elapsed() * bytesPerSecond / 1000) & ~qsizetype(1));
            while (fd_ >= 0 && written_ < due) {
                const ssize_t count = ::write(fd_, samples_.constData() + written_, std::size_t(due - written_));
                if (count <= 0) break; // full for now: the rest goes on the next tick
                written_ += count;
            }
            if (played()) close();
        }
        void close() {
            pace_.stop();
            if (fd_ >= 0) ::close(fd_);
            fd_ = -1;
        }

        QString pipe_ = qEnvironmentVariable("OXA_SHELL_PROBE_MICROPHONE");
        QByteArray samples_;
        qsizetype written_ = 0;
        int fd_ = -1;
        QElapsedTimer clock_;
        QTimer pace_;
    };

    QJsonArray scripts_ = [] {
        QFile file(qEnvironmentVariable("OXA_SHELL_PROBE_COACH"));
        return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).array() : QJsonArray();
    }();
    QByteArray token_ = qgetenv("OXA_SHELL_PROBE_CONTROL_TOKEN");
    Phase phase_ = Phase::opening;
    QPointer<OxaCoachViewModel> coach_;
    QPointer<OxaLayerModel> layer_;
    ConversationDriver conversation_;
    bool streamed_ = false;
    bool ringed_ = false;
    QString question_;
    Phase afterQuestion_ = Phase::opening;
    QString earlierNarration_;
    SpokenQuestion microphone_;
    bool heardPrinted_ = false;
    bool stoppedReply_ = false;
    bool leftLive_ = false;
};

// The coach's memory step, after the home page when OXA_SHELL_PROBE_MEMORY names a file of hands
// played later, to be appended to "hands.txt" in the last folder of OXA_SHELL_PROBE_IMPORT_FOLDERS.
// As a player would: Ctrl+, opens Settings, where the memory section's switch lets OXA learn from
// chats; Ctrl+K opens the conversation panel, a question is typed and sent, and once the reply is
// in (its reading aloud stopped with Escape) the panel is closed again, and the memory the coach's
// dream proposed shows in the memory section. Then the first import's notice is put away with
// "Not now", the later hands are appended as the poker client appends them, and once the new
// import is told and its session's summary stored, a second question is asked and its dream
// awaited. Each dream's events are printed as the app logs them:
//   memory learning: on
//   memory reply: <the coach's message, its lines joined by " / ">
//   memory dream: <event> <trigger>[ <property>=<value>, in the properties' order]
//   memory listed: <the section's first memory: its texts, joined by " | ">
//   memory import: <the notice's title> | <its message>
//   memory session summary: <title>: <body>
class MemoryProbeStep {
public:
    bool wanted() const { return !hands_.isEmpty(); }

    // One step further on each call; true once the dream after the new import has completed.
    bool advance(QQuickWindow& window, const QString& shown, const std::function<void(const QString&)>& save) {
        AccountShell* shell = accountShell(window);
        if (!shell) return false;
        const AuthenticatedAppContext& context = shell->context();
        if (!coach_) coach_ = qobject_cast<OxaCoachViewModel*>(shell->coachObject());
        printDreamEvents();
        switch (phase_) {
        case Phase::openingSettings:
            if (!shown.startsWith(QStringLiteral("main tab="))) return false;
            QTest::keyClick(&window, Qt::Key_Comma, Qt::ControlModifier);
            phase_ = Phase::enablingLearning;
            return false;
        case Phase::enablingLearning:
            if (pressable(window, QStringLiteral("settings.memory_learning")) &&
                press(window, QStringLiteral("settings.memory_learning")))
                phase_ = Phase::awaitingLearning;
            return false;
        case Phase::awaitingLearning: {
            // The switch shows the stored value once it is saved.
            QQuickItem* section = findVisibleItem(window, "settingsSection_memory");
            if (!section || !section->property("learningEnabled").toBool()) return false;
            print(QStringLiteral("memory learning: on"));
            phase_ = Phase::firstQuestion;
            return false;
        }
        case Phase::firstQuestion: {
            const auto reply = converse(window, QStringLiteral("I tilt after bad beats and start calling too wide."));
            if (!reply) return false;
            print(QStringLiteral("memory reply: ") + *reply);
            phase_ = Phase::listing;
            return false;
        }
        case Phase::listing: {
            // Read once the dream that stored it has told its end: the memory can show first.
            QQuickItem* fact = dreamsCompleted_ > 0 ? listedMemory(window) : nullptr;
            if (!fact) return false;
            print(QStringLiteral("memory listed: ") + shownTexts(fact));
            scrollIntoView(fact);
            save(QStringLiteral("memory-settings"));
            phase_ = Phase::puttingNoticeAway;
            return false;
        }
        case Phase::puttingNoticeAway:
            // The first import's notice is put away, so that the one shown next is the new import's.
            if (!context.appModel->activeOxaProactiveMomentValue().isNull()) {
                QQuickItem* card = findShownItem(window.contentItem(), QStringLiteral("oxaProactiveMomentCard"));
                if (!pressedNotNow_ && card && pressable(window, QStringLiteral("oxaProactiveMomentNotNow"), card))
                    pressedNotNow_ = press(window, QStringLiteral("oxaProactiveMomentNotNow"), card);
                return false;
            }
            summariesBefore_ = sessionSummaries(context);
            phase_ = Phase::appending;
            return false;
        case Phase::appending:
            // The folder is watched from the next turn of the event loop after its controller
            // exists; a short margin lets the watch begin before the hands arrive.
            if (context.appModel->autoImportControllers().empty() || ++quietTicks_ < 20) return false;
            append();
            phase_ = Phase::importing;
            return false;
        case Phase::importing: {
            // The notice as its card shows it, once it has faded in.
            QQuickItem* card = findShownItem(window.contentItem(), QStringLiteral("oxaProactiveMomentCard"));
            if (card && card->opacity() < 1) return false;
            const QString title = text(card ? findShownItem(card, QStringLiteral("oxaProactiveMomentTitle")) : nullptr);
            const auto summary = newSessionSummary(context);
            if (title.isEmpty() || !summary) return false;
            print(QStringLiteral("memory import: %1 | %2")
                      .arg(title, text(findShownItem(card, QStringLiteral("oxaProactiveMomentMessage")))));
            print(QStringLiteral("memory session summary: ") + *summary);
            save(QStringLiteral("memory-import"));
            dreamsBeforeQuestion_ = dreamsCompleted_;
            phase_ = Phase::secondQuestion;
            return false;
        }
        case Phase::secondQuestion: {
            const auto reply = converse(window, QStringLiteral("How did my last session go?"));
            if (!reply) return false;
            print(QStringLiteral("memory reply: ") + *reply);
            phase_ = Phase::dreamingAgain;
            return false;
        }
        case Phase::dreamingAgain:
            return dreamsCompleted_ > dreamsBeforeQuestion_;
        }
        return false;
    }

private:
    enum class Phase {
        openingSettings, enablingLearning, awaitingLearning, firstQuestion, listing, puttingNoticeAway, appending,
        importing, secondQuestion, dreamingAgain
    };
    enum class Talk { opening, asking, replying, closing };

    static void print(const QString& line) {
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
    }

    // The question typed into the conversation panel and sent; its reply once the turn is over,
    // its reading aloud stopped and the panel closed again.
    std::optional<QString> converse(QQuickWindow& window, const QString& question) {
        OxaLayerModel* layer = coach_ ? coach_->layer() : nullptr;
        if (!layer) return std::nullopt;
        switch (talk_) {
        case Talk::opening:
            if (conversation_.open(window, coach_)) talk_ = Talk::asking;
            return std::nullopt;
        case Talk::asking:
            if (conversation_.send(window, layer, question)) talk_ = Talk::replying;
            return std::nullopt;
        case Talk::replying:
            if (const auto reply = conversation_.finishedReply(window, layer); reply && !reply->isEmpty()) {
                reply_ = *reply;
                talk_ = Talk::closing;
            }
            return std::nullopt;
        case Talk::closing:
            if (!conversation_.silent(window, layer) || !conversation_.close(window, coach_)) return std::nullopt;
            talk_ = Talk::opening;
            return reply_;
        }
        return std::nullopt;
    }

    // The first memory the Settings memory section lists, once its list is in.
    static QQuickItem* listedMemory(QQuickWindow& window) {
        QQuickItem* section = findVisibleItem(window, "settingsSection_memory");
        if (!section || isStillMaking(section)) return nullptr;
        const std::function<QQuickItem*(QQuickItem*)> first = [&](QQuickItem* under) -> QQuickItem* {
            for (QQuickItem* child : under->childItems()) {
                if (!child->isVisible()) continue;
                if (child->objectName().startsWith(QStringLiteral("memoryFact_"))) return child;
                if (QQuickItem* found = first(child)) return found;
            }
            return nullptr;
        };
        return first(section);
    }

    // The dream events the app logged since the last call, printed.
    void printDreamEvents() {
        for (const AppLogEntry& entry : AppEventLog::shared().entries()) {
            if (entry.category != "memory.dream" || std::find(seen_.begin(), seen_.end(), entry.id) != seen_.end())
                continue;
            seen_.push_back(entry.id);
            const auto trigger = entry.metadata.find("trigger");
            QString line = QStringLiteral("memory dream: ") + QString::fromStdString(entry.message) + QLatin1Char(' ') +
                           QString::fromStdString(trigger == entry.metadata.end() ? std::string() : trigger->second);
            for (const auto& [key, value] : entry.metadata)
                if (key != "trigger") line += QStringLiteral(" %1=%2").arg(QString::fromStdString(key), QString::fromStdString(value));
            print(line);
            if (entry.message == "completed") ++dreamsCompleted_;
        }
    }

    // The session summaries stored for the active scope, as "<title>: <body>" by observation id.
    static std::map<QString, QString> sessionSummaries(const AuthenticatedAppContext& context) {
        std::map<QString, QString> summaries;
        const auto scope = context.settings->analysisScope();
        if (!scope) return summaries;
        try {
            for (const OxaObservation& observation : context.services->oxaObservationRepository->fetchObservations(
                     100, *scope, OxaObservation::SubjectType::session, std::nullopt))
                if (observation.kind == OxaObservation::Kind::sessionSummary)
                    summaries[QString::fromStdString(observation.id.string())] =
                        QString::fromStdString(observation.title + ": " + observation.body);
        } catch (const std::exception&) {
            summaries.clear(); // read again on the next turn
        }
        return summaries;
    }

    // The session summary stored since the hands were appended, if there is one yet.
    std::optional<QString> newSessionSummary(const AuthenticatedAppContext& context) const {
        for (const auto& [id, summary] : sessionSummaries(context))
            if (!summariesBefore_.contains(id)) return summary;
        return std::nullopt;
    }

    void append() const {
        QFile source(hands_);
        QFile target(QDir(folder_).filePath(QStringLiteral("hands.txt")));
        if (source.open(QIODevice::ReadOnly) && target.open(QIODevice::Append)) target.write(source.readAll());
    }

    QString hands_ = qEnvironmentVariable("OXA_SHELL_PROBE_MEMORY");
    QString folder_ = qEnvironmentVariable("OXA_SHELL_PROBE_IMPORT_FOLDERS").split(QDir::listSeparator()).last();
    Phase phase_ = Phase::openingSettings;
    Talk talk_ = Talk::opening;
    QPointer<OxaCoachViewModel> coach_;
    ConversationDriver conversation_;
    QString reply_;
    bool pressedNotNow_ = false;
    int quietTicks_ = 0;
    std::map<QString, QString> summariesBefore_;
    std::vector<Uuid> seen_;
    int dreamsCompleted_ = 0;
    int dreamsBeforeQuestion_ = 0;
};

} // namespace
} // namespace oxa

// Asks the local service to publish its curriculum; the HTTP status, or 0 without an answer.
static int publishCurriculum(const QByteArray& controlToken) {
    return oxa::postControl(controlToken, QStringLiteral("/_control/curriculum/publish"), QByteArray("{}")).first;
}

int main(int argc, char** argv) {
    using namespace oxa;
    QGuiApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
    QCoreApplication::setApplicationName(QStringLiteral("OXAPoker"));
    QGuiApplication::setQuitOnLastWindowClosed(false);

    // The user's socket, as the application takes it: the browser's sign-in link arrives there.
    const std::optional<QString> socket = SignInCallbackHandoff::defaultSocketPath();
    auto handoff = std::make_unique<SignInCallbackHandoff>(socket.value_or(QString()));
    if (!socket || !handoff->listen()) std::fputs("sign-in callbacks cannot reach the probe\n", stderr);
    OXAPokerApp app(application, std::move(handoff));
    if (!app.start(std::nullopt)) return 2;
    auto* window = qobject_cast<QQuickWindow*>(QGuiApplication::topLevelWindows().value(0));
    if (!window) return 2;
    // Shortcuts reach the active window only.
    window->requestActivate();
    if (!QTest::qWaitForWindowActive(window, 5000)) return 2;

    const QString screenshots = qEnvironmentVariable("OXA_SHELL_PROBE_SCREENSHOTS");
    if (!screenshots.isEmpty()) QDir().mkpath(screenshots);
    int screenshotCount = 0;
    QString shown;
    bool retried = false;
    bool pressedSettings = false;
    const bool signsIn = !qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_SIGN_IN");
    bool pressedSignIn = false;
    bool quitting = false;
    // The end of a run: the window closed, as with its close button.
    const auto closeWindow = [&] {
        quitting = true;
        window->close();
    };
    AutoImportStep autoImport;
    ImportSetupStep importSetup;
    OnboardingStep onboarding;
    DeepDiveStep deepDive;
    bool deepDiveDone = false;
    LearnProbeStep learn;
    bool learnDone = false;
    bool learnStarted = false;
    ProfileStep profile;
    bool profileDone = false;
    ReplayProbeStep replay;
    bool replayDone = false;
    PracticeProbeStep practice;
    AdminProbeStep admin;
    CoachProbeStep coach;
    MemoryProbeStep memory;
    TeachingWordsStep teaching;
    bool homePrinted = false;
    bool microphonesPrinted = qEnvironmentVariableIsEmpty("OXA_SHELL_PROBE_MICROPHONES");
    // A screen saved among the screenshots as "<n>-<what>.png".
    const auto saveScreen = [&](const QString& what) {
        if (screenshots.isEmpty()) return;
        window->grabWindow().save(QDir(screenshots).filePath(
            QStringLiteral("%1-%2.png").arg(++screenshotCount, 2, 10, QLatin1Char('0')).arg(what)));
    };
    QTimer watch;
    watch.setInterval(25);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const QString now = describe(*window);
        if (now != shown) {
            shown = now;
            std::printf("screen %s\n", qPrintable(now));
            std::fflush(stdout);
            if (!screenshots.isEmpty()) {
                QString name = now.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(' '), 0, 1);
                name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
                saveScreen(name);
                // The sources section with its import setup panel, further down the tab.
                QQuickItem* scroll = findVisibleItem(*window, "settingsScroll");
                QQuickItem* sources = findVisibleItem(*window, "settingsSection_data_import");
                if (scroll && sources) {
                    auto* content = scroll->property("contentItem").value<QQuickItem*>();
                    scroll->setProperty("contentY", sources->mapToItem(content, QPointF()).y());
                    saveScreen(QStringLiteral("settings-sources"));
                }
            }
        }
        if (quitting) return;
        if (onboarding.wanted() && now.startsWith(QStringLiteral("onboarding step="))) {
            onboarding.advance(*window, now);
            return;
        }
        const bool homeWanted = (importSetup.wanted() && importSetup.added()) || (onboarding.wanted() && onboarding.finished());
        if (homePrinted) {
            // The deep dive's step first, back on the home page; then the profile's, then the
            // replay's: the replay opens by its command from wherever the profile's step landed.
            // The coach's step signs out at its end, so it stands alone; so does the teaching's.
            if (teaching.wanted()) {
                if (teaching.advance(*window)) closeWindow();
                return;
            }
            if (coach.wanted()) {
                if (coach.advance(*window, now, saveScreen)) closeWindow();
                return;
            }
            if (memory.wanted()) {
                if (memory.advance(*window, now, saveScreen)) closeWindow();
                return;
            }
            if (deepDive.wanted() && !deepDiveDone) {
                deepDiveDone = deepDive.advance(*window);
                return;
            }
            if (learn.wanted() && !learnDone) {
                learnDone = learn.advance(*window);
                if (learnDone && !profile.wanted() && !replay.wanted() && !practice.wanted()) closeWindow();
                return;
            }
            if (profile.wanted() && !profileDone) {
                profileDone = profile.advance(*window, now);
                return;
            }
            if (replay.wanted() && !replayDone) {
                replayDone = replay.advance(*window);
                if (!replayDone || practice.wanted()) return;
            }
            if (!practice.wanted() || practice.advance(*window)) closeWindow();
            return;
        }
        if ((importSetup.wanted() || onboarding.wanted()) && now.startsWith(QStringLiteral("main tab="))) {
            if (importSetup.wanted()) importSetup.advance(*window);
            const auto home = homeWanted && now == QStringLiteral("main tab=dashboard") ? homePage(*window) : std::nullopt;
            if (!home) return;
            for (const QString& line : *home) std::printf("%s\n", qPrintable(line));
            std::fflush(stdout);
            saveScreen(QStringLiteral("home-populated"));
            if (coach.wanted() || memory.wanted() || deepDive.wanted() || learn.wanted() || profile.wanted() ||
                replay.wanted() || teaching.wanted())
                homePrinted = true;
            else
                closeWindow();
            return;
        }
        if (now.startsWith(QStringLiteral("startupFailure")) && !retried) {
            if (pressable(*window, QStringLiteral("startupFailureRetry"))) {
                retried = true;
                const QByteArray publishToken = qgetenv("OXA_SHELL_PROBE_PUBLISH_CURRICULUM");
                if (!publishToken.isEmpty()) {
                    std::printf("published curriculum %d\n", publishCurriculum(publishToken));
                    std::fflush(stdout);
                }
                press(*window, QStringLiteral("startupFailureRetry"));
            }
        } else if (now == QStringLiteral("signIn") && signsIn) {
            // Once: the screen then waits for the browser's link.
            if (!pressedSignIn && pressable(*window, QStringLiteral("signInButton"))) {
                pressedSignIn = true;
                press(*window, QStringLiteral("signInButton"));
            }
        } else if (learn.wanted() && !importSetup.wanted() && !onboarding.wanted() &&
                   (learnStarted || now == QStringLiteral("main tab=dashboard"))) {
            // Without hands to import first, straight from the dashboard.
            learnStarted = true;
            if (learn.advance(*window)) closeWindow();
        } else if (admin.wanted() && (now == QStringLiteral("main tab=dashboard") || now == QStringLiteral("main tab=admin"))) {
            if (admin.advance(*window)) closeWindow();
        } else if (now == QStringLiteral("main tab=dashboard") && !pressedSettings) {
            pressedSettings = true;
            QTest::keyClick(window, Qt::Key_Comma, Qt::ControlModifier);
        } else if (now.startsWith(QStringLiteral("main tab=settings sections=")) && !microphonesPrinted) {
            microphonesPrinted = printMicrophones(*window);
        } else if (now.startsWith(QStringLiteral("main tab=settings sections=")) && autoImport.wanted()) {
            if (autoImport.advance(*window)) closeWindow();
        } else if (now.startsWith(QStringLiteral("main tab=settings sections=")) || now == QStringLiteral("signIn")) {
            closeWindow();
        }
    });
    watch.start();
    bool timedOut = false;
    // Only a net for a run that is stuck: every step waits for what it needs, not for time. The
    // coach's step waits on speech played at the pace it is spoken and on a live call: more time.
    QTimer::singleShot(coach.wanted() ? 150000 : 90000, [&] {
        timedOut = true;
        // Where it stopped, for looking at.
        if (!screenshots.isEmpty()) window->grabWindow().save(QDir(screenshots).filePath(QStringLiteral("timed-out.png")));
        QCoreApplication::exit(1);
    });

    const int code = QCoreApplication::exec();
    if (timedOut) {
        std::printf("timed out\n");
        if (!awaitedControl.isEmpty()) std::printf("waiting for %s\n", qPrintable(awaitedControl));
        return 1;
    }
    int cleanly = 0;
    int prepared = 0;
    for (const AppLogEntry& entry : AppEventLog::shared().entries()) {
        if (entry.message == "app_terminated_cleanly") ++cleanly;
        if (entry.message == "prepare_startup_completed") ++prepared;
    }
    std::printf("prepared %d\n", prepared);
    std::printf("terminated cleanly %d\n", cleanly);
    // The report is complete before teardown: without a sound server, the audio library's own
    // cleanup at exit has aborted the process once, taking unflushed output with it.
    std::fflush(stdout);
    return code;
}
