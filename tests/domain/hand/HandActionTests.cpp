/*
 * Covers HandAction as a value: how its type and all-in flag combine, what equality compares and
 * how it is stored as JSON. The tests start from sample() and change a field or key at a time, or
 * a few, so a failure points at what was changed. Reading forgives the wording of street, position
 * and type, but the other fields must have the right JSON type.
 */
#include "domain/hand/HandAction.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

// The id is fixed so that separate calls compare equal. It is given in lower case, while the JSON
// test expects it written in upper case.
HandAction sample() {
    return HandAction{*Uuid::parse("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"), Street::flop, "Bob", Position::btn,
                      ActionType::raise, 6.0, false, true};
}

TEST(HandAction, EffectiveTypeAndAllIn) {
    struct Case {
        ActionType type;
        bool isAllIn;
        ActionType effective;
        bool isAllInAction;
    };
    // With the flag set, a bet, raise or blind post takes allIn as its effective type but a call
    // stays a call. isAllInAction is true in both situations, and also for the allIn type without
    // the flag.
    const Case cases[] = {
        {ActionType::call, true, ActionType::call, true},
        {ActionType::raise, true, ActionType::allIn, true},
        {ActionType::bet, true, ActionType::allIn, true},
        {ActionType::allIn, false, ActionType::allIn, true},
        {ActionType::raise, false, ActionType::raise, false},
        {ActionType::postBigBlind, true, ActionType::allIn, true},
    };
    for (const Case& c : cases) {
        HandAction action = sample();
        action.type = c.type;
        action.isAllIn = c.isAllIn;
        EXPECT_EQ(action.effectiveType(), c.effective) << rawValue(c.type);
        EXPECT_EQ(action.isAllInAction(), c.isAllInAction) << rawValue(c.type);
    }
}

TEST(HandAction, EqualityComparesEveryField) {
    const HandAction a = sample();
    EXPECT_EQ(a, sample());
    HandAction b = a;
    b.amount = std::nullopt;
    EXPECT_NE(a, b);
    HandAction c = b;
    EXPECT_EQ(b, c); // both amounts absent
    // Now b and c differ in nothing but the id, so the id alone must make them unequal.
    c.id = Uuid::random();
    EXPECT_NE(b, c);
    HandAction d = a;
    d.isHero = false;
    EXPECT_NE(a, d);
}

TEST(HandAction, JsonRoundTrip) {
    const Json json = json::encode(sample());
    EXPECT_EQ(json, Json::parse(R"({"id":"0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D","street":"flop","playerName":"Bob",
        "position":"BTN","type":"raise","amount":6.0,"isAllIn":false,"isHero":true})"));
    EXPECT_EQ(json::decode<HandAction>(json), sample());

    HandAction noAmount = sample();
    noAmount.amount = std::nullopt;
    const Json written = json::encode(noAmount);
    // An absent amount leaves the key out; it is not written as null.
    EXPECT_FALSE(written.contains("amount"));
    EXPECT_EQ(json::decode<HandAction>(written), noAmount);
}

TEST(HandAction, ReadsEnumerationsForgivinglyButEverythingElseStrictly) {
    Json json = json::encode(sample());
    json["position"] = "button";
    json["type"] = "All In";
    json["street"] = "FLOP";
    const HandAction action = json::decode<HandAction>(json);
    EXPECT_EQ(action.position, Position::btn);
    EXPECT_EQ(action.type, ActionType::allIn);
    EXPECT_EQ(action.street, Street::flop);

    Json nullAmount = json::encode(sample());
    // Null reads the same as a missing key, although writing never produces it for an absent
    // amount.
    nullAmount["amount"] = nullptr;
    EXPECT_EQ(json::decode<HandAction>(nullAmount).amount, std::nullopt);

    Json textAmount = json::encode(sample());
    // Numeric text is refused here, whereas Action reads an amount of "6" as 6.
    textAmount["amount"] = "6";
    EXPECT_THROW(json::decode<HandAction>(textAmount), JsonDecodingError);

    // amount is not in this list because it alone may be missing. Encoding a new sample on each
    // pass means exactly one key is gone at a time.
    for (const char* key : {"id", "street", "playerName", "position", "type", "isAllIn", "isHero"}) {
        Json missing = json::encode(sample());
        missing.erase(key);
        EXPECT_THROW(json::decode<HandAction>(missing), JsonDecodingError) << key;
    }
    Json badFlag = json::encode(sample());
    // 1 is not taken as true; the flag must be a JSON boolean.
    badFlag["isHero"] = 1;
    EXPECT_THROW(json::decode<HandAction>(badFlag), JsonDecodingError);
    Json badID = json::encode(sample());
    badID["id"] = "not-a-uuid";
    EXPECT_THROW(json::decode<HandAction>(badID), JsonDecodingError);
}

} // namespace
} // namespace oxa
