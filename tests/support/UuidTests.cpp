/*
 * Checks how ids are parsed, written and made: at random, from the clock and from a digest. The
 * tests read the version and variant from fixed places in the text, and rely on the hash, equality
 * and ordering of Uuid to find repeats and compare ids.
 */
#include "support/Uuid.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <unordered_set>

namespace oxa {
namespace {

TEST(Uuid, ParsesEitherCaseAndWritesUpperCase) {
    const auto id = Uuid::parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    ASSERT_TRUE(id);
    EXPECT_EQ(id->string(), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(Uuid::parse(id->string()), id);
    // Between them the groups cover all the hex digits, with the letters in both cases.
    EXPECT_EQ(Uuid::parse("01234567-89ab-cdef-0123-456789ABCDEF")->string(), "01234567-89AB-CDEF-0123-456789ABCDEF");
}

TEST(Uuid, RejectsMalformedText) {
    // The third text has the right length, 36, but no dashes. The later ones put a character just
    // outside a digit range, such as / before 0, : after 9, @ before A and ` before a, where a
    // range check that is off by one would let it in.
    for (const char* text : {"", "0f8fad5b-d9cb-469f-a165-70867728950", "0f8fad5bd9cb469fa16570867728950e0000",
                             "0f8fad5b-d9cb-469f-a165-70867728950g", "0f8fad5b_d9cb-469f-a165-70867728950e",
                             // next to the digit ranges, a dash in a digit's place, a byte past ASCII
                             "/f8fad5b-d9cb-469f-a165-70867728950e", "0f8fad5b-d9cb-469f-a165-7086772895:e",
                             "0f8fad5b-d9cb-469f-a165-708677289@0e", "0f8fad5b-d9cb-469f-`165-70867728950e",
                             "0f8fad5b-d9cb-469G-a165-70867728950e", "0f8fad5b-d9cb-469f-a165--0867728950e",
                             "0f8fad5b-d9cb-469f-a165-70867728950\xff"})
        EXPECT_FALSE(Uuid::parse(text)) << text;
}

TEST(Uuid, RandomIdsAreVersionFourAndDistinct) {
    std::unordered_set<Uuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const Uuid id = Uuid::random();
        EXPECT_EQ(id.string()[14], '4');
        // Index 14 holds the version digit and index 19 the variant. The variant's top two bits
        // are fixed at 10, which leaves only 8, 9, A or B.
        EXPECT_NE(std::string("89AB").find(id.string()[19]), std::string::npos);
        EXPECT_TRUE(seen.insert(id).second);
    }
}

// Version 7: the first 48 bits are the time in milliseconds, so ids made in a later millisecond
// sort after earlier ones (text and bytes alike); the rest stays random.
TEST(Uuid, TimeOrderedIdsAreVersionSevenDistinctAndSortByTime) {
    const auto milliseconds = [](const Uuid& id) {
        uint64_t value = 0;
        // The first byte is the most significant, so bytes 01 02 build up to 0x0102.
        for (size_t index = 0; index < 6; ++index) value = (value << 8) | id.bytes()[index];
        return value;
    };
    const auto now = [] {
        return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::system_clock::now().time_since_epoch())
                                         .count());
    };
    std::unordered_set<Uuid> seen;
    std::optional<Uuid> earlier;
    for (int i = 0; i < 1000; ++i) {
        // The clock is read on both sides of the call, so the time in the id must lie between the
        // two readings.
        const uint64_t before = now();
        const Uuid id = Uuid::timeOrdered();
        const uint64_t after = now();
        EXPECT_EQ(id.string()[14], '7');
        EXPECT_NE(std::string("89AB").find(id.string()[19]), std::string::npos);
        EXPECT_TRUE(seen.insert(id).second);
        EXPECT_GE(milliseconds(id), before);
        EXPECT_LE(milliseconds(id), after);
        // Ids made in the same millisecond may sort either way, so order is checked only when the
        // times differ.
        if (earlier && milliseconds(*earlier) < milliseconds(id)) {
            EXPECT_LT(*earlier, id);
            EXPECT_LT(earlier->string(), id.string());
        }
        earlier = id;
    }
}

TEST(Uuid, DigestIdsAreStable) {
    std::array<uint8_t, 32> digest{};
    // The largest value is 31 * 7 = 217, so each one fits a byte unchanged.
    for (size_t i = 0; i < digest.size(); ++i) digest[i] = static_cast<uint8_t>(i * 7);
    EXPECT_EQ(Uuid::fromDigest(digest), Uuid::fromDigest(digest));
    EXPECT_EQ(Uuid::fromDigest(digest).string()[14], '4');
}

} // namespace
} // namespace oxa
