/*
 * Feeds rows in batches to a watch that adds up a count and a result for each session, then checks
 * the text form in which such totals are kept. Totals can be read once rowsEnded and sawEveryRow
 * have been called. Both tests compare doubles exactly, so the order of addition and the digits
 * written out matter.
 */
#include "application/analysis/SessionTotals.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa {
namespace {

// The watch's calls require a keeping object, but the totals do not depend on what it stores, so
// its blocks are dropped. The five rows used here stay below its block size.
class NoKeeping final : public ScopeBlocksKeeping {
public:
    size_t blockSize() const override { return 64; }
    void keepBlock(size_t, const MeasuredBlock&) override {}
    void keepProfileBlock(size_t, const ProfileBlock&) override {}
};

// Sets just the two fields the expectations depend on. Callers pass string literals, so the viewed
// text outlives the row.
ScopeRowView row(std::optional<std::string_view> session, double heroResult) {
    ScopeRowView view;
    view.sessionId = session;
    view.heroResult = heroResult;
    return view;
}

// Rows come oldest first, in batches; a session's results are summed latest first, as its own
// read sums them: 0.3 + 0.2 + 0.1 is 0.6, where 0.1 + 0.2 + 0.3 is not.
TEST(SessionTotalsWatch, AddsEachSessionUpLatestFirst) {
    NoKeeping keeping;
    SessionTotalsWatch watch;
    const std::vector<ScopeRowView> first{row("A", 0.1), row(std::nullopt, 7), row("B", -1.25)};
    const std::vector<ScopeRowView> second{row("A", 0.2), row("B", 0.75), row("A", 0.3)};
    watch.rows(first, keeping);
    watch.rows(second, keeping);
    // The same query answers further down; asking it here proves that partial sums are withheld.
    EXPECT_FALSE(watch.totals()) << "not every row was seen";
    watch.rowsEnded(keeping);
    watch.sawEveryRow();

    const auto totals = watch.totals();
    ASSERT_TRUE(totals);
    EXPECT_EQ(totals->size(), 2u) << "a row without a session is no session's";
    // Latest first, 0.3 + 0.2 + 0.1 comes to exactly 0.6, while oldest first ends one bit higher.
    // The three rows span both batches, so the order must hold across them.
    EXPECT_EQ(totals->at("A"), (SessionTotal{3, 0.6}));
    EXPECT_EQ(totals->at("B"), (SessionTotal{2, -0.5}));
}

TEST(KeptSessionTotals, KeptTextsReadBackOrNotAtAll) {
    // 0.1 + 0.2 is stored as 0.30000000000000004, so a text rounded to fewer digits would read
    // back as another number.
    const SessionTotals totals{{"0B5E55ED-0000-4000-8000-00000000A11C", {1'000, 0.1 + 0.2}}, {"B", {0, 0}}};
    EXPECT_EQ(KeptSessionTotals::fromKeptText(KeptSessionTotals::keptText(totals)), totals) << "to the last bit";
    // A stored row is id, count and sum. The wrong outer shape, a negative count, a missing sum
    // and a null sum each reject the whole text rather than giving partial totals.
    for (const std::string_view text : {"", "[]", R"({"sessions":[["A",-1,0]]})", R"({"sessions":[["A",1]]})",
                                        R"({"sessions":[["A",1,null]]})"})
        EXPECT_FALSE(KeptSessionTotals::fromKeptText(text)) << text;
}

} // namespace
} // namespace oxa
