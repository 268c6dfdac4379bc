#include "app/commandcenter/AppActivities.h"

#include <utility>

namespace oxa {

AppActivities::AppActivities(SettingsTabServices settingsServices, QObject* parent)
    : QObject(parent), settingsScreen_(new SettingsScreenController(std::move(settingsServices), this)) {}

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

void AppActivities::setExpandedChapterID(std::optional<std::string> chapterID) {
    if (chapterID == expandedChapterID_) return;
    expandedChapterID_ = std::move(chapterID);
    Q_EMIT changed();
}

void AppActivities::reset() {
    sessionReview_.reset();
    delete deepDive_;
    deepDive_ = nullptr;
    guidedReview_.reset();
    expandedChapterID_.reset();
    Q_EMIT changed();
}

} // namespace oxa
