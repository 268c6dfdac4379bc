#pragma once

#include "app/commandcenter/AppCommandCenter.h"
#include "application/coach/contract/OxaSnapshotActivity.h"
#include "application/coach/perception/RouteActivitySource.h"
#include "application/coach/perception/RouteFactsSource.h"
#include "application/settings/SettingsSection.h"
#include "domain/academy/AcademyOverview.h"

#include <optional>

namespace oxa {

// Where the coach's facts about the screen come from: on each call it reads the account's live
// objects through the command center and keeps nothing between calls. A source that cannot be
// read gives the documented stand-in (none, 0 or false), never an error. The profile's report is
// the exception: the center keeps the stored one in memory and brings it up to date off the
// main thread, so the facts say the profile is empty until it has first been read. The activity
// facts and the activities come from the open activity controllers, never from the route's
// payload. Main thread only.
class AppRouteFactsSource final : public RouteFactsSource, public RouteActivitySource {
public:
    explicit AppRouteFactsSource(AppCommandCenter& center) : center_(&center) {}

    DashboardHomeFacts dashboardFacts() const override;
    PlayerProfileFacts playerProfileFacts() const override;
    LeakDeepDiveFacts leakFacts(const std::string& leakID) const override;
    std::optional<SessionReviewFacts> sessionReviewFacts() const override;
    std::optional<DrillFacts> drillFacts() const override;
    std::optional<ReplayFacts> replayFacts() const override;
    std::optional<LessonFacts> lessonFacts() const override;
    LessonFacts academyFacts() const override;
    PlayLibraryFacts playLibraryFacts() const override;
    std::optional<PlaySessionFacts> playFacts() const override;
    SettingsFacts settingsFacts(SettingsSection section) const override;
    bool isAdmin() const override;
    OnboardingFacts onboardingFacts() const override;

    std::optional<OxaSnapshotActivity> lessonActivity() const override;
    std::optional<OxaSnapshotActivity> drillActivity() const override;
    std::optional<OxaSnapshotActivity> replayActivity() const override;
    std::optional<OxaSnapshotActivity> playActivity() const override;
    std::optional<OxaSnapshotActivity> sessionReviewActivity() const override;

private:
    std::optional<std::string> heroName() const;
    const DashboardSnapshot* dashboardSnapshot() const;
    std::optional<std::string> mappedLessonID(const std::string& leakID) const;
    // What the Learn tab shows for the access in force; none without a curriculum or when it
    // cannot be read.
    std::optional<AcademyOverview> academyOverview() const;

    AppCommandCenter* center_;
};

} // namespace oxa
