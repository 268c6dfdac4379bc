#pragma once

#include "domain/hand/HandAction.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace oxa {

struct HandFacts;
struct MeasuredBlock;
struct ProfileBlock;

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
    // The hand's whole facts as they were worked out from the row (and kept); none when the row
    // is no hand. A watch may take them: the watches shown the rows after it see what it left.
    HandFacts* facts = nullptr;
    // The bytes that name the hand and the version of its facts among the scope's, as
    // ScopeHandFacts::blockHands gives them for one hand; empty when the row is no hand.
    std::string_view hand;
    double smallBlind = 0;
    double bigBlind = 0;
    double heroResult = 0;
};

// Where a watch keeps what it counted over blocks of the scope's hands while it is shown their
// rows, as ScopeHandFacts::keepBlock and keepProfileBlock keep it: with the rows' facts, so that
// the facts handed out afterwards find it. Keeping is best effort.
class ScopeBlocksKeeping {
public:
    virtual ~ScopeBlocksKeeping() = default;

    // The facts' blocks: ScopeHandFacts::blockSize().
    virtual size_t blockSize() const = 0;
    virtual void keepBlock(size_t block, const MeasuredBlock& measured) = 0;
    virtual void keepProfileBlock(size_t block, const ProfileBlock& counted) = 0;
};

// Sees every stored row of a scope when bringing its facts up to date reads all of them at once,
// so that totals over those rows need not read them again.
class ScopeRowsWatch {
public:
    virtual ~ScopeRowsWatch() = default;

    // The next rows, in the order of their time and then of their row ids; one call at a time.
    virtual void rows(std::span<const ScopeRowView> rows, ScopeBlocksKeeping& keeping) = 0;
    // No rows follow those shown (whether they were every row of the scope, sawEveryRow tells).
    virtual void rowsEnded(ScopeBlocksKeeping& /*keeping*/) {}
    // Every row of the scope was handed over and the facts handed out are those of exactly these
    // rows. Without this call, what was handed over must not be used.
    virtual void sawEveryRow() = 0;
};

// Shows several watches the same rows, one after another in the order given: a watch that takes
// the rows' facts comes last.
class ScopeRowsWatches final : public ScopeRowsWatch {
public:
    explicit ScopeRowsWatches(std::vector<ScopeRowsWatch*> watches) : watches_(std::move(watches)) {}

    void rows(std::span<const ScopeRowView> rows, ScopeBlocksKeeping& keeping) override {
        for (ScopeRowsWatch* watch : watches_) watch->rows(rows, keeping);
    }
    void rowsEnded(ScopeBlocksKeeping& keeping) override {
        for (ScopeRowsWatch* watch : watches_) watch->rowsEnded(keeping);
    }
    void sawEveryRow() override {
        for (ScopeRowsWatch* watch : watches_) watch->sawEveryRow();
    }

private:
    std::vector<ScopeRowsWatch*> watches_;
};

} // namespace oxa
