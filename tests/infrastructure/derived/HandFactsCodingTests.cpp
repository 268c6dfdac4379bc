// A hand's facts read back from their bytes exactly as they were worked out: the hand with
// every field, each opportunity with its decision, spot context and payload, the statistic
// facts and the grading observations; and what detection counted over a block of hands, its
// evidence spots with every optional both ways. Bytes that are not facts are refused, never
// misread.

#include "../bench/common/GeneratedHands.h"
#include "application/analysis/HandFacts.h"
#include "infrastructure/derived/HandFactsCoding.h"
#include "application/leakanalysis/LeakSpecRegistry.h"
#include "infrastructure/resources/ShippedLeakResources.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <tuple>

namespace oxa {
namespace {

HandFactsDeriving shippedDeriving() {
    return HandFactsDeriving{GradingObservationExtractor{LeakSpecRegistry::loadGradingRulebook(testing::shippedLeakResources())}, {}};
}

TEST(HandFactsCoding, EveryPartReadsBackAsWorkedOut) {
    const HandFactsDeriving deriving = shippedDeriving();
    auto hands = bench::generateHands(300, GameFormat::cash);
    auto tournament = bench::generateHands(300, GameFormat::tournament);
    hands.insert(hands.end(), tournament.begin(), tournament.end());
    // Fields the generator leaves alone, so that every optional is written both ways.
    hands[1].pokerIdentityID = PokerIdentityID::generate();
    hands[1].sourceTimeZoneOffsetSeconds = -18'000;
    hands[1].sourceTimeZoneAbbreviation = "ET";
    hands[1].currencyCode = "USD";
    hands[1].actions[2].amount.reset();
    hands[1].actions.push_back(HandAction{Uuid::random(), Street::river, "Someone Else", Position::unknown,
                                          ActionType::unknown, 1.25, true, false});
    size_t opportunities = 0;
    for (const ParsedHand& hand : hands) {
        const HandFacts facts = deriving.derive(hand);
        HandFacts read;
        hand_facts_coding::decodeLight(hand_facts_coding::encodeLight(facts), read);
        hand_facts_coding::decodeHeavy(hand_facts_coding::encodeHeavy(facts), read);
        EXPECT_EQ(json::dump(json::encode(read.hand)), json::dump(json::encode(facts.hand)));
        EXPECT_EQ(read.opportunities, facts.opportunities);
        EXPECT_EQ(read.stats, facts.stats);
        EXPECT_EQ(read.gradingContext, facts.gradingContext);
        EXPECT_EQ(read.gradingObservations, facts.gradingObservations);
        opportunities += facts.opportunities.size();
    }
    EXPECT_GT(opportunities, hands.size());
}

uint64_t bits(double value) { return std::bit_cast<uint64_t>(value); }

// A hand's amounts are mostly kept as whole hundredths; every value reads back with its exact
// bits, whether it is one or not.
TEST(HandFactsCoding, AmountsReadBackWithTheirExactBits) {
    const HandFactsDeriving deriving = shippedDeriving();
    const HandFacts derived = deriving.derive(bench::generateHands(1, GameFormat::cash).front());
    const double values[] = {0.0,
                             -0.0,
                             0.07,
                             -12.34,
                             0.1 + 0.2, // not the double nearest to 0.3
                             1.0 / 3.0,
                             1e300,
                             -1e-310, // subnormal
                             std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             45'035'996'273'704.95, // the largest hundredths
                             45'035'996'273'705.0,
                             757'382'400.25};
    for (const double value : values) {
        SCOPED_TRACE(value);
        HandFacts facts = derived;
        facts.hand.pot = value;
        facts.hand.timestamp = Date{value};
        facts.hand.players.front().startingStack = value;
        facts.hand.actions.front().amount = value;
        facts.stats.heroResult = value;
        HandFacts read;
        hand_facts_coding::decodeLight(hand_facts_coding::encodeLight(facts), read);
        hand_facts_coding::decodeHeavy(hand_facts_coding::encodeHeavy(facts), read);
        EXPECT_EQ(bits(read.hand.pot), bits(value));
        EXPECT_EQ(bits(read.hand.timestamp.secondsSinceReferenceDate), bits(value));
        EXPECT_EQ(bits(read.hand.players.front().startingStack), bits(value));
        ASSERT_TRUE(read.hand.actions.front().amount.has_value());
        EXPECT_EQ(bits(*read.hand.actions.front().amount), bits(value));
        EXPECT_EQ(bits(read.stats.heroResult), bits(value));
    }
}

void expectSameSums(const StatsService::StatsSum& read, const StatsService::StatsSum& counted) {
    EXPECT_EQ(read.counts, counted.counts);
    EXPECT_EQ(std::tie(read.showdownsWon, read.postflopAggressive, read.postflopCalls, read.threeBetResponses,
                       read.threeBetFolds, read.totalProfit, read.bigBlinds),
              std::tie(counted.showdownsWon, counted.postflopAggressive, counted.postflopCalls,
                       counted.threeBetResponses, counted.threeBetFolds, counted.totalProfit, counted.bigBlinds));
    ASSERT_EQ(read.positions.size(), counted.positions.size());
    for (const auto& [position, sum] : counted.positions) {
        const auto& other = read.positions.at(position);
        EXPECT_EQ(std::tie(other.hands, other.preflopDecisionHands, other.vpipHands, other.pfrHands, other.profit,
                           other.bigBlindsWon),
                  std::tie(sum.hands, sum.preflopDecisionHands, sum.vpipHands, sum.pfrHands, sum.profit,
                           sum.bigBlindsWon));
    }
}

TEST(HandFactsCoding, WhatABlockCountedReadsBackAsCounted) {
    const HandFactsDeriving deriving = shippedDeriving();
    MeasuredBlock block;
    block.rangeStats.resize(2);
    LeakMetricTally tally;
    for (const ParsedHand& hand : bench::generateHands(200, GameFormat::cash)) {
        const HandFacts facts = deriving.derive(hand);
        for (const GradingObservation& observation : facts.gradingObservations) block.observations.add(observation);
        block.rangeStats[0].add(facts.stats);
        if (facts.stats.vpip) block.rangeStats[1].add(facts.stats);
        for (const LeakOpportunity& opportunity : facts.opportunities)
            if (opportunity.decision)
                (tally.events.size() <= tally.nonEvents.size() ? tally.events : tally.nonEvents)
                    .push_back(opportunity.decision->evidenceSpot);
    }
    ASSERT_GT(tally.events.size(), 10u);
    // Optionals the generated spots may leave one way only.
    tally.events[0].villainPressure = LeakVillainPressure{Uuid::random(), "Villain", ActionType::raise, 7.5, std::nullopt};
    tally.events[1].villainPressure.reset();
    tally.events[1].potBeforeDecisionBB.reset();
    tally.events[2].heroCards.clear();
    tally.denominator = 120;
    tally.candidates = 300;
    tally.eligible = 150;
    tally.decisions = 40;
    tally.supported = 38;
    tally.secondarySample = -3; // counters are written signed
    tally.exclusions = {{"unsupported_policy_target", 4}, {"no_policy_recommendation", 2}};
    LeakMetricTally dropped = tally;
    dropped.dropNonEvents();
    block.tallies = {tally, std::nullopt, dropped};

    const auto decode = [](std::string bytes) {
        return hand_facts_coding::decodeBlock(std::make_shared<const std::string>(std::move(bytes)));
    };
    const MeasuredBlock read = decode(hand_facts_coding::encodeBlock(block));
    EXPECT_EQ(read.observations.sums(), block.observations.sums());
    ASSERT_EQ(read.rangeStats.size(), 2u);
    for (size_t range = 0; range < 2; ++range) expectSameSums(read.rangeStats[range], block.rangeStats[range]);
    ASSERT_EQ(read.tallies.size(), 3u);
    EXPECT_FALSE(read.tallies[1]);
    ASSERT_TRUE(read.evidence);
    // The tallies read back as their counts; the spots they listed come from the evidence, and a
    // block read back is written again as it was.
    for (const size_t index : {size_t{0}, size_t{2}}) {
        SCOPED_TRACE(index);
        ASSERT_TRUE(read.tallies[index]);
        const LeakMetricTally& back = *read.tallies[index];
        LeakMetricTally counted = *block.tallies[index];
        EXPECT_EQ(read.evidence->spots(index, true), std::optional(counted.events));
        EXPECT_EQ(read.evidence->spots(index, false),
                  counted.nonEventsDropped ? std::nullopt : std::optional(counted.nonEvents));
        // Counted and read in place, each side gives what spots() gives, and writes nothing
        // beside its place.
        for (const bool events : {true, false}) {
            SCOPED_TRACE(events);
            const auto spots = read.evidence->spots(index, events);
            ASSERT_EQ(read.evidence->spotCount(index, events), spots ? std::optional(spots->size()) : std::nullopt);
            if (!spots) continue;
            std::vector<LeakEvidenceSpot> into(spots->size() + 2);
            into.front().street = into.back().street = Street::river;
            read.evidence->readSpots(index, events, into.data() + 1);
            EXPECT_EQ(std::vector(into.begin() + 1, into.end() - 1), *spots);
            EXPECT_EQ(into.front().street, Street::river);
            EXPECT_EQ(into.back().street, Street::river);
            // Read over spots that hold every optional and list, longer than any read: nothing
            // of theirs is left.
            LeakEvidenceSpot full;
            full.heroCards.assign(3, Card{Rank::ace, Suit::spades});
            full.boardCards.assign(6, Card{Rank::two, Suit::hearts});
            full.potBeforeDecisionBB = 99.5;
            full.villainPressure = LeakVillainPressure{Uuid::random(), std::string(40, 'v'), ActionType::bet, 3.0, 9.0};
            std::vector<LeakEvidenceSpot> over(spots->size(), full);
            read.evidence->readSpots(index, events, over.data());
            EXPECT_EQ(over, *spots);
        }
        counted.dropSpots();
        EXPECT_EQ(back.exclusions, counted.exclusions);
        EXPECT_EQ(std::tie(back.denominator, back.candidates, back.eligible, back.decisions, back.supported,
                           back.secondarySample, back.secondaryEvents, back.primaryEvents),
                  std::tie(counted.denominator, counted.candidates, counted.eligible, counted.decisions,
                           counted.supported, counted.secondarySample, counted.secondaryEvents, counted.primaryEvents));
        EXPECT_EQ(std::tie(back.eventTotal, back.nonEventTotal, back.distinctEvents, back.distinctNonEvents,
                           back.eventsDropped, back.nonEventsDropped),
                  std::tie(counted.eventTotal, counted.nonEventTotal, counted.distinctEvents, counted.distinctNonEvents,
                           counted.eventsDropped, counted.nonEventsDropped));
    }
    EXPECT_EQ(hand_facts_coding::encodeBlock(read), hand_facts_coding::encodeBlock(block));

    // Bytes changed anywhere, even inside a spot that would still read, are refused at once.
    std::string changed = hand_facts_coding::encodeBlock(block);
    changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x01);
    for (const std::string& bytes : {hand_facts_coding::encodeBlock(block) + "x", changed, std::string("\x05\xff")}) {
        SCOPED_TRACE(bytes.size());
        EXPECT_THROW(decode(bytes), HandFactsDecodingError);
    }
}

// The light part of a hand with nothing in it but the hero's result, whose coding begins with
// `marker`.
std::string lightWithResultMarked(char marker) {
    // No flags, no c-bet, no postflop actions, no position, the result; no big blind, the
    // grading context's format and players and none of its five optionals, no observations.
    return std::string(5, '\0') + marker + std::string(9, '\0');
}

TEST(HandFactsCoding, BytesThatAreNoFactsAreRefused) {
    // What the refused amount's bytes would read as were its marker a number of hundredths.
    HandFacts hundredths;
    hand_facts_coding::decodeLight(lightWithResultMarked('\x02'), hundredths);
    EXPECT_EQ(hundredths.stats.heroResult, -0.01);

    const HandFacts facts = shippedDeriving().derive(bench::generateHands(1).front());
    const std::string light = hand_facts_coding::encodeLight(facts);
    const std::string heavy = hand_facts_coding::encodeHeavy(facts);
    struct Case {
        const char* name;
        std::string bytes;
        bool heavyPart;
    };
    const std::vector<Case> cases{
        {"cut short", heavy.substr(0, heavy.size() / 2), true},
        {"one byte too many", heavy + "x", true},
        {"empty", "", false},
        {"light bytes read as heavy", light, true},
        {"flags past the known ones", std::string("\xff\x7f") + light, false},
        {"an amount marked neither as hundredths nor as eight bytes", lightWithResultMarked('\x03'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HandFacts read;
        if (c.heavyPart) EXPECT_THROW(hand_facts_coding::decodeHeavy(c.bytes, read), HandFactsDecodingError);
        else EXPECT_THROW(hand_facts_coding::decodeLight(c.bytes, read), HandFactsDecodingError);
    }
}

} // namespace
} // namespace oxa
