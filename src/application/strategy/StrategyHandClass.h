#pragma once

#include "domain/hand/Card.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// One of the 169 starting-hand classes (AKs, AKo, QQ, ...), the unit in which preflop
// strategy is written.
struct StrategyHandClass {
    enum class Suitedness { suited, offsuit, pair };

    Rank high = Rank::unknown;
    Rank low = Rank::unknown;
    Suitedness suitedness = Suitedness::pair;

    StrategyHandClass() = default;
    // The ranks are kept in the order given; equal ranks always make a pair.
    StrategyHandClass(Rank high, Rank low, Suitedness suitedness);

    // The class of exactly two hole cards of known rank; nullopt otherwise. Suits never stop a
    // class: two cards of the unknown suit count as offsuit.
    static std::optional<StrategyHandClass> fromHoleCards(const std::vector<Card>& cards);

    // All 169 classes (pairs, suited and offsuit combinations), built once per process.
    static const std::vector<StrategyHandClass>& all();
    // The same classes ordered by their notation, compared byte by byte: 22, 32o, 32s, 33, ...
    static const std::vector<StrategyHandClass>& allSorted();

    // "AKs", "AKo", "QQ".
    std::string description() const;
    // 4 suited, 12 offsuit, 6 for a pair.
    int combinationCount() const;

    // A dense index 0..168 for classes that keep the invariants (real ranks, high not below
    // low); nullopt for any other value.
    std::optional<size_t> denseIndex() const;

    friend bool operator==(const StrategyHandClass&, const StrategyHandClass&) = default;
};

// "s", "o" and the empty text.
std::string_view rawValue(StrategyHandClass::Suitedness suitedness);
// Exact, case-sensitive.
std::optional<StrategyHandClass::Suitedness> suitednessFromRaw(std::string_view raw);

} // namespace oxa

template <>
struct std::hash<oxa::StrategyHandClass> {
    size_t operator()(const oxa::StrategyHandClass& handClass) const noexcept;
};
