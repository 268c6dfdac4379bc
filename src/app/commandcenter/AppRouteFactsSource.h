#pragma once

#include "app/commandcenter/AppCommandCenter.h"
#include "application/coach/OxaSnapshotActivity.h"
#include "application/coach/RouteFactsSource.h"
#include "application/settings/SettingsSection.h"

#include <optional>

namespace oxa {

// Where the coach's facts about the screen come from: on each call it reads the account's live
// objects through the command center and keeps nothing between calls. A source that cannot be
// read gives the documented stand-in (none, 0 or false), never an error. Main thread only.
class AppRouteFactsSource final : public RouteFactsSource {
public:
    explicit AppRouteFactsSource(AppCommandCenter& center) : center_(&center) {}

    DashboardHomeFacts dashboardFacts() const override;
    PlayerProfileFacts playerProfileFacts() const override;
    LeakDeepDiveFacts leakFacts(const std::string& leakID) const override;
    std::optional<SessionReviewFacts> sessionReviewFacts() const override;
    // The drill, replay and lesson screens do not describe themselves to the coach yet.
    std::optional<DrillFacts> drillFacts() const override { return std::nullopt; }
    std::optional<ReplayFacts> replayFacts() const override { return std::nullopt; }
    std::optional<LessonFacts> lessonFacts() const override { return std::nullopt; }
    LessonFacts academyFacts() const override;
    PlayLibraryFacts playLibraryFacts() const override;
    std::optional<PlaySessionFacts> playFacts() const override;
    SettingsFacts settingsFacts(SettingsSection section) const override;
    bool isAdmin() const override;
    OnboardingFacts onboardingFacts() const override;

    // The open activities; none for those this application does not open yet.
    std::optional<OxaSnapshotActivity> lessonActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> drillActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> replayActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> playActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> sessionReviewActivity() const;

private:
    std::optional<std::string> heroName() const;
    const DashboardSnapshot* dashboardSnapshot() const;
    std::optional<std::string> mappedLessonID(const std::string& leakID) const;

    AppCommandCenter* center_;
};

} // namespace oxa
