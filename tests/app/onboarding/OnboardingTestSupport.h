#pragma once

// One account for the onboarding tests: its real folder with "preferences.json", its real
// database with the coach's memories, the account settings over both, a small leak catalogue,
// and the onboarding events a completion records.

#include "application/onboarding/OnboardingCompletionWorkflow.h"
#include "application/profile/PlayerFocusPlanTestSupport.h"
#include "application/settings/AppSettings.h"
#include "application/telemetry/TelemetryReporting.h"
#include "infrastructure/repositories/RepositoryTestSupport.h"
#include "infrastructure/repositories/SQLitePokerIdentityRepository.h"
#include "infrastructure/repositories/SQLiteUserMemoryRepository.h"
#include "infrastructure/settings/SettingsTestSupport.h"

#include <memory>
#include <string>
#include <vector>

namespace oxa::testing {

// Each event as its name and properties in key order: "onboarding_step_viewed step=intro",
// "setting_changed category=privacy setting_key=crash_reporting_enabled value=on".
class OnboardingTelemetryLines final : public TelemetryReporting {
public:
    std::vector<std::string> events;
    void track(const TelemetryEventDescriptor& event) override {
        std::string line(rawValue(event.eventName));
        for (const auto& [key, value] : event.payload) {
            line += " " + key + "=";
            if (const auto* text = std::get_if<std::string>(&value.value)) line += *text;
            if (const auto* number = std::get_if<int64_t>(&value.value)) line += std::to_string(*number);
            if (const auto* flag = std::get_if<bool>(&value.value)) line += *flag ? "on" : "off";
        }
        events.push_back(line);
    }
    void flush() override {}
    QCoro::Task<void> deliverPending(std::string, std::optional<std::string>) override { co_return; }

    // The events since the last call.
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
};

class OnboardingAccount {
public:
    TemporaryAccountFolder folder;
    RepositoryDatabase database;
    std::shared_ptr<FailableFileStore> store = std::make_shared<FailableFileStore>(folder.preferencesFile());
    std::shared_ptr<SQLitePokerIdentityRepository> identities =
        std::make_shared<SQLitePokerIdentityRepository>(database.handle());
    std::shared_ptr<SQLiteUserMemoryRepository> memories =
        std::make_shared<SQLiteUserMemoryRepository>(database.handle());
    std::shared_ptr<AppSettings> settings;
    std::shared_ptr<const LeakCatalogService> catalog = std::make_shared<const LeakCatalogService>(focusCatalog(
        {focusSpec("postflop.overfolding_turn"), focusSpec("postflop.overcalling_river")}));
    std::vector<OnboardingTelemetryEvent> recorded;
    Date now{800'000'000};

    OnboardingAccount() { reopen(); }

    // The settings read again from the folder, as the next account start reads them.
    void reopen() {
        settings = std::make_shared<AppSettings>(folder.root(), store);
        settings->configurePokerIdentities(identities);
    }

    OnboardingCompletionWorkflow workflow() {
        return {settings, memories, catalog, [this](const OnboardingTelemetryEvent& event) { recorded.push_back(event); },
                [this] { return now; }};
    }

    PokerIdentity storedIdentity(const std::string& nickname) {
        PokerIdentity value = identity(PokerSiteID::pokerStars, nickname, nickname);
        identities->createIdentity(value);
        settings->configurePokerIdentities(identities);
        return value;
    }

    // Every write of a memory with this key fails inside SQLite, as a full disk would.
    void failMemoryWrites(const std::string& key) {
        database.write([&](DatabaseConnection& connection) {
            connection.execute("CREATE TRIGGER fail_" + key + " BEFORE INSERT ON user_memory WHEN NEW.\"key\" = '" +
                               key + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        });
    }

    // The active memories' keys and contents, sorted by key.
    std::vector<std::pair<std::string, std::string>> activeMemories() {
        std::vector<std::pair<std::string, std::string>> found;
        for (const UserMemory& memory : memories->fetchActiveMemories())
            found.emplace_back(memory.key.value_or(""), memory.content);
        std::sort(found.begin(), found.end());
        return found;
    }
};

inline StatedPlayerProfile profileAnswering(std::optional<StatedExperienceLevel> level,
                                            std::optional<StatedPrimaryGoal> goal = std::nullopt,
                                            std::optional<StatedWeakness> weakness = std::nullopt) {
    StatedPlayerProfile profile;
    profile.experienceLevel = level;
    profile.primaryGoal = goal;
    profile.selfPerceivedWeakness = weakness;
    return profile;
}

} // namespace oxa::testing
