#pragma once

#ifndef Q_MOC_RUN
#include "app/academy/AcademyLessonController.h"
#include "app/commandcenter/LeakDeepDiveController.h"
#include "app/drill/DrillActivityController.h"
#include "app/drill/DrillFlowViewModel.h"
#include "app/replay/ReplayActivity.h"
#include "app/settings/SettingsScreenController.h"
#include "application/practice/PlaySessionController.h"
#include "application/guidedreview/GuidedReviewService.h"
#include "application/sessionreview/LeakSessionOccurrence.h"
#include "domain/identity/AnalysisScope.h"
#endif

#include <QObject>

#include <memory>
#include <optional>
#include <string>

namespace oxa {

// The open session review: the session of a leak's evidence the player is looking at.
struct SessionReviewActivity {
    AnalysisScope scope;
    LeakSessionOccurrence occurrence;
    std::optional<Uuid> highlightedHandId;
    std::optional<int64_t> highlightedDecisionPointIndex;
    std::optional<std::string> sourceLeakID;
    std::optional<std::string> sourceLeakName;

    // The occurrence's id in upper case.
    std::string id() const { return occurrence.id.string(); }

    // Moving the highlight to another decision of the same hand is not a change.
    friend bool operator==(const SessionReviewActivity& a, const SessionReviewActivity& b) {
        return a.id() == b.id() && a.highlightedHandId == b.highlightedHandId;
    }
};

// The activities open in one signed-in account, and the account-long objects that belong with
// them: the drill flow, the guided reviews, the Settings screen's controller and the Academy
// chapter shown expanded. Screens observe it; the command center opens and closes its slots.
// `changed` is emitted whenever a slot is set and whenever the drill flow changes. Main thread
// only.
class AppActivities final : public QObject {
    Q_OBJECT

public:
    explicit AppActivities(SettingsTabServices settingsServices, QObject* parent = nullptr);

    // The open drill, owned here; null when none is open.
    DrillActivityController* drill() const { return drill_; }
    // Takes the drill over (null empties the slot). The replaced drill's table loads are
    // dropped and the object released later; nothing is abandoned or reported here.
    void setDrill(DrillActivityController* drill);
    DrillFlowViewModel& drillFlow() const { return *drillFlow_; }
    // The open hand replay, owned here; null when none is open.
    ReplayActivity* replay() const { return replay_; }
    // Takes the replay over (null empties the slot). The replaced replay's playback is paused
    // first and the object released later, so nothing keeps playing in the background.
    void setReplay(ReplayActivity* replay);
    // The open practice session, owned here; null when none is open.
    PlaySessionController* play() const { return play_; }
    // Takes the session over (null empties the slot); the replaced one is released later.
    void setPlay(std::unique_ptr<PlaySessionController> play);
    const std::optional<SessionReviewActivity>& sessionReview() const { return sessionReview_; }
    void setSessionReview(std::optional<SessionReviewActivity> review);
    // The open leak deep dive, owned here; none when closed.
    LeakDeepDiveController* deepDive() const { return deepDive_; }
    // Replaces the open deep dive; the former controller is destroyed at once (a build it was
    // waiting for is dropped when it arrives).
    void setDeepDive(std::unique_ptr<LeakDeepDiveController> deepDive);
    // The open Academy lesson, owned here; null when none is open.
    AcademyLessonController* lesson() const { return lesson_; }
    // Takes the lesson over (null empties the slot); the replaced one is released later.
    // Nothing is abandoned or reported here.
    void setLesson(AcademyLessonController* lesson);
    const std::optional<std::string>& expandedChapterID() const { return expandedChapterID_; }
    void setExpandedChapterID(std::optional<std::string> chapterID);

    GuidedReviewService& guidedReview() { return guidedReview_; }
    const GuidedReviewService& guidedReview() const { return guidedReview_; }
    SettingsScreenController& settingsScreen() { return *settingsScreen_; }
    const SettingsScreenController& settingsScreen() const { return *settingsScreen_; }

    // Closes everything (the account context is going away or being replaced): every slot
    // emptied and every guided review removed. Sends no telemetry.
    void reset();

Q_SIGNALS:
    // The set of open activities changed.
    void changed();
    // The open drill's attempt, table or timer moved.
    void drillChanged();
    // The open lesson's step, selection or error moved.
    void lessonChanged();

private:
    DrillActivityController* drill_ = nullptr;
    DrillFlowViewModel* drillFlow_;
    ReplayActivity* replay_ = nullptr;
    PlaySessionController* play_ = nullptr;
    std::optional<SessionReviewActivity> sessionReview_;
    LeakDeepDiveController* deepDive_ = nullptr;
    AcademyLessonController* lesson_ = nullptr;
    std::optional<std::string> expandedChapterID_;
    GuidedReviewService guidedReview_;
    SettingsScreenController* settingsScreen_;
};

} // namespace oxa
