#pragma once

#include "application/coach/perception/VisibleTableFacts.h"
#include "application/command/AppState.h"
#include "application/practice/PlaySessionController.h"
#include "application/table/StableGameState.h"
#include "support/Date.h"
#include "support/Json.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One action of the practice hand as the coach sees it.
struct VisibleHandActionFacts {
    std::string street; // "preflop" … "unknown"
    std::string player; // "You" or the persona's title
    std::string action; // the action type's raw value
    std::optional<double> amount;

    friend bool operator==(const VisibleHandActionFacts&, const VisibleHandActionFacts&) = default;
};

// The coach's facts of the practice table, computed on demand from the open session.
struct PlaySessionFacts {
    std::string sessionID;
    std::string persona; // the persona's title
    std::optional<std::string> focusLeakID;
    int64_t handNumber = 0;
    std::string phase; // "playing" or "between_hands"
    std::string street; // display name
    double collectedPot = 0;
    double totalPot = 0;
    std::vector<std::string> board;
    std::vector<std::string> heroCards;
    std::vector<std::string> visibleOpponentCards;
    std::vector<std::string> legalActions; // option titles
    std::vector<VisibleHandActionFacts> history; // the last 16 actions, oldest first
    std::optional<std::string> completedHandTitle;
    std::optional<std::string> completedHandSummary;
    std::optional<std::string> takeaway;
    // The table as the screen draws it; the pot shown is the one without the bets in front.
    VisibleTableFacts table;

    friend bool operator==(const PlaySessionFacts&, const PlaySessionFacts&) = default;
};

// Absent optionals are left out, never null.
void to_json(Json& json, const VisibleHandActionFacts& facts);
void to_json(Json& json, const PlaySessionFacts& facts);

PlaySessionFacts makePlaySessionFacts(const PlaySessionController& controller);
// The same from the parts of a session.
PlaySessionFacts makePlaySessionFacts(const HUForwardPlayEngine& engine, const PlaySessionConfiguration& configuration,
                                      const Uuid& sessionID, std::optional<std::string> takeaway);
// The practice entry of the app state: the hero's legal options as command choices.
PlayActivityState playActivityState(const PlaySessionController& controller);
// The table the practice screen draws: the nine-seat layout with seats 1 and 6 used.
StableGameState practiceStableGameState(const HUForwardPlayEngine& engine, PlayPersona persona, Date now);

} // namespace oxa
