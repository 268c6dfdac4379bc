#pragma once

#include "domain/hand/Card.h"
#include "infrastructure/handhistory/StarsStyleHandLedger.h"
#include "infrastructure/handhistory/StarsStyleHandTextParser.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

struct ParsedHand;

// The hero's name and two dealt cards, from the "Dealt to" lines.
struct StarsStyleHeroHoleCards {
    std::string name;
    std::vector<Card> cards; // exactly two, different

    friend bool operator==(const StarsStyleHeroHoleCards&, const StarsStyleHeroHoleCards&) = default;
};

// The summary's "Total pot" line: the pot, the rake and the allowed deductions besides rake.
struct StarsStyleSummaryTotals {
    double totalPot = 0;
    double rake = 0;
    double fees = 0;

    friend bool operator==(const StarsStyleSummaryTotals&, const StarsStyleSummaryTotals&) = default;
};

// The checks that decide whether a Stars-style hand is accepted. Each either passes or throws
// ParseError for the whole hand; there are no warnings. Pure functions, safe on any thread.
struct StarsStyleHandValidation {
    // Only the street sections this grammar reads, and a single board.
    static void checkStreets(const StarsStyleHandLines& lines);
    // The amount of the first ante post, if any.
    static std::optional<double> anteAmount(const StarsStyleHandLines& lines);
    // The seat map, refusing bad, repeated or out-of-range seats and tables of fewer than two.
    static StarsStyleSeatMap parseSeats(const StarsStyleHandLines& lines, int tableSize);
    static StarsStyleHeroHoleCards heroHoleCards(const StarsStyleHandLines& lines);
    static void checkCards(const StarsStyleHandLines& lines, const std::vector<Card>& board,
                           const std::vector<Card>& heroCards);
    // `allowedDeductionLabels`: pot deductions besides rake that may be non-zero ("Splash Fee").
    static StarsStyleSummaryTotals summaryTotals(const StarsStyleHandLines& lines, bool isTournament,
                                                 const std::vector<std::string>& allowedDeductionLabels);
    // The ledger must be free of issues and balance against the summary within 0.005.
    static void checkAccounting(const StarsStyleHandLedger& ledger, const StarsStyleSummaryTotals& totals);

    // Refuses a hand holding an amount that is not a finite number (an absurd digit run read
    // as infinity), which could be neither stored nor analysed. Every site reader runs it on
    // the hand it built.
    static void checkAmountsFinite(const ParsedHand& hand);
};

} // namespace oxa
