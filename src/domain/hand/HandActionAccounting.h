#pragma once

#include "domain/hand/HandAction.h"

#include <optional>
#include <vector>

namespace oxa {

// The accounting of one action: the pot around it and the chips it put in (never negative).
struct HandActionAccountingState {
    int index = 0;
    HandAction action;
    double potBeforeAction = 0;
    double potAfterAction = 0;
    double contribution = 0;
};

// Pot accounting over a hand's ordered action list. Nothing is returned to a player: an
// uncalled bet stays in the pot. Every call recomputes from the list; nothing is kept.
namespace HandActionAccounting {

std::vector<HandActionAccountingState> states(const std::vector<HandAction>& actions);
// The pot just before the action at `index`; nullopt when the index is outside the list.
std::optional<double> potBeforeAction(int index, const std::vector<HandAction>& actions);
// The chips the hero's actions put in, blinds and antes included.
double heroContribution(const std::vector<HandAction>& actions);

// The running per-street state of the accounting: what each player (name and position) has
// put in on the current street. Feed it the actions in order; each call gives the chips that
// action put into the pot. Lets hot loops account a hand without building the states. It
// refers to the names of the actions it was given, so they must outlive it.
class StreetContributions {
public:
    StreetContributions() { entries_.reserve(10); }
    double contribution(const HandAction& action);

private:
    struct Entry {
        const std::string* playerName;
        Position position;
        double amount;
    };
    double& amountFor(const HandAction& action);

    Street currentStreet_ = Street::preflop;
    std::vector<Entry> entries_;
};

} // namespace HandActionAccounting
} // namespace oxa
