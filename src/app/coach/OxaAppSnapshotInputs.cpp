#include "app/coach/OxaAppSnapshotInputs.h"

#include "app/commandcenter/AppRouteFactsSource.h"
#include "application/coach/OxaSnapshotFacts.h"
#include "application/coach/RouteFactsEncoder.h"
#include "application/repositories/UserMemoryRepository.h"
#include "application/settings/AppSettings.h"
#include "support/Log.h"
#include "support/Text.h"

namespace oxa::OxaAppSnapshotInputs {
namespace {

// The open activity of the kind the route shows; none for every other route.
std::optional<OxaSnapshotActivity> routeActivity(const AppRoute& route, const AppRouteFactsSource& facts) {
    using D = AppRoute::Detail;
    return std::visit(
        [&](const auto& detail) -> std::optional<OxaSnapshotActivity> {
            using T = std::decay_t<decltype(detail)>;
            if constexpr (std::is_same_v<T, D::Review>) return facts.sessionReviewActivity();
            else if constexpr (std::is_same_v<T, D::Drill>) return facts.drillActivity();
            else if constexpr (std::is_same_v<T, D::Replay>) return facts.replayActivity();
            else if constexpr (std::is_same_v<T, D::Lesson>) return facts.lessonActivity();
            else if constexpr (std::is_same_v<T, D::PlaySession>) return facts.playActivity();
            else return std::nullopt;
        },
        route.detail.value);
}

// The facts once through their canonical JSON, so the coach reads them as the payload writes
// them (integral numbers as integers); the kind stays whatever happens.
OxaSnapshotFacts normalisedFacts(const OxaSnapshotFacts& facts) {
    try {
        const OxaFactsPayload payload = canonicalFactsPayload(facts.kind(), facts.fields());
        const OxaJSONValue value = OxaJSONValue::fromJSONText(payload.json);
        if (const auto* object = value.objectValue()) return OxaSnapshotFacts(facts.kind(), *object);
    } catch (const std::exception& error) {
        log::category("OxaIntegration")->warn("Screen facts left out: {}", error.what());
    }
    return OxaSnapshotFacts(facts.kind(), {});
}

std::optional<std::string> memoryValue(UserMemoryRepository& memories, const std::string& hero, const std::string& key) {
    try {
        const std::optional<UserMemory> memory = memories.fetchActiveMemoryForKey(hero, key);
        if (!memory) return std::nullopt;
        return memory->structuredValue ? memory->structuredValue : std::optional<std::string>(memory->content);
    } catch (const std::exception& error) {
        log::category("OxaIntegration")->warn("Coach preference unread: {}", error.what());
        return std::nullopt;
    }
}

} // namespace

OxaSnapshotInputs inputs(const AppSnapshotSource& source) {
    AppCommandCenter& center = source.center();
    const AppRoute& route = center.routeStore().route();
    const AppRouteFactsSource facts(center);

    std::vector<OxaCommandAvailability> commands;
    for (const OxaCommandAvailabilityEntry& entry : source.commandAvailability())
        commands.push_back(entry.contractValue());

    return OxaSnapshotInputs{route.snapshotRoute(), routeActivity(route, facts), source.snapshotHero(),
                             std::move(commands), normalisedFacts(RouteFactsEncoder::routeFacts(route, facts))};
}

OxaScopePreferences scopePreferences(const AppSettings* settings, UserMemoryRepository& memories) {
    OxaScopePreferences preferences;
    preferences.language = "en";
    if (!settings) return preferences;
    const std::string hero = text::trimWhitespaceNewlines(settings->activeHeroUsername());
    if (hero.empty()) return preferences;
    preferences.experienceLevel = memoryValue(memories, hero, "experience_level");
    preferences.coachTone = memoryValue(memories, hero, "coach_tone");
    return preferences;
}

} // namespace oxa::OxaAppSnapshotInputs
