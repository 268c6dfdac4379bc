#include "app/commandcenter/AppRouteFactsSource.h"

#include "application/copy/AppVersionHeader.h"
#include "support/Text.h"

namespace oxa {

std::optional<std::string> AppRouteFactsSource::heroName() const {
    return text::trimmedNonEmpty(center_->appModel().settings()->activeHeroUsername());
}

SettingsFacts AppRouteFactsSource::settingsFacts(SettingsSection section) const {
    const AppSettings& settings = *center_->appModel().settings();
    const AppCommandEnvironment& environment = center_->environment();
    SettingsFacts facts;
    facts.section = std::string(rawValue(section));
    facts.heroUsername = heroName();
    facts.hasHandHistoryDirectory = settings.handHistoryDirectory().has_value();
    facts.liveConversationEnabled = settings.oxaLiveModeEnabled();
    facts.quickVoiceHotkeyEnabled = settings.oxaQuickVoiceShortcut().isEnabled;
    facts.memoryLearningEnabled = settings.oxaMemoryDreamingEnabled();
    if (facts.heroUsername) {
        try {
            facts.memoryCount = static_cast<int64_t>(
                center_->services()->userMemoryRepository->fetchActiveMemoriesForHero(*facts.heroUsername, std::nullopt).size());
        } catch (const std::exception&) {
            facts.memoryCount = 0;
        }
    }
    facts.crashReportingEnabled = environment.crashReportingEnabled();
    facts.usageAnalyticsEnabled = environment.usageAnalyticsEnabled();
    facts.textSize = std::string(rawValue(environment.textSize()));
    facts.appVersion = appVersionText();
    return facts;
}

bool AppRouteFactsSource::isAdmin() const {
    const SessionStore* session = center_->appModel().sessionStore();
    return session && session->isAdmin();
}

OnboardingFacts AppRouteFactsSource::onboardingFacts() const {
    const AppSettings& settings = *center_->appModel().settings();
    return {heroName().has_value(), settings.handHistoryDirectory().has_value(), settings.hasCompletedOnboarding()};
}

std::optional<OxaSnapshotActivity> AppRouteFactsSource::sessionReviewActivity() const {
    const auto& review = center_->activities().sessionReview();
    if (!review) return std::nullopt;
    return OxaSnapshotActivity{OxaActivityKind::review, review->id(), "reviewing", std::nullopt, review->id(), std::nullopt};
}

} // namespace oxa
