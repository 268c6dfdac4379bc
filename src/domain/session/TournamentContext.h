#pragma once

#include "support/Json.h"

#include <optional>
#include <string>

namespace oxa {

// What a tournament hand knows about its tournament, as written in the hand history.
struct TournamentContext {
    std::string tournamentId;
    std::optional<std::string> level;
    std::optional<double> ante;         // per player at this level, in chips
    std::optional<double> buyIn;        // one entry without bounty and fee, entry currency
    std::optional<double> bounty;       // entry currency
    std::optional<double> fee;          // entry currency
    std::optional<std::string> currencyCode;

    // The whole cost of one entry: the sum of the present parts among buy-in, bounty and fee
    // (a present zero counts), absent when none is present.
    std::optional<double> totalBuyIn() const;

    friend bool operator==(const TournamentContext&, const TournamentContext&) = default;
};

// The object form stored in a hand's tournament column: only "tournamentId" is required,
// absent fields are left out.
void to_json(Json& json, const TournamentContext& context);
void from_json(const Json& json, TournamentContext& context);

} // namespace oxa
