/*
 * Builds a timeline of one to three stages: an earlier style, today's style and a style to grow
 * toward. present() asks stages() for the list and drops it when today's stage stands alone.
 * stages() adds the past and future stages just when their conditions hold, and takes the future
 * style's name from targetLabel(). No state is kept between calls.
 */
#include "application/profilescreen/PlayerProfileGrowthArcPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "support/Text.h"

namespace oxa {

std::optional<PlayerProfileGrowthArcModel>
PlayerProfileGrowthArcPresenter::present(const PlayerProfileReport& report,
                                         const std::vector<PlayerFocusPresentationItem>& items) {
    std::vector<PlayerProfileGrowthStageModel> arc = stages(report, items);
    // Today's stage is always in the list, so this returns nothing when neither a past nor a
    // future stage joined it.
    if (arc.size() < 2) return std::nullopt;
    return PlayerProfileGrowthArcModel{
        PresentationIcon::route,
        report.current.style.adviceIsActionable ? "Where you're heading" : "Where you stand", std::move(arc)};
}

std::vector<PlayerProfileGrowthStageModel>
PlayerProfileGrowthArcPresenter::stages(const PlayerProfileReport& report,
                                        const std::vector<PlayerFocusPresentationItem>& items) {
    const PlayerProfileSnapshot& current = report.current;
    std::vector<PlayerProfileGrowthStageModel> result;
    // A past stage needs two different archetypes and a smaller hand count than now. The strict
    // comparison keeps the difference in the text above zero: 800 hands before and 1000 now give
    // 200 more.
    if (const std::optional<PlayerProfileSnapshot>& previous = report.previous;
        previous && previous->handsAnalyzed < current.handsAnalyzed && previous->style.kind.isArchetype() &&
        current.style.kind.isArchetype() && previous->style.kind != current.style.kind) {
        result.push_back({0, "LAST TIME", previous->style.title,
                          "How you looked before " +
                              IntegerFormatter::countLabel(current.handsAnalyzed - previous->handsAnalyzed,
                                                           "more hand", "more hands") +
                              " came in.",
                          PlayerProfileGrowthStageTone::past, false});
    }
    // The ids follow the position in the list: today is 0 without a past stage and 1 with one, and
    // a future stage takes the next number.
    const int64_t todayID = static_cast<int64_t>(result.size());
    result.push_back({todayID, "TODAY", current.style.title, current.style.summary,
                      PlayerProfileGrowthStageTone::current, true});
    const std::optional<PlayerStyleArchetypeID> archetype = current.style.kind.archetypeID();
    const std::optional<std::string> target = archetype ? targetLabel(*archetype) : std::nullopt;
    // The emptiness check has to come before items.front(), which is undefined on an empty vector.
    // The item named is the first one, so the caller's order decides what to clean up first.
    if (current.style.adviceIsActionable && !items.empty() && target) {
        result.push_back({todayID + 1, "IF YOU KEEP TRAINING", *target,
                          "Clean up " + text::lowercased(items.front().title) +
                              " first; that is the clearest path toward " + *target + ".",
                          PlayerProfileGrowthStageTone::future, false});
    }
    return result;
}

std::optional<std::string> PlayerProfileGrowthArcPresenter::targetLabel(PlayerStyleArchetypeID archetype) {
    using A = PlayerStyleArchetypeID;
    // Several archetypes share one goal. Those in the last group have none, so stages() adds no
    // future stage for them.
    switch (archetype) {
    case A::instinctivePressurePlayer: return "Structured Aggressor";
    case A::measuredGrinder:
    case A::balancedBuilder: return "Steady Reg";
    case A::loosePassiveCaller: return "Steady Opener";
    case A::wideTableOpportunist: return "Selective Pressure Player";
    case A::reactiveBattler: return "Disciplined Battler";
    case A::shortStackOverfolder:
    case A::shortStackFlatCaller: return "Short-Stack Pressure Player";
    case A::cautiousTournamentGrinder: return "Selective Aggressor";
    case A::activeTournamentOpener: return "Structured Tournament Pro";
    case A::structuredAggressor:
    case A::structuredRegular:
    case A::firstInLimper:
    case A::shortStackCallOffLeaks:
    case A::tournamentBlindDefenseLeaks:
    case A::latePositionStealUnderuser:
    case A::shortStackResponseLeaks: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace oxa
