// A snapshot of many hands is analysed in runs side by side; it must hold exactly what one
// pass over the hands gives, in the same order.

#include "application/analysis/LeakOpportunityBuilder.h"

#include "AnalysisHandBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace oxa {
namespace {

using testing::sixMax;
using A = ActionType;

// Three kinds of hand, so that runs differ in how many opportunities each hand gives.
ParsedHand varied(int index) {
    // The kind goes by index % 3, so neighbouring hands differ: 0 is a button open with a flop bet
    // and a checked turn, 1 a big blind call and a fold to the flop bet, 2 a first-in fold under
    // the gun.
    switch (index % 3) {
    case 0: {
        auto builder = sixMax(Position::btn);
        builder.board({"Kh", "7d", "2c", "9s", "3h"});
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Hero", A::raise, 3);
        builder.pre("Sb", A::fold).pre("Bb", A::call, 2).flop("Bb", A::check).flop("Hero", A::bet, 3);
        builder.flop("Bb", A::call, 3).turn("Bb", A::check).turn("Hero", A::check);
        return builder.build();
    }
    case 1: {
        auto builder = sixMax(Position::bb);
        builder.board({"Ah", "8d", "4c"});
        builder.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::raise, 3).pre("Btn", A::fold);
        builder.pre("Sb", A::fold).pre("Hero", A::call, 2).flop("Hero", A::check).flop("Co", A::bet, 2);
        builder.flop("Hero", A::fold);
        return builder.build();
    }
    default: {
        auto builder = sixMax(Position::utg);
        builder.pre("Hero", A::fold).pre("Hj", A::fold).pre("Co", A::fold).pre("Btn", A::fold).pre("Sb", A::fold);
        return builder.build();
    }
    }
}

using Entry = std::tuple<Uuid, LeakOpportunityCategory, std::optional<int64_t>>;

// Reduces an opportunity to values that compare with ==. A missing decision stays nullopt, which
// keeps it apart from a decision at index 0. The payload takes no part in the comparison.
Entry entryOf(const LeakOpportunity& opportunity) {
    std::optional<int64_t> decision;
    if (opportunity.decision) decision = opportunity.decision->decisionPointIndex;
    return {opportunity.handId, opportunity.category, decision};
}

TEST(LeakOpportunityBuilderRuns, ManyHandsGiveTheOpportunitiesOfOnePassInHandOrder) {
    const LeakOpportunityBuilder builder;
    std::vector<ParsedHand> hands;
    // 9'001 is 3 * 3'000 + 1, so the last hand has index 9'000 and is of kind 0, the one with a
    // flop bet. Losing the end of the list would show as missing entries.
    for (int index = 0; index < 9'001; ++index) hands.push_back(varied(index));

    std::vector<Entry> expected;
    // The reference goes hand by hand, with the analyzers in the builder's own order inside each
    // hand. The vectors are compared element by element, so order counts as much as content.
    for (const auto& hand : hands) {
        const AnalyzedHand analyzed(hand);
        for (const auto& analyzer : builder.analyzers)
            for (const auto& opportunity : analyzer->opportunities(analyzed)) expected.push_back(entryOf(opportunity));
    }

    const auto snapshot = builder.makeSnapshot(PlayerStats{}, hands);
    std::vector<Entry> built;
    for (const auto& opportunity : snapshot.opportunities) built.push_back(entryOf(opportunity));
    EXPECT_EQ(built, expected);
    EXPECT_EQ(snapshot.handsByID.size(), hands.size());
}

TEST(LeakOpportunityBuilderRuns, AnAnalysisKeepsEachHandsOpportunitiesOfOnePassAndFindsTheirHand) {
    const LeakOpportunityBuilder builder;
    // A list small enough for one run and one long enough for several.
    for (const int handCount : {7, 9'001}) {
        SCOPED_TRACE(handCount);
        std::vector<ParsedHand> hands;
        for (int index = 0; index < handCount; ++index) hands.push_back(varied(index));

        const auto analysis = builder.analyze(hands);
        // The analysis points at the caller's own vector, which must therefore outlive it. Here
        // hands is declared before analysis and so is destroyed after it.
        ASSERT_EQ(analysis->hands, &hands);
        for (size_t hand = 0; hand < hands.size(); ++hand) {
            std::vector<Entry> expected;
            const AnalyzedHand analyzed(hands[hand]);
            for (const auto& analyzer : builder.analyzers)
                for (const auto& opportunity : analyzer->opportunities(analyzed)) expected.push_back(entryOf(opportunity));

            std::vector<Entry> kept;
            analysis->forEachOpportunityOfHand(hand, [&](const LeakOpportunity& opportunity) {
                kept.push_back(entryOf(opportunity));
                EXPECT_EQ(analysis->handIndexOf(opportunity), hand);
            });
            ASSERT_EQ(kept, expected) << "hand " << hand;
        }
        // An opportunity held elsewhere belongs to none of the list's hands.
        const LeakOpportunity elsewhere;
        EXPECT_EQ(analysis->handIndexOf(elsewhere), std::nullopt);
    }
}

TEST(LeakOpportunityBuilderRuns, AnEmptyListOrNoAnalyzerGivesNoOpportunities) {
    LeakOpportunityBuilder builder;
    const std::vector<ParsedHand> none;
    // The empty list has a name because the analysis keeps a pointer to the list it was given. No
    // hands must mean no run at all, not one empty run.
    EXPECT_TRUE(builder.analyze(none)->runs.empty());

    builder.analyzers.clear();
    const std::vector<ParsedHand> hands = {varied(0), varied(1)};
    const auto analysis = builder.analyze(hands);
    for (size_t hand = 0; hand < hands.size(); ++hand)
        analysis->forEachOpportunityOfHand(hand, [](const LeakOpportunity&) { ADD_FAILURE() << "an opportunity"; });
}

// Throws for the one hand whose id equals failOn_ and finds nothing in the others. After
// construction the id is only read, so runs side by side can share the one instance.
class FailingAnalyzer final : public LeakOpportunityAnalyzing {
public:
    explicit FailingAnalyzer(Uuid failOn) : failOn_(failOn) {}
    using LeakOpportunityAnalyzing::opportunities;
    std::vector<LeakOpportunity> opportunities(const AnalyzedHand& hand) const override {
        if (hand.hand.id == failOn_) throw std::runtime_error("analyzer failed");
        return {};
    }

private:
    Uuid failOn_;
};

TEST(LeakOpportunityBuilderRuns, AnAnalyzerErrorInAnyRunReachesTheCaller) {
    std::vector<ParsedHand> hands;
    for (int index = 0; index < 9'000; ++index) hands.push_back(varied(index));
    LeakOpportunityBuilder builder;
    // Index 8'000 of 9'000 lies far from the start, so the error comes up late in the list. Both
    // entry points must pass it on as a std::runtime_error instead of losing it with the run.
    builder.analyzers = {std::make_shared<FailingAnalyzer>(hands[8'000].id)};
    EXPECT_THROW(builder.makeSnapshot(PlayerStats{}, hands), std::runtime_error);
    EXPECT_THROW(builder.analyze(hands), std::runtime_error);
}

} // namespace
} // namespace oxa
