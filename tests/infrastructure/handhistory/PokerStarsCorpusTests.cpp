// Runs the PokerStars reader over a folder of real exports kept outside the repository. Most of
// them use an older header ("PokerStars Game #") that is no hand start, and many are other
// games; what matters is that every file either gives hands or ends in a clear error, that no
// hand start is lost between the hands and the error lines, and that nothing crashes.

#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "TestPaths.h"
#include "infrastructure/handhistory/ParseError.h"
#include "infrastructure/handhistory/PokerStarsHandHistorySegmenter.h"
#include "infrastructure/handhistory/PokerStarsParser.h"
#include "infrastructure/handhistory/StarsStyleHandValidation.h"
#include "support/Regex.h"
#include "support/UserFacingError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace oxa {
namespace {

const std::filesystem::path corpusFolder = oxa::test::sourceDir() / "../shared/corpus/pokerstars-samples";

std::vector<std::filesystem::path> corpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(corpusFolder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

void expectSoundHand(const ParsedHand& hand) {
    EXPECT_EQ(hand.site, "PokerStars");
    EXPECT_FALSE(hand.handNumber.empty());
    EXPECT_TRUE(std::all_of(hand.handNumber.begin(), hand.handNumber.end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_TRUE(hand.sourceTimeZoneOffsetSeconds.has_value());
    EXPECT_TRUE(hand.sourceTimeZoneAbbreviation.has_value());
    const auto hero = std::find_if(hand.players.begin(), hand.players.end(),
                                   [&](const HandPlayer& p) { return p.username == hand.heroUsername; });
    ASSERT_NE(hero, hand.players.end());
    EXPECT_EQ(hero->seat, hand.heroSeat);
    EXPECT_TRUE(std::any_of(hand.players.begin(), hand.players.end(),
                            [&](const HandPlayer& p) { return p.seat == hand.buttonSeat; }));
    EXPECT_LE(hand.board.size(), 5u);
    EXPECT_TRUE(std::isfinite(hand.heroResult));
    EXPECT_TRUE(std::isfinite(hand.pot));
    for (const HandAction& action : hand.actions) {
        EXPECT_TRUE(std::any_of(hand.players.begin(), hand.players.end(),
                                [&](const HandPlayer& p) { return p.username == action.playerName; }));
        EXPECT_EQ(action.isHero, action.playerName == hand.heroUsername);
    }
}

TEST(PokerStarsCorpus, EveryFileGivesHandsOrAClearError) {
    if (!std::filesystem::is_directory(corpusFolder)) GTEST_SKIP() << "no corpus at " << corpusFolder;
    const PokerStarsParser parser;
    size_t filesSeen = 0;
    for (const auto& file : corpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        ++filesSeen;
        std::string text;
        try {
            text = DefaultHandHistoryTextLoader().loadText(file);
        } catch (const UserFacingError& error) {
            EXPECT_FALSE(error.description().empty());
            continue;
        }
        const size_t handStarts =
            StarsStyleHandTextParser::splitHands(text, PokerStarsHandHistorySegmenter::handStartPattern()).size();
        try {
            const HandHistoryParseResult result = parser.parse(text);
            EXPECT_EQ(result.hands.size() + result.errors.size(), handStarts);
            for (const std::string& error : result.errors) EXPECT_TRUE(error.starts_with("Hand ")) << error;
            for (const ParsedHand& hand : result.hands) expectSoundHand(hand);
            // A complete-hand cut never invents hands.
            EXPECT_LE(StarsStyleHandTextParser::splitHands(parser.completeHandText(text),
                                                           PokerStarsHandHistorySegmenter::handStartPattern())
                          .size(),
                      handStarts);
        } catch (const ParseError& error) {
            EXPECT_FALSE(error.description().empty());
            if (error.kind() == ParseError::Kind::noHandsFound) {
                EXPECT_EQ(handStarts, 0u);
            }
        }
    }
    EXPECT_GT(filesSeen, 0u);
}

// The older exports are no hand starts for the file reader, but their hand bodies are the same
// grammar; reading each with the hand reader must give a sound hand or a ParseError.
TEST(PokerStarsCorpus, OlderHandsThroughTheHandReaderGiveHandsOrParseErrors) {
    if (!std::filesystem::is_directory(corpusFolder)) GTEST_SKIP() << "no corpus at " << corpusFolder;
    static const Regex olderHandStart(R"(^\s*PokerStars\s+(?:Zoom\s+)?(?:Game|Hand)\s+#\d+)", Regex::caseInsensitive);
    const PokerStarsParser parser;
    size_t read = 0;
    size_t refused = 0;
    for (const auto& file : corpusFiles()) {
        SCOPED_TRACE(file.filename().string());
        std::string text;
        try {
            text = DefaultHandHistoryTextLoader().loadText(file);
        } catch (const UserFacingError&) {
            continue;
        }
        for (const std::string& hand : StarsStyleHandTextParser::splitHands(text, olderHandStart)) {
            try {
                expectSoundHand(parser.parseHand(hand, parser.siteName()));
                ++read;
            } catch (const ParseError& error) {
                EXPECT_FALSE(error.description().empty());
                ++refused;
            }
        }
    }
    EXPECT_GT(read + refused, 0u);
}

// Real hands are the best test of the money ledger: where a hand passes the structural checks,
// what the ledger books must match the pot the site reported. A few exports carry site quirks
// (old ante tables, lines missing from the source), so most, not all, must balance.
TEST(PokerStarsCorpus, LedgerBalancesRealHands) {
    if (!std::filesystem::is_directory(corpusFolder)) GTEST_SKIP() << "no corpus at " << corpusFolder;
    static const Regex olderHandStart(R"(^\s*PokerStars\s+(?:Zoom\s+)?(?:Game|Hand)\s+#\d+)", Regex::caseInsensitive);
    size_t checked = 0;
    size_t balanced = 0;
    for (const auto& file : corpusFiles()) {
        std::string text;
        try {
            text = DefaultHandHistoryTextLoader().loadText(file);
        } catch (const UserFacingError&) {
            continue;
        }
        for (const std::string& hand : StarsStyleHandTextParser::splitHands(text, olderHandStart)) {
            const auto lines = StarsStyleHandTextParser::handLines(hand);
            StarsStyleSeatMap seats;
            StarsStyleSummaryTotals totals;
            try {
                StarsStyleHandValidation::checkStreets(lines);
                seats = StarsStyleHandValidation::parseSeats(lines, 10);
                totals = StarsStyleHandValidation::summaryTotals(lines, false, {});
            } catch (const ParseError&) {
                continue;
            }
            ++checked;
            try {
                StarsStyleHandValidation::checkAccounting(StarsStyleHandTextParser::buildLedger(lines, seats, 0), totals);
                ++balanced;
            } catch (const ParseError& error) {
                EXPECT_FALSE(error.message().empty());
            }
        }
    }
    if (checked == 0) GTEST_SKIP() << "no hand of the corpus passes the structural checks";
    EXPECT_GE(static_cast<double>(balanced), 0.9 * static_cast<double>(checked)) << balanced << " of " << checked;
}

} // namespace
} // namespace oxa
