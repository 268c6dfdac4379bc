/*
 * Checks the value types around a single evidence spot: how strictly their strings are read, which
 * JSON keys are written, and what counts as equal. Spots go from the shared builder to JSON text
 * and back and must come out equal to the original. The last test wraps a spot in a decision and
 * checks that giving it another kind leaves the rest as it was.
 */
#include "domain/leak/DecisionOpportunity.h"
#include "domain/leak/LeakEvidenceSpot.h"
#include "domain/leak/LeakTestValues.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::spot;
using testing::uuid;

TEST(DecisionOpportunityKind, ParsesRawValuesExactly) {
    EXPECT_EQ(decisionOpportunityKindFromRaw("facing_open"), DecisionOpportunityKind::facingOpen);
    EXPECT_EQ(decisionOpportunityKindFromRaw("turn_barrel_continuation"),
              DecisionOpportunityKind::turnBarrelContinuation);
    // The parser neither trims nor folds case. A capital letter, the enumerator's own name, a
    // trailing space and an empty string all give nullopt, not the nearest match.
    for (const char* text : {"Facing_open", "facingOpen", "facing_open ", ""})
        EXPECT_EQ(decisionOpportunityKindFromRaw(text), std::nullopt) << text;
    EXPECT_EQ(rawValue(DecisionOpportunityKind::facingThreeBetAfterOpen), "facing_three_bet_after_open");
}

TEST(LeakEvidenceSpot, SpotWithoutPotOrPressureWritesEightKeysAndReadsBack) {
    const auto original = spot(uuid(1));
    const Json json = json::encode(original);
    // The builder fills ten members and leaves two of them absent. Absent members are left out,
    // not written as null, which gives 8 keys.
    EXPECT_EQ(json.size(), 8u);
    EXPECT_EQ(json["kind"], "cbet_opportunity");
    EXPECT_EQ(json["heroPosition"], "BTN");
    EXPECT_EQ(json["handId"], uuid(1).string());
    EXPECT_EQ(json::decode<LeakEvidenceSpot>(json::parse(json::dump(json))), original);
}

TEST(LeakEvidenceSpot, FullSpotRoundTrips) {
    auto original = spot(uuid(1));
    original.potBeforeDecisionBB = 12.4;
    // One optional amount is set and the other is not, so the nested object has to drop a single
    // key and still read back equal.
    original.villainPressure = LeakVillainPressure{uuid(7), "Villain", ActionType::raise, 3.5, std::nullopt};
    const Json json = json::encode(original);
    EXPECT_FALSE(json["villainPressure"].contains("potBeforeActionBB"));
    EXPECT_EQ(json["villainPressure"]["actionType"], "raise");
    EXPECT_EQ(json::decode<LeakEvidenceSpot>(json::parse(json::dump(json))), original);
}

TEST(LeakEvidenceSpot, OptionalKeysMayBeMissingOrNullRequiredMayNot) {
    Json json = json::encode(spot(uuid(1)));
    // One optional key is null here and the pot key was never written, so a single read covers
    // both forms of absence.
    json["villainPressure"] = nullptr;
    const auto read = json::decode<LeakEvidenceSpot>(json);
    EXPECT_EQ(read.villainPressure, std::nullopt);
    EXPECT_EQ(read.potBeforeDecisionBB, std::nullopt);

    Json withoutBoard = json::encode(spot(uuid(1)));
    // A missing board is an error and is not read as an empty list of cards.
    withoutBoard.erase("boardCards");
    EXPECT_THROW(json::decode<LeakEvidenceSpot>(withoutBoard), JsonDecodingError);
}

TEST(LeakEvidenceSpot, VocabularyStringsMustBeExactRawValues) {
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"kind", "Facing_open"}, {"kind", "facingOpen"},      {"street", "Flop"},
        {"heroActionType", "all_in"}, {"heroPosition", "btn"}, {"handId", "not-a-uuid"},
    };
    for (const auto& c : cases) {
        // Starting from a fresh object each time leaves one bad value per decode, so an earlier
        // case cannot cause the throw.
        Json json = json::encode(spot(uuid(1)));
        json[c.key] = c.value;
        EXPECT_THROW(json::decode<LeakEvidenceSpot>(json), JsonDecodingError) << c.key << "=" << c.value;
    }
    // The counterpart of the failures above: the same kind of edit with an exact raw value
    // decodes, so the throws come from the values and not from editing the object.
    Json json = json::encode(spot(uuid(1)));
    json["kind"] = "facing_open";
    EXPECT_EQ(json::decode<LeakEvidenceSpot>(json).kind, DecisionOpportunityKind::facingOpen);
}

TEST(LeakEvidenceSpot, EqualityAndWithKind) {
    const auto original = spot(uuid(1));
    EXPECT_EQ(original.withKind(original.kind), original);
    EXPECT_EQ(original.withKind(DecisionOpportunityKind::positionGap).kind, DecisionOpportunityKind::positionGap);

    auto reordered = original;
    // A♠K♦ and K♦A♠ are the same hand in play but not equal here, because the cards are compared
    // in their stored order.
    std::swap(reordered.heroCards[0], reordered.heroCards[1]);
    EXPECT_NE(reordered, original);
}

TEST(LeakVillainPressure, OptionalAmountsTakePartInEquality) {
    const LeakVillainPressure withAmount{uuid(7), "V", ActionType::bet, 3.5, std::nullopt};
    const LeakVillainPressure withoutAmount{uuid(7), "V", ActionType::bet, std::nullopt, std::nullopt};
    EXPECT_NE(withAmount, withoutAmount);
    EXPECT_EQ(withoutAmount, (LeakVillainPressure{uuid(7), "V", ActionType::bet, std::nullopt, std::nullopt}));
}

TEST(DecisionOpportunity, ReadsThroughTheSpotAndCopiesWithAnotherKind) {
    HandAction action{uuid(200), Street::flop, "Hero", Position::btn, ActionType::check, std::nullopt, false, true};
    // No kind is passed to the decision itself, so kind() below has to take it from the spot.
    const DecisionOpportunity decision{uuid(1), 5, action, spot(uuid(1))};
    EXPECT_EQ(decision.street(), Street::flop);
    EXPECT_EQ(decision.kind(), DecisionOpportunityKind::cbetOpportunity);

    const auto relabelled = decision.withKind(DecisionOpportunityKind::outOfPositionEntry);
    EXPECT_EQ(relabelled.kind(), DecisionOpportunityKind::outOfPositionEntry);
    EXPECT_EQ(relabelled.decisionPointIndex, 5);
    EXPECT_EQ(relabelled.heroAction, action);
    // Putting the old kind back must give the original spot, which shows that relabelling changed
    // nothing else in it.
    EXPECT_EQ(relabelled.evidenceSpot.withKind(DecisionOpportunityKind::cbetOpportunity), decision.evidenceSpot);

    auto moved = decision;
    // The index is not part of the spot, so this shows that a decision also compares its own
    // members.
    moved.decisionPointIndex = 6;
    EXPECT_NE(moved, decision);
}

} // namespace
} // namespace oxa
