/*
 * Checks the JSON coders that macros build for enumerations and structs from tables of raw
 * strings. Tone is only encoded, Street goes both ways, and Badge places an enumeration in a plain
 * field, a vector and an optional.
 */
#include "support/JsonFields.h"
#include "support/RawValues.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

enum class Tone { calm, alert };
constexpr raw::Table<Tone, 2> toneTable{{{Tone::calm, "calm"}, {Tone::alert, "alert"}}};
std::string_view rawValue(Tone tone) { return raw::valueOf(toneTable, tone); }
void to_json(Json& json, const Tone& tone);
OXA_RAW_VALUE_ENCODER(Tone)

enum class Street { flop, river };
constexpr raw::Table<Street, 2> streetTable{{{Street::flop, "FLOP"}, {Street::river, "RIVER"}}};
void to_json(Json& json, const Street& street);
void from_json(const Json& json, Street& street);
OXA_RAW_VALUE_CODERS(Street, streetTable, "Street")

struct Badge {
    Tone tone = Tone::calm;
    std::vector<Tone> history;
    std::optional<Tone> next;
};
void to_json(Json& json, const Badge& value);
OXA_JSON_ENCODER(Badge, tone, history, next)

TEST(RawValues, AnEncodedEnumerationTravelsAsItsRawValueWhereverItSits) {
    EXPECT_EQ(json::dump(Json(Tone::alert)), R"("alert")");
    // Keys come out in alphabetical order, not in the order the fields are listed.
    EXPECT_EQ(json::dump(Json(Badge{Tone::alert, {Tone::calm, Tone::alert}, Tone::calm})),
              R"({"history":["calm","alert"],"next":"calm","tone":"alert"})");
}

TEST(RawValues, CodersReadOnlyTheTablesStrings) {
    EXPECT_EQ(json::dump(Json(Street::river)), R"("RIVER")");
    EXPECT_EQ(json::decode<Street>(Json("FLOP")), Street::flop);
    // Matching is exact: another case, a leading space, an unknown name and empty text are all
    // refused, with no folding or trimming first.
    for (const char* text : {"flop", " FLOP", "TURN", ""}) {
        try {
            json::decode<Street>(Json(text));
            ADD_FAILURE() << text << ": decoded";
        } catch (const JsonDecodingError& error) {
            EXPECT_EQ(error.kind(), JsonDecodingError::Kind::dataCorrupted) << text;
            // The description has to name the type, so a failed read shows which enumeration
            // refused the text.
            EXPECT_NE(error.debugDescription().find("Street"), std::string::npos) << text;
        }
    }
    EXPECT_THROW(json::decode<Street>(Json(3)), JsonDecodingError);
}

} // namespace
} // namespace oxa
