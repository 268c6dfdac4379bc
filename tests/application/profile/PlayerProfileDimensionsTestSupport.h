/*
 * Builds profile areas and leaks as plain values, so a test names only the grade, sample, severity
 * or leak id it cares about and fixed fillers supply the rest. An AreaGradeSpec goes through
 * areaGrade into the dimension that is returned; leaks are built separately, each wrapped with its
 * score. No grader runs here.
 */
#pragma once

// Hand-built profile dimensions and leaks for the style read and traits tests.

#include "application/profile/PrioritizedLeak.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::testing {

struct AreaGradeSpec {
    GradingStanding standing = GradingStanding::inside;
    double gap = 0;
    bool isStrength = false;
    bool isSoftSpot = false;
};

inline PlayerProfileAreaGrade areaGrade(const AreaGradeSpec& spec) {
    PlayerProfileAreaGrade grade;
    grade.standing = spec.standing;
    grade.gap = spec.gap;
    grade.isStrength = spec.isStrength;
    grade.isSoftSpot = spec.isSoftSpot;
    return grade;
}

// A dimension with its title; graded when a grade is given.
inline PlayerProfileDimension dimension(PlayerProfileDimensionID id, std::optional<AreaGradeSpec> grade,
                                        int64_t sampleSize = 100, int64_t minimumSample = 50) {
    // Indexed by the enum's value, so the titles must keep the enum's order, and an id past the
    // sixth would read beyond the array.
    static const char* const titles[] = {"Aggression", "Initiative", "Range Width",
                                         "Position",   "Discipline", "Showdown"};
    std::optional<PlayerProfileAreaGrade> areaGradeValue;
    if (grade) areaGradeValue = areaGrade(*grade);
    // Score and target are both 50 whatever the grade says: a gap of 12 does not move the score.
    return PlayerProfileDimension(id, titles[static_cast<int>(id)], "", 50, 50, sampleSize, minimumSample, "", {},
                                  areaGradeValue);
}

inline PrioritizedLeak prioritizedLeak(std::string leakId, LeakSeverity severity = LeakSeverity::medium,
                                       double score = 1) {
    LeakEvidenceSpot spot;
    // Fresh ids on each call, so two leaks built with the same leakId still differ.
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    Leak leak(Uuid::random(), std::nullopt, "Hero", GameFormat::cash, std::move(leakId), LeakLifecycle::new_,
              LeakFixState::awareness, Date{}, Date{}, 0.5, severity, 1.0, 30, LeakTargetBounds{}, 100,
              LeakSampleKind::opportunities, std::nullopt, LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt,
              std::nullopt, std::nullopt, std::nullopt, std::nullopt, {});
    return PrioritizedLeak(std::move(leak), score);
}

} // namespace oxa::testing
