// The first slot of the dashboard home page: the priority leak's hero card, or why no leak

#include "application/text/IntegerFormatter.h"// leads yet (a forming read, a tournament read still gathering spots, or the setup state).

#include "application/dashboard/DashboardHomeComposer.h"
#include "application/dashboard/DashboardHomeCopy.h"
#include "application/dashboard/DashboardPriorityEvidenceModel.h"
#include "application/leakanalysis/LeakFocusRanking.h"
#include "support/JsonFields.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa {

OXA_JSON_ENCODER(DashboardPriorityEvidenceModel, leak)

namespace {

using Slot = UXPresentationState<DashboardPriorityEvidenceModel>;

// The forming read of a track without a priority leak: a provisional leak still gathering
// evidence, or a tournament track whose coverage checks have not all reached their minimum.
std::optional<UXPresentationStateContent> formingRead(const DashboardSnapshot& snapshot,
                                                      const LeakCatalogService& catalog) {
    // The ranking gets the catalogue as a lookup function. It captures the catalogue by reference,
    // which is enough because the call that uses it ends on the next line.
    const auto specFor = [&catalog](const std::string& leakId) { return catalog.spec(leakId); };
    // A provisional leak is looked for first and in any game format, so a tournament track that
    // has one shows its count rather than the coverage text below.
    if (const auto provisional = LeakFocusRanking::firstLowSampleLeak(snapshot.focusPlan.prioritizedLeaks, specFor)) {
        std::string message;
        if (const auto spec = catalog.spec(provisional->leakId)) {
            // The goal shown is twice the catalogue's minimum sample: with a minimum of 150 and 90
            // spots so far, the text reads "has 90 of 300 matching spots".
            message = fmt::format("{} has {} of {} {}. OXAPoker will keep watching it as you import more hands.",
                                  catalog.displayName(provisional->leakId), IntegerFormatter::format(provisional->sampleSize),
                                  IntegerFormatter::format(spec->threshold.minSample * 2),
                                  provisional->sampleKind == LeakSampleKind::opportunities ? "matching spots"
                                                                                           : "matching hands");
        } else {
            // Without a catalogue entry there is no minimum to count towards, so the text names
            // neither the leak nor a number.
            message = "OXAPoker is keeping this pattern visible while its evidence becomes actionable.";
        }
        return UXPresentationStateContent{PresentationIcon::hourglass, "Reading in progress", std::move(message)};
    }

    // From here on the coverage checks decide. Other formats, and a tournament track without
    // coverage data, have no forming read, and the caller falls through to its empty state.
    if (snapshot.gameFormat != GameFormat::tournament || !snapshot.analysisCoverage) return std::nullopt;
    const auto& checks = snapshot.analysisCoverage->checks;
    // Strictly below: a check with 50 spots of a minimum of 50 has reached it.
    const auto below = [](const AnalysisCoverageCheck& check) { return check.sampleSize < check.minSample; };
    // This also ends the function for an empty list of checks, for which all_of below would be
    // true and claim that everything still lacks spots.
    if (std::none_of(checks.begin(), checks.end(), below)) return std::nullopt;
    // Picks between two texts: with three checks of which two are below, one situation has been
    // read, so the text may say that no leak stands out there so far.
    const bool allBelow = std::all_of(checks.begin(), checks.end(), below);
    return UXPresentationStateContent{
        PresentationIcon::hourglass, "Tournament read in progress",
        allBelow ? "OXAPoker has your tournament hands, but needs more matching spots before it can call a pattern "
                   "actionable."
                 : "No leak stands out in the tournament situations checked so far. Some patterns still need more "
                   "matching hands; this is not a complete assessment of your tournament play."};
}

} // namespace

// The sentence that ties a leak to a lesson already done. It needs an overview, a lesson mapping
// and a mapped lesson; if one is missing the hero card simply has no such line.
std::optional<std::string> DashboardHomeComposer::bridgeLine(const Leak& leak,
                                                             const AcademyOverview* academyOverview) const {
    if (!academyOverview || !mappedLessonIDForLeak) return std::nullopt;
    const auto lessonID = mappedLessonIDForLeak(leak.leakId);
    if (!lessonID) return std::nullopt;
    for (const auto& chapter : academyOverview->chapters) {
        for (const auto& lesson : chapter.lessons) {
            // The first finished lesson with the mapped id gives the chapter title. A lesson that
            // is found but not done yields no line, since the text says the player covered it.
            if (lesson.id == *lessonID && lesson.state == AcademyLessonListState::done)
                return "You covered this in " + chapter.title + ". Review how the same idea shows up in your hands.";
        }
    }
    return std::nullopt;
}

// Maps the scope's kind to one state of the slot. The data kind is the one that reads the snapshot
// and can give a populated or forming slot; the others carry fixed texts, plus the scope's own
// message on an error.
UXPresentationState<DashboardPriorityEvidenceModel>
DashboardHomeComposer::priorityEvidence(const SelectedScopeState& scope, const std::optional<Leak>& priorityLeak,
                                        const AcademyOverview* academyOverview,
                                        const DashboardPriorityFocusPresenter& focusPresenter,
                                        const LeakWorkflowFunction& workflowForLeak) const {
    switch (scope.kind()) {
    case SelectedScopeState::Kind::data: {
        // The snapshot is dereferenced without a check, so this relies on a scope of kind data
        // having one.
        const DashboardSnapshot& snapshot = *scope.snapshot();
        if (priorityLeak) {
            const auto& plan = snapshot.focusPlan.prioritizedLeaks;
            // The badge depends on whether the chosen leak leads the plan, compared by the stored
            // leak's id. With a plan of A, B and priority leak B it reads "Top actionable leak".
            // The empty test must come first, as front() on an empty vector is undefined.
            const bool isFirstOfPlan = !plan.empty() && plan.front().leak.id == priorityLeak->id;
            return Slot::populated(DashboardPriorityEvidenceModel{focusPresenter.heroModel(
                *priorityLeak, workflowForLeak(*priorityLeak), isFirstOfPlan ? "Top priority leak" : "Top actionable leak",
                bridgeLine(*priorityLeak, academyOverview),
                DashboardPriorityFocusPresenter::exampleSpot(snapshot, *priorityLeak))});
        }
        // Asked before the empty state, so that "did not find an actionable leak" is not told
        // while evidence is still being gathered.
        if (auto forming = formingRead(snapshot, leakCatalog)) return Slot::forming(std::move(*forming));
        return Slot::empty({PresentationIcon::check, "No active priority leak",
                            "OXAPoker did not find an actionable leak in this track. Keep importing hands so the read "
                            "stays current."});
    }
    case SelectedScopeState::Kind::noHands:
        return Slot::empty({PresentationIcon::fileInput, "No hands in this track yet",
                            "Import your own hands to build this read. Practice against OXA stays separate and does "
                            "not change it."});
    case SelectedScopeState::Kind::error:
        return Slot::error(
            {PresentationIcon::triangleAlert, std::string(DashboardHomeCopy::priorityErrorTitle), scope.message()});
    case SelectedScopeState::Kind::needsHero:
    case SelectedScopeState::Kind::needsImport:
        return Slot::empty({PresentationIcon::fileInput, "Import your hands",
                            "Import your PokerStars hand histories to find patterns in your play and see what to work "
                            "on."});
    // Leaves the switch for the loading state below. With no default label, compilers can warn
    // when a new kind is added without a case here.
    case SelectedScopeState::Kind::loading:
        break;
    }
    return Slot::loading({std::nullopt, std::string(DashboardHomeCopy::priorityLoadingTitle),
                         std::string(DashboardHomeCopy::priorityLoadingMessage)});
}

} // namespace oxa
