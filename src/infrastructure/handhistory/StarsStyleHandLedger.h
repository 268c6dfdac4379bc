#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// The money of one hand per player, read from its action, uncalled-bet and collection lines.
// Built by StarsStyleHandTextParser::buildLedger; problems met on the way are noted in `issues`
// rather than thrown, so that a reader that only wants the hero's result can ignore them.
struct StarsStyleHandLedger {
    struct Entry {
        double invested = 0;  // antes, dead blind money and every street's contribution
        double returned = 0;  // uncalled bets given back
        double collected = 0; // taken from the pot

        double net() const { return returned + collected - invested; }

        friend bool operator==(const Entry&, const Entry&) = default;
    };

    std::map<std::string, Entry, std::less<>> entries; // by player name; only players whose money moved
    double anteTotal = 0;
    std::vector<std::string> issues; // in line order

    double totalInvested() const;
    double totalReturned() const;
    double totalCollected() const;

    // The named player's returned + collected - invested, or 0 when that player has no entry.
    double netOf(std::string_view name) const;
};

} // namespace oxa
