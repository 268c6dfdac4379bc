#pragma once

#include "application/coach/perception/RouteFacts.h"
#include "application/settings/SettingsSection.h"

#include <optional>
#include <string>

namespace oxa {

// Where the facts of the screen on display come from. Each operation reads the live state at
// the time of the call; an activity that is not open gives none. Main thread.
class RouteFactsSource {
public:
    virtual ~RouteFactsSource() = default;

    virtual DashboardHomeFacts dashboardFacts() const = 0;
    virtual PlayerProfileFacts playerProfileFacts() const = 0;
    virtual LeakDeepDiveFacts leakFacts(const std::string& leakID) const = 0;
    virtual std::optional<SessionReviewFacts> sessionReviewFacts() const = 0;
    virtual std::optional<DrillFacts> drillFacts() const = 0;
    virtual std::optional<ReplayFacts> replayFacts() const = 0;
    virtual std::optional<LessonFacts> lessonFacts() const = 0;
    virtual LessonFacts academyFacts() const = 0;
    virtual PlayLibraryFacts playLibraryFacts() const = 0;
    virtual std::optional<PlaySessionFacts> playFacts() const = 0;
    virtual SettingsFacts settingsFacts(SettingsSection section) const = 0;
    virtual bool isAdmin() const = 0;
    virtual OnboardingFacts onboardingFacts() const = 0;
};

} // namespace oxa
