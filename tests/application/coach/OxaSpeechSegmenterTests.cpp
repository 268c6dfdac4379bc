/*
 * Feeds text to a speech segmenter in pieces, as a streamed reply would arrive, and checks where
 * it cuts. Each call to `segmentSpeech` returns the pieces that are now complete and leaves the
 * rest pending; `flush` hands over that rest whatever its length. The first piece needs 120
 * characters and a later one 300, so what was emitted before changes where the next cut may fall.
 */
#include "application/coach/voice/OxaSpeechSegmenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

std::string letters(size_t count, char letter = 'a') { return std::string(count, letter); }

struct SegmenterCase {
    const char* name;
    std::vector<std::string> deltas;
    std::vector<std::string> segments; // everything `append` returned, in order
    std::string pending;
    int emittedCount;
};

TEST(OxaSpeechSegmenterTests, CutsOnlyAtSentenceEndsAndLineBreaksPastTheThreshold) {
    // The lengths sit right at the thresholds. After a first piece, a space, 298 letters and "!"
    // make 1 + 298 + 1 = 300 and cut, while 297 letters make 299 and wait. The leading space
    // counts towards the length but is trimmed from the emitted piece; text that is still pending
    // keeps it.
    const std::vector<SegmenterCase> cases{
        {"an empty delta gives nothing", {""}, {}, "", 0},
        {"\"!\" as character 120, followed by a space, cuts there",
         {letters(119) + "! rest"}, {letters(119) + "!"}, " rest", 1},
        {"a period at 119 does not cut; the next qualifying mark does",
         {letters(118) + ". " + letters(10, 'b') + ". tail"}, {letters(118) + ". " + letters(10, 'b') + "."}, " tail", 1},
        {"a final period waits for what follows it", {letters(130) + "."}, {}, letters(130) + ".", 0},
        {"the period cuts once a later delta puts a space after it",
         {letters(130) + ".", " next"}, {letters(130) + "."}, " next", 1},
        {"a period between digits never cuts", {letters(119) + "3.5 more"}, {}, letters(119) + "3.5 more", 0},
        {"a period followed by a letter never cuts", {letters(119) + ".a b"}, {}, letters(119) + ".a b", 0},
        {"a period followed by a closing quote never cuts",
         {letters(119) + ".\" b"}, {}, letters(119) + ".\" b", 0},
        {"a line break at 120 cuts without a mark", {letters(119) + "\nnext"}, {letters(119)}, "next", 1},
        // Were CR and LF two characters, the LF would be character 120 and cut before the "!".
        {"CR LF is one character", {letters(118) + "\r\n! x"}, {letters(118) + "\r\n!"}, " x", 1},
        {"a blank cut emits nothing and counts nothing; the next cut still needs 120",
         {std::string(119, ' ') + "\n" + letters(50) + ". more"}, {}, letters(50) + ". more", 0},
        {"after a piece the next needs 300 characters, its leading space counted: 299 is short",
         {letters(119) + "! " + letters(297) + "! x"}, {letters(119) + "!"}, " " + letters(297) + "! x", 1},
        {"after a piece the next needs 300 characters: 300 cuts",
         {letters(119) + "! " + letters(298) + "! x"}, {letters(119) + "!", letters(298) + "!"}, " x", 2},
        {"2,000 characters without marks wait", {letters(2000)}, {}, letters(2000), 0},
        {"a sentence over two deltas cuts when the space arrives",
         {letters(125) + "?", " And more"}, {letters(125) + "?"}, " And more", 1},
    };
    // A segmenter carries its pending text and its count from call to call, so each row needs a
    // fresh one.
    for (const auto& row : cases) {
        OxaSpeechSegmenter segmenter;
        std::vector<std::string> segments;
        // The pieces from all deltas go into one list, so a row checks their order but not which
        // delta released them.
        for (const auto& delta : row.deltas)
            for (auto& segment : segmenter.segmentSpeech(delta)) segments.push_back(std::move(segment));
        EXPECT_EQ(segments, row.segments) << row.name;
        EXPECT_EQ(segmenter.pending(), row.pending) << row.name;
        EXPECT_EQ(segmenter.emittedCount(), row.emittedCount) << row.name;
    }
}

TEST(OxaSpeechSegmenterTests, FlushGivesTheRestTrimmedOrNothing) {
    OxaSpeechSegmenter segmenter;
    EXPECT_TRUE(segmenter.segmentSpeech(letters(2000)).empty());
    // The 2,000 letters hold no mark to cut at; the flush needs none and empties the buffer for
    // the steps below.
    EXPECT_EQ(segmenter.flush(), letters(2000));
    EXPECT_EQ(segmenter.emittedCount(), 1);

    // Whitespace alone is dropped by the flush: it returns nothing, yet the pending text is
    // cleared and the count stays at 1.
    EXPECT_TRUE(segmenter.segmentSpeech("  \n ").empty());
    EXPECT_EQ(segmenter.flush(), std::nullopt);
    EXPECT_EQ(segmenter.pending(), "");
    EXPECT_EQ(segmenter.emittedCount(), 1);

    segmenter.segmentSpeech("Nice hand. ");
    EXPECT_EQ(segmenter.flush(), "Nice hand.");
    EXPECT_EQ(segmenter.emittedCount(), 2);
}

TEST(OxaSpeechSegmenterTests, CountsAnEmojiWithItsModifierAsOneCharacter) {
    // 118 letters, a thumbs-up with a skin tone (two scalars, one character), then "!" as 120.
    OxaSpeechSegmenter segmenter;
    const std::string thumbs = "\U0001F44D\U0001F3FD";
    EXPECT_EQ(segmenter.segmentSpeech(letters(118) + thumbs + "! x"), std::vector<std::string>{letters(118) + thumbs + "!"});
}

} // namespace
} // namespace oxa
