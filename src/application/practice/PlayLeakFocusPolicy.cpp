#include "application/practice/PlayLeakFocusPolicy.h"

#include "application/leakanalysis/LeakCatalogService.h"

#include <array>
#include <utility>

namespace oxa::PlayLeakFocusPolicy {

namespace {

// First match wins; prefixes are checked before the exact identifiers.
constexpr std::array<std::pair<std::string_view, PlayPersona>, 3> prefixPersonas{{
    {"postflop.overfolding_", PlayPersona::maniac},
    {"postflop.overcalling_", PlayPersona::maniac},
    {"postflop.fold_to_aggression_", PlayPersona::maniac},
}};

constexpr std::array<std::pair<std::string_view, PlayPersona>, 10> exactPersonas{{
    {"position.too_loose_oop", PlayPersona::maniac},
    {"preflop.bb_defend_vs_btn_overfold", PlayPersona::maniac},
    {"preflop.call_3bet_too_often", PlayPersona::maniac},
    {"cbet.cbet_too_often", PlayPersona::rock},
    {"preflop.passive_preflop_gap", PlayPersona::callingStation},
    {"preflop.limping_preflop", PlayPersona::callingStation},
    {"cbet.cbet_too_rarely", PlayPersona::callingStation},
    {"position.too_passive_ip", PlayPersona::callingStation},
    {"postflop.one_and_done_barrel", PlayPersona::callingStation},
    {"cbet.turn_barrel_underuse", PlayPersona::callingStation},
}};

} // namespace

std::optional<PlayPersona> personaForLeak(std::string_view leakID) {
    for (const auto& [prefix, persona] : prefixPersonas)
        if (leakID.starts_with(prefix)) return persona;
    for (const auto& [id, persona] : exactPersonas)
        if (leakID == id) return persona;
    return std::nullopt;
}

std::optional<PlayLeakFocusResolution> resolve(const std::vector<std::string>& orderedLeakIDs,
                                               const std::optional<std::string>& topLeakID) {
    if (orderedLeakIDs.empty()) return std::nullopt;
    const std::string top = topLeakID.value_or(orderedLeakIDs.front());
    for (const auto& leakID : orderedLeakIDs) {
        if (const auto persona = personaForLeak(leakID))
            return PlayLeakFocusResolution{leakID, *persona, top};
    }
    return std::nullopt;
}

std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakFocusRanking::SpecLookup& specFor) {
    std::vector<std::string> ordered;
    for (const auto& leak : LeakFocusRanking::rankedLeaks(prioritizedLeaks, specFor)) ordered.push_back(leak.leakId);
    std::optional<std::string> top;
    if (const auto primary = LeakFocusRanking::primaryFocusLeak(prioritizedLeaks, specFor)) top = primary->leakId;
    return resolve(ordered, top);
}

std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakCatalogService& catalog) {
    return resolve(prioritizedLeaks, [&catalog](const std::string& leakId) { return catalog.spec(leakId); });
}

} // namespace oxa::PlayLeakFocusPolicy
