// A hand's facts read back from their bytes exactly as they were worked out: the hand with
// every field, each opportunity with its decision, spot context and payload, the statistic
// facts and the grading observations. Bytes that are not facts are refused, never misread.

#include "../bench/common/GeneratedHands.h"
#include "application/analysis/HandFacts.h"
#include "infrastructure/derived/HandFactsCoding.h"
#include "infrastructure/resources/BundleLeakResourceLoader.h"
#include "infrastructure/resources/ResourceBundle.h"
#include "application/leakanalysis/LeakSpecRegistry.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

HandFactsDeriving shippedDeriving() {
    const BundleLeakResourceLoader loader{ResourceBundle(std::filesystem::path(OXA_SOURCE_DIR) / "resources")};
    return HandFactsDeriving{GradingObservationExtractor{LeakSpecRegistry::loadGradingRulebook(loader)}, {}};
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

TEST(HandFactsCoding, BytesThatAreNoFactsAreRefused) {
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
