/*
 * Checks how an Action goes to and from JSON, and which bad fields it survives. An unreadable
 * amount becomes nullopt and the action is kept, while a seat that is not a whole number, or a
 * type that is not text, throws JsonDecodingError. An unfamiliar type word is no error and reads
 * as ActionType::unknown.
 */
#include "domain/hand/Action.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(Action, WritesSeatTypeAndAmountOnlyWhenPresent) {
    EXPECT_EQ(json::encode(Action{3, ActionType::raise, 6.5}),
              Json::parse(R"({"seat":3,"type":"raise","amount":6.5})"));
    EXPECT_EQ(json::encode(Action{4, ActionType::check, std::nullopt}), Json::parse(R"({"seat":4,"type":"check"})"));
}

TEST(Action, ReadsSeatAndAmountLeniently) {
    const Action action = json::decode<Action>(Json::parse(R"({"seat":" 3 ","type":"Raise","amount":"6"})"));
    EXPECT_EQ(action.seat, 3);
    EXPECT_EQ(action.type, ActionType::raise);
    EXPECT_EQ(action.amount, 6.0);

    // The currency sign and the thousands comma are dropped before the number is read.
    const Action money = json::decode<Action>(Json::parse(R"({"seat":2,"type":"bet","amount":"$1,250.50"})"));
    EXPECT_EQ(money.amount, 1250.5);

    const Action unreadableAmount = json::decode<Action>(Json::parse(R"({"seat":2,"type":"bet","amount":"lots"})"));
    EXPECT_EQ(unreadableAmount.amount, std::nullopt);
}

TEST(Action, SeatMustBeNumeric) {
    for (const char* text : {R"({"type":"fold"})", R"({"seat":null,"type":"fold"})", R"({"seat":"two","type":"fold"})",
                             R"({"seat":2.5,"type":"fold"})"}) {
        try {
            json::decode<Action>(Json::parse(text));
            // Reached only when decoding returns normally; without it a wrongly accepted seat
            // would skip the catch block and the test would pass.
            ADD_FAILURE() << text;
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::typeMismatch) << text;
            EXPECT_EQ(error.codingPath(), "seat");
            EXPECT_EQ(error.debugDescription(), "Expected Int or numeric String");
        }
    }
}

TEST(Action, TypeIsRequired) {
    EXPECT_THROW(json::decode<Action>(Json::parse(R"({"seat":1})")), JsonDecodingError);
    EXPECT_THROW(json::decode<Action>(Json::parse(R"({"seat":1,"type":null})")), JsonDecodingError);
    EXPECT_THROW(json::decode<Action>(Json::parse(R"({"seat":1,"type":5})")), JsonDecodingError);
    EXPECT_EQ(json::decode<Action>(Json::parse(R"({"seat":1,"type":"shove"})")).type, ActionType::unknown);
}

TEST(Action, SeatOutsideTheIntegerRangeFails) {
    // 9000000000 is above 2147483647, the largest 32-bit int, so it must throw and not wrap to
    // some other seat.
    EXPECT_THROW(json::decode<Action>(Json::parse(R"({"seat":"9000000000","type":"fold"})")), JsonDecodingError);
}

} // namespace
} // namespace oxa
