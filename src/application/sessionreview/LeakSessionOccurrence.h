#pragma once

#include "domain/hand/ActionType.h"
#include "domain/hand/Card.h"
#include "domain/hand/GameFormat.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/DecisionOpportunityKind.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// One evidence decision of a leak inside a session occurrence.
struct LeakSessionEvidenceMarker {
    std::string id; // the hand id in upper case, ":", the decision point index
    Uuid handId;
    int64_t decisionPointIndex = 0; // position of the hero's decision in the hand's actions
    Uuid heroActionID;
    Street street = Street::preflop;
    ActionType heroActionType = ActionType::fold;
    DecisionOpportunityKind kind{};

    friend bool operator==(const LeakSessionEvidenceMarker&, const LeakSessionEvidenceMarker&) = default;
};

// The evidence decisions of one leak that fall into one play session (or, for a hand stored
// without a session, into that hand), with the session's title, start, size and result. The
// deep dive lists a leak's occurrences, newest first; a session review opens one of them.
struct LeakSessionOccurrence {
    Uuid id; // the group's session key
    std::optional<Uuid> sessionId;
    std::vector<Uuid> handIds; // distinct evidence hands, ascending by their text
    std::vector<LeakSessionEvidenceMarker> evidenceMarkers;
    std::string title;
    Date startDate;
    // The clock the session's hand histories are written in (its first evidence hand's), so its
    // dates read as its hands do; none for an occurrence made without its hands.
    std::optional<ParsedHand::SourceTimeReference> sourceClock;
    int64_t handsPlayed = 0;
    int64_t leakDetections = 0;
    double netResult = 0; // in the hands' table currency units
    GameFormat gameFormat = GameFormat::cash;
    std::optional<std::string> currencyCode;
    std::optional<Uuid> featuredHandId; // the group's most recent evidence decision
    std::optional<int64_t> featuredDecisionPointIndex;

    friend bool operator==(const LeakSessionOccurrence&, const LeakSessionOccurrence&) = default;
};

} // namespace oxa
