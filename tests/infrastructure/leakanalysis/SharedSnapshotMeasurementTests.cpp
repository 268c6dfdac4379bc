// Detection measures every leak on snapshots that name the scope's hands instead of copying
// them and their opportunities. With the shipped catalogue and metrics, every leak must measure
// exactly as on a snapshot of copies.

#include "application/analysis/AnalysisHandBuilder.h"
#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakProgressTracker.h"
#include "application/leakanalysis/LeakProgressTrackerFixtures.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/leakanalysis/AuthoredBigBlindFolds.h"
#include "infrastructure/leakanalysis/LeakAnalysisServices.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace oxa {
namespace {

using A = ActionType;

// Authored big blind folds, then hands where the hero opens, continuation-bets, defends and
// folds to a bet, so that every category of opportunity turns up.
std::vector<ParsedHand> corpus() {
    std::vector<ParsedHand> hands;
    const PokerStarsParser parser;
    for (int index = 0; index < testing::authoredHands; ++index)
        hands.push_back(parser.parseHand(testing::bigBlindFold(index), "PokerStars"));
    for (int index = 0; index < 30; ++index) {
        auto opener = testing::sixMax(index % 2 ? Position::btn : Position::co);
        opener.board({"Kh", "7d", "2c", "9s", "3h"});
        opener.pre("Utg", A::fold).pre("Hj", A::fold);
        if (index % 2) opener.pre("Co", A::fold).pre("Hero", A::raise, 3);
        else opener.pre("Hero", A::raise, 3).pre("Btn", A::fold);
        opener.pre("Sb", A::fold).pre("Bb", A::call, 2).flop("Bb", A::check).flop("Hero", A::bet, 3);
        opener.flop("Bb", A::call, 3).turn("Bb", A::check).turn("Hero", index % 3 ? A::check : A::bet, 6);
        hands.push_back(opener.build());

        auto defender = testing::sixMax(Position::bb);
        defender.board({"Ah", "8d", "4c", "Td"});
        defender.pre("Utg", A::fold).pre("Hj", A::fold).pre("Co", A::raise, 3).pre("Btn", A::fold);
        defender.pre("Sb", A::fold).pre("Hero", A::call, 2).flop("Hero", A::check).flop("Co", A::bet, 2);
        defender.flop("Hero", index % 2 ? A::fold : A::call, 2);
        if (index % 2 == 0) defender.turn("Hero", A::check).turn("Co", A::bet, 5).turn("Hero", A::fold);
        hands.push_back(defender.build());
    }
    for (auto& hand : hands) hand.timestamp = Date{static_cast<double>(&hand - hands.data())};
    return hands;
}

// The shipped catalogue and metrics, as the composition root builds them.
class SharedSnapshotMeasurement : public ::testing::Test {
protected:
    const LeakDetectionService detector{
        makeLeakDetectionService(nullptr, nullptr, StatsService{nullptr}, testing::shippedLeakSpecs())};
    const LeakMeasurer measurer{detector.specRegistry(), detector.metricEngine(), detector.statsCalculator()};
};

TEST_F(SharedSnapshotMeasurement, EveryShippedCashLeakMeasuresAsOnCopiedHands) {
    const std::vector<ParsedHand> hands = corpus();

    LeakMeasurer::HandListBatch batch(measurer, hands, "Nick");
    ASSERT_TRUE(batch.sharesAnalysis);
    const auto specs = detector.specRegistry().implementedSpecs(GameFormat::cash);
    ASSERT_FALSE(specs.empty());
    int measuredSomething = 0;
    for (const auto& spec : specs) {
        const auto shared = measurer.measure(spec, batch);
        const auto copied = measurer.measure(std::vector<LeakSpec>{spec}, hands, "Nick").front();
        EXPECT_EQ(shared.result, copied.result) << spec.id;
        EXPECT_EQ(shared.spec.threshold.minExpected, copied.spec.threshold.minExpected) << spec.id;
        EXPECT_EQ(shared.spec.threshold.maxExpected, copied.spec.threshold.maxExpected) << spec.id;
        if (shared.result.sampleSize > 0) ++measuredSomething;
    }
    EXPECT_GE(measuredSomething, 5); // the corpus reaches the metrics, not only empty samples
    EXPECT_TRUE(batch.analysis);
}

// The progress tracker measures parts of the list: the hands after a date, the newest ones and
// random halves. Each must measure as a fresh batch over copies of those hands.
TEST_F(SharedSnapshotMeasurement, PartsOfTheListMeasureAsOnCopiesOfThoseHands) {
    const std::vector<ParsedHand> hands = corpus();
    LeakMeasurer::HandListBatch batch(measurer, hands, "Nick");
    ASSERT_TRUE(batch.sharesAnalysis);

    struct Part {
        const char* name;
        std::vector<size_t> picked;
    };
    std::vector<Part> parts{{"after the first third", {}}, {"newest twenty", {}}, {"every third", {}}, {"none", {}}};
    for (size_t index = 0; index < hands.size(); ++index) {
        if (index >= hands.size() / 3) parts[0].picked.push_back(index);
        if (index + 20 >= hands.size()) parts[1].picked.push_back(index);
        if (index % 3 == 0) parts[2].picked.push_back(index);
    }
    for (const auto& spec : detector.specRegistry().implementedSpecs(GameFormat::cash)) {
        for (const auto& part : parts) {
            std::vector<ParsedHand> copies;
            for (const size_t index : part.picked) copies.push_back(hands[index]);
            const auto shared = measurer.measurePicked(spec, batch, part.picked);
            const auto copied = measurer.measure(std::vector<LeakSpec>{spec}, copies, "Nick").front();
            const std::string label = spec.id + ", " + part.name;
            EXPECT_EQ(shared.result, copied.result) << label;
            EXPECT_EQ(shared.spec.threshold.minExpected, copied.spec.threshold.minExpected) << label;
            EXPECT_EQ(shared.spec.threshold.maxExpected, copied.spec.threshold.maxExpected) << label;
        }
    }
}

// A tracker handed the detection's batch updates progress exactly as one that measures every
// window afresh: the baseline up to detection, the hands since the baseline, the recent window
// and the seeded halves of the gap metrics' beliefs.
TEST_F(SharedSnapshotMeasurement, ProgressOverTheDetectionBatchIsThatOfFreshMeasurements) {
    std::vector<ParsedHand> hands;
    for (int copy = 0; copy < 6; ++copy) {
        for (auto& hand : corpus()) {
            hand.id = Uuid::random();
            hand.handNumber = fmt::format("{}-{}", copy, hands.size());
            hand.timestamp = Date{static_cast<double>(hands.size())};
            hands.push_back(std::move(hand));
        }
    }
    const auto clock = [] { return Date{1'000'000}; };
    const LeakProgressTracker shared(measurer, clock,
                                     std::make_shared<LeakMeasurer::HandListBatch>(measurer, hands, "Nick"));
    const LeakProgressTracker fresh(measurer, clock);

    for (const auto& spec : detector.specRegistry().implementedSpecs(GameFormat::cash)) {
        Leak detected = testing::progressLeak(spec.id, {10, 20}, hands[hands.size() / 2].timestamp);
        detected.heroUsername = "Nick";
        Leak tracked = detected;
        tracked.progress = LeakProgress{{LeakProgressEpisode{hands[hands.size() / 4].timestamp, {30, 40, 12},
                                                             std::nullopt, std::nullopt, {}, std::nullopt}}};
        for (const auto& leak : {detected, tracked}) {
            const Leak viaBatch = shared.update(leak, spec, hands);
            const Leak viaCopies = fresh.update(leak, spec, hands);
            EXPECT_EQ(viaBatch.progress, viaCopies.progress) << spec.id;
        }
    }
}

TEST_F(SharedSnapshotMeasurement, HandsSharingAnIdAreMeasuredOnCopies) {
    std::vector<ParsedHand> hands = corpus();
    hands.push_back(hands.front());

    LeakMeasurer::HandListBatch batch(measurer, hands, "Nick");
    EXPECT_FALSE(batch.sharesAnalysis);
    const auto spec = detector.specRegistry().spec(testing::overfoldLeak);
    ASSERT_TRUE(spec);
    EXPECT_EQ(measurer.measure(*spec, batch).result,
              measurer.measure(std::vector<LeakSpec>{*spec}, hands, "Nick").front().result);
    EXPECT_FALSE(batch.analysis);
}

} // namespace
} // namespace oxa
