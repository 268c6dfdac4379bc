#pragma once

#include "app/commandcenter/AppCommandCenter.h"
#include "application/coach/OxaSnapshotActivity.h"
#include "application/coach/RouteFacts.h"
#include "application/settings/SettingsSection.h"

#include <optional>

namespace oxa {

// Where the coach's facts about the screen come from: on each call it reads the account's live
// objects through the command center and keeps nothing between calls. A source that cannot be
// read gives the documented stand-in (none, 0 or false), never an error. Main thread only.
class AppRouteFactsSource {
public:
    explicit AppRouteFactsSource(AppCommandCenter& center) : center_(&center) {}

    SettingsFacts settingsFacts(SettingsSection section) const;
    bool isAdmin() const;
    OnboardingFacts onboardingFacts() const;

    // The open activities; none for those this application does not open yet.
    std::optional<OxaSnapshotActivity> lessonActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> drillActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> replayActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> playActivity() const { return std::nullopt; }
    std::optional<OxaSnapshotActivity> sessionReviewActivity() const;

private:
    std::optional<std::string> heroName() const;

    AppCommandCenter* center_;
};

} // namespace oxa
