/*
 * Builds the specs, catalogue, leaks, snapshots and academy summaries that dashboard tests use as
 * input. Leaks and specs are tied together only by their id strings, so a leak whose id was given
 * to no spec is unknown to the catalogue. The functions are inline so that several test sources
 * can include them without clashing definitions.
 */
#pragma once

#include "application/leakanalysis/LeakCatalogTestSupport.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "domain/academy/AcademyOverview.h"
#include "domain/leak/Leak.h"

#include <string>
#include <vector>

namespace oxa::testing {

// A catalogue definition named "Name <id>" with a minimum sample of `minSample`.
inline LeakSpec dashboardSpec(const std::string& id, int64_t minSample = 50) {
    LeakSpec spec;
    spec.id = id;
    spec.displayName = "Name " + id;
    spec.category = "Test";
    spec.metricId = "cbet_rate";
    // The bounds 0 and 30 are the same as the LeakTargetBounds in dashboardLeak; change both
    // together.
    spec.threshold = LeakThreshold{0, 30, minSample};
    spec.retestMinAdditionalSample = 20;
    return spec;
}

inline LeakCatalogService dashboardCatalog(std::vector<LeakSpec> specs) {
    return LeakCatalogService(LeakSpecRegistry::build(std::move(specs), validRulebook()), LeakCopyRegistry{});
}

// A stored cash leak; with the catalogue's minimum sample of 50, 100 spots are actionable
// (medium band) and 60 are provisional (low band).
inline Leak dashboardLeak(const std::string& leakId, int64_t sampleSize = 100,
                          LeakFixState fixState = LeakFixState::awareness,
                          LeakSampleKind sampleKind = LeakSampleKind::opportunities) {
    LeakEvidenceSpot spot;
    // Random ids make each call a distinct record, even for the same leakId, so two separately
    // built leaks should not be expected to compare equal.
    spot.handId = Uuid::random();
    spot.heroActionId = Uuid::random();
    return Leak(Uuid::random(), std::nullopt, "Hero", GameFormat::cash, leakId, LeakLifecycle::new_, fixState, Date{0},
                Date{0}, 0.5, LeakSeverity::medium, 1.0, 40, LeakTargetBounds{0, 30}, sampleSize, sampleKind, 10,
                LeakEvidenceSet({spot}), 0, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                std::nullopt, {});
}

// A snapshot of `format` with the leaks as its focus plan, in the given priority order.
inline DashboardSnapshot dashboardSnapshot(std::vector<Leak> leaks, GameFormat format = GameFormat::cash,
                                           bool hasAnyData = true) {
    DashboardSnapshot snapshot;
    snapshot.gameFormat = format;
    snapshot.availableGameFormats = {format};
    snapshot.hasAnyData = hasAnyData;
    // The hand count follows the flag and not the leaks: a snapshot without leaks still reports
    // 500 hands by default.
    snapshot.totalHands = hasAnyData ? 500 : 0;
    double score = 100;
    for (auto& leak : leaks) {
        // The copy has to come before the move on the next line, or allLeaks would receive a
        // moved-from leak. Scores fall by one per leak, 100, 99, 98, which keeps them in line with
        // the order of the argument.
        snapshot.allLeaks.push_back(leak);
        snapshot.focusPlan.prioritizedLeaks.emplace_back(std::move(leak), score--);
    }
    return snapshot;
}

inline AcademyLessonSummary lessonSummary(const std::string& id, AcademyLessonListState state,
                                          int64_t globalNumber = 4, int64_t minutes = 6) {
    // The summary takes minutes before globalNumber, the reverse of the parameter order here. Both
    // are int64_t, so a swap would compile unnoticed; the defaults arrive as 6, then 4.
    return AcademyLessonSummary{id, "Lesson " + id, minutes, globalNumber, state};
}

inline AcademyChapterSummary chapterSummary(const std::string& id, std::vector<AcademyLessonSummary> lessons) {
    AcademyChapterSummary chapter;
    chapter.id = id;
    chapter.title = "Chapter " + id;
    // Read the size before the vector is moved below, or the count would no longer match the
    // lessons.
    chapter.lessonCount = static_cast<int64_t>(lessons.size());
    chapter.isUnlocked = true;
    chapter.lessons = std::move(lessons);
    return chapter;
}

} // namespace oxa::testing
