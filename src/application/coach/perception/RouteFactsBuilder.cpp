/*
 * Turns snapshots, reports and session values into fact records that hold their own copies of the
 * text and numbers. Most builders start from a default record, fill what is known without a
 * snapshot or report, and return early when that source is missing. The home screen and the deep
 * dive both describe a stored leak through leakSummary, so name, status and rounding follow one
 * rule. Nothing is kept between calls, so the builders can run in any order.
 */
#include "application/coach/perception/RouteFactsBuilder.h"

#include "application/analysis/LeakReading.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/leakdeepdive/LeakWorkflowResolver.h"
#include "application/practice/PlayLeakFocusPolicy.h"
#include "application/practice/PlayPersona.h"
#include "support/Text.h"

#include <cmath>

namespace oxa::RouteFactsBuilder {

namespace {
// These caps shorten the lists in a record, not the counts beside them: with 9 sessions,
// sessionCount says 9 while sessions holds 4.
constexpr size_t factsOtherLeakLimit = 4;
constexpr size_t factsDimensionLimit = 6;
constexpr size_t factsTitleLimit = 3;
constexpr size_t factsBulletLimit = 3;
constexpr size_t factsSessionLimit = 4;

template <class Item, class Title>
std::vector<std::string> firstFactsTitles(const std::vector<Item>& items, size_t limit, Title title) {
    std::vector<std::string> titles;
    for (size_t i = 0; i < items.size() && i < limit; ++i) titles.push_back(title(items[i]));
    return titles;
}

// The smaller of limit and size keeps the end iterator inside the vector: 2 lines under a limit of
// 3 give both lines.
std::vector<std::string> firstFactsLines(const std::vector<std::string>& lines, size_t limit) {
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(limit, lines.size()))};
}

std::string factsFormatWord(GameFormat format) { return std::string(rawValue(format)); }
} // namespace

// Scales, rounds, then scales back: 12.37 to one decimal becomes 123.7, then 124, then 12.4.
double rounded(double value, int decimals) {
    if (!std::isfinite(value)) return value;
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// The catalog spec is optional throughout: the resolver is given it either way, and only the name
// needs a fallback.
LeakSummaryFacts leakSummary(const Leak& leak, const std::optional<DrillAvailability>& availability,
                             const LeakCatalogService& catalog) {
    const std::optional<LeakSpec> spec = catalog.spec(leak.leakId);
    const LeakWorkflowState workflow = LeakWorkflowResolver::resolve(leak, spec, availability, std::nullopt);
    const LeakReading reading(leak);
    LeakSummaryFacts facts;
    facts.leakID = leak.leakId;
    // A leak the catalog has no spec for is listed under its id.
    facts.name = spec ? spec->displayName : leak.leakId;
    facts.status = std::string(rawValue(workflow.displayStatus));
    facts.primaryAction = std::string(rawValue(workflow.primaryAction));
    facts.frequencyPercent = rounded(reading.value, 1);
    facts.sampleSize = reading.sampleSize;
    // A cost that is not finite leaves the field absent, so a reader can tell "no estimate" from a
    // cost of 0.
    if (std::isfinite(leak.estimatedCostBBPer100)) facts.pressureBBPer100 = rounded(leak.estimatedCostBBPer100, 1);
    return facts;
}

// Returns a copy, so the result does not depend on how long the snapshot lives.
std::optional<DrillAvailability> drillAvailability(const DashboardSnapshot* snapshot, const std::string& leakId) {
    if (!snapshot) return std::nullopt;
    const auto found = snapshot->drillAvailabilityByLeakID.find(leakId);
    if (found == snapshot->drillAvailabilityByLeakID.end()) return std::nullopt;
    return found->second;
}

DashboardHomeFacts dashboardFacts(const DashboardSnapshot* snapshot, const std::optional<std::string>& heroName,
                                  const std::optional<std::string>& handHistoryDirectory,
                                  const std::optional<std::string>& errorMessage, const LeakCatalogService& catalog,
                                  const std::optional<std::string>& nextLessonTitle) {
    DashboardHomeFacts facts;
    // The order of the tests is the priority: an error wins over a missing hero, and a missing
    // hero over a missing import. Import is asked for only when there is neither a hand history
    // directory nor a game format in the snapshot; one of the two is enough for "ready".
    if (errorMessage)
        facts.setupState = "analytics_failed";
    else if (!text::trimmedNonEmpty(heroName.value_or("")))
        facts.setupState = "needs_hero";
    else if (!handHistoryDirectory && (!snapshot || snapshot->availableGameFormats.empty()))
        facts.setupState = "needs_import";
    else
        facts.setupState = "ready";
    // Set before the early return, so the next lesson and the setup state are reported even while
    // there is no snapshot.
    facts.nextLesson = nextLessonTitle;
    if (!snapshot) return facts;

    if (snapshot->gameFormat) facts.format = factsFormatWord(*snapshot->gameFormat);
    facts.importedHands = snapshot->importedHands;
    facts.importedSessions = snapshot->importedSessions;
    // Taken from the snapshot, not from the lists below, which together name at most five leaks.
    facts.activeLeakCount = snapshot->prioritizedLeakCount();
    const auto specFor = [&catalog](const std::string& leakId) { return catalog.spec(leakId); };
    const std::vector<PrioritizedLeak> candidates =
        LeakFocusRanking::focusCandidates(snapshot->prioritizedLeaks(), specFor);
    // Only the front candidate can lead. If its sample is too low no other is promoted: with A low
    // and B well sampled, priorityLeak stays absent and A and B both go into otherLeaks.
    if (!candidates.empty()) {
        const Leak& first = candidates.front().leak;
        if (!LeakFocusRanking::hasLowSample(first, specFor(first.leakId)))
            facts.priorityLeak = leakSummary(first, drillAvailability(snapshot, first.leakId), catalog);
    }
    // The leading leak is skipped by id so it is not listed twice. With seven candidates and a
    // leader, the list holds numbers 2 to 5; without a leader it holds 1 to 4.
    for (const PrioritizedLeak& candidate : candidates) {
        if (facts.otherLeaks.size() == factsOtherLeakLimit) break;
        if (facts.priorityLeak && candidate.leak.leakId == facts.priorityLeak->leakID) continue;
        facts.otherLeaks.push_back(
            leakSummary(candidate.leak, drillAvailability(snapshot, candidate.leak.leakId), catalog));
    }
    // Filled only when there is a snapshot, so an absent result differs from a net of 0.
    facts.netResult = rounded(snapshot->moneySummary.allTime.net, 2);
    return facts;
}

PlayerProfileFacts playerProfileFacts(const std::optional<GameFormat>& format,
                                      const std::optional<PlayerProfileReport>& report) {
    PlayerProfileFacts facts;
    // The format comes from the caller, not the report, so an empty profile can still say which
    // format it is for.
    if (format) facts.format = factsFormatWord(*format);
    facts.state = report ? "populated" : "empty";
    if (!report) return facts;
    const PlayerProfileSnapshot& current = report->current;
    facts.handsAnalyzed = current.handsAnalyzed;
    facts.maturity = std::string(rawValue(current.maturity));
    facts.styleTitle = current.style.title;
    facts.styleSummary = current.style.summary;
    // Dimensions without a grade are skipped before they count towards the cap. With eight
    // dimensions and only the second ungraded, the list holds 1 and 3 to 7.
    for (const PlayerProfileDimension& dimension : current.dimensions) {
        if (facts.dimensions.size() == factsDimensionLimit) break;
        if (!dimension.grade) continue;
        // Filled by position: id, title, score, target, confidence. The last three are all
        // doubles, so reordering the fields of Dimension would swap them without a compile error.
        facts.dimensions.push_back({std::string(rawValue(dimension.id)), dimension.title,
                                    rounded(dimension.currentScore, 2), rounded(dimension.targetScore, 2),
                                    rounded(dimension.confidence, 2)});
    }
    const auto strengthTitle = [](const PlayerProfileStrength& strength) { return strength.title; };
    const auto changeTitle = [](const PlayerProfileChange& change) { return change.title; };
    // Strengths belong to the current snapshot, while the two change lists sit on the report
    // itself.
    facts.strengths = firstFactsTitles(current.strengths, factsTitleLimit, strengthTitle);
    facts.improved = firstFactsTitles(report->improved, factsTitleLimit, changeTitle);
    facts.stillNeedsWork = firstFactsTitles(report->stillNeedsWork, factsTitleLimit, changeTitle);
    return facts;
}

// Leak, snapshot, lesson and guided review are filled independently, so the absence of one does
// not hold back the others.
LeakDeepDiveFacts leakDeepDiveFacts(const std::string& leakID, const std::optional<Leak>& leak,
                                    const LeakDeepDiveSnapshot* snapshot,
                                    const std::optional<DrillAvailability>& availability,
                                    const LeakCatalogService& catalog, const std::optional<std::string>& mappedLessonID,
                                    const std::optional<GuidedReviewSession>& guidedReview) {
    LeakDeepDiveFacts facts;
    // Without a stored leak the requested id still gets a line, named by the catalog. Its
    // frequency and sample size of 0 are placeholders, not measurements, which the "unavailable"
    // status makes clear.
    if (leak)
        facts.leak = leakSummary(*leak, availability, catalog);
    else
        facts.leak = {leakID, catalog.displayName(leakID), "unavailable", "review", 0, 0, std::nullopt};
    // Tells a reader how to take the counts below: when this is false, an evidence or session
    // count of 0 is just the default.
    facts.isLoaded = snapshot != nullptr;
    if (snapshot) {
        facts.currentValueText = snapshot->pattern.metric.currentValueText;
        facts.targetValueText = snapshot->pattern.metric.targetValueText;
        facts.explanation = firstFactsLines(snapshot->context.explanationBullets, factsBulletLimit);
        facts.triggers = firstFactsLines(snapshot->context.triggerBullets, factsBulletLimit);
        facts.planStage = snapshot->resolution.stageIndex;
        facts.planGoal = snapshot->resolution.goalText;
        facts.remainingRetestSample = snapshot->resolution.remainingRetestSample;
        facts.evidenceHandCount = snapshot->evidenceOutcome.sampleHands;
        facts.sessionCount = static_cast<int64_t>(snapshot->sessions.size());
        // Keeps the first four sessions in the snapshot's own order; nothing is sorted here.
        for (size_t i = 0; i < snapshot->sessions.size() && i < factsSessionLimit; ++i) {
            const LeakSessionOccurrence& session = snapshot->sessions[i];
            facts.sessions.push_back({session.id.string(), session.title, session.handsPlayed,
                                      session.leakDetections, rounded(session.netResult, 2),
                                      session.featuredHandId.has_value()});
        }
        facts.hasReviewableSpot = snapshot->latestReviewHandId.has_value();
    }
    facts.mappedLessonID = mappedLessonID;
    if (guidedReview) facts.guidedReview = guidedReviewFacts(*guidedReview);
    return facts;
}

GuidedReviewFacts guidedReviewFacts(const GuidedReviewSession& session) {
    GuidedReviewFacts facts;
    facts.sessionID = session.id.string();
    facts.leakID = session.leakID;
    facts.phase = std::string(rawValue(session.phase));
    facts.evidenceIndex = session.evidenceIndex;
    facts.evidenceCount = static_cast<int64_t>(session.evidence.size());
    // The range is checked while the index is still signed, because -1 cast to size_t would become
    // a huge position. An index of 3 with 3 evidence hands is still reported as 3, but names no
    // hand.
    if (session.evidenceIndex >= 0 && session.evidenceIndex < facts.evidenceCount)
        facts.currentHandID = session.evidence[static_cast<size_t>(session.evidenceIndex)].handID.string();
    return facts;
}

SessionReviewFacts sessionReviewFacts(const LeakSessionOccurrence& occurrence,
                                      const std::optional<std::string>& sourceLeakID,
                                      const std::optional<std::string>& sourceLeakName,
                                      const std::optional<Uuid>& highlightedHandID) {
    SessionReviewFacts facts;
    facts.sessionID = occurrence.id.string();
    facts.title = occurrence.title;
    facts.leakID = sourceLeakID;
    facts.leakName = sourceLeakName;
    facts.handsPlayed = occurrence.handsPlayed;
    facts.detections = occurrence.leakDetections;
    facts.netResult = rounded(occurrence.netResult, 2);
    // Counts the hand ids the occurrence lists; handsPlayed and detections are separate figures
    // copied as they stand.
    facts.markedHandCount = static_cast<int64_t>(occurrence.handIds.size());
    if (highlightedHandID) facts.highlightedHandID = highlightedHandID->string();
    return facts;
}

// Reuses the lesson record for the overview. The id and title name the lesson to continue, not an
// open one, so the attempt id stays empty and the step counts stay 0; the "library" phase tells
// the two uses apart.
LessonFacts academyFacts(const AcademyOverview* overview, const std::optional<std::string>& expandedChapterTitle) {
    const std::optional<AcademyLessonSummary> continueLesson =
        overview ? overview->continueLesson : std::optional<AcademyLessonSummary>();
    LessonFacts facts;
    facts.lessonID = continueLesson ? continueLesson->id : "";
    facts.title = continueLesson ? continueLesson->title : "Academy";
    facts.chapter = expandedChapterTitle.value_or("");
    facts.personalization = "delivery_only";
    facts.phase = "library";
    // Here this means there is a lesson to continue, whereas lessonFacts sets it from the id of
    // the following lesson.
    facts.hasNextLesson = continueLesson.has_value();
    return facts;
}

PlayLibraryFacts playLibraryFacts(const DashboardSnapshot* snapshot, const LeakCatalogService& catalog) {
    PlayLibraryFacts facts;
    // Filled before the snapshot check, so the opponents are listed even when no leak data is
    // loaded.
    for (PlayPersona persona : allPlayPersonas)
        facts.personas.push_back({std::string(rawValue(persona)), std::string(title(persona))});
    if (!snapshot) return facts;
    // The three focus fields are set together or not at all, and the name is looked up from the
    // same id that is reported.
    if (const auto focus = PlayLeakFocusPolicy::resolve(snapshot->prioritizedLeaks(), catalog)) {
        facts.focusLeakID = focus->trainableLeakID;
        facts.focusLeakName = catalog.displayName(focus->trainableLeakID);
        facts.focusPersonaID = std::string(rawValue(focus->persona));
    }
    return facts;
}

} // namespace oxa::RouteFactsBuilder
