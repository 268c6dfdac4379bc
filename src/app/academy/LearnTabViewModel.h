#pragma once

#ifndef Q_MOC_RUN
#include "app/academy/AcademyLessonViewModel.h"
#include "app/appmodel/AppModel.h"
#include "app/commandcenter/AppActivities.h"
#include "application/academy/AcademyService.h"
#include "domain/help/HelpTooltipContent.h"
#endif

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace oxa {

struct AuthenticatedAppContext;

// What the Learn tab works with.
struct LearnTabDependencies {
    QPointer<AppModel> appModel;
    QPointer<AppActivities> activities;
    std::shared_ptr<const AcademyService> academy; // null without a published curriculum
    std::optional<HelpTooltipContent> progressHelp;
    std::optional<HelpTooltipContent> overviewHelp;
    // Hands a command to the account's command center; returns at once.
    std::function<void(const AppCommand&)> perform;
    // The command center's review of a completed lesson, synchronous.
    std::function<CommandResult(const std::string& lessonID)> reviewLesson;
    // How a lesson works, in the open lesson's header.
    std::optional<HelpTooltipContent> lessonFlowHelp;
};

LearnTabDependencies learnTabDependencies(const AuthenticatedAppContext& context);

// The Learn tab's overview model for an overview (see the view model's `overview`).
Json learnTabOverviewJson(const std::optional<AcademyOverview>& overview,
                          const std::optional<AcademyErrorPresentation>& error,
                          const std::vector<AcademyRankDefinition>& ranks,
                          const std::optional<std::string>& expandedChapterID,
                          const std::optional<HelpTooltipContent>& progressHelp,
                          const std::optional<HelpTooltipContent>& overviewHelp);

// The Academy tab: the open lesson's screen while the route shows it, else the overview of the
// learner's path, loaded when the tab appears and on every change of the route's detail. The
// open chapter lives in the activities, so the coach's "expand_chapter" and the screen agree.
// Main thread only.
class LearnTabViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The account shell makes the Learn tab's view model.")
    // The overview screen's model (see `learnTabOverviewJson`).
    Q_PROPERTY(QVariant overview READ overview NOTIFY overviewChanged)
    // The open lesson's screen while the route shows it, else null.
    Q_PROPERTY(oxa::AcademyLessonViewModel* lesson READ lesson NOTIFY lessonChanged)

public:
    explicit LearnTabViewModel(LearnTabDependencies dependencies, QObject* parent = nullptr);

    QVariant overview() const { return overview_; }
    AcademyLessonViewModel* lesson() const { return lesson_; }
    const std::optional<AcademyOverview>& loadedOverview() const { return loaded_; }
    const std::optional<AcademyErrorPresentation>& errorPresentation() const { return error_; }

    // The tab came on screen, or the retry button: the overview is read again.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void loadOverview();
    Q_INVOKABLE void toggleChapter(const QString& chapterID);
    Q_INVOKABLE void startLesson(const QString& lessonID);
    Q_INVOKABLE void reviewLesson(const QString& lessonID);
    // "Review a lesson" of a finished path: the first chapter opens.
    Q_INVOKABLE void reviewLessons();
    Q_INVOKABLE void practice();

Q_SIGNALS:
    void overviewChanged();
    void lessonChanged();

private:
    void publish();
    void routeChanged();
    void updateLesson();

    LearnTabDependencies dependencies_;
    std::optional<AcademyOverview> loaded_;
    std::optional<AcademyErrorPresentation> error_;
    std::optional<Json> overviewJson_;
    QVariant overview_;
    AcademyLessonViewModel* lesson_ = nullptr;
    std::optional<AppRoute::Detail> lastDetail_;
};

} // namespace oxa
