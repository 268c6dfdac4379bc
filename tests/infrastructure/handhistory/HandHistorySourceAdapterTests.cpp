/*
 * Checks how decoded hand-history text becomes a bundle of hands. The fixture wires an adapter to
 * the default classifier and a fixed clock, so the time stamped on a bundle can be compared
 * exactly. Tests pass text and an optional site hint to the adapter: a usable hint names the
 * parser, otherwise the first line with content does. Refusals are examined through a helper that
 * returns the payload of the expected error case. The fixture-based tests then run whole files,
 * including ones in several encodings, through the same path.
 */
#include "infrastructure/handhistory/HandHistorySourceAdapter.h"

#include "domain/identity/HandHistoryImportValidationError.h"
#include "infrastructure/handhistory/DefaultHandHistoryFileClassifier.h"
#include "infrastructure/handhistory/DefaultHandHistoryTextLoader.h"
#include "infrastructure/handhistory/HandHistoryFixtures.h"
#include "infrastructure/handhistory/ParseError.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::handHistoryFixture;
using testing::readHandHistoryFixture;

const std::string adapterPokerStarsText = "PokerStars Hand #2501: Hold'em No Limit ($0.01/$0.02 USD) - 2024/01/15 20:30:00 CET "
                                   "[2024/01/15 14:30:00 ET]\n"
                                   "Table 'Alpha' 6-max Seat #1 is the button\n"
                                   "Seat 1: Hero ($2.00 in chips)\n"
                                   "Seat 2: Bob ($2.00 in chips)\n"
                                   "Hero: posts small blind $0.01\n"
                                   "Bob: posts big blind $0.02\n"
                                   "*** HOLE CARDS ***\n"
                                   "Dealt to Hero [Ah Kd]\n"
                                   "Hero: raises $0.04 to $0.06\n"
                                   "Bob: folds\n"
                                   "Uncalled bet ($0.04) returned to Hero\n"
                                   "Hero collected $0.04 from pot\n"
                                   "*** SUMMARY ***\n"
                                   "Total pot $0.04 | Rake $0\n";

class HandHistorySourceAdapterTest : public ::testing::Test {
protected:
    // Declared before the adapter because members are initialised in declaration order and the
    // adapter's initialiser copies this pointer. The same date is expected in the bundle's
    // provenance below.
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date{7.5e8});
    HandHistorySourceAdapter adapter{std::make_shared<DefaultHandHistoryFileClassifier>(), clock};

    // Runs the action and returns a copy of the expected case, so the caller can check its fields
    // after the exception is gone. If another case or no error turns up, it records a failure and
    // returns a default-constructed Case, which lets the test go on; Case must therefore be
    // default constructible.
    template <typename Case>
    Case validationError(const std::function<void()>& action) {
        try {
            action();
        } catch (const HandHistoryImportValidationError& error) {
            // get_if gives a null pointer when the variant holds a different alternative, so a
            // wrong case falls through to the failure below and does not throw.
            if (const auto* value = std::get_if<Case>(&error.value())) return *value;
            ADD_FAILURE() << "another case: " << error.description();
            return {};
        }
        ADD_FAILURE() << "no error";
        return {};
    }
};

TEST_F(HandHistorySourceAdapterTest, BundlesAPokerStarsText) {
    // No hint, a lower-case site name and a hint of nothing but whitespace must all lead to the
    // same bundle. The last one shows that a blank hint counts as none.
    for (const std::optional<std::string>& hint : {std::optional<std::string>(), std::optional<std::string>("pokerstars"),
                                                   std::optional<std::string>(" \n")}) {
        const CanonicalHandBundle bundle = adapter.makeBundle(adapterPokerStarsText, hint);
        EXPECT_EQ(bundle.site, "PokerStars");
        EXPECT_EQ(bundle.source, SessionSource::imported);
        ASSERT_EQ(bundle.hands.size(), 1u);
        EXPECT_EQ(bundle.hands[0].site, "PokerStars");
        EXPECT_TRUE(bundle.errors.empty());
        EXPECT_EQ(bundle.provenance, (IngestionProvenance{SessionSource::imported, "PokerStars", Date{7.5e8}}));
    }
}

TEST_F(HandHistorySourceAdapterTest, RefusesAHintOfAnotherSite) {
    // The hint does not override what the text is. It is trimmed before it is compared and
    // reported, so " GGPoker " comes back as "GGPoker".
    const auto mismatch = validationError<HandHistoryImportValidationError::SiteMismatch>(
        [&] { adapter.makeBundle(adapterPokerStarsText, std::string(" GGPoker ")); });
    EXPECT_EQ(mismatch.expected, "GGPoker");
    EXPECT_EQ(mismatch.actual, "PokerStars");
}

TEST_F(HandHistorySourceAdapterTest, RefusesEmptyAndUnsupportedTexts) {
    // Whitespace alone, carriage returns and tabs included, counts as an empty file. The returned
    // value can be dropped because the helper itself fails the test on any other outcome.
    validationError<HandHistoryImportValidationError::EmptyFile>([&] { adapter.makeBundle(" \r\n\t\n", std::nullopt); });
    // A bare start line of a second site is enough for the refusal; no complete second hand is
    // needed.
    const auto mixed = validationError<HandHistoryImportValidationError::UnsupportedContent>(
        [&] { adapter.makeBundle(adapterPokerStarsText + "\nPoker Hand #RC1: x\n", std::nullopt); });
    EXPECT_EQ(mixed.message,
              "This file contains hands from more than one poker site. Import each site's exports separately.");
}

TEST_F(HandHistorySourceAdapterTest, PassesTheParsersErrorOn) {
    try {
        // A GGPoker start line with hole cards but no seats. A parser is chosen, fails on the
        // hand, and its ParseError reaches the caller as it is, not turned into a validation
        // error.
        adapter.makeBundle("Poker Hand #RC1: Hold'em No Limit ($0.01/$0.02) - 2024/01/15 20:30:00\nDealt to Hero [Ah Kd]\n",
                           std::nullopt);
        FAIL();
    } catch (const ParseError& error) {
        EXPECT_EQ(error.kind(), ParseError::Kind::invalidFormat);
    }
}

TEST_F(HandHistorySourceAdapterTest, ChoosesTheParserByNameOrByTheFirstLine) {
    // A usable name decides alone, even with empty text, and is matched trimmed and without regard
    // to case.
    EXPECT_EQ(HandHistorySourceAdapter::selectParser("", std::string("  coinpoker\n"))->siteName(), "CoinPoker");
    // The search for the first line skips Unicode blanks as well as ASCII ones: the bytes are
    // UTF-8 for U+2028 and U+0085.
    EXPECT_EQ(HandHistorySourceAdapter::selectParser("\r\n \t\v\f\xE2\x80\xA8\xC2\x85  poker hand #A1: x", std::nullopt)
                  ->siteName(),
              "GGPoker");
    // An empty hint falls back to the text, which here starts with U+2029.
    EXPECT_EQ(HandHistorySourceAdapter::selectParser("\xE2\x80\xA9PokerStars Zoom Hand #1:", std::string(""))->siteName(),
              "PokerStars");
    // The first line with content decides, so a PokerStars start on the second line does not
    // rescue the text.
    const auto unsupported = validationError<HandHistoryImportValidationError::UnsupportedContent>(
        [&] { adapter.completeHandText("notes\nPokerStars Hand #1: x", std::nullopt); });
    EXPECT_EQ(unsupported.message,
              "This file doesn't look like a supported PokerStars, GGPoker, or CoinPoker hand history.");
    const auto unknownSite = validationError<HandHistoryImportValidationError::UnsupportedSite>(
        [&] { adapter.completeHandText(adapterPokerStarsText, std::string(" Party ")); });
    EXPECT_EQ(unknownSite.siteName, "Party");
}

TEST_F(HandHistorySourceAdapterTest, CompleteHandTextKeepsCompleteHandsOnly) {
    const std::string text = readHandHistoryFixture("coinpoker/cash.txt");
    const std::string complete = adapter.completeHandText(text, std::nullopt);
    // The kept hand is checked first; without this, an empty result would satisfy the check for
    // the dropped one.
    EXPECT_NE(complete.find("#9005"), std::string::npos);
    EXPECT_EQ(complete.find("#9006"), std::string::npos);
}

TEST_F(HandHistorySourceAdapterTest, ReadsTheSameHandInEveryEncoding) {
    for (const char* name : {"gg_utf16le_bom.txt", "gg_utf16be_bom.txt", "gg_utf16le.txt", "gg_utf16be.txt",
                             "gg_windows1252_crlf.txt", "gg_utf8_bom_cr.txt"}) {
        const std::string text = DefaultHandHistoryTextLoader{}.loadText(handHistoryFixture(std::string("encodings/") + name));
        const CanonicalHandBundle bundle = adapter.makeBundle(text, std::nullopt);
        // Stops at the first encoding that fails, since hands[0] is read next. The message guards
        // front(), which is undefined on an empty vector.
        ASSERT_EQ(bundle.hands.size(), 1u) << name << ": " << (bundle.errors.empty() ? "" : bundle.errors.front());
        const ParsedHand& hand = bundle.hands[0];
        EXPECT_EQ(bundle.site, "GGPoker") << name;
        // Names are expected as UTF-8 whatever the source encoding was, so ü is the two bytes C3
        // BC and é is C3 A9.
        EXPECT_EQ(hand.tableName, "Z\xC3\xBCrich") << name;
        EXPECT_EQ(hand.currencyCode, "EUR") << name;
        EXPECT_NEAR(hand.heroResult, 0.18, 1e-9) << name;
        std::vector<std::string> names;
        for (const HandPlayer& player : hand.players) names.push_back(player.username);
        EXPECT_EQ(names, (std::vector<std::string>{"Hero", "M\xC3\xBCller", "Jos\xC3\xA9"})) << name;
    }
}

TEST_F(HandHistorySourceAdapterTest, BundlesTheSiteFixtures) {
    struct Case {
        const char* file;
        const char* site;
        size_t hands;
        size_t errors;
    };
    // The cash files are expected to give hands and errors side by side: a hand that fails is
    // reported in the bundle and does not stop the others from being read.
    for (const Case& c : {Case{"ggpoker/cash.txt", "GGPoker", 2, 2}, Case{"ggpoker/tournament.txt", "GGPoker", 2, 0},
                          Case{"coinpoker/cash.txt", "CoinPoker", 2, 3}, Case{"coinpoker/tournament.txt", "CoinPoker", 2, 0}}) {
        const CanonicalHandBundle bundle = adapter.makeBundle(readHandHistoryFixture(c.file), std::nullopt);
        EXPECT_EQ(bundle.site, c.site) << c.file;
        EXPECT_EQ(bundle.provenance.sourceIdentifier, c.site) << c.file;
        EXPECT_EQ(bundle.hands.size(), c.hands) << c.file;
        EXPECT_EQ(bundle.errors.size(), c.errors) << c.file;
    }
}

} // namespace
} // namespace oxa
