/*
 * Composes the whole dashboard home page from separately loaded sources: the snapshot, the Academy
 * and the player profile. It first reduces the setup state and the snapshot state to one scope for
 * the selected game format, then picks the priority leak, and then fills each slot from those
 * shared results. A slot answers for itself, so a failed profile load leaves the others standing.
 * The time comes in as an argument and goes to each part that needs one, which keeps relative
 * times on a page consistent.
 */
#include "application/dashboard/DashboardHomeComposer.h"

#include "application/dashboard/DashboardAcademyCardModel.h"
#include "application/dashboard/DashboardFooterPresenter.h"
#include "application/dashboard/DashboardHomeCopy.h"
#include "application/dashboard/DashboardLearningStreakPresenter.h"
#include "application/dashboard/DashboardPlaySlotPresenter.h"
#include "application/dashboard/DashboardProgressPresenter.h"
#include "application/dashboard/DashboardStylePresenter.h"
#include "application/leakanalysis/LeakFocusRanking.h"

#include <algorithm>

namespace oxa {

namespace {

using Scope = SelectedScopeState::Kind;

bool contains(const std::vector<GameFormat>& formats, GameFormat format) {
    return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// Walks allGameFormats rather than the argument, so the picker keeps one fixed order however the
// available formats arrive. The selected format is set even when it is not among the available
// ones.
DashboardHeaderSlotModel header(GameFormat selectedGameFormat, const std::vector<GameFormat>& availableGameFormats) {
    GameFormatScopePickerModel picker{{}, selectedGameFormat};
    for (const GameFormat format : allGameFormats)
        if (contains(availableGameFormats, format)) picker.availableGameFormats.push_back(format);
    return DashboardHeaderSlotModel{std::string(DashboardHomeCopy::homeTitle), std::move(picker)};
}

// Takes the composer itself for its leak catalog and its help lookup.
UXPresentationState<DashboardProgressModel> progressSlot(const SelectedScopeState& scope,
                                                         const DashboardHomeComposer& composer, Date now) {
    using Slot = UXPresentationState<DashboardProgressModel>;
    switch (scope.kind()) {
    case Scope::data: {
        DashboardProgressModel model = DashboardProgressPresenter{composer.leakCatalog}.present(*scope.snapshot(), now);
        // Help is attached after the presenter has built the model and may be none, in which case
        // the progress is still shown.
        model.helpContent = composer.tooltip(HelpTopicID::dashboardProgress);
        return Slot::populated(std::move(model));
    }
    case Scope::noHands:
        return Slot::empty({PresentationIcon::chartNoAxesColumn, "No progress to show yet",
                            "Import hands in this track before OXAPoker can show whether a leak is improving, fixed, "
                            "or still active."});
    case Scope::error:
        return Slot::error({PresentationIcon::triangleAlert, "Couldn’t load progress", scope.message()});
    // Missing setup is kept apart from a track without hands: the first asks the player to finish
    // setup, the second to import hands.
    case Scope::needsHero:
    case Scope::needsImport:
        return Slot::empty({PresentationIcon::chartNoAxesColumn, "Progress will appear here",
                            "Finish hand-history setup to start tracking changes in your real play."});
    // Loading leaves the switch for the final return, which also covers a value outside the
    // enumerators.
    case Scope::loading:
        break;
    }
    return Slot::loading({std::nullopt, "Loading progress", std::nullopt});
}

// Decides in two stages. The scope comes first, and only a scope with data goes on to the profile,
// so a loaded report is never shown over missing hands, unfinished setup or a failed snapshot.
UXPresentationState<DashboardStyleModel> styleSlot(const SelectedScopeState& scope, GameFormat selectedGameFormat,
                                                   const DashboardSourceState<PlayerProfileReport>& profileState) {
    using Slot = UXPresentationState<DashboardStyleModel>;
    // Shared by three outcomes: a scope still loading, a report for the other track and a profile
    // still loading.
    const UXPresentationStateContent loading{std::nullopt, "Loading your style read", std::nullopt};
    const UXPresentationStateContent stillForming{
        PresentationIcon::hourglass, "Style read still forming",
        "Keep importing hands in this track while OXAPoker builds a reliable read."};
    switch (scope.kind()) {
    case Scope::data:
        break;
    case Scope::noHands:
    case Scope::needsHero:
    case Scope::needsImport:
        return Slot::empty({PresentationIcon::userRoundSearch, "No style read yet",
                            "Import your own hands in this track to build a style read."});
    case Scope::error:
        return Slot::error({PresentationIcon::triangleAlert, "Couldn’t load your style read", scope.message()});
    case Scope::loading:
        return Slot::loading(loading);
    }

    switch (profileState.kind()) {
    case DashboardSourceStateKind::loaded: {
        const PlayerProfileReport& report = *profileState.value();
        // A report of the other track is a load still catching up with the format switch.
        if (report.current.gameFormat != selectedGameFormat) return Slot::loading(loading);
        auto model = DashboardStylePresenter{}.present(report);
        // The presenter can decline to build a model; the generic forming text then stands in, as
        // it does for an empty profile source.
        if (!model) return Slot::forming(stillForming);
        // A read that is itself still forming keeps the presenter's title and detail but goes out
        // as forming, so it isn't presented as a settled style.
        if (report.current.style.kind == PlayerStyleReadKind::forming())
            return Slot::forming({PresentationIcon::hourglass, model->title, model->detail});
        return Slot::populated(std::move(*model));
    }
    case DashboardSourceStateKind::error:
        return Slot::error(
            {PresentationIcon::triangleAlert, "Couldn’t load your style read", *profileState.errorMessage()});
    case DashboardSourceStateKind::loading:
        return Slot::loading(loading);
    case DashboardSourceStateKind::empty:
        break;
    }
    return Slot::forming(stillForming);
}

// Only a failed or loading scope stops the streak early. Without hands or finished setup the
// Academy state still decides, because completed lessons count towards a streak without any
// import.
UXPresentationState<DashboardStreakModel> streakSlot(const SelectedScopeState& scope,
                                                     const DashboardSourceState<DashboardAcademySource>& academyState,
                                                     Date now) {
    using Slot = UXPresentationState<DashboardStreakModel>;
    const UXPresentationStateContent loading{std::nullopt, "Loading your learning streak", std::nullopt};
    if (scope.kind() == Scope::error)
        return Slot::error({PresentationIcon::triangleAlert, "Couldn’t load your learning streak", scope.message()});
    if (scope.kind() == Scope::loading) return Slot::loading(loading);

    switch (academyState.kind()) {
    case DashboardSourceStateKind::loaded: {
        const DashboardSnapshot* snapshot = scope.snapshot();
        // The presenter asks a function for the time; this one returns the page's fixed time
        // instead of reading a clock.
        const DashboardLearningStreakPresenter presenter{[now] { return now; }};
        // The snapshot can be null here, for instance before setup is done. The drill list is then
        // empty and the streak rests on lesson dates alone.
        return Slot::populated(presenter.streak(snapshot ? snapshot->recentDrillSessions : std::vector<DrillSession>{},
                                                academyState.value()->completedLessonDates));
    }
    case DashboardSourceStateKind::error:
        return Slot::error(
            {PresentationIcon::triangleAlert, "Couldn’t load your learning streak", *academyState.errorMessage()});
    case DashboardSourceStateKind::loading:
        return Slot::loading(loading);
    case DashboardSourceStateKind::empty:
        break;
    }
    return Slot::empty({PresentationIcon::flame, "No learning streak yet", "Finish a lesson or drill to start one."});
}

// Lists the active leaks apart from the priority one, which has its own slot on the page. The
// priority passed in must be the one that slot uses, or a leak could show up twice or be missed.
UXPresentationState<DashboardLeakListModel> otherActiveLeaksSlot(const SelectedScopeState& scope,
                                                                 const std::optional<Leak>& priorityLeak,
                                                                 const DashboardPriorityFocusPresenter& focusPresenter,
                                                                 const LeakWorkflowFunction& workflowForLeak) {
    using Slot = UXPresentationState<DashboardLeakListModel>;
    switch (scope.kind()) {
    case Scope::data: {
        // Stays unset when there is no priority leak, so the presenter has no leak to leave out.
        std::optional<std::string> priorityLeakID;
        if (priorityLeak) priorityLeakID = priorityLeak->leakId;
        DashboardLeakListModel list = focusPresenter.otherActiveLeaks(*scope.snapshot(), priorityLeakID, workflowForLeak);
        if (!list.rows.empty()) return Slot::populated(std::move(list));
        // An empty list has two meanings: with a priority, that leak is the only one; without, no
        // actionable pattern was found at all.
        return Slot::empty({PresentationIcon::check, "No other active leaks",
                            priorityLeak ? "Your current priority is the only active leak in this track."
                                         : "OXAPoker did not find another actionable pattern in this track."});
    }
    case Scope::noHands:
        return Slot::empty(
            {PresentationIcon::list, "No active leaks yet", "Import hands in this track to populate this list."});
    case Scope::error:
        return Slot::error({PresentationIcon::triangleAlert, "Couldn’t load active leaks", scope.message()});
    case Scope::needsHero:
    case Scope::needsImport:
        return Slot::empty({PresentationIcon::list, "Active leaks will appear here",
                            "Finish hand-history setup to analyze your real play."});
    case Scope::loading:
        break;
    }
    return Slot::loading({std::nullopt, "Loading active leaks", std::nullopt});
}

// A track without hands can still carry a snapshot, for example after a scan whose files were all
// refused, so it is handled together with the data case.
UXPresentationState<DashboardFooterModel> footerSlot(const SelectedScopeState& scope, Date now) {
    using Slot = UXPresentationState<DashboardFooterModel>;
    switch (scope.kind()) {
    case Scope::data:
    case Scope::noHands:
        // The pointer is null when the scope was judged to have no hands without a loaded
        // snapshot. That case and a snapshot without footer text both end in the "No import
        // activity yet" state.
        if (const DashboardSnapshot* snapshot = scope.snapshot()) {
            if (auto text = DashboardFooterPresenter{}.present(*snapshot, now))
                return Slot::populated(DashboardFooterModel{std::move(text)});
        }
        return Slot::empty({PresentationIcon::scanLine, "No import activity yet",
                            "Import your own PokerStars hand histories to analyze this track."});
    case Scope::error:
        return Slot::error({PresentationIcon::triangleAlert, "Couldn’t load import status", scope.message()});
    case Scope::needsHero:
        return Slot::empty({PresentationIcon::userRoundSearch, "Screen name required",
                            "Add your PokerStars screen name before importing hands."});
    case Scope::needsImport:
        return Slot::empty({PresentationIcon::folderOpen, "Import folder required",
                            "Choose the folder that contains your own PokerStars hand histories."});
    case Scope::loading:
        break;
    }
    return Slot::loading({std::nullopt, "Loading import status", std::nullopt});
}

} // namespace

// The lookup function is optional; without one, the page is composed with no help content.
std::optional<HelpTooltipContent> DashboardHomeComposer::tooltip(const HelpTopicID& topic) const {
    if (!helpTooltip) return std::nullopt;
    return helpTooltip(topic);
}

// Reduces two sources to one answer. Setup problems outrank the snapshot, so a loaded snapshot is
// not shown while the screen name or the import folder is missing or analytics has failed.
SelectedScopeState DashboardHomeComposer::selectedScopeState(GameFormat selectedGameFormat,
                                                             const std::vector<GameFormat>& availableGameFormats,
                                                             const DashboardSetupState& setupState,
                                                             const DashboardSourceState<DashboardSnapshot>& snapshotState) {
    switch (setupState.kind()) {
    case DashboardSetupState::Kind::needsHero: return SelectedScopeState::needsHero();
    case DashboardSetupState::Kind::needsImport: return SelectedScopeState::needsImport();
    case DashboardSetupState::Kind::analyticsFailed: return SelectedScopeState::error(setupState.message());
    case DashboardSetupState::Kind::ready: break;
    }
    switch (snapshotState.kind()) {
    case DashboardSourceStateKind::loaded: {
        const DashboardSnapshot& snapshot = *snapshotState.value();
        // A snapshot of the other format (or of none) is the previous track's: the selected
        // one is still on its way.
        if (snapshot.gameFormat != selectedGameFormat) return SelectedScopeState::loading();
        // A loaded snapshot without data is still handed on, because the footer and the streak can
        // read scan facts and drill sessions from it.
        return snapshot.hasAnyData ? SelectedScopeState::data(snapshot) : SelectedScopeState::noHands(&snapshot);
    }
    case DashboardSourceStateKind::error: return SelectedScopeState::error(*snapshotState.errorMessage());
    case DashboardSourceStateKind::loading: return SelectedScopeState::loading();
    case DashboardSourceStateKind::empty: break;
    }
    // With no snapshot at all, the list of available formats decides. A selected format on that
    // list has a snapshot still to come and counts as loading; one that is not on it has no hands,
    // and the scope carries no snapshot.
    return contains(availableGameFormats, selectedGameFormat) ? SelectedScopeState::loading()
                                                              : SelectedScopeState::noHands(nullptr);
}

// Gives none whenever the scope has no snapshot. Otherwise the ranking chooses from the focus
// plan's prioritized leaks and looks up each leak's spec through this composer's catalog.
std::optional<Leak> DashboardHomeComposer::priorityLeak(const SelectedScopeState& scope) const {
    const DashboardSnapshot* snapshot = scope.snapshot();
    if (!snapshot) return std::nullopt;
    return LeakFocusRanking::primaryFocusLeak(snapshot->focusPlan.prioritizedLeaks,
                                              [this](const std::string& leakId) { return leakCatalog.spec(leakId); });
}

// The scope is worked out before anything else, as the priority leak and most slots depend on it.
DashboardHomeModel DashboardHomeComposer::compose(GameFormat selectedGameFormat,
                                                  const std::vector<GameFormat>& availableGameFormats,
                                                  const DashboardSetupState& setupState,
                                                  const DashboardSourceState<DashboardSnapshot>& snapshotState,
                                                  const DashboardSourceState<DashboardAcademySource>& academyState,
                                                  const DashboardSourceState<PlayerProfileReport>& profileState,
                                                  Date now, const LeakWorkflowFunction& workflowForLeak) const {
    const SelectedScopeState scope =
        selectedScopeState(selectedGameFormat, availableGameFormats, setupState, snapshotState);
    // Null until the Academy source has a value, so the priority slot has to manage without an
    // overview.
    const AcademyOverview* academyOverview = academyState.value() ? &academyState.value()->overview : nullptr;
    // Computed once and given to both the priority slot and the list of other leaks, so the two
    // agree on which leak is the priority.
    const std::optional<Leak> priority = priorityLeak(scope);
    // The help lookup captures this composer by pointer, which holds because the presenter is a
    // local of this call.
    const DashboardPriorityFocusPresenter focusPresenter{
        leakCatalog, [this](std::string_view leakId) { return tooltip(HelpTopicID::forLeak(leakId)); }, now};
    // A screen that passes no workflow function gets the default state rather than a crash.
    const LeakWorkflowFunction workflow =
        workflowForLeak ? workflowForLeak : LeakWorkflowFunction([](const Leak&) { return LeakWorkflowState{}; });

    // The slots are matched to the model's members by position. Several help entries share one
    // type, so swapping two of them would compile and show the wrong help.
    return DashboardHomeModel{
        header(selectedGameFormat, availableGameFormats),
        priorityEvidence(scope, priority, academyOverview, focusPresenter, workflow),
        DashboardAcademyCard::slot(academyState),
        UXPresentationState<DashboardPlayCardModel>::populated(
            DashboardPlaySlotPresenter{leakCatalog}.playCard(scope.snapshot())),
        progressSlot(scope, *this, now),
        styleSlot(scope, selectedGameFormat, profileState),
        streakSlot(scope, academyState, now),
        otherActiveLeaksSlot(scope, priority, focusPresenter, workflow),
        footerSlot(scope, now),
        DashboardHomeHelpContent{
            tooltip(HelpTopicID::dashboardPriorityEvidence),
            tooltip(HelpTopicID::dashboardProofPanel),
            tooltip(HelpTopicID::dashboardOtherLeaks),
            tooltip(HelpTopicID::dashboardStyleSummary),
            tooltip(HelpTopicID::dashboardTrainingStreak),
        },
    };
}

} // namespace oxa
