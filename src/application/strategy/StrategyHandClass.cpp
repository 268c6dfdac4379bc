/*
 * Maps ranks and suits onto the starting-hand classes and gives each class a text, a combination
 * count, a table slot and a hash. One double loop over the ranks builds the full list, and the
 * sorted list is a reordered copy of it. Both lists are function-local statics, built on first use
 * and then shared by reference. Text and hash draw on the same raw values of rank and suitedness,
 * so changing one of those also moves the sort order.
 */
#include "application/strategy/StrategyHandClass.h"

#include <algorithm>

namespace oxa {
namespace {

std::vector<StrategyHandClass> buildAll() {
    std::vector<StrategyHandClass> classes;
    // 13 pairs, 78 suited and 78 offsuit classes make 169.
    classes.reserve(169);
    for (const Rank high : allRanks) {
        for (const Rank low : allRanks) {
            // Stopping here instead of skipping relies on allRanks running from lowest to highest:
            // for a high of four the inner loop takes two, three and four, then ends.
            if (rankOrder(low) > rankOrder(high)) break;
            if (low == high) {
                classes.emplace_back(high, low, StrategyHandClass::Suitedness::pair);
            } else {
                classes.emplace_back(high, low, StrategyHandClass::Suitedness::suited);
                classes.emplace_back(high, low, StrategyHandClass::Suitedness::offsuit);
            }
        }
    }
    return classes;
}

} // namespace

StrategyHandClass::StrategyHandClass(Rank high, Rank low, Suitedness suitedness)
    : high(high), low(low), suitedness(high == low ? Suitedness::pair : suitedness) {}

std::optional<StrategyHandClass> StrategyHandClass::fromHoleCards(const std::vector<Card>& cards) {
    if (cards.size() != 2) return std::nullopt;
    const Card& first = cards[0];
    const Card& second = cards[1];
    if (first.rank == Rank::unknown || second.rank == Rank::unknown) return std::nullopt;
    const bool firstIsHigh = rankOrder(first.rank) >= rankOrder(second.rank);
    const Rank high = firstIsHigh ? first.rank : second.rank;
    const Rank low = firstIsHigh ? second.rank : first.rank;
    if (high == low) return StrategyHandClass(high, low, Suitedness::pair);
    // Two unknown suits compare equal, so without the second test they would pass as suited.
    const bool suited = first.suit == second.suit && first.suit != Suit::unknown;
    return StrategyHandClass(high, low, suited ? Suitedness::suited : Suitedness::offsuit);
}

const std::vector<StrategyHandClass>& StrategyHandClass::all() {
    static const std::vector<StrategyHandClass> classes = buildAll();
    return classes;
}

const std::vector<StrategyHandClass>& StrategyHandClass::allSorted() {
    static const std::vector<StrategyHandClass> sorted = [] {
        std::vector<StrategyHandClass> classes = all();
        std::stable_sort(classes.begin(), classes.end(), [](const auto& a, const auto& b) {
            return a.description() < b.description();
        });
        return classes;
    }();
    return sorted;
}

std::string StrategyHandClass::description() const {
    std::string text(rawValue(high));
    text += rawValue(low);
    text += rawValue(suitedness);
    return text;
}

// Suited hands have one combination per suit (4), offsuit hands 4 x 3 suit choices (12), and a
// pair picks 2 of 4 suits (6).
int StrategyHandClass::combinationCount() const {
    switch (suitedness) {
    case Suitedness::suited: return 4;
    case Suitedness::offsuit: return 12;
    case Suitedness::pair: return 6;
    }
    return 0;
}

std::optional<size_t> StrategyHandClass::denseIndex() const {
    if (high == Rank::unknown || low == Rank::unknown || rankOrder(high) < rankOrder(low)) return std::nullopt;
    // With orders 11 and 8, suited gives 8 * 13 + 11 = 115 and offsuit 11 * 13 + 8 = 151; a pair
    // of order 11 gives 154.
    const auto h = static_cast<size_t>(rankOrder(high));
    const auto l = static_cast<size_t>(rankOrder(low));
    // A 13 x 13 grid: the diagonal holds the pairs, suited classes sit above it, offsuit below.
    switch (suitedness) {
    case Suitedness::pair: return h == l ? std::optional<size_t>(h * 13 + h) : std::nullopt;
    // The fields are public, so equal ranks can carry a suited label despite the constructor; such
    // a value gets no index.
    case Suitedness::suited: return h == l ? std::nullopt : std::optional<size_t>(l * 13 + h);
    case Suitedness::offsuit: return h == l ? std::nullopt : std::optional<size_t>(h * 13 + l);
    }
    return std::nullopt;
}

std::string_view rawValue(StrategyHandClass::Suitedness suitedness) {
    switch (suitedness) {
    case StrategyHandClass::Suitedness::suited: return "s";
    case StrategyHandClass::Suitedness::offsuit: return "o";
    case StrategyHandClass::Suitedness::pair: return "";
    }
    return "";
}

std::optional<StrategyHandClass::Suitedness> suitednessFromRaw(std::string_view raw) {
    if (raw == "s") return StrategyHandClass::Suitedness::suited;
    if (raw == "o") return StrategyHandClass::Suitedness::offsuit;
    if (raw.empty()) return StrategyHandClass::Suitedness::pair;
    return std::nullopt;
}

} // namespace oxa

// Covers the same three fields equality compares, so equal classes hash alike.
size_t std::hash<oxa::StrategyHandClass>::operator()(const oxa::StrategyHandClass& handClass) const noexcept {
    size_t seed = std::hash<std::string_view>{}(oxa::rawValue(handClass.high));
    const auto mix = [&seed](size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); };
    mix(std::hash<std::string_view>{}(oxa::rawValue(handClass.low)));
    mix(std::hash<std::string_view>{}(oxa::rawValue(handClass.suitedness)));
    return seed;
}
