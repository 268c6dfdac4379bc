#pragma once

#include "application/analysis/ScopeRowsWatch.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace oxa {

// What the hands of one session in a scope add up to: how many there are and their hero
// results summed latest first (the filtered hand list's order, later time then larger row id),
// as a session's review counts them.
struct SessionTotal {
    int64_t hands = 0;
    double net = 0;

    friend bool operator==(const SessionTotal&, const SessionTotal&) = default;
};

// By the session id as the hand rows store it.
using SessionTotals = std::unordered_map<std::string, SessionTotal>;

namespace KeptSessionTotals {

// Kept with the scope's facts under their revision, which moves with any change to a stored
// hand (a hand's session included).
inline constexpr std::string_view keptName = "session-totals";

std::string keptText(const SessionTotals& totals);
// None when the text is not a kept list of totals.
std::optional<SessionTotals> fromKeptText(std::string_view text);

} // namespace KeptSessionTotals

// Adds up each session's hands as the rows of a scope go by (in the order of their time, then
// of their row ids): the results are summed afterwards in the opposite order, as the session's
// own read sums them, so that the total is the same to the last bit.
class SessionTotalsWatch final : public ScopeRowsWatch {
public:
    void rows(std::span<const ScopeRowView> rows, ScopeBlocksKeeping& keeping) override;
    void sawEveryRow() override { sawEveryRow_ = true; }

    // None unless every row of the scope was seen.
    std::optional<SessionTotals> totals() const;

private:
    bool sawEveryRow_ = false;
    std::unordered_map<std::string, std::vector<double>> results_;
    // The last row's session: rows of one session mostly come one after another.
    std::string lastSession_;
    std::vector<double>* lastResults_ = nullptr;
};

} // namespace oxa
