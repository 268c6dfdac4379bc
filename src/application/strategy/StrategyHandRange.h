#pragma once

#include "application/strategy/StrategyHandClass.h"
#include "support/UserFacingError.h"

#include <bitset>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

// Why a range text could not be read. The description is the sentence the pack validation
// quotes as its reason.
class StrategyHandRangeError : public UserFacingError {
public:
    enum class Kind { invalidHandClass, invalidRangeToken, emptyRange };

    static StrategyHandRangeError invalidHandClass(std::string token);
    static StrategyHandRangeError invalidRangeToken(std::string token);
    static StrategyHandRangeError emptyRange(std::string text);

    Kind kind() const { return kind_; }
    // The token, or for an empty range the whole text as the caller passed it.
    const std::string& text() const { return text_; }

private:
    StrategyHandRangeError(Kind kind, std::string text, std::string description);

    Kind kind_;
    std::string text_;
};

// The set of hand classes a range text such as "77+, ATs+, KQo, A2s-A5s" stands for. The set
// is held as one bit per class, so membership and overlap tests cost a few instructions.
class StrategyHandRange {
public:
    // Throws StrategyHandRangeError for the first bad token, or when no class results.
    static StrategyHandRange parse(std::string_view text);

    // The two ranks and the suitedness of one token; an open suitedness is nullopt.
    struct HandToken {
        Rank high = Rank::unknown;
        Rank low = Rank::unknown;
        std::optional<StrategyHandClass::Suitedness> suitedness;
    };
    static HandToken readHandToken(std::string_view token);
    static std::vector<StrategyHandClass> expandSingle(std::string_view token);
    static std::vector<StrategyHandClass> expandPlus(std::string_view tokenWithoutPlus, std::string_view token);
    static std::vector<StrategyHandClass> expandDash(std::string_view token);
    // The real ranks whose order lies between the two bounds, bounds included, lowest first.
    static std::vector<Rank> ranksBetween(Rank a, Rank b);

    // The classes of the range, in `StrategyHandClass::allSorted` order.
    std::vector<StrategyHandClass> hands() const;
    size_t count() const { return bits_.count(); }
    bool contains(const StrategyHandClass& handClass) const;
    bool overlaps(const StrategyHandRange& other) const { return (bits_ & other.bits_).any(); }

    friend bool operator==(const StrategyHandRange&, const StrategyHandRange&) = default;

private:
    void insert(const StrategyHandClass& handClass);

    std::bitset<169> bits_;
};

} // namespace oxa
