/*
 * Builds small, valid domain values so that a test spells out just the fields it is about. Leaks
 * and drill sessions get random ids on every call, while dates, scores and names are fixed. Specs
 * go through focusCatalog to become a catalogue, and grades go into dimensions and from there into
 * a profile context. The functions are inline because several test files include this header.
 */
#pragma once

// Leaks, drill sessions, catalogues and profile contexts for the prioritizer, training-state,
// focus-plan and stated-profile tests.

#include "application/drill/DrillSession.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "domain/identity/AnalysisScope.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"
#include "domain/profile/PlayerProfileContext.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace oxa::testing {

// A scope known by hero name and game format, without a poker identity. Tests that need an
// identity build an AnalysisScope from a PokerIdentityID instead.
inline AnalysisScope legacyHeroScope(GameFormat format = GameFormat::cash) { return AnalysisScope("Hero", format); }

// An awareness leak of the scope with one evidence spot; tests set the fields they vary.
inline Leak focusLeak(const std::string& leakId, const AnalysisScope& scope = legacyHeroScope()) {
    // The hand and action ids are random, so this spot points at a hand that no repository holds.
    // A test that wants the evidence resolved must replace evidenceSpots with spots of a stored
    // hand.
    LeakEvidenceSpot spot;
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    spot.street = Street::preflop;
    spot.heroActionType = ActionType::fold;
    // Two calls with the same leakId give leaks with different ids but equal dates, severity and
    // cost, so they tie in ranking until a test changes one of them.
    return Leak(Uuid::random(), scope.pokerIdentityID, scope.heroUsername, scope.gameFormat, leakId,
                LeakLifecycle::new_, LeakFixState::awareness, Date{1000}, Date{1000}, 0.5, LeakSeverity::medium, 1.0,
                30, LeakTargetBounds{10, 20}, 100, LeakSampleKind::opportunities, std::nullopt,
                LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, {});
}

// A drill session on the leak; each pair is one answer (chosen action, correct or not).
inline DrillSession drillSession(const std::string& leakId, Date startedAt, std::optional<Date> completedAt,
                                 const std::vector<std::pair<ActionType, bool>>& answers) {
    // Leaving completedAt empty gives a session that was started and not finished. The answers
    // keep their order, and accuracy follows from the share marked correct: answers(1, 3) stands
    // for 0.25.
    DrillSession session;
    session.id = Uuid::random();
    session.heroUsername = "Hero";
    session.leakId = leakId;
    session.startedAt = startedAt;
    session.completedAt = completedAt;
    for (const auto& [action, correct] : answers)
        session.results.push_back(DrillResult{Uuid::random(), Uuid::random(), action, correct, ""});
    return session;
}

// `correct` right answers and `wrong` wrong folds.
inline std::vector<std::pair<ActionType, bool>> answers(int correct, int wrong) {
    std::vector<std::pair<ActionType, bool>> list;
    for (int i = 0; i < correct; ++i) list.emplace_back(ActionType::raise, true);
    for (int i = 0; i < wrong; ++i) list.emplace_back(ActionType::fold, false);
    return list;
}

// A catalogue entry with a minimum sample of 20, so 40 spots or more count as well sampled.
inline LeakSpec focusSpec(const std::string& id, std::optional<LeakProfileMetadata> profile = std::nullopt) {
    // The display name differs from the id on purpose, so a test can tell a title taken from the
    // catalogue from one that fell back to the bare id. Without profile metadata the leak has no
    // link to a profile dimension.
    LeakSpec spec;
    spec.id = id;
    spec.displayName = "Leak " + id;
    spec.category = "Test";
    spec.metricId = "cbet_rate";
    spec.threshold = LeakThreshold{10, 20, 20};
    spec.profile = profile;
    return spec;
}

// Takes the specs by value and moves them into the registry, so a caller can pass a braced list
// directly.
inline LeakCatalogService focusCatalog(std::vector<LeakSpec> specs) {
    return LeakCatalogService(LeakSpecRegistry::build(std::move(specs), GradingRulebook{}), LeakCopyRegistry{});
}

// Sets the three grade fields the prioritizer tests vary; the rest keep their defaults.
inline PlayerProfileAreaGrade areaGrade(GradingStanding standing, bool isSoftSpot, double multiplier) {
    PlayerProfileAreaGrade grade;
    grade.standing = standing;
    grade.isSoftSpot = isSoftSpot;
    grade.leakPriorityMultiplier = multiplier;
    return grade;
}

// An empty grade is allowed and stands for a dimension that is carried but not graded.
inline PlayerProfileContextDimension contextDimension(PlayerProfileDimensionID id, std::string title,
                                                      std::optional<PlayerProfileAreaGrade> grade,
                                                      bool isActionable = true) {
    PlayerProfileContextDimension dimension;
    dimension.id = id;
    dimension.title = std::move(title);
    dimension.isActionable = isActionable;
    dimension.grade = std::move(grade);
    return dimension;
}

// The order of the dimensions is kept, and it matters: when two share an id, the first one decides
// the multiplier.
inline PlayerProfileContext profileContext(std::vector<PlayerProfileContextDimension> dimensions) {
    PlayerProfileContext context;
    context.keyDimensions = std::move(dimensions);
    return context;
}

} // namespace oxa::testing
