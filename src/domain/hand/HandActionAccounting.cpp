#include "domain/hand/HandActionAccounting.h"

namespace oxa::HandActionAccounting {
namespace {

// Negative and not-a-number amounts put nothing in, so the pot never shrinks.
double clamp(double amount) { return amount >= 0 ? amount : 0; }

} // namespace

double& StreetContributions::amountFor(const HandAction& action) {
    // A player on a street is the pair of name and position: the same name in two positions
    // counts as two players. The list is a handful of entries, so a scan beats a map.
    for (Entry& entry : entries_)
        if (entry.position == action.position && *entry.playerName == action.playerName) return entry.amount;
    entries_.push_back(Entry{&action.playerName, action.position, 0});
    return entries_.back().amount;
}

double StreetContributions::contribution(const HandAction& action) {
    if (action.street != currentStreet_) {
        // A new street: the amounts to match start again; the pot itself is untouched.
        entries_.clear();
        currentStreet_ = action.street;
    }
    const double amount = clamp(action.amount.value_or(0));
    switch (action.type) {
    case ActionType::fold:
    case ActionType::check:
    case ActionType::unknown:
        return 0;
    case ActionType::postAnte:
        // An ante is dead money: it never counts toward what the player must match.
        return amount;
    case ActionType::raise: {
        // The amount of a raise is the street total raised to.
        double& prior = amountFor(action);
        const double added = amount - prior >= 0 ? amount - prior : 0;
        prior += added;
        return added;
    }
    case ActionType::call:
    case ActionType::bet:
    case ActionType::allIn:
    case ActionType::postSmallBlind:
    case ActionType::postBigBlind:
        // These amounts are what the action adds; an all-in is never a total.
        amountFor(action) += amount;
        return amount;
    }
    return 0;
}

std::vector<HandActionAccountingState> states(const std::vector<HandAction>& actions) {
    std::vector<HandActionAccountingState> result;
    result.reserve(actions.size());
    StreetContributions street;
    double pot = 0;
    int index = 0;
    for (const HandAction& action : actions) {
        const double contribution = street.contribution(action);
        result.push_back(HandActionAccountingState{index++, action, pot, pot + contribution, contribution});
        pot += contribution;
    }
    return result;
}

std::optional<double> potBeforeAction(int index, const std::vector<HandAction>& actions) {
    if (index < 0 || static_cast<size_t>(index) >= actions.size()) return std::nullopt;
    StreetContributions street;
    double pot = 0;
    for (int i = 0; i < index; ++i) pot += street.contribution(actions[static_cast<size_t>(i)]);
    return pot;
}

double heroContribution(const std::vector<HandAction>& actions) {
    StreetContributions street;
    double total = 0;
    for (const HandAction& action : actions) {
        const double contribution = street.contribution(action);
        if (action.isHero) total += contribution;
    }
    return total;
}

} // namespace oxa::HandActionAccounting
