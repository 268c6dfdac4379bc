#pragma once

#include "application/leakdeepdive/LeakDeepDivePageModels.h"
#include "application/leakdeepdive/LeakDeepDiveSnapshot.h"
#include "application/leakdeepdive/LeakProgressSummary.h"
#include "application/leakdeepdive/LeakWorkflowState.h"
#include "application/profile/PrioritizedLeak.h"
#include "domain/hand/GameFormat.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/leak/LeakSpec.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The hero card of the leak page and the progress card under it. Pure.
struct LeakDeepDiveHeroPresenter {
    std::string leakDisplayName;
    std::string leakCategory;
    std::optional<LeakSpec> leakSpec;
    LeakWorkflowState workflow;
    bool primaryActionEnabled = true;

    LeakDeepDiveHeroModel present(const LeakDeepDiveSnapshot& snapshot) const;

    std::optional<LeakProgressSummary> summary(const LeakDeepDiveSnapshot& snapshot) const;
    std::vector<LeakDeepDiveHeroPillModel> pills(const LeakDeepDiveSnapshot& snapshot,
                                                 const std::optional<LeakProgressSummary>& summary) const;
    std::vector<UXHeadlineSegment> headlineSegments(const std::optional<LeakProgressSummary>& summary) const;
    // "Hands seen: 40.0% in your recent hands, up from 30.0% when OXAPoker found it on Mar 4.
    // The target is 25% or less."; none without a judged check.
    std::optional<std::string> progressBody(const LeakDeepDiveSnapshot& snapshot,
                                            const std::optional<LeakProgressSummary>& summary) const;
    std::optional<LeakDeepDiveComparisonModel> comparison(const LeakDeepDiveSnapshot& snapshot) const;
    std::optional<LeakDeepDiveActionModel> primaryAction(const LeakDeepDiveSnapshot& snapshot) const;
    std::optional<LeakDeepDiveActionModel> secondaryAction(const LeakDeepDiveSnapshot& snapshot) const;
};

// The "Where this showed up" card. Pure.
struct LeakDeepDiveEvidencePresenter {
    // The id of the card's "Open latest replay" button.
    static constexpr std::string_view replayActionID = "evidence-replay";

    std::optional<HelpTooltipContent> helpContent;

    LeakDeepDiveEvidenceModel present(const LeakDeepDiveSnapshot& snapshot) const;
    std::optional<LeakDeepDiveActionModel> primaryAction(const LeakDeepDiveSnapshot& snapshot) const;
    std::vector<LeakDeepDiveEvidenceSessionRowModel> sessionRows(const LeakDeepDiveSnapshot& snapshot) const;
};

// The "How we fix this" card. Pure.
struct LeakDeepDivePlanPresenter {
    LeakWorkflowState workflow;
    bool primaryActionEnabled = true;
    bool closedLoopEnabled = false;
    std::optional<std::string> mappedAcademyLeakID;
    std::optional<HelpTooltipContent> helpContent;

    struct StepDefinition {
        std::string title;
        std::string description;
    };

    LeakDeepDivePlanModel present(const LeakDeepDiveSnapshot& snapshot) const;
    std::vector<StepDefinition> stepDefinitions() const;
    std::optional<LeakDeepDiveActionModel> primaryAction(const LeakDeepDiveSnapshot& snapshot) const;
};

// The "When this leak shows up" card. Pure.
struct LeakDeepDivePatternsPresenter {
    std::optional<HelpTooltipContent> helpContent;
    std::optional<HelpTooltipContent> positionHelpContent;
    std::optional<HelpTooltipContent> potTypeHelpContent;

    LeakDeepDivePatternsModel present(const LeakDeepDiveSnapshot& snapshot) const;
    // "60%", or the count itself when the total is below 1.
    static std::string frequencyText(int64_t count, int64_t total);
    static std::string note(const std::string& dimensionId, const std::string& chipLabel);
};

// The leak's place among the prioritized leaks of the page's format.
struct LeakDeepDiveOrdinal {
    int64_t position = 1; // from 1
    int64_t total = 0;

    friend bool operator==(const LeakDeepDiveOrdinal&, const LeakDeepDiveOrdinal&) = default;
};

namespace LeakDeepDiveOrdinalPresenter {

// None without a format, for a leak of another format, or for one the list does not hold
// (same id and format).
std::optional<LeakDeepDiveOrdinal> ordinal(const Leak& leak, std::optional<GameFormat> selectedFormat,
                                           const std::vector<PrioritizedLeak>& prioritizedLeaks);
// "Leak 2 of 5".
std::string text(const LeakDeepDiveOrdinal& ordinal);

} // namespace LeakDeepDiveOrdinalPresenter

// What the page's host knows beside the snapshot.
struct LeakDeepDivePresenterContext {
    std::string leakDisplayName;
    std::string leakCategory;
    GameFormat selectedFormat = GameFormat::cash;
    std::optional<LeakDeepDiveOrdinal> activeLeakOrdinal;
    std::optional<LeakSpec> leakSpec;
    LeakWorkflowState workflow;
    bool primaryActionEnabled = true;
    std::optional<HelpTooltipContent> helpHero;
    std::optional<HelpTooltipContent> helpEvidence;
    std::optional<HelpTooltipContent> helpPlan;
    std::optional<HelpTooltipContent> helpPatterns;
    std::optional<HelpTooltipContent> helpPokerPositions;
    std::optional<HelpTooltipContent> helpPotTypes;
    std::optional<std::string> mappedAcademyLeakID;
};

namespace LeakDeepDivePresenter {

// The whole page. Never fails.
LeakDeepDiveHomeModel present(const LeakDeepDiveSnapshot& snapshot, const LeakDeepDivePresenterContext& context);

} // namespace LeakDeepDivePresenter

} // namespace oxa
