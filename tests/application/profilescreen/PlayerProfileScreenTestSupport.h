/*
 * Builds small profile-screen inputs with fixed filler texts, so a test can compare presenter
 * output with literal strings. The builders nest: a style goes into a snapshot, one or two
 * snapshots go into a report, and a grade goes into a dimension, which a test adds to a snapshot
 * or hands to a presenter itself. They derive nothing from each other's values, so a test must set
 * any combination it relies on.
 */
#pragma once

// Reports, snapshots, dimensions and focus items for the profile screen's presenter tests.

#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "application/profile/PlayerFocusPlanTestSupport.h"
#include "application/profilescreen/PlayerFocusPlanPresenter.h"
#include "domain/profile/PlayerProfileReport.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

inline PlayerStyleDescriptor archetypeStyle(PlayerStyleArchetypeID id, bool actionable = true) {
    return PlayerStyleDescriptor(PlayerStyleReadKind::archetype(id), "Summary of the style.", "Advice.", actionable);
}
inline PlayerStyleDescriptor mixedStyle() {
    return PlayerStyleDescriptor(PlayerStyleReadKind::fallback(PlayerStyleFallbackID::mixedProfile), "Mixed summary.",
                                 "Advice.", true);
}
inline PlayerStyleDescriptor formingStyle() {
    return PlayerStyleDescriptor(PlayerStyleReadKind::forming(), "Forming summary.", "Advice.", false);
}

// A dimension with a sample of `sample` against `minimum`; graded when a grade is given.
inline PlayerProfileDimension profileDimension(PlayerProfileDimensionID id, std::string title,
                                               std::optional<PlayerProfileAreaGrade> grade = std::nullopt,
                                               int64_t sample = 100, int64_t minimum = 100) {
    return PlayerProfileDimension(id, std::move(title), "Summary.", 50, 60, sample, minimum, "Insight of " + std::string(rawValue(id)) + ".",
                                  {}, std::move(grade));
}

// The soft-spot flag is not derived from the gap, so a test can pair a large gap with false. The
// range 40 to 60 and the gauge score stay the same whatever gap is passed.
inline PlayerProfileAreaGrade profileGrade(double gap, bool isSoftSpot = false,
                                           PlayerProfileCloseness closeness = PlayerProfileCloseness::away,
                                           GradingStanding standing = GradingStanding::below) {
    PlayerProfileAreaGrade grade;
    grade.gap = gap;
    grade.isSoftSpot = isSoftSpot;
    grade.closeness = closeness;
    grade.standing = standing;
    grade.rangeLow = 40;
    grade.rangeHigh = 60;
    grade.gaugeScore = 30;
    return grade;
}

inline PlayerProfileSnapshot profileSnapshot(PlayerStyleDescriptor style, int64_t hands = 1000,
                                             GameFormat format = GameFormat::cash) {
    PlayerProfileSnapshot snapshot;
    snapshot.heroUsername = "Hero";
    snapshot.gameFormat = format;
    // Fixed so that tests choose the age through the time they pass as now: Date{1030} is 30
    // later.
    snapshot.generatedAt = Date{1000};
    snapshot.handsAnalyzed = hands;
    snapshot.style = std::move(style);
    snapshot.readConfidence = PlayerProfileReadConfidence::developing;
    return snapshot;
}

inline PlayerProfileReport profileReport(PlayerProfileSnapshot current,
                                         std::optional<PlayerProfileSnapshot> previous = std::nullopt) {
    PlayerProfileReport report;
    report.current = std::move(current);
    report.previous = std::move(previous);
    // Stays 1 even when a previous snapshot is given.
    report.revision.revisionCount = 1;
    return report;
}

inline PlayerFocusPresentationItem presentedItem(std::string leakId, std::string title,
                                                 PlayerProfileTone tone = PlayerProfileTone::warning) {
    // Braced initialisers run left to right, so the item id is built from leakId before leakId is
    // moved from. Swapping the two would read a moved-from string.
    return {"item-" + leakId, std::move(leakId), std::move(title), "New", tone, "Rationale.", {"Bullet."}, std::nullopt};
}

} // namespace oxa::testing
