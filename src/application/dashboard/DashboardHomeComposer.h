#pragma once

#include "application/dashboard/DashboardAcademySource.h"
#include "application/dashboard/DashboardHomeModel.h"
#include "application/dashboard/DashboardPriorityFocusPresenter.h"
#include "application/dashboard/DashboardSetupState.h"
#include "application/dashboard/DashboardSnapshot.h"
#include "application/dashboard/DashboardSourceState.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "domain/academy/AcademyOverview.h"
#include "domain/hand/GameFormat.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/leak/Leak.h"
#include "domain/profile/PlayerProfileReport.h"
#include "support/Date.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The selected track reduced from the setup state and the snapshot state; every scope-driven
// slot of the home page is chosen by it. The snapshot is borrowed from the snapshot state of
// the compose call.
class SelectedScopeState {
public:
    enum class Kind { data, noHands, error, needsHero, needsImport, loading };

    static SelectedScopeState data(const DashboardSnapshot& snapshot) { return {Kind::data, &snapshot, {}}; }
    static SelectedScopeState noHands(const DashboardSnapshot* snapshot) { return {Kind::noHands, snapshot, {}}; }
    static SelectedScopeState error(std::string message) { return {Kind::error, nullptr, std::move(message)}; }
    static SelectedScopeState needsHero() { return {Kind::needsHero, nullptr, {}}; }
    static SelectedScopeState needsImport() { return {Kind::needsImport, nullptr, {}}; }
    static SelectedScopeState loading() { return {Kind::loading, nullptr, {}}; }

    Kind kind() const { return kind_; }
    // The snapshot of data, or of noHands when there is one; null otherwise.
    const DashboardSnapshot* snapshot() const { return snapshot_; }
    // The failure text of error; empty otherwise.
    const std::string& message() const { return message_; }

private:
    SelectedScopeState(Kind kind, const DashboardSnapshot* snapshot, std::string message)
        : kind_(kind), snapshot_(snapshot), message_(std::move(message)) {}

    Kind kind_;
    const DashboardSnapshot* snapshot_;
    std::string message_;
};

using LeakWorkflowFunction = std::function<LeakWorkflowState(const Leak&)>;

// Turns everything the dashboard tab knows about the selected track into one home model. A
// pure value: the same inputs give the same model, nothing is kept between calls, nothing
// throws; failures arrive as states and are shown unchanged.
struct DashboardHomeComposer {
    LeakCatalogService leakCatalog;
    // The help catalogue's tooltip of a topic; an unset function counts as an empty catalogue.
    std::function<std::optional<HelpTooltipContent>(const HelpTopicID&)> helpTooltip;
    // The Academy lesson that teaches a leak (by catalogue key); an unset function maps nothing.
    std::function<std::optional<std::string>(std::string_view leakId)> mappedLessonIDForLeak;

    DashboardHomeModel compose(GameFormat selectedGameFormat, const std::vector<GameFormat>& availableGameFormats,
                               const DashboardSetupState& setupState,
                               const DashboardSourceState<DashboardSnapshot>& snapshotState,
                               const DashboardSourceState<DashboardAcademySource>& academyState,
                               const DashboardSourceState<PlayerProfileReport>& profileState, Date now,
                               const LeakWorkflowFunction& workflowForLeak) const;

    static SelectedScopeState selectedScopeState(GameFormat selectedGameFormat,
                                                 const std::vector<GameFormat>& availableGameFormats,
                                                 const DashboardSetupState& setupState,
                                                 const DashboardSourceState<DashboardSnapshot>& snapshotState);

    // The first leak of the focus ranking, unless even it is provisional; none without a snapshot.
    std::optional<Leak> priorityLeak(const SelectedScopeState& scope) const;

    // The priority evidence slot: the priority leak's hero card, or why there is none.
    UXPresentationState<DashboardPriorityEvidenceModel>
    priorityEvidence(const SelectedScopeState& scope, const std::optional<Leak>& priorityLeak,
                     const AcademyOverview* academyOverview, const DashboardPriorityFocusPresenter& focusPresenter,
                     const LeakWorkflowFunction& workflowForLeak) const;

    // "You covered this in <chapter>. ..." when the lesson mapped to the leak is done.
    std::optional<std::string> bridgeLine(const Leak& leak, const AcademyOverview* academyOverview) const;

    std::optional<HelpTooltipContent> tooltip(const HelpTopicID& topic) const;
};

} // namespace oxa
