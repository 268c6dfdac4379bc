/*
 * Sorts raw numbers into the classes a grading context is made of, and translates those classes to
 * and from their stored text. Each enum has one table, which its rawValue, its FromRaw lookup and
 * its JSON coders share, so changing a text there changes all three together.
 */
#include "domain/grading/GradingContextClasses.h"

#include "support/RawValues.h"

namespace oxa {

namespace {
constexpr raw::Table<GradingPlayers, 3> playersTable{{
    {GradingPlayers::headsUp, "heads_up"},
    {GradingPlayers::shortHanded, "short_handed"},
    {GradingPlayers::fullRing, "full_ring"},
}};
constexpr raw::Table<GradingStakes, 2> stakesTable{{
    {GradingStakes::low, "low"},
    {GradingStakes::high, "high"},
}};
constexpr raw::Table<GradingStack, 4> stackTable{{
    {GradingStack::deep, "deep"},
    {GradingStack::mid, "mid"},
    {GradingStack::short_, "short"},
    {GradingStack::pushFold, "push_fold"},
}};
} // namespace

GradingPlayers gradingPlayers(int64_t seatedPlayers) {
    // Each test relies on the one before: 2 is heads-up, 6 fails the first and is short-handed, 7
    // is full ring. Zero and negative counts end up heads-up too.
    if (seatedPlayers < 3) return GradingPlayers::headsUp;
    if (seatedPlayers < 7) return GradingPlayers::shortHanded;
    return GradingPlayers::fullRing;
}

std::string_view rawValue(GradingPlayers value) { return raw::valueOf(playersTable, value); }
std::optional<GradingPlayers> gradingPlayersFromRaw(std::string_view text) { return raw::caseOf(playersTable, text); }
OXA_RAW_VALUE_CODERS(GradingPlayers, playersTable, "GradingPlayers")

std::string_view rawValue(GradingStakes value) { return raw::valueOf(stakesTable, value); }
std::optional<GradingStakes> gradingStakesFromRaw(std::string_view text) { return raw::caseOf(stakesTable, text); }
OXA_RAW_VALUE_CODERS(GradingStakes, stakesTable, "GradingStakes")

GradingStack gradingStack(double depth) {
    // The floors must be tested from the top down: 25 fails 40, passes 20 and is mid. With 10
    // tested first, 25 would be short.
    if (depth >= 40) return GradingStack::deep;
    if (depth >= 20) return GradingStack::mid;
    if (depth >= 10) return GradingStack::short_;
    return GradingStack::pushFold;
}

std::string_view rawValue(GradingStack value) { return raw::valueOf(stackTable, value); }
std::optional<GradingStack> gradingStackFromRaw(std::string_view text) { return raw::caseOf(stackTable, text); }
OXA_RAW_VALUE_CODERS(GradingStack, stackTable, "GradingStack")

} // namespace oxa
