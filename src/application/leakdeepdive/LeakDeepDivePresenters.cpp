/*
 * Turns a leak's snapshot and the caller's context into the texts, tones, rows and buttons of the
 * deep-dive page. LeakDeepDivePresenter::present at the end runs one presenter for each section
 * and then fills the header; the sections do not read each other's results. In the hero, one
 * progress summary is worked out first and handed to the pills, the headline, the body and the
 * chart. Buttons carry a kind that says what to do and act on nothing themselves, and those that
 * open the latest spot are made only when the snapshot has a latest review hand.
 */
#include "application/leakdeepdive/LeakDeepDivePresenters.h"

#include "application/text/IntegerFormatter.h"
#include "application/leakanalysis/LeakSampleStrength.h"
#include "application/leakdeepdive/LeakProgressChartPresenter.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"
#include "application/leakdeepdive/LeakProgressValueFormat.h"
#include "application/sessionreview/SessionReviewPresenter.h"
#include "application/spot/SpotContextTags.h"
#include "support/Text.h"

#include <algorithm>
#include <cmath>

namespace oxa {
namespace {

LeakDeepDiveActionModel deepDiveButton(std::string id, std::string title, LeakDeepDiveActionKind kind,
                                       PresentationIcon icon, bool enabled) {
    return LeakDeepDiveActionModel{std::move(id), std::move(title), std::move(kind), icon, enabled};
}

// The early tone has no accent of its own name and is shown as information, which keeps it apart
// from a neutral result.
UXAccentTone accentOfProgressTone(LeakProgressTone tone) {
    switch (tone) {
    case LeakProgressTone::positive: return UXAccentTone::positive;
    case LeakProgressTone::negative: return UXAccentTone::negative;
    case LeakProgressTone::neutral: return UXAccentTone::neutral;
    case LeakProgressTone::early: return UXAccentTone::information;
    }
    return UXAccentTone::neutral;
}

// Gives the pill used while no progress summary exists; pills() replaces both the text and the
// tone once there is one. A value outside the enumerators reads as a new leak.
std::pair<std::string, UXAccentTone> statusPillOfDisplayStatus(LeakDisplayStatus status) {
    switch (status) {
    case LeakDisplayStatus::new_: return {"New", UXAccentTone::warning};
    case LeakDisplayStatus::recurring: return {"Recurring", UXAccentTone::warning};
    case LeakDisplayStatus::training: return {"Training", UXAccentTone::positive};
    case LeakDisplayStatus::awaitingRetest: return {"Await Retest", UXAccentTone::neutral};
    case LeakDisplayStatus::improving: return {"Improving", UXAccentTone::positive};
    case LeakDisplayStatus::resolved: return {"Resolved", UXAccentTone::neutral};
    }
    return {"New", UXAccentTone::warning};
}

// The search goes on behind the inserted text, so a replacement that contains the searched text,
// as " points or" contains " or", is not replaced again. The searched text must not be empty: an
// empty one is found at every position and the loop would not end.
std::string replacedAll(std::string text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

} // namespace

// --- hero

std::optional<LeakProgressSummary> LeakDeepDiveHeroPresenter::summary(const LeakDeepDiveSnapshot& snapshot) const {
    // Without a leak definition the additional sample asked for before a retest counts as 0.
    return LeakProgressSummaryPresenter::summary(snapshot.leak, leakSpec ? leakSpec->retestMinAdditionalSample : 0,
                                                 snapshot.builtAt);
}

std::vector<LeakDeepDiveHeroPillModel>
LeakDeepDiveHeroPresenter::pills(const LeakDeepDiveSnapshot& snapshot,
                                 const std::optional<LeakProgressSummary>& summary) const {
    // These start from the workflow's status and are overwritten below, so the badge and its tone
    // always change together.
    auto [statusText, statusTone] = statusPillOfDisplayStatus(workflow.displayStatus);
    if (summary) {
        statusText = summary->badgeText;
        statusTone = accentOfProgressTone(summary->tone);
    }
    std::string sample = LeakSamplePresenter::sampleDetail(snapshot.leak, leakSpec);
    // The new sample is added to the sample detail only with a summary: 120 new ones add " · +120
    // new", with the digits grouped as the formatter does it.
    if (summary) sample += " · +" + IntegerFormatter::format(summary->newSample) + " new";
    return {
        {"status", statusText, statusTone},
        {"category", leakCategory, UXAccentTone::neutral},
        {"sample", sample, UXAccentTone::neutral},
    };
}

std::vector<UXHeadlineSegment>
LeakDeepDiveHeroPresenter::headlineSegments(const std::optional<LeakProgressSummary>& summary) const {
    // The name stands inside the sentence in most headlines, hence the lower case; the one
    // headline that begins with it gets its first letter back below.
    const std::string name = text::lowercased(leakDisplayName);
    // No summary is treated as too early to tell, so both end in the plain "You're showing"
    // headline, as a holding verdict does.
    const LeakProgressVerdict verdict = summary ? summary->verdict : LeakProgressVerdict::tooEarly;
    switch (verdict) {
    case LeakProgressVerdict::improving:
        return {{0, "You're closing the ", UXAccentTone::neutral}, {1, name, UXAccentTone::positive},
                {2, ".", UXAccentTone::neutral}};
    case LeakProgressVerdict::fixed:
        return {{0, "You fixed ", UXAccentTone::neutral}, {1, name, UXAccentTone::positive},
                {2, ".", UXAccentTone::neutral}};
    case LeakProgressVerdict::gettingWorse:
        // The name comes first here, so it takes segment 0 and the fixed text segment 1. The
        // numbers follow the order of the segments, not their role.
        return {{0, text::capitalizedFirst(name), UXAccentTone::negative}, {1, " is slipping.", UXAccentTone::neutral}};
    case LeakProgressVerdict::tooEarly:
    case LeakProgressVerdict::holding: break;
    }
    return {{0, "You're showing ", UXAccentTone::neutral}, {1, name, UXAccentTone::warning},
            {2, ".", UXAccentTone::neutral}};
}

std::optional<std::string>
LeakDeepDiveHeroPresenter::progressBody(const LeakDeepDiveSnapshot& snapshot,
                                        const std::optional<LeakProgressSummary>& summary) const {
    // Each of these leaves the body to the caller's fallback texts: a verdict that is too early
    // has no move to report, and without stored progress there are no figures to compare.
    if (!summary || summary->verdict == LeakProgressVerdict::tooEarly || !snapshot.leak.progress) return std::nullopt;
    const std::optional<LeakProgressEpisode> episode = snapshot.leak.progress->latestEpisode();
    // The check guards back() below, which must not be called on an empty list.
    if (!episode || episode->checks.empty()) return std::nullopt;
    // The sentence compares the last check of the latest episode with that same episode's
    // baseline, so an earlier episode of a leak that came back plays no part.
    const LeakProgressCheck& check = episode->checks.back();
    const double now = check.measurement.value, then = episode->baseline.value;
    const LeakProgressValueFormat format = LeakProgressValueFormats::forSpec(leakSpec);

    std::string sentence = snapshot.pattern.metric.currentLabel + ": " + LeakProgressValueFormats::longText(format, now) +
                           " in your recent " + summary->sampleUnit + ", ";
    // A move is named only when the figures as written differ: 45.94 % against 45.88 % reads
    // "45.9%" twice, and no move of it can be seen.
    const std::string thenText = LeakProgressValueFormats::plainText(format, then);
    const bool moved = LeakProgressValueFormats::plainText(format, now) != thenText;
    // Equal figures are settled first; the direction then comes from the unrounded values. With a
    // baseline written as 40% and a last check written as 45%, this reads "up from". It names the
    // direction only, not whether the move is good, which depends on the target.
    sentence += !moved ? "the same as" : now > then ? "up from" : "down from";
    sentence += " " + thenText + " ";
    // For a leak that has returned, the baseline date is told as the day it came back instead of
    // the day it was first found.
    sentence += summary->hasReturned ? "when it came back on " : "when OXAPoker found it on ";
    sentence += LeakProgressSummaryPresenter::shortDateText(episode->baselineDate, summary->datesCarryYear);
    std::string band =
        LeakProgressValueFormats::bandText(format, check.targetBounds.minExpected, check.targetBounds.maxExpected);
    // The unit is put in front of the " or" of a one-sided band: a band written "5 or less"
    // becomes "5 points or less". A band without " or" stays as it is.
    if (format == LeakProgressValueFormat::points) band = replacedAll(std::move(band), " or", " points or");
    return sentence + ". The target is " + band + ".";
}

std::optional<LeakDeepDiveComparisonModel>
LeakDeepDiveHeroPresenter::comparison(const LeakDeepDiveSnapshot& snapshot) const {
    // The target bar needs a single number. A ceiling uses its maximum and a floor its minimum,
    // the bound that must not be crossed; another kind uses the middle, so a range of 20 to 30
    // gives 25.
    const LeakMetricPresentation& metric = snapshot.pattern.metric;
    const double target = metric.targetKind == LeakTargetKind::ceiling ? metric.targetMaxValue
                          : metric.targetKind == LeakTargetKind::floor
                              ? metric.targetMinValue
                              : (metric.targetMinValue + metric.targetMaxValue) * 0.5;
    // A value that is not finite drops the whole comparison. Clamping would not help: a NaN passes
    // through std::clamp, and a row holding one is not even equal to itself.
    if (!std::isfinite(metric.currentValue) || !std::isfinite(target)) return std::nullopt;
    // The neutral tone and "watching" stand unless the metric's tone is positive or warning.
    UXAccentTone tone = UXAccentTone::neutral;
    std::string note = "watching";
    switch (metric.comparisonTone) {
    case LeakMetricComparisonTone::positive: tone = UXAccentTone::positive, note = "on target"; break;
    case LeakMetricComparisonTone::warning: tone = UXAccentTone::warning, note = "outside target"; break;
    case LeakMetricComparisonTone::neutral: break;
    }
    // Progress is the value divided by 100 and held in 0...1: a value of 45 fills 0.45 of the bar,
    // and 130 fills it whole. Only the bar is clamped; the texts come from the metric as they are.
    return LeakDeepDiveComparisonModel{{
        {"you", "You", metric.currentValueText, std::clamp(metric.currentValue / 100, 0.0, 1.0), tone, note},
        {"target", "Target", metric.targetValueText, std::clamp(target / 100, 0.0, 1.0), UXAccentTone::positive,
         "ideal"},
    }};
}

std::optional<LeakDeepDiveActionModel>
LeakDeepDiveHeroPresenter::primaryAction(const LeakDeepDiveSnapshot& snapshot) const {
    switch (workflow.primaryAction) {
    // Training can still be the primary action while the leak awaits its retest; the title then
    // says "Drill again", as a drill is not being started for the first time.
    case LeakPrimaryAction::train:
        return deepDiveButton("primary-train",
                              workflow.displayStatus == LeakDisplayStatus::awaitingRetest ? "Drill again" : "Start drill",
                              LeakDeepDiveActionKind::startDrill(), PresentationIcon::play, primaryActionEnabled);
    case LeakPrimaryAction::awaitRetest:
        // Disabled whatever primaryActionEnabled says: this button only shows the state, and its
        // kind asks for nothing.
        return deepDiveButton("primary-await", "Awaiting retest", LeakDeepDiveActionKind::awaitRetest(),
                              PresentationIcon::clock, false);
    case LeakPrimaryAction::review:
        // The review button opens the latest spot, so without a hand to open there is no button
        // instead of a dead one.
        if (!snapshot.latestReviewHandId) return std::nullopt;
        return deepDiveButton("primary-review", "Review evidence", LeakDeepDiveActionKind::reviewLatest(),
                              PresentationIcon::circlePlay, primaryActionEnabled);
    }
    return std::nullopt;
}

std::optional<LeakDeepDiveActionModel>
LeakDeepDiveHeroPresenter::secondaryAction(const LeakDeepDiveSnapshot& snapshot) const {
    // When the primary action is already the review, a second button would open the same spot, so
    // none is made. Unlike the primary one, this button is enabled regardless of
    // primaryActionEnabled.
    if (workflow.primaryAction == LeakPrimaryAction::review || !snapshot.latestReviewHandId) return std::nullopt;
    return deepDiveButton("secondary-review", "Review latest spot", LeakDeepDiveActionKind::reviewLatest(),
                          PresentationIcon::circlePlay, true);
}

LeakDeepDiveHeroModel LeakDeepDiveHeroPresenter::present(const LeakDeepDiveSnapshot& snapshot) const {
    // Worked out once and passed on, so the badge, the headline, the body and the chart speak of
    // the same verdict.
    const std::optional<LeakProgressSummary> progressSummary = summary(snapshot);
    LeakDeepDiveHeroModel model;
    model.pills = pills(snapshot, progressSummary);
    model.headlineSegments = headlineSegments(progressSummary);
    // The body takes the first text there is: the measured progress, then the first explanation
    // bullet, then the metric's comparison text. The bullets must be checked for being empty
    // before front().
    if (auto body = progressBody(snapshot, progressSummary)) model.body = std::move(*body);
    else if (!snapshot.context.explanationBullets.empty()) model.body = snapshot.context.explanationBullets.front();
    else model.body = snapshot.pattern.metric.comparisonText;
    model.comparison = comparison(snapshot);
    model.primaryAction = primaryAction(snapshot);
    model.secondaryAction = secondaryAction(snapshot);
    model.nextStepText = workflow.detailText;
    // The chart needs the summary; without one the model's progress stays absent.
    if (progressSummary)
        model.progress =
            LeakProgressChartPresenter::progressModel(snapshot.leak, leakSpec, snapshot.trend, *progressSummary);
    return model;
}

// --- evidence

std::optional<LeakDeepDiveActionModel>
LeakDeepDiveEvidencePresenter::primaryAction(const LeakDeepDiveSnapshot& snapshot) const {
    // Asks for the same latest spot as the hero's review buttons, under an id of its own.
    if (!snapshot.latestReviewHandId) return std::nullopt;
    return deepDiveButton(std::string(replayActionID), "Open latest replay", LeakDeepDiveActionKind::reviewLatest(),
                          PresentationIcon::circlePlay, true);
}

std::vector<LeakDeepDiveEvidenceSessionRowModel>
LeakDeepDiveEvidencePresenter::sessionRows(const LeakDeepDiveSnapshot& snapshot) const {
    // Pointers are sorted instead of copies of the sessions, and the snapshot keeps its order.
    // They stay valid because the snapshot is not changed while the rows are built.
    std::vector<const LeakSessionOccurrence*> sessions;
    for (const auto& session : snapshot.sessions) sessions.push_back(&session);
    std::stable_sort(sessions.begin(), sessions.end(), [](const LeakSessionOccurrence* a, const LeakSessionOccurrence* b) {
        // Newest first. Sessions that start at the same time are ordered by the text of their ids,
        // so the rows do not depend on the order in which the snapshot lists them.
        if (a->startDate != b->startDate) return a->startDate > b->startDate;
        return a->id.string() < b->id.string();
    });
    std::vector<LeakDeepDiveEvidenceSessionRowModel> rows;
    for (const LeakSessionOccurrence* session : sessions) {
        // A session without hands keeps its row, since the leak is tagged there, but gets no
        // button.
        std::optional<LeakDeepDiveActionModel> action;
        if (!session->handIds.empty())
            action = deepDiveButton("session-" + session->id.string(), "Review session",
                                    LeakDeepDiveActionKind::reviewSession(session->id), PresentationIcon::folderOpen, true);
        rows.push_back({session->id, session->title, dateText(*session),
                        std::move(action)});
    }
    return rows;
}

LeakDeepDiveEvidenceModel LeakDeepDiveEvidencePresenter::present(const LeakDeepDiveSnapshot& snapshot) const {
    return LeakDeepDiveEvidenceModel{
        "Where this showed up", primaryAction(snapshot), sessionRows(snapshot),
        "No sessions tagged with this leak yet. Keep importing hands to build the evidence trail.", helpContent};
}

// --- plan

std::vector<LeakDeepDivePlanPresenter::StepDefinition> LeakDeepDivePlanPresenter::stepDefinitions() const {
    // The order here is a contract with present(), which finds the steps by index: the lesson, if
    // there is one, is step 0 and the drill comes right after it. A mapped lesson makes four
    // steps, none makes three.
    std::vector<StepDefinition> steps;
    if (mappedAcademyLeakID)
        steps.push_back({"Learn the spot", "Read what good play looks like in this exact situation."});
    // The drill and the evidence review share one place, so this choice never shifts the steps
    // behind it.
    if (closedLoopEnabled)
        steps.push_back(
            {"Drill the spot", "Run a focused drill on these spots so the right move gets faster than instinct."});
    else
        steps.push_back({"Review the evidence", "Review the flagged hands first and focus on the decision point."});
    steps.push_back({"Retest with new hands",
                     "After your next session, OXAPoker checks whether this spot is moving toward target."});
    steps.push_back({"Retire the leak", "Once the rate stays in target range, we mark this resolved."});
    return steps;
}

std::optional<LeakDeepDiveActionModel>
LeakDeepDivePlanPresenter::primaryAction(const LeakDeepDiveSnapshot& snapshot) const {
    switch (workflow.primaryAction) {
    case LeakPrimaryAction::train:
        return deepDiveButton("plan-train",
                              workflow.displayStatus == LeakDisplayStatus::awaitingRetest ? "Drill again" : "Start drill",
                              LeakDeepDiveActionKind::startDrill(), PresentationIcon::play, primaryActionEnabled);
    // The plan shows no button while a retest is awaited, where the hero shows a disabled one.
    case LeakPrimaryAction::awaitRetest: return std::nullopt;
    case LeakPrimaryAction::review:
        if (!snapshot.latestReviewHandId) return std::nullopt;
        return deepDiveButton("plan-review", "Review the evidence", LeakDeepDiveActionKind::reviewLatest(),
                              PresentationIcon::circlePlay, primaryActionEnabled);
    }
    return std::nullopt;
}

LeakDeepDivePlanModel LeakDeepDivePlanPresenter::present(const LeakDeepDiveSnapshot& snapshot) const {
    // The leak's stage says where its fix stands, not what the player did: a verdict can reach
    // the retest before any lesson or drill. The lesson and the drill are done only once the
    // lesson was completed and a drill of the leak finished; a step the stage passed that the
    // player has not done is skipped, never upcoming (it lies behind the current one). A
    // completed lesson is behind the player.
    const bool lessonDone = mappedAcademyLeakID && snapshot.mappedLessonCompleted;
    // Stage indices count the lesson as stage 0. Without a lesson the list is one step shorter, so
    // the index moves down by one and stops at 0: stages 0 and 1 both land on the first step, and
    // stage 2 on the retest.
    int64_t current =
        mappedAcademyLeakID ? snapshot.resolution.stageIndex : std::max<int64_t>(0, snapshot.resolution.stageIndex - 1);
    // A completed lesson moves the plan to step 1 at least; a stage already further on is kept.
    if (lessonDone) current = std::max<int64_t>(current, 1);
    // Asked only for steps before the current one. The lesson and the drill need proof of their
    // own; for the others, the evidence review among them, having been passed by the stage is
    // enough.
    const auto wasDone = [&](int64_t step) {
        if (mappedAcademyLeakID && step == 0) return lessonDone;
        if (closedLoopEnabled && step == (mappedAcademyLeakID ? 1 : 0)) return snapshot.leak.drillsCompleted > 0;
        return true;
    };
    LeakDeepDivePlanModel model;
    model.title = "How we fix this";
    const auto definitions = stepDefinitions();
    // With a lesson not completed, one drill finished and stage 2, the four steps come out
    // skipped, done, active and queued. If the current index lay beyond the last step, no step
    // would be active.
    for (size_t index = 0; index < definitions.size(); ++index) {
        const int64_t i = static_cast<int64_t>(index);
        const LeakDeepDivePlanStepState state = i == current ? LeakDeepDivePlanStepState::active
                                                : i > current ? LeakDeepDivePlanStepState::queued
                                                : wasDone(i)  ? LeakDeepDivePlanStepState::done
                                                              : LeakDeepDivePlanStepState::skipped;
        // The id counts from 0 and the shown number from 1. The current step shows the
        // resolution's checkpoint text in place of its general description.
        model.steps.push_back({i, i + 1, definitions[index].title,
                               i == current ? snapshot.resolution.checkpointText : definitions[index].description, state});
    }
    model.primaryAction = primaryAction(snapshot);
    // The model carries either the lesson button or a note that no lesson covers the spot, never
    // both.
    if (mappedAcademyLeakID) {
        model.learnAction = deepDiveButton("plan-learn", "Learn this", LeakDeepDiveActionKind::learnLesson(*mappedAcademyLeakID),
                                           PresentationIcon::bookOpen, true);
    } else {
        model.note = closedLoopEnabled
                         ? "No lesson covers this spot yet. Practice it here, then check it against new hands."
                         : "No lesson or drill covers this spot yet. Review the flagged hands, then check the pattern "
                           "with new ones.";
    }
    model.helpContent = helpContent;
    return model;
}

// --- patterns

std::string LeakDeepDivePatternsPresenter::frequencyText(int64_t count, int64_t total) {
    // Without a total there is no share to work out, so the bare count is shown, which also avoids
    // dividing by zero. Otherwise 3 of 8 is 37.5 and rounds to "38%", while 1 of 300 reads "0%".
    if (total < 1) return std::to_string(count);
    const double percent = std::round(static_cast<double>(count) / static_cast<double>(total) * 100);
    return std::to_string(static_cast<int64_t>(percent)) + "%";
}

std::string LeakDeepDivePatternsPresenter::note(const std::string& dimensionId, const std::string& chipLabel) {
    if (dimensionId == "position") return "More common in " + chipLabel + " than other seats.";
    // A label that is no known pot type falls through the tests below, none of which can match
    // this id, and ends in the general sentence.
    if (dimensionId == "pot_type")
        if (const std::optional<PotTypeTag> potType = potTypeTagFromLabel(chipLabel))
            return "Shows up most in " + std::string(phrase(*potType)) + ".";
    if (dimensionId == "preflop_context") return "Triggered most often in this preflop shape.";
    if (dimensionId == "pressure_sizing") return "Worst against this sizing bucket.";
    if (dimensionId == "board_texture") return "Shows up most on this board texture.";
    if (dimensionId == "aggression_role") return "Appears most in this aggression role.";
    if (dimensionId == "spr") return "Most common at this stack-to-pot ratio.";
    return "Appears most in this group.";
}

LeakDeepDivePatternsModel LeakDeepDivePatternsPresenter::present(const LeakDeepDiveSnapshot& snapshot) const {
    LeakDeepDivePatternsModel model;
    model.title = "When this leak shows up";
    for (const LeakPatternDimension& dimension : snapshot.pattern.dimensions) {
        if (dimension.chips.empty()) continue;
        // The first highlighted chip speaks for the dimension; when none is highlighted, the first
        // chip does. The empty check above is what makes front() valid.
        const auto highlighted = std::find_if(dimension.chips.begin(), dimension.chips.end(),
                                              [](const LeakChipStat& chip) { return chip.isHighlighted; });
        const LeakChipStat& chip = highlighted != dimension.chips.end() ? *highlighted : dimension.chips.front();
        // A chip without occurrences would claim a pattern nothing supports, so the dimension gets
        // no row. If this holds for all dimensions, the rows stay empty.
        if (chip.count <= 0) continue;
        // The share is taken over all chips of the dimension, not just the chosen one: counts of
        // 6, 3 and 3 with the 6 highlighted give 6 of 12, "50%".
        int64_t total = 0;
        for (const LeakChipStat& each : dimension.chips) total += each.count;
        std::optional<HelpTooltipContent> help;
        if (dimension.id == "position") help = positionHelpContent;
        else if (dimension.id == "pot_type") help = potTypeHelpContent;
        model.rows.push_back({dimension.id, frequencyText(chip.count, total), dimension.title + ": " + chip.label,
                              note(dimension.id, chip.label), help});
    }
    model.emptyMessage = "Once enough evidence comes in we'll point out the spots where this happens most.";
    model.helpContent = helpContent;
    return model;
}

// --- page

namespace LeakDeepDiveOrdinalPresenter {

std::optional<LeakDeepDiveOrdinal> ordinal(const Leak& leak, std::optional<GameFormat> selectedFormat,
                                           const std::vector<PrioritizedLeak>& prioritizedLeaks) {
    // An ordinal has a meaning only inside the list of the selected format, so a leak of another
    // format, or no selection, gets none.
    if (!selectedFormat || leak.gameFormat != *selectedFormat) return std::nullopt;
    for (size_t index = 0; index < prioritizedLeaks.size(); ++index) {
        const Leak& entry = prioritizedLeaks[index].leak;
        // The id alone is not enough: an entry with the same id but another format is passed over.
        // A match at index 1 in a list of five gives position 2 of 5; the total counts the entire
        // list.
        if (entry.id == leak.id && entry.gameFormat == leak.gameFormat)
            return LeakDeepDiveOrdinal{static_cast<int64_t>(index) + 1, static_cast<int64_t>(prioritizedLeaks.size())};
    }
    return std::nullopt;
}

std::string text(const LeakDeepDiveOrdinal& ordinal) {
    return "Leak " + std::to_string(ordinal.position) + " of " + std::to_string(ordinal.total);
}

} // namespace LeakDeepDiveOrdinalPresenter

namespace LeakDeepDivePresenter {

// Each section's presenter is a temporary filled by position, so the arguments must keep the order
// of its members. Whether drills are offered comes from the snapshot, while the workflow, the
// lesson and the help texts come from the context.
LeakDeepDiveHomeModel present(const LeakDeepDiveSnapshot& snapshot, const LeakDeepDivePresenterContext& context) {
    LeakDeepDiveHomeModel model;
    model.hero = LeakDeepDiveHeroPresenter{context.leakDisplayName, context.leakCategory, context.leakSpec,
                                           context.workflow, context.primaryActionEnabled}
                     .present(snapshot);
    model.evidence = LeakDeepDiveEvidencePresenter{context.helpEvidence}.present(snapshot);
    model.plan = LeakDeepDivePlanPresenter{context.workflow, context.primaryActionEnabled, snapshot.closedLoopEnabled,
                                          context.mappedAcademyLeakID, context.helpPlan}
                     .present(snapshot);
    model.patterns =
        LeakDeepDivePatternsPresenter{context.helpPatterns, context.helpPokerPositions, context.helpPotTypes}.present(
            snapshot);
    // Whatever is not the tournament format reads as "Cash".
    model.header.selectedFormatText = context.selectedFormat == GameFormat::tournament ? "Tournament" : "Cash";
    // The ordinal is expected ready in the context; it is not worked out here, and without it the
    // header shows the format alone.
    if (context.activeLeakOrdinal)
        model.header.activeLeakOrdinalText = LeakDeepDiveOrdinalPresenter::text(*context.activeLeakOrdinal);
    model.header.helpContent = context.helpHero;
    return model;
}

} // namespace LeakDeepDivePresenter

} // namespace oxa
