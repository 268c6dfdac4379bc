#pragma once

#ifndef Q_MOC_RUN
#include "application/academy/AcademyLessonEntrySource.h"
#include "application/academy/AcademyLessonNarration.h"
#include "application/academy/AcademyLessonTelemetry.h"
#include "application/academy/AcademyService.h"
#include "application/academy/AcademySessionProgress.h"
#include "application/command/AppState.h"
#include "application/command/CommandResult.h"
#include "application/telemetry/TelemetryReporting.h"
#endif

#include <QObject>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The open Academy lesson: its screen state, the answers collected for the open check, the
// last failure to show, the lesson after this one and a rank just reached. Every lesson step
// the player or the coach takes runs through it and answers with the sentence they see; a
// refused step changes nothing, a failed service call only sets `errorPresentation`. Around
// every change it reports the lesson's usage events and lets an attached coach narrate.
// `changed` follows every change of a published value. Main thread only.
class AcademyLessonController final : public QObject {
    Q_OBJECT

public:
    AcademyLessonController(AcademyLessonSession session, AcademyLessonEntryContext entryContext,
                            std::shared_ptr<const AcademyService> service,
                            std::shared_ptr<TelemetryReporting> telemetryReporter, bool isAdmin,
                            QObject* parent = nullptr);

    // Published.
    const AcademySessionProgress& progress() const { return progress_; }
    const std::vector<std::string>& selectedResponseIDs() const { return selectedResponseIDs_; }
    const std::optional<AcademyErrorPresentation>& errorPresentation() const { return errorPresentation_; }
    const std::optional<std::string>& nextLessonID() const { return nextLessonID_; }
    const std::optional<AcademyRankAdvancement>& rankAdvancement() const { return rankAdvancement_; }
    // The screen's two direct writes: "Dismiss" and "Reset order".
    void setErrorPresentation(std::optional<AcademyErrorPresentation> presentation);
    void setSelectedResponseIDs(std::vector<std::string> ids);

    const AcademyLessonEntryContext& entryContext() const { return entryContext_; }
    const AcademyService& service() const { return *service_; }
    AcademyLessonAccess access() const { return access_; }
    // The attempt id in upper case: the lesson's activity id.
    std::string attemptID() const { return progress_.session().progress.attemptID.string(); }

    CommandResult selectChoice(const std::string& responseID);
    CommandResult submitAnswer(const std::vector<std::string>& responseIDs);
    CommandResult advance();
    CommandResult revealHint();
    void continueAfterFeedback();
    void refreshNextLessonID();
    void recordLessonOpened(bool isNewAttempt);
    void sendLessonTelemetry(const std::vector<AcademyLessonTelemetryEvent>& events) const;

    // The coach layer, held weakly; attaching replays the step, its hint and its feedback.
    void attachNarration(std::weak_ptr<OxaActivityNarrating> narrator);

    std::string chapterTitle() const;
    std::string responseLabel(const std::string& responseID) const;
    // The 1-based place of a response in the order being built; none when not placed.
    std::optional<int64_t> selectionPosition(const std::string& responseID) const;
    LessonActivityState activityState() const;

Q_SIGNALS:
    void changed();

private:
    enum class Narration { step, hint, feedback };
    void narrateLesson(Narration narration) const;
    CommandResult serviceFailure(const std::exception_ptr& error);

    AcademySessionProgress progress_;
    std::vector<std::string> selectedResponseIDs_;
    std::optional<AcademyErrorPresentation> errorPresentation_;
    std::optional<std::string> nextLessonID_;
    std::optional<AcademyRankAdvancement> rankAdvancement_;
    AcademyLessonEntryContext entryContext_;
    std::shared_ptr<const AcademyService> service_;
    AcademyLessonAccess access_;
    std::shared_ptr<TelemetryReporting> telemetryReporter_;
    AcademyLessonTelemetry telemetry_;
    std::weak_ptr<OxaActivityNarrating> narration_;
};

} // namespace oxa
