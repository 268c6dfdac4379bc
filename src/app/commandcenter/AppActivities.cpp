#include "app/commandcenter/AppActivities.h"

#include <utility>

namespace oxa {

AppActivities::AppActivities(SettingsTabServices settingsServices, QObject* parent)
    : QObject(parent), settingsScreen_(new SettingsScreenController(std::move(settingsServices), this)) {}

void AppActivities::setSessionReview(std::optional<SessionReviewActivity> review) {
    sessionReview_ = std::move(review);
    Q_EMIT changed();
}

void AppActivities::setExpandedChapterID(std::optional<std::string> chapterID) {
    if (chapterID == expandedChapterID_) return;
    expandedChapterID_ = std::move(chapterID);
    Q_EMIT changed();
}

void AppActivities::reset() {
    sessionReview_.reset();
    guidedReview_.reset();
    expandedChapterID_.reset();
    Q_EMIT changed();
}

} // namespace oxa
