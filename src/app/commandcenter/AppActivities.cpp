/*
 * Keeps one slot for each kind of open activity and swaps what it holds. A setter retires the
 * former occupant, stores the new one and emits `changed` last, so listeners read the new state.
 * The drill, replay, practice session and lesson leave through `deleteLater`, so one of them can
 * be replaced while its own signal is still being delivered; the deep dive is deleted directly.
 */
#include "app/commandcenter/AppActivities.h"

#include <utility>

namespace oxa {

AppActivities::AppActivities(SettingsTabServices settingsServices, QObject* parent)
    : QObject(parent), drillFlow_(new DrillFlowViewModel(this)),
      settingsScreen_(new SettingsScreenController(std::move(settingsServices), this)) {
    connect(drillFlow_, &DrillFlowViewModel::changed, this, &AppActivities::changed);
}

void AppActivities::setDrill(DrillActivityController* drill) {
    // Setting the drill already held must stop here: going on would schedule that same object for
    // deletion and then keep it in the slot.
    if (drill == drill_) return;
    if (drill_) {
        drill_->invalidateTableLoads();
        drill_->deleteLater();
    }
    drill_ = drill;
    if (drill_) {
        drill_->setParent(this);
        connect(drill_, &DrillActivityController::changed, this, &AppActivities::drillChanged);
    }
    Q_EMIT changed();
}

void AppActivities::setReplay(ReplayActivity* replay) {
    if (replay == replay_) return;
    if (replay_) {
        replay_->playback().send(ReplayPlaybackCommand::pause());
        replay_->deleteLater();
    }
    replay_ = replay;
    if (replay_) replay_->setParent(this);
    Q_EMIT changed();
}

void AppActivities::setPlay(std::unique_ptr<PlaySessionController> play) {
    // Ownership arrives in a `unique_ptr`, so there is no test for the same object as above; only
    // null onto an empty slot is skipped.
    if (!play && !play_) return;
    if (play_) play_->deleteLater();
    play_ = play.release();
    if (play_) play_->setParent(this);
    Q_EMIT changed();
}

void AppActivities::setSessionReview(std::optional<SessionReviewActivity> review) {
    sessionReview_ = std::move(review);
    Q_EMIT changed();
}

void AppActivities::setDeepDive(std::unique_ptr<LeakDeepDiveController> deepDive) {
    if (!deepDive && !deepDive_) return;
    delete deepDive_;
    deepDive_ = deepDive.release();
    if (deepDive_) deepDive_->setParent(this);
    Q_EMIT changed();
}

void AppActivities::setLesson(AcademyLessonController* lesson) {
    if (lesson == lesson_) return;
    if (lesson_) lesson_->deleteLater();
    lesson_ = lesson;
    if (lesson_) {
        lesson_->setParent(this);
        connect(lesson_, &AcademyLessonController::changed, this, &AppActivities::lessonChanged);
    }
    Q_EMIT changed();
}

void AppActivities::setExpandedChapterID(std::optional<std::string> chapterID) {
    if (chapterID == expandedChapterID_) return;
    expandedChapterID_ = std::move(chapterID);
    Q_EMIT changed();
}

// Empties the slots directly instead of through the setters, so `changed` is emitted once, at the
// end, and its listeners do not see a half-closed set.
void AppActivities::reset() {
    if (drill_) {
        drill_->invalidateTableLoads();
        drill_->deleteLater();
        drill_ = nullptr;
    }
    if (replay_) {
        replay_->playback().send(ReplayPlaybackCommand::pause());
        replay_->deleteLater();
        replay_ = nullptr;
    }
    if (play_) {
        play_->deleteLater();
        play_ = nullptr;
    }
    sessionReview_.reset();
    delete deepDive_;
    deepDive_ = nullptr;
    if (lesson_) {
        lesson_->deleteLater();
        lesson_ = nullptr;
    }
    guidedReview_.reset();
    expandedChapterID_.reset();
    Q_EMIT changed();
}

} // namespace oxa
