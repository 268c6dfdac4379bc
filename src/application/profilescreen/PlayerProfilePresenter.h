#pragma once

#include "application/profilescreen/PlayerFocusPlanPresenter.h"
#include "application/profilescreen/PlayerProfileNextMovePresenter.h"
#include "application/profilescreen/PlayerProfileScreenModel.h"
#include "domain/profile/PlayerProfileReport.h"
#include "domain/stats/PlayerStatOpportunityCounts.h"
#include "domain/stats/PlayerStatTrend.h"
#include "support/Date.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The screen-level inputs the profile page gathers once per render.
struct PlayerProfilePresenterContext {
    DashboardFooterModel footer;
    std::optional<HelpTooltipContent> helpHero;
    std::optional<HelpTooltipContent> helpTraits;
    PlayerFocusPlanPresentation focusPlanPresentation;
    PlayerProfileNextMovePresenter::ActionResolver nextMoveActionResolver;
    std::optional<HelpTooltipContent> helpStatistics;
};

// The "Recently changed" card: the report's first movements, each improving or slipping.
struct PlayerProfileRecentChangesPresenter {
    int visibleRowLimit = 3;

    PlayerProfileRecentChangesModel present(const PlayerProfileReport& report) const;
};

// The traits board: the graded areas against strong players, largest gap first, then the
// areas not rated yet.
struct PlayerProfileTraitsPresenter {
    std::optional<HelpTooltipContent> helpContent;

    static constexpr std::string_view title = "How you compare with strong players";

    PlayerProfileTraitsBoardModel present(const PlayerProfileSnapshot& snapshot) const;
    static PlayerProfileGaugeModel gauge(const PlayerProfileDimension& dimension, const PlayerProfileAreaGrade& grade);
    // "Close to strong players", "Below strong players", "Well above strong players", …
    static std::string gaugeDescription(GradingStanding standing, PlayerProfileCloseness closeness);
};

// Turns what the profile page knows of its scope into the page's one screen model: the scope
// picker, the help, the presentation state and the statistics section, present in every
// state. Pure apart from the current time it is given (the hero's relative date).
struct PlayerProfilePresenter {
    static PlayerProfileScreenModel present(GameFormat selectedGameFormat,
                                            const std::vector<GameFormat>& availableGameFormats,
                                            std::optional<bool> hasAnyData,
                                            const std::optional<PlayerProfileReport>& report, bool isLoading,
                                            const std::optional<std::string>& errorMessage,
                                            const PlayerProfilePresenterContext& context, Date now);
    static PlayerProfileHomeModel makeHome(const PlayerProfileReport& report,
                                           const PlayerProfilePresenterContext& context, Date now);
    static PlayerProfileStatisticsModel
    makeStatistics(const std::optional<PlayerStatOpportunityCounts>& counts,
                   const std::optional<std::map<PlayerStatKind, PlayerStatTrend>>& trends,
                   PlayerProfilePresentationKind pageKind, const std::optional<HelpTooltipContent>& help);
};

} // namespace oxa
