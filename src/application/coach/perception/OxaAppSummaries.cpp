/*
 * Builds the JSON objects the coach receives about the player's profile, Academy progress and
 * single leaks. The profile and learning summaries are split in two steps: one function reads and
 * turns an exception into a missing result, then hands the values to an "Of" function that only
 * builds, so data already read can be passed to that one directly. Lists of dimensions, titles and
 * lessons are capped to keep the objects small. No state is kept between calls.
 */
#include "application/coach/perception/OxaAppSummaries.h"

#include "application/analysis/LeakReading.h"
#include "application/coach/perception/RouteFactsBuilder.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakdeepdive/LeakWorkflowResolver.h"
#include "application/profile/PlayerProfileService.h"
#include "domain/profile/PlayerProfileVocabulary.h"

#include <cmath>

namespace oxa::OxaAppSummaries {

namespace {
constexpr size_t summaryDimensionLimit = 6;
constexpr size_t summaryTitleLimit = 3;
constexpr size_t summaryChapterLessonLimit = 8;

// JSON has no form for NaN or infinity, so such a number is replaced by a default-constructed
// value while the caller still writes its key.
OxaJSONValue summaryFiniteNumber(double value) { return std::isfinite(value) ? OxaJSONValue(value) : OxaJSONValue(); }

// Works for any item type with a title. The first three are taken in the order given, without
// sorting, so the source decides which ones count.
template <class Item>
OxaJSONValue summaryTitles(const std::vector<Item>& items) {
    OxaJSONValue::Array titles;
    for (size_t i = 0; i < items.size() && i < summaryTitleLimit; ++i) titles.emplace_back(items[i].title);
    return OxaJSONValue(std::move(titles));
}

// The switch has no default, which lets a compiler warn when a state is added. The return after it
// covers a value outside the enumerators.
std::string_view summaryLessonState(AcademyLessonListState state) {
    switch (state) {
    case AcademyLessonListState::done: return "done";
    case AcademyLessonListState::next: return "next";
    case AcademyLessonListState::available: return "available";
    case AcademyLessonListState::locked: return "locked";
    }
    return "available";
}

OxaJSONValue summaryStrings(const std::vector<std::string>& values) {
    OxaJSONValue::Array array;
    for (const std::string& value : values) array.emplace_back(value);
    return OxaJSONValue(std::move(array));
}
} // namespace

OxaJSONValue roundedNumber(double value, int decimals) {
    // The finite check runs on the rounded result, so it covers a bad input as well as a bad value
    // produced by the rounding.
    return summaryFiniteNumber(RouteFactsBuilder::rounded(value, decimals));
}

std::optional<OxaJSONValue> profileSummary(const std::optional<AnalysisScope>& scope, PlayerProfileService& profiles) {
    if (!scope) return std::nullopt;
    try {
        // Building stays inside the try together with the read, so an exception from either gives
        // no summary.
        return profileSummaryOfReport(*scope, profiles.latestProfileReport(*scope));
    } catch (const std::exception&) { // nothing current is stored, or the read failed
        return std::nullopt;
    }
}

OxaJSONValue profileSummaryOfReport(const AnalysisScope& scope, const PlayerProfileReport& report) {
    const PlayerProfileSnapshot& current = report.current;
    OxaJSONValue::Array dimensions;
    for (const PlayerProfileDimension& dimension : current.dimensions) {
        // The limit counts dimensions taken, not dimensions looked at, because ungraded ones are
        // skipped without using a place. With eight dimensions of which the second and fifth have
        // no grade, the result holds 1, 3, 4, 6, 7 and 8.
        if (dimensions.size() == summaryDimensionLimit) break;
        if (!dimension.grade) continue;
        dimensions.push_back(OxaJSONValue::object({{"id", rawValue(dimension.id)},
                                                   {"title", dimension.title},
                                                   {"score", summaryFiniteNumber(dimension.currentScore)},
                                                   {"target", summaryFiniteNumber(dimension.targetScore)},
                                                   {"confidence", summaryFiniteNumber(dimension.confidence)}}));
    }
    // The format comes from the requested scope, not from the report, and everything other than
    // tournament is written as cash.
    return OxaJSONValue::object({
        {"format", scope.gameFormat == GameFormat::tournament ? "tournament" : "cash"},
        {"handsAnalyzed", current.handsAnalyzed},
        {"maturity", rawValue(current.maturity)},
        {"status", current.statusText},
        {"style", OxaJSONValue::object({{"title", current.style.title},
                                        {"summary", current.style.summary},
                                        {"advice", current.style.currentAdvice}})},
        {"dimensions", OxaJSONValue(std::move(dimensions))},
        {"strengths", summaryTitles(current.strengths)},
        {"improved", summaryTitles(report.improved)},
        {"stillNeedsWork", summaryTitles(report.stillNeedsWork)},
    });
}

std::optional<OxaJSONValue> learningSummary(OxaAcademyReading& academy, const AcademyLessonAccess& access,
                                            bool includeMissedConcepts) {
    // The overview is required: without it there is no summary at all.
    AcademyOverview overview;
    try {
        overview = academy.overview(access);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // The learning record is optional. If reading it fails, the summary is still built from the
    // overview and only lacks the keys that depend on it.
    std::optional<AcademyLearningSummary> learning;
    try {
        learning = academy.learningSummary();
    } catch (const std::exception&) {
        learning.reset();
    }
    return learningSummaryOf(overview, learning, includeMissedConcepts);
}

OxaJSONValue learningSummaryOf(const AcademyOverview& overview, const std::optional<AcademyLearningSummary>& learning,
                               bool includeMissedConcepts) {
    // Index of the chapter holding the lesson to continue with. It stays empty when there is no
    // such lesson or its id is in none of the chapters, and then no chapter lists its lessons. The
    // break leaves only the inner loop; the outer one stops through its own condition.
    std::optional<size_t> currentChapter;
    if (overview.continueLesson)
        for (size_t i = 0; i < overview.chapters.size() && !currentChapter; ++i)
            for (const AcademyLessonSummary& lesson : overview.chapters[i].lessons)
                if (lesson.id == overview.continueLesson->id) {
                    currentChapter = i;
                    break;
                }

    OxaJSONValue::Array chapters;
    for (size_t i = 0; i < overview.chapters.size(); ++i) {
        const AcademyChapterSummary& chapter = overview.chapters[i];
        // Both counts are the chapter's own figures, so lessonCount can exceed the number of
        // lessons listed below.
        OxaJSONValue::Object item{{"id", chapter.id},
                                  {"title", chapter.title},
                                  {"order", chapter.order},
                                  {"completed", chapter.completedCount},
                                  {"lessonCount", chapter.lessonCount},
                                  {"unlocked", chapter.isUnlocked}};
        if (chapter.lockedReason) item["lockedReason"] = *chapter.lockedReason;
        // An empty optional never equals an index, so chapter 0 is not picked by accident. Only
        // the current chapter carries lessons, which keeps the object small for a long course.
        if (currentChapter == i) {
            OxaJSONValue::Array lessons;
            // Counts from the start of the chapter, not around the next lesson. In a chapter of
            // twelve whose next lesson is the tenth, the list ends at the eighth, and "nextLesson"
            // below still names the tenth.
            for (size_t l = 0; l < chapter.lessons.size() && l < summaryChapterLessonLimit; ++l) {
                const AcademyLessonSummary& lesson = chapter.lessons[l];
                lessons.push_back(OxaJSONValue::object({{"id", lesson.id},
                                                        {"title", lesson.title},
                                                        {"state", summaryLessonState(lesson.state)},
                                                        {"minutes", lesson.estimatedMinutes}}));
            }
            item["lessons"] = OxaJSONValue(std::move(lessons));
        }
        chapters.emplace_back(std::move(item));
    }

    OxaJSONValue::Object summary{{"completedLessons", overview.completedLessonCount},
                                 {"rank", overview.currentRank.title},
                                 {"lessonsToNextRank", overview.lessonsToNextRank},
                                 {"resuming", overview.continuationState != AcademyContinuationState::start},
                                 {"chapters", OxaJSONValue(std::move(chapters))}};
    if (overview.continueLesson) {
        OxaJSONValue::Object next{{"id", overview.continueLesson->id}, {"title", overview.continueLesson->title}};
        if (overview.continueChapterTitle) next["chapter"] = *overview.continueChapterTitle;
        summary["nextLesson"] = OxaJSONValue(std::move(next));
    }
    // Without a learning record these keys are absent, which differs from an empty array, where
    // the record was read and held nothing.
    if (learning) {
        summary["recentCompletedLessonIDs"] = summaryStrings(learning->recentCompletedLessonIDs);
        if (learning->activeLessonID) summary["activeLessonID"] = *learning->activeLessonID;
        if (includeMissedConcepts) summary["recentMissedConcepts"] = summaryStrings(learning->recentIncorrectConceptIDs);
    }
    return OxaJSONValue(std::move(summary));
}

// A leak the catalog doesn't know is still reported, with its id as the name, and the resolver
// gets the empty spec. The status is the one the resolver settles on, not a field copied from the
// leak. Training accuracy is stored as a fraction and written as a whole percent: 0.667 becomes
// 66.7 and rounds to 67.
OxaJSONValue leakItem(const Leak& leak, const LeakCatalogService& catalog,
                      const std::optional<DrillAvailability>& drillAvailability) {
    const std::optional<LeakSpec> spec = catalog.spec(leak.leakId);
    const LeakWorkflowState workflow = LeakWorkflowResolver::resolve(leak, spec, drillAvailability, std::nullopt);
    const LeakReading reading(leak);
    OxaJSONValue::Object item{{"leakID", leak.leakId},
                              {"name", spec ? spec->displayName : leak.leakId},
                              {"status", rawValue(workflow.displayStatus)},
                              {"primaryAction", rawValue(workflow.primaryAction)},
                              {"frequencyPercent", roundedNumber(reading.value, 1)},
                              {"sampleSize", reading.sampleSize},
                              {"severity", rawValue(leak.severity)},
                              {"drillsCompleted", leak.drillsCompleted},
                              {"pressureBBPer100", roundedNumber(leak.estimatedCostBBPer100, 1)}};
    // An accuracy that is not finite has no whole percent: the key is left out.
    if (leak.trainingAccuracy && std::isfinite(*leak.trainingAccuracy))
        item["trainingAccuracyPercent"] = static_cast<int64_t>(std::round(*leak.trainingAccuracy * 100));
    // Tests whether a count exists, not its value, so a remaining sample of 0 is still written.
    if (const auto remaining = leak.remainingRetestSample()) item["remainingRetestSample"] = *remaining;
    // Three outcomes: true, false, or no key when the caller passed no availability.
    if (drillAvailability) item["drillReady"] = drillAvailability->isTrainable;
    return OxaJSONValue(std::move(item));
}

} // namespace oxa::OxaAppSummaries
