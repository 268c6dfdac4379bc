#pragma once

#include "support/Date.h"

#include <optional>
#include <string>
#include <variant>

namespace oxa {

// The hero's money over a set of hands.
struct MoneyTotals {
    double played = 0; // put into pots
    double won = 0;    // taken from pots: played + net
    double net = 0;    // result, negative for a loss

    // No hands at all.
    static MoneyTotals zero() { return MoneyTotals{}; }

    friend bool operator==(const MoneyTotals&, const MoneyTotals&) = default;
};

struct MoneySummarySession {
    Date startDate;
    MoneyTotals totals;

    friend bool operator==(const MoneySummarySession&, const MoneySummarySession&) = default;
};

// How the summary's amounts are to be shown.
struct MoneyDisplayCurrency {
    // Every amount is in one currency; `symbol` is the currency's amount prefix ("$",
    // "EUR ", "GBP ", "USDT " or empty).
    struct Single {
        std::string code;
        std::string symbol;
        friend bool operator==(const Single&, const Single&) = default;
    };
    struct TournamentChips {
        friend bool operator==(const TournamentChips&, const TournamentChips&) = default;
    };
    // Hands in two or more currencies added up.
    struct Mixed {
        friend bool operator==(const Mixed&, const Mixed&) = default;
    };
    struct Unknown {
        friend bool operator==(const Unknown&, const Unknown&) = default;
    };

    std::variant<Single, TournamentChips, Mixed, Unknown> value = Unknown{};

    friend bool operator==(const MoneyDisplayCurrency&, const MoneyDisplayCurrency&) = default;
};

// The dashboard's money summary.
struct MoneySummarySnapshot {
    MoneyTotals allTime;
    std::optional<MoneySummarySession> lastSession;
    MoneyDisplayCurrency currency;

    // What the dashboard shows while it has no data.
    static MoneySummarySnapshot empty() {
        return MoneySummarySnapshot{MoneyTotals::zero(), std::nullopt, MoneyDisplayCurrency{MoneyDisplayCurrency::Unknown{}}};
    }

    friend bool operator==(const MoneySummarySnapshot&, const MoneySummarySnapshot&) = default;
};

} // namespace oxa
