/*
 * Checks how positions convert to and from text and JSON, and how seats at a table get their
 * positions. Raw text must match exactly, while JSON decoding accepts many spellings and turns
 * other text into unknown. The table cases run positionsBySeat and flatten its map through labels,
 * so one string comparison covers a whole table.
 */
#include "domain/hand/Position.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

namespace oxa {
namespace {

// The round-trip loop covers just the values listed here, so a new enumerator has to be added by
// hand.
constexpr Position allPositions[] = {Position::btn, Position::sb,  Position::bb, Position::utg, Position::utg1,
                                     Position::mp,  Position::mp1, Position::hj, Position::co,  Position::unknown};

TEST(Position, RawValuesDisplayNamesAndExactConstruction) {
    for (Position position : allPositions) {
        EXPECT_EQ(positionFromRaw(rawValue(position)), position);
        EXPECT_EQ(json::decode<Position>(json::encode(position)), position);
        // unknown is left out because its two texts differ: the raw value is "unknown", the
        // display name "?".
        if (position != Position::unknown) {
            EXPECT_EQ(displayName(position), rawValue(position));
        }
    }
    EXPECT_EQ(rawValue(Position::utg1), "UTG+1");
    EXPECT_EQ(positionFromRaw("UTG+1"), Position::utg1);
    EXPECT_EQ(positionFromRaw("utg+1"), std::nullopt);
    EXPECT_EQ(positionFromRaw(" BTN"), std::nullopt);
    EXPECT_EQ(json::encode(Position::unknown), Json("unknown"));
    EXPECT_EQ(displayName(Position::unknown), "?");
}

// Case is ignored and spaces, tabs and U+00A0 at the ends are dropped, but a line break is kept,
// so "BUTTON\n" gives unknown. "UTG+2" and "utg3" fold into utg1, while "UTG+4" is out of range.
TEST(Position, ReadsLabelsLeniently) {
    const std::pair<const char*, Position> cases[] = {
        {" btn", Position::btn},         {"Button", Position::btn},     {"bu", Position::btn},
        {"d", Position::btn},            {"Small Blind", Position::sb}, {"big blind", Position::bb},
        {"under the gun", Position::utg}, {"utg1", Position::utg1},     {"UTG+2", Position::utg1},
        {"utg3", Position::utg1},        {"Middle", Position::mp},      {"MP2", Position::mp},
        {"MP+2", Position::mp},          {"mp+1", Position::mp1},       {"MP1", Position::mp1},
        {"hijack", Position::hj},        {"lojack", Position::hj},      {"LJ", Position::hj},
        {"Cut Off", Position::co},       {"cutoff", Position::co},      {"\tco\u00A0", Position::co},
        {"BUTTON\n", Position::unknown}, {"unknown", Position::unknown}, {"?", Position::unknown},
        {"", Position::unknown},         {"UTG+4", Position::unknown},  {"cut  off", Position::unknown},
    };
    for (const auto& [text, position] : cases)
        EXPECT_EQ(json::decode<Position>(Json(text)), position) << '"' << text << '"';
    // Unreadable text decodes to unknown, but a value that is not a string is an error.
    EXPECT_THROW(json::decode<Position>(Json(1)), JsonDecodingError);
}

std::string labels(const std::map<int, Position>& bySeat) {
    std::string out;
    for (const auto& [seat, position] : bySeat) {
        if (!out.empty()) out += ' ';
        out += fmt::format("{}:{}", seat, rawValue(position));
    }
    return out;
}

struct AssignmentCase {
    std::vector<int> seats;
    int button;
    std::string expected;
};

// Names run from the seat after the button round to the button itself. With seats 1 to 6 and
// button 4, seat 5 is SB, 6 BB, 1 UTG, 2 HJ, 3 CO and 4 BTN. Button 7 is not among 2, 5 and 9, so
// ascending order stands and seat 9 takes BTN. Two players get BB and BTN with no SB, and ten or
// eleven players repeat UTG+1.
TEST(TablePositions, PositionsBySeat) {
    const AssignmentCase cases[] = {
        {{1, 2, 3, 4, 5, 6}, 4, "1:UTG 2:HJ 3:CO 4:BTN 5:SB 6:BB"},
        {{6, 2, 4}, 2, "2:BTN 4:SB 6:BB"},
        {{2, 5, 9}, 7, "2:SB 5:BB 9:BTN"}, // the button on an empty seat: no rotation
        {{3, 8}, 8, "3:BB 8:BTN"},
        {{3, 8}, 3, "3:BTN 8:BB"},
        {{3, 8}, 5, "3:BB 8:BTN"},
        {{4}, 4, "4:BTN"},
        {{}, 1, ""},
        {{1, 2, 3, 4}, 4, "1:SB 2:BB 3:CO 4:BTN"},
        {{1, 2, 3, 4, 5}, 5, "1:SB 2:BB 3:HJ 4:CO 5:BTN"},
        {{1, 2, 3, 4, 5, 6, 7}, 7, "1:SB 2:BB 3:UTG 4:MP+1 5:HJ 6:CO 7:BTN"},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 8, "1:SB 2:BB 3:UTG 4:MP 5:MP+1 6:HJ 7:CO 8:BTN"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9}, 9, "1:SB 2:BB 3:UTG 4:UTG+1 5:MP 6:MP+1 7:HJ 8:CO 9:BTN"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, "1:SB 2:BB 3:UTG 4:UTG+1 5:UTG+1 6:MP 7:MP+1 8:HJ 9:CO 10:BTN"},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, 11,
         "1:SB 2:BB 3:UTG 4:UTG+1 5:UTG+1 6:UTG+1 7:MP 8:MP+1 9:HJ 10:CO 11:BTN"},
        // Nominal table size plays no part: six players at a 9-seat table get the 6-seat names.
        {{1, 3, 4, 6, 8, 9}, 1, "1:BTN 3:SB 4:BB 6:UTG 8:HJ 9:CO"},
    };
    for (const AssignmentCase& c : cases)
        EXPECT_EQ(labels(TablePositions::positionsBySeat(c.seats, c.button)), c.expected) << c.expected;
}

TEST(TablePositions, RepeatedSeatDoesNotAbort) {
    // Seat 3 given twice yields one map entry, so three inputs leave two seats.
    const auto bySeat = TablePositions::positionsBySeat({3, 3, 5}, 3);
    EXPECT_EQ(bySeat.size(), 2u);
}

// Counts from the small blind round to the button; -1 sorts unknown ahead of them.
TEST(TablePositions, OrderIndex) {
    const std::pair<Position, int> cases[] = {
        {Position::sb, 0}, {Position::bb, 1}, {Position::utg, 2}, {Position::utg1, 3}, {Position::mp, 4},
        {Position::mp1, 5}, {Position::hj, 6}, {Position::co, 7}, {Position::btn, 8}, {Position::unknown, -1},
    };
    for (const auto& [position, index] : cases) EXPECT_EQ(TablePositions::orderIndex(position), index);
}

} // namespace
} // namespace oxa
