// Runs the QML tests of the design system with the application's module and design system
// installed in the test engine.

#include "app/design/DesignSystem.h"
#include "app/help/FeedbackComposerViewModel.h"
#include "application/service/APIClientError.h"

#include <QCoreApplication>
#include <QCoro/QCoroSignal>
#include <QQmlContext>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QtQml/QQmlExtensionPlugin>
#include <QtQuickTest/quicktest.h>

Q_IMPORT_QML_PLUGIN(OXAPokerPlugin)

// The feedback service the composer's tests script, as "feedbackScript": how the next
// submission ends ("receipt", "serviceError", "network", "unreadable", "signedOut"), whether it
// waits for `release()` first, and what it was asked to send.
class FeedbackScript : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString outcome MEMBER outcome)
    Q_PROPERTY(bool holds MEMBER holds)
    Q_PROPERTY(int submissions MEMBER submissions NOTIFY sent)
    Q_PROPERTY(QString lastCategory MEMBER lastCategory NOTIFY sent)
    Q_PROPERTY(QString lastMessage MEMBER lastMessage NOTIFY sent)
    Q_PROPERTY(QString lastVersion MEMBER lastVersion NOTIFY sent)

public:
    Q_INVOKABLE void reset() {
        outcome = QStringLiteral("receipt");
        holds = false;
        submissions = 0;
        lastCategory.clear();
        lastMessage.clear();
        lastVersion.clear();
    }
    Q_INVOKABLE void release() { Q_EMIT released(); }

    QCoro::Task<oxa::FeedbackSubmissionReceipt> submit(oxa::FeedbackSubmissionRequest request) {
        ++submissions;
        lastCategory = QString::fromStdString(std::string(oxa::rawValue(request.category)));
        lastMessage = QString::fromStdString(request.message);
        lastVersion = QString::fromStdString(request.appVersion.value_or("") + "/" + request.appBuild.value_or(""));
        Q_EMIT sent();
        const QString ending = outcome;
        if (holds) co_await qCoro(this, &FeedbackScript::released);
        using oxa::APIClientError;
        if (ending == "serviceError")
            throw APIClientError::api(429, "rate_limited", "Too much feedback. Try again later.",
                                      {"Wait a minute before sending more."}, "request-1");
        if (ending == "network") throw APIClientError::network("The connection to OXAPoker was lost.", "request-1");
        if (ending == "unreadable")
            throw APIClientError::invalidResponse("The server returned an unreadable response.", "request-1");
        if (ending == "signedOut") throw APIClientError::missingAccessToken("request-1");
        co_return oxa::FeedbackSubmissionReceipt{"F-1", oxa::Date::fromUnixSeconds(1'800'000'000)};
    }

    QString outcome = QStringLiteral("receipt");
    bool holds = false;
    int submissions = 0;
    QString lastCategory;
    QString lastMessage;
    QString lastVersion;

Q_SIGNALS:
    void sent();
    void released();
};

class QmlTestSetup : public QObject {
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() {
        // The text-size setting the tests read is their own, never the user's.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("OXAPoker"));
        QCoreApplication::setApplicationName(QStringLiteral("OXAPokerQmlTests"));
        oxa::FeedbackComposerViewModel::installService(
            [this](oxa::FeedbackSubmissionRequest request) { return feedback_.submit(std::move(request)); },
            [] { return oxa::FeedbackAppVersion{"1.2.3", "45"}; });
    }
    void qmlEngineAvailable(QQmlEngine* engine) {
        oxa::installDesignSystem(*engine);
        engine->rootContext()->setContextProperty(QStringLiteral("feedbackScript"), &feedback_);
    }

private:
    FeedbackScript feedback_;
};

QUICK_TEST_MAIN_WITH_SETUP(oxa_qml_tests, QmlTestSetup)

#include "QmlTestMain.moc"
