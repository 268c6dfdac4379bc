#pragma once

#include "domain/hand/GameFormat.h"
#include "domain/hand/ParsedHand.h"
#include "domain/hand/Position.h"
#include "domain/identity/PokerIdentity.h"
#include "domain/session/Session.h"
#include "domain/session/SessionSource.h"
#include "support/Date.h"
#include "support/Uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// The values that cross the hand repository port. Plain data: the repository fills them from
// query rows, the use cases read them.

// One stored hand with the session it is filed under.
struct HandWithSession {
    ParsedHand hand;
    std::optional<Uuid> sessionId;
};

// What a page of many evidence hands reads of each: a stored hand's plain columns with its
// session, without its seats, actions and cards.
struct HandHeader {
    Uuid id;
    std::string handNumber;
    Date timestamp;
    std::optional<int> sourceTimeZoneOffsetSeconds;
    std::optional<std::string> sourceTimeZoneAbbreviation;
    std::optional<std::string> currencyCode;
    GameFormat gameFormat = GameFormat::cash;
    double bigBlind = 0;
    double heroResult = 0;
    Position heroPosition = Position::unknown;
    std::optional<Uuid> sessionId;

    // As ParsedHand gives it.
    ParsedHand::SourceTimeReference sourceTimeReference() const {
        if (sourceTimeZoneOffsetSeconds && sourceTimeZoneAbbreviation && !sourceTimeZoneAbbreviation->empty())
            return ParsedHand::Zoned{*sourceTimeZoneOffsetSeconds, *sourceTimeZoneAbbreviation};
        return ParsedHand::WallClockOnly{};
    }
    static HandHeader of(const HandWithSession& row) {
        const ParsedHand& hand = row.hand;
        return HandHeader{hand.id, hand.handNumber, hand.timestamp, hand.sourceTimeZoneOffsetSeconds,
                          hand.sourceTimeZoneAbbreviation, hand.currencyCode, hand.gameFormat, hand.blinds.big,
                          hand.heroResult, hand.heroPosition, row.sessionId};
    }
};

// The conditions of a filtered hand list; every present field adds one condition and all of
// them must hold.
struct HandFilter {
    std::optional<PokerIdentityID> pokerIdentityID; // with heroUsername: the owner scope
    std::optional<Uuid> sessionId;
    std::optional<std::string> site;
    std::optional<std::string> heroUsername; // the legacy owner, only without an identity
    std::optional<Position> heroPosition;
    std::optional<GameFormat> gameFormat;
    std::optional<double> minStakes; // big blind, inclusive
    std::optional<double> maxStakes; // big blind, inclusive
    std::optional<Date> startDate;   // inclusive
    std::optional<Date> endDate;     // inclusive
    std::optional<int> tableSize;
};

// One table the hero played, grouped by table name, site, currency, format and blinds.
struct TableInventoryRow {
    std::string tableName;
    std::string site;
    std::string stakes;
    double bigBlind = 0;
    std::optional<std::string> currencyCode;
    GameFormat gameFormat = GameFormat::cash;
    int handCount = 0;
    int sessionCount = 0;
    Date lastSeen;
    std::vector<SessionSource> sources; // a hand without a session counts as imported

    // site|cash-or-tournament|tableName|stakes; rows differing only in currency share it.
    std::string id() const;
};

// One session with the totals of its hands in the queried scope.
struct SessionSummaryRow {
    Session session;
    int handsPlayed = 0;
    double netResult = 0;
    std::optional<double> netBBPer100;

    const Uuid& id() const { return session.id; }
};

// The hero's counters over a whole scope.
struct HeroAggregateStats {
    int totalHands = 0;
    int vpipCount = 0;
    int pfrCount = 0;
    int wentToShowdown = 0;
    int wonAtShowdown = 0;
    int cbetCount = 0;
    int cbetOpportunities = 0;
    double totalProfit = 0;
};

// The money view of one hand.
struct HandMoneySummaryRow {
    double heroResult = 0;
    std::optional<std::string> actionsJSON; // the stored actions column
    std::optional<std::string> currencyCode;
};

} // namespace oxa
