#pragma once

#include "domain/hand/HandAction.h"

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace oxa {

// One stored hand row of a scope as it is read to work out the scope's facts: the columns that
// totals over the scope's rows take from it, as stored. The texts are valid during the call only.
struct ScopeRowView {
    std::string_view timestamp;
    std::string_view tableName;
    std::string_view site;
    std::string_view gameFormat;
    std::optional<std::string_view> currencyCode;
    std::optional<std::string_view> sessionId;
    std::optional<std::string_view> actionsJSON;
    // The actions as decoding the row into a hand read them from actionsJSON; none when the row
    // is no hand.
    const std::vector<HandAction>* actions = nullptr;
    double smallBlind = 0;
    double bigBlind = 0;
    double heroResult = 0;
};

// Sees every stored row of a scope when bringing its facts up to date reads all of them at once,
// so that totals over those rows need not read them again.
class ScopeRowsWatch {
public:
    virtual ~ScopeRowsWatch() = default;

    // The next rows, in the order of their time and then of their row ids; one call at a time.
    virtual void rows(std::span<const ScopeRowView> rows) = 0;
    // Every row of the scope was handed over and the facts handed out are those of exactly these
    // rows. Without this call, what was handed over must not be used.
    virtual void sawEveryRow() = 0;
};

} // namespace oxa
