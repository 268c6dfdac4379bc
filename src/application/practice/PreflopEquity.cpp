#include "application/practice/PreflopEquity.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace oxa::PreflopEquity {

namespace {

// Tenths of a percent against a random hand, aces first: pairs on the diagonal, suited hands
// above it (the row holds the higher card), offsuit hands below it (the column does).
constexpr std::array<std::array<int16_t, 13>, 13> tenthsOfPercent{{
    // A    K    Q    J    T    9    8    7    6    5    4    3    2
    {852, 670, 662, 654, 646, 628, 619, 610, 599, 599, 590, 582, 574}, // A
    {653, 824, 634, 626, 618, 600, 583, 575, 566, 558, 549, 541, 532}, // K
    {644, 614, 799, 603, 595, 577, 560, 543, 536, 528, 519, 510, 502}, // Q
    {636, 606, 581, 775, 575, 557, 540, 523, 506, 500, 491, 482, 474}, // J
    {628, 598, 573, 553, 750, 541, 523, 507, 489, 472, 466, 457, 448}, // T
    {608, 578, 553, 533, 515, 720, 508, 491, 474, 457, 439, 433, 424}, // 9
    {599, 560, 536, 515, 497, 481, 691, 479, 462, 446, 427, 409, 403}, // 8
    {588, 552, 518, 497, 479, 463, 451, 663, 454, 437, 419, 400, 381}, // 7
    {577, 542, 510, 479, 461, 445, 432, 423, 633, 431, 413, 395, 377}, // 6
    {577, 533, 501, 472, 442, 427, 414, 405, 400, 603, 415, 397, 379}, // 5
    {567, 523, 492, 462, 435, 407, 394, 385, 380, 382, 570, 386, 368}, // 4
    {558, 514, 482, 453, 426, 400, 375, 366, 361, 363, 351, 537, 360}, // 3
    {549, 505, 473, 444, 417, 391, 368, 346, 341, 343, 332, 323, 503}, // 2
}};

constexpr int raisingHandTenths = 550;

// The table's row or column of a rank: 0 for the ace … 12 for the two.
size_t tableIndex(Rank rank) { return static_cast<size_t>(12 - rankOrder(rank)); }

std::optional<int> tenthsFor(std::span<const Card> holeCards) {
    if (holeCards.size() != 2) return std::nullopt;
    const Card& first = holeCards[0];
    const Card& second = holeCards[1];
    if (first.rank == Rank::unknown || second.rank == Rank::unknown || first == second) return std::nullopt;
    const size_t a = tableIndex(first.rank);
    const size_t b = tableIndex(second.rank);
    const size_t high = std::min(a, b);
    const size_t low = std::max(a, b);
    const bool suited = first.suit == second.suit && first.suit != Suit::unknown;
    return suited ? tenthsOfPercent[high][low] : tenthsOfPercent[low][high];
}

} // namespace

std::optional<double> againstRandomHand(std::span<const Card> holeCards) {
    const auto tenths = tenthsFor(holeCards);
    if (!tenths) return std::nullopt;
    return *tenths / 1000.0;
}

bool isRaisingHand(std::span<const Card> holeCards) {
    const auto tenths = tenthsFor(holeCards);
    return tenths && *tenths >= raisingHandTenths;
}

} // namespace oxa::PreflopEquity
