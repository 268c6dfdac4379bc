/*
 * Adds up the money of one hand per player in a single pass over its lines. Bets gather in a list
 * for the current street, which is booked into the ledger's entries at each flop, turn, river or
 * showdown marker and once more at the end. Antes, dead blinds, returned bets and collections go
 * to the entries directly. Lines that make no sense are noted as issues and the pass goes on.
 */
#include "infrastructure/handhistory/StarsStyleHandLedger.h"

#include "infrastructure/handhistory/StarsStyleHandTextParser.h"
#include "support/Regex.h"
#include "support/TrimmedView.h"
#include "infrastructure/handhistory/HandTextScanning.h"

#include <algorithm>

namespace oxa {
namespace {

using handtext::startsWith;

// Group 1 is the amount, group 2 the name without trailing blanks: "Uncalled bet ($4) returned to
// Anna" gives "$4" and "Anna".
const Regex& uncalledPattern() {
    static const Regex pattern(R"(^Uncalled bet \((.*?)\) returned to (.+?)\s*$)");
    return pattern;
}

// `opening` already ends with the opening quote mark; only the closing one is added.
std::string quoted(std::string_view opening, std::string_view text) {
    std::string issue(opening);
    issue.append(text);
    issue.push_back('\'');
    return issue;
}

} // namespace

double StarsStyleHandLedger::totalInvested() const {
    double total = 0;
    for (const auto& [name, entry] : entries) total += entry.invested;
    return total;
}

double StarsStyleHandLedger::totalReturned() const {
    double total = 0;
    for (const auto& [name, entry] : entries) total += entry.returned;
    return total;
}

double StarsStyleHandLedger::totalCollected() const {
    double total = 0;
    for (const auto& [name, entry] : entries) total += entry.collected;
    return total;
}

// The map's std::less<> comparator allows the lookup by string_view without building a string.
double StarsStyleHandLedger::netOf(std::string_view name) const {
    const auto found = entries.find(name);
    return found != entries.end() ? found->second.net() : 0.0;
}

StarsStyleHandLedger StarsStyleHandTextParser::buildLedger(const StarsStyleHandLines& lines,
                                                           const StarsStyleSeatMap& seats, double bigBlind) {
    StarsStyleHandLedger ledger;
    const StarsStylePlayerList players = playersByNameLength(seats);
    const auto isKnown = [&](std::string_view name) {
        return std::any_of(players.begin(), players.end(), [&](const StarsStylePlayer& p) { return p.name == name; });
    };
    // Creates the entry at a player's first movement of money, so players who only fold have none.
    // References into a std::map stay valid when others are added.
    const auto entryOf = [&](std::string_view name) -> StarsStyleHandLedger::Entry& {
        auto found = ledger.entries.find(name);
        if (found == ledger.entries.end()) found = ledger.entries.emplace(std::string(name), StarsStyleHandLedger::Entry{}).first;
        return found->second;
    };

    // Each player's total on the current street; a raise replaces it, so it is kept apart
    // from `invested` until the street ends.
    std::vector<std::pair<std::string_view, double>> street;
    // The reference points into a vector and lasts only until the next new name is added, so use
    // it within the same statement.
    const auto streetTotal = [&](std::string_view name) -> double& {
        for (auto& entry : street)
            if (entry.first == name) return entry.second;
        return street.emplace_back(name, 0.0).second;
    };
    const auto flush = [&] {
        for (const auto& [name, total] : street) entryOf(name).invested += total;
        street.clear();
    };

    for (const std::string_view line : lines) {
        if (startsWith(line, "*** FLOP ***") || startsWith(line, "*** TURN ***") || startsWith(line, "*** RIVER ***") ||
            isShowdownMarker(line)) {
            flush();
            continue;
        }
        // The summary moves no money. The flush after the loop still books the last street.
        if (startsWith(line, "*** SUMMARY ***")) break;

        if (startsWith(line, "Uncalled bet")) {
            const auto match = uncalledPattern().firstMatch(line);
            const std::string_view name = match ? match->groupOrEmpty(2) : std::string_view{};
            const auto amount = match ? firstAmount(match->groupOrEmpty(1)) : std::nullopt;
            if (match && isKnown(name) && amount && *amount > 0) {
                entryOf(name).returned += *amount;
            } else {
                ledger.issues.push_back(quoted("Invalid uncalled return '", line));
            }
            continue;
        }

        if (const size_t at = line.find(" collected "); at != std::string_view::npos) {
            std::string_view name = text::trimmedSpacesTabsView(line.substr(0, at));
            if (name.ends_with(':')) name = text::trimmedSpacesTabsView(name.substr(0, name.size() - 1));
            if (!name.empty() && isKnown(name)) {
                // The name is cut off before the amount is read, because it may hold digits:
                // "Player7 collected $5 from pot" must give 5, not 7. Several pots won by one
                // player add up.
                std::string_view remainder = line.substr(std::min(name.size(), line.size()));
                if (line.starts_with(name) && line.substr(name.size()).starts_with(": collected"))
                    remainder = remainder.substr(std::min<size_t>(2, remainder.size()));
                const auto amount = firstAmount(remainder);
                if (amount && *amount > 0) {
                    entryOf(name).collected += *amount;
                } else {
                    ledger.issues.push_back(quoted("Invalid collection '", line));
                }
                continue;
            }
        }

        if (const auto playerLine = splitPlayerLine(line, players)) {
            const std::string_view rest = playerLine->rest;
            const std::string_view name = playerLine->name;
            const auto contribution = [&]() -> std::optional<double> {
                auto amount = firstAmount(rest);
                if (!amount) ledger.issues.push_back(quoted("Invalid player contribution '", line));
                return amount;
            };
            // Antes bypass the street total, since a raise total does not include them and would
            // overwrite them: an ante of 0.10 and a raise to 3 make 3.10 invested.
            if (startsWith(rest, "posts the ante") || startsWith(rest, "posts ante")) {
                if (const auto amount = contribution()) {
                    entryOf(name).invested += *amount;
                    ledger.anteTotal += *amount;
                }
            } else if (startsWith(rest, "posts small blind") || startsWith(rest, "posts big blind")) {
                if (const auto amount = contribution()) streetTotal(name) += *amount;
            } else if (startsWith(rest, "posts small & big blinds")) {
                if (const auto amount = contribution()) {
                    // With a big blind of 2, a post of 3 puts 1 into `invested` and 2 into the
                    // street. A later raise to 8 replaces the 2, so 9 is invested in all.
                    if (*amount > bigBlind) {
                        // The small blind part is dead money: it never counts toward a call.
                        entryOf(name).invested += *amount - bigBlind;
                        streetTotal(name) += bigBlind;
                    } else {
                        streetTotal(name) += *amount;
                    }
                }
            } else if (startsWith(rest, "posts")) {
                ledger.issues.push_back(quoted("Unsupported forced bet '", rest));
            } else if (startsWith(rest, "calls") || startsWith(rest, "bets")) {
                if (const auto amount = contribution()) streetTotal(name) += *amount;
            } else if (startsWith(rest, "raises")) {
                // "raises $4 to $6" sets the street total to 6, which covers what the player had
                // put in on this street before; adding would count a posted blind twice.
                if (const auto total = raiseTotal(rest)) {
                    streetTotal(name) = *total;
                } else {
                    ledger.issues.push_back(quoted("Missing raise total '", line));
                }
            }
            continue;
        }

        // The line matched no seated player, so money words after the first ": " point to a name
        // missing from the seats. Other lines, such as table talk, pass silently.
        if (const size_t colon = line.find(": "); colon != std::string_view::npos) {
            const std::string_view said = line.substr(colon + 2);
            if (startsWith(said, "posts") || startsWith(said, "calls") || startsWith(said, "bets") ||
                startsWith(said, "raises"))
                ledger.issues.push_back(quoted("Action by unknown player '", line));
        }
    }
    // A hand that ends without a showdown marker still has its last street open here; after a
    // showdown the list is usually empty and nothing is added.
    flush();
    return ledger;
}

// Players without a positive collection keep the `collected` value they came with.
std::vector<HandPlayer> StarsStyleHandTextParser::applyCollections(std::vector<HandPlayer> players,
                                                                   const StarsStyleHandLedger& ledger) {
    for (HandPlayer& player : players) {
        const auto found = ledger.entries.find(player.username);
        if (found != ledger.entries.end() && found->second.collected > 0) player.collected = found->second.collected;
    }
    return players;
}

} // namespace oxa
