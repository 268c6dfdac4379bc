/*
 * Fixes the rules for JSON values, their canonical text and the hash taken over it, then the wire
 * names of manifests, poker choices and participation states. The canonical text is the link
 * between the first parts: a value is read or built, written in one form, and that form is hashed,
 * so equal content gives equal hashes. The enum tests check that only exact wire texts are
 * accepted.
 */
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "support/OxaJSONValue.h"
#include "application/coach/contract/OxaManifest.h"
#include "application/coach/contract/OxaParticipationState.h"
#include "domain/hand/PokerChoiceID.h"
#include "support/Sha256.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace oxa {
namespace {

// An integer and a double of the same size are different values that share one canonical text.
// Code that compares values and code that compares texts or hashes can therefore disagree about 1
// and 1.0.
TEST(OxaJSONValue, KeepsIntegersAndNumbersApart) {
    EXPECT_NE(OxaJSONValue(1), OxaJSONValue(1.0));
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(1)), "1");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(1.0)), "1");
    EXPECT_EQ(OxaJSONValue(0.0), OxaJSONValue(-0.0));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Not-a-number is unequal even to itself, as floating point demands, so a value that holds it
    // cannot be found again by comparison.
    EXPECT_NE(OxaJSONValue(nan), OxaJSONValue(nan));
    // When a key is given twice, the later entry wins.
    EXPECT_EQ(OxaJSONValue::object({{"k", 1}, {"k", 2}}), OxaJSONValue::object({{"k", 2}}));
}

TEST(OxaJSONValue, ReadsEachJSONShapeAsItsCase) {
    const auto read = [](const char* text) { return OxaJSONValue::fromJSONText(text); };
    EXPECT_TRUE(std::holds_alternative<int64_t>(read("1").storage()));
    // The spelling does not matter, only the value: 1.0 has no fraction and fits 64 bits. 1e300 is
    // also a whole number but far too large, so it stays a double.
    EXPECT_TRUE(std::holds_alternative<int64_t>(read("1.0").storage())) << "an integral number reads as an integer";
    EXPECT_TRUE(std::holds_alternative<double>(read("1.5").storage()));
    EXPECT_TRUE(std::holds_alternative<double>(read("1e300").storage()));
    // This is the largest unsigned 64-bit number, above the signed maximum that int64_t can hold.
    EXPECT_TRUE(std::holds_alternative<double>(read("18446744073709551615").storage())) << "beyond 64 bits";
    EXPECT_TRUE(std::holds_alternative<std::string>(read(R"("1")").storage()));
    EXPECT_TRUE(std::holds_alternative<bool>(read("true").storage()));
    EXPECT_TRUE(read("null").isNull());
    EXPECT_EQ(read("[]"), OxaJSONValue(OxaJSONValue::Array{}));
    EXPECT_EQ(read("{}"), OxaJSONValue(OxaJSONValue::Object{}));
}

TEST(OxaJSONValue, AnswersItsReaders) {
    const auto value = OxaJSONValue::fromJSONText(R"({"x":2.0,"y":2.5,"z":"2","b":true})");
    EXPECT_EQ(value.member("x")->intValue(), 2);
    EXPECT_EQ(value.member("y")->intValue(), std::nullopt);
    // Text is not converted, even when it spells a number.
    EXPECT_EQ(value.member("z")->intValue(), std::nullopt);
    EXPECT_EQ(value.member("b")->boolValue(), true);
    // Asking for a member gives a null pointer when the key is missing, and also when the value is
    // an array or a text, so callers need no check of the kind first.
    EXPECT_EQ(value.member("missing"), nullptr);
    EXPECT_EQ(OxaJSONValue(OxaJSONValue::Array{}).member("x"), nullptr);
    EXPECT_EQ(OxaJSONValue("x").member("x"), nullptr);
    // The double 1e19 is whole but larger than the int64_t maximum of about 9.22e18, so there is
    // no integer to give.
    EXPECT_EQ(OxaJSONValue(1e19).intValue(), std::nullopt);
    EXPECT_EQ(OxaJSONValue(-2.0).intValue(), -2);
}

TEST(OxaCanonicalJSON, WritesOneTextPerValue) {
    const auto object = OxaJSONValue::object(
        {{"b", 1}, {"a", OxaJSONValue::array({true, nullptr})}, {"A", "x"}, {"ab", 0}, {"é", 0}, {"z", 0}});
    // Keys are ordered by their bytes, not by a language's alphabet: the capital A comes before a,
    // and é comes after z because its first UTF-8 byte is above every ASCII letter.
    EXPECT_EQ(OxaCanonicalJSON::string(object), R"({"A":"x","a":[true,null],"ab":0,"b":1,"z":0,"é":0})");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue("\t\x01/\x7f\"\\\n\x1f")), "\"\\t\\u0001/\x7f\\\"\\\\\\n\\u001f\"");
    // Minus zero loses its sign, in step with its being equal to zero.
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(-0.0)), "0");
    // Whole doubles are written without a fraction or exponent up to this size; from 1e15 on the
    // exponent form takes over.
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(999999999999999.0)), "999999999999999");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(1e15)), "1e+15");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(1.5)), "1.5");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(0.1)), "0.1");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(-12)), "-12");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(OxaJSONValue::Array{})), "[]");
    EXPECT_EQ(OxaCanonicalJSON::string(OxaJSONValue(OxaJSONValue::Object{})), "{}");
    // A number with no JSON form is refused rather than written as null.
    EXPECT_THROW(OxaCanonicalJSON::string(OxaJSONValue(std::numeric_limits<double>::infinity())), JsonEncodingError);
}

TEST(OxaManifestHash, DependsOnContentNotKeyOrder) {
    EXPECT_EQ(OxaManifestHash::compute(OxaJSONValue(OxaJSONValue::Object{})), sha256Hex("{}"));
    // Two differences vanish at once here: the order of the keys, and 2.0 against 2. The order of
    // array elements, checked next, does count.
    EXPECT_EQ(OxaManifestHash::compute(OxaJSONValue::fromJSONText(R"({"a":1,"b":2.0})")),
              OxaManifestHash::compute(OxaJSONValue::fromJSONText(R"({"b":2,"a":1})")));
    EXPECT_NE(OxaManifestHash::compute(OxaJSONValue::fromJSONText("[1,2]")),
              OxaManifestHash::compute(OxaJSONValue::fromJSONText("[2,1]")));
}

TEST(OxaManifest, EncodesItsKeysAndRefusesUnknownWireTexts) {
    const OxaManifest empty{OxaPlatform::macos, "1.0", {}};
    EXPECT_EQ(OxaCanonicalJSON::string(empty.jsonValue()), R"({"appVersion":"1.0","commands":[],"platform":"macos"})");
    const OxaManifestCommand command{"go_back", "Go back.", OxaJSONValue(OxaJSONValue::Object{}),
                                     OxaCommandScopeKind::none, OxaCommandPolicy::oxaHighlightOnly};
    // Both sides are parsed values, so neither the white space nor the key order of this literal
    // matters.
    EXPECT_EQ(Json(command), Json::parse(R"({"name":"go_back","description":"Go back.","argumentSchema":{},
                                            "scopeKind":"none","policy":"oxa_highlight_only"})"));
    EXPECT_EQ(Json(OxaManifest{OxaPlatform::linux, "1.0", {command}}).get<OxaManifest>(),
              (OxaManifest{OxaPlatform::linux, "1.0", {command}}));
    // Wire texts depend on case, so a policy in capitals is refused and not matched loosely.
    EXPECT_THROW(Json::parse(R"({"name":"a","description":"b","argumentSchema":{},"scopeKind":"none",
                                 "policy":"OXA_ALLOWED"})").get<OxaManifestCommand>(),
                 JsonDecodingError);
    EXPECT_THROW(Json::parse(R"({"appVersion":"1.0","commands":[],"platform":"beos"})").get<OxaManifest>(),
                 JsonDecodingError);
    // A missing command list is an error; it is not read as an empty one.
    EXPECT_THROW(Json::parse(R"({"appVersion":"1.0","platform":"linux"})").get<OxaManifest>(), JsonDecodingError);
}

TEST(PokerChoiceID, NamesOnlyRealChoices) {
    EXPECT_EQ(pokerChoiceIDFromRaw("all_in"), PokerChoiceID::allIn);
    EXPECT_EQ(pokerChoiceIDFromRaw("allIn"), std::nullopt);
    EXPECT_EQ(pokerChoiceIDFromRaw("Fold"), std::nullopt);
    EXPECT_EQ(pokerChoiceIDFromActionType(ActionType::allIn), PokerChoiceID::allIn);
    EXPECT_EQ(pokerChoiceIDFromActionType(ActionType::raise), PokerChoiceID::raise);
    // Blinds and antes are posted under the rules of the game and not chosen, so they have no
    // choice id, and neither does an unknown action.
    for (ActionType forced : {ActionType::postSmallBlind, ActionType::postBigBlind, ActionType::postAnte,
                              ActionType::unknown})
        EXPECT_EQ(pokerChoiceIDFromActionType(forced), std::nullopt);
    // The wire form is all_in, while the spelling of the enumerator, allIn, was refused above.
    EXPECT_EQ(Json(PokerChoiceID::allIn), Json("all_in"));
    EXPECT_EQ(Json("raise").get<PokerChoiceID>(), PokerChoiceID::raise);
}

TEST(OxaParticipationState, RestsOutsideLive) {
    // Live is a passing state that falls back to listen; silent is its own resting state.
    EXPECT_EQ(restingState(OxaParticipationState::live), OxaParticipationState::listen);
    EXPECT_EQ(restingState(OxaParticipationState::silent), OxaParticipationState::silent);
    // A flag can hold only the two resting states. Live speaks aloud, so going through the flag
    // turns it into listen: live gives true, and true gives listen.
    EXPECT_EQ(participationFromSpeaksRepliesAloud(true), OxaParticipationState::listen);
    EXPECT_EQ(participationFromSpeaksRepliesAloud(false), OxaParticipationState::silent);
    EXPECT_TRUE(speaksRepliesAloud(OxaParticipationState::live));
    EXPECT_FALSE(speaksRepliesAloud(OxaParticipationState::silent));
    EXPECT_EQ(oxaParticipationStateFromRaw("Live"), std::nullopt);
}

} // namespace
} // namespace oxa
