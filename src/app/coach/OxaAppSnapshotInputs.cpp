#include "app/coach/OxaAppSnapshotInputs.h"

#include "app/commandcenter/AppRouteFactsSource.h"
#include "application/coach/contract/OxaSnapshotFacts.h"
#include "application/coach/perception/RouteActivityBuilder.h"
#include "application/coach/perception/RouteFactsEncoder.h"
#include "application/memory/OxaMemoryGrounding.h"
#include "application/repositories/UserMemoryRepository.h"
#include "application/settings/AppSettings.h"
#include "support/Log.h"
#include "support/Text.h"

namespace oxa::OxaAppSnapshotInputs {
namespace {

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

// The memories that apply to the scope the player looks at, most recently updated first: shared
// ones and those of the scope's poker account and format, never another account's or the
// earlier ones left out of analysis.
std::vector<UserMemory> scopeMemories(const AppSettings& settings, UserMemoryRepository& memories) {
    try {
        return memories.activeMemoriesForScope(settings.analysisScope(), std::nullopt);
    } catch (const std::exception& error) {
        log::category("OxaIntegration")->warn("Coach preferences unread: {}", error.what());
        return {};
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

    return OxaSnapshotInputs{route.snapshotRoute(), RouteActivityBuilder::activityForRoute(route.detail, facts),
                             source.snapshotHero(), std::move(commands),
                             normalisedFacts(RouteFactsEncoder::routeFacts(route, facts))};
}

OxaScopePreferences scopePreferences(const AppSettings* settings, UserMemoryRepository& memories) {
    const std::string language = "en";
    if (!settings || text::trimWhitespaceNewlines(settings->activeHeroUsername()).empty())
        return OxaMemoryGrounding::preferences({}, language);
    return OxaMemoryGrounding::preferences(scopeMemories(*settings, memories), language);
}

} // namespace oxa::OxaAppSnapshotInputs
