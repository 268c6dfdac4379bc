/*
 * Pins the wording of the import setup: explanations, feedback values, the last import summary,
 * the sheet for adding an account and the folder status line. Most tests run a table of inputs
 * through one function and compare whole values, so a change of text, tone or progress flag shows
 * up in the row that covers it. A few rows fix rules rather than words, such as how names are
 * trimmed and compared and which condition wins when several hold.
 */
#include "application/importsetup/AddPokerAccountPresentation.h"
#include "application/importsetup/ImportFolderStatusPresenter.h"
#include "application/importsetup/ImportSetupCopy.h"
#include "application/importsetup/ImportWorkflowPresenter.h"
#include "application/importsetup/PokerAccountLabel.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Tone = ImportFeedback::Tone;
namespace P = ImportWorkflowPresenter;

// Progress defaults to false, so the rows that pass true stand out as the ones that report running
// work.
ImportFeedback fb(Tone tone, std::string title, std::string message, bool progress = false) {
    return ImportFeedback{tone, std::move(title), std::move(message), {}, progress};
}

// The same three sites in the same order appear in several sentences here, in the folder-required
// message and in the onboarding panel's description, so a change to a site's name or place means
// updating all of those literals.
TEST(ImportSetupCopy, TextsBuiltFromTheSiteList) {
    EXPECT_EQ(ImportSetupCopy::folderExplanation(),
              "The folder that holds your personal PokerStars, GGPoker, or CoinPoker hand histories.");
    EXPECT_EQ(ImportSetupCopy::noAccountsExplanation(),
              "Add the folder or file that holds your personal PokerStars, GGPoker, or CoinPoker hand histories. "
              "OXAPoker detects the site and imports your hands, and keeps watching a folder for new ones.");
    EXPECT_EQ(P::chooseSourceMessage(), "Choose a folder or file containing PokerStars, GGPoker, or CoinPoker hand histories.");
    EXPECT_EQ(ImportSetupCopy::selectAccountLabel("Main", PokerSiteID::ggPoker), "Select Main (GGPoker)");
    EXPECT_EQ(ImportSetupCopy::chooseFolderButton, "Choose folder\u2026");
    EXPECT_EQ(ImportSetupCopy::importFileButton, "Import file\u2026");
}

// Zero and negative counts share one sentence, exactly one hand takes the singular, and larger
// counts get a comma every three digits, so 2500 reads 2,500.
TEST(ImportSetupCopy, LastImportSummaryGroupsTheCount) {
    const std::vector<std::pair<int, std::string>> cases = {
        {-3, "Last import: No new hands were added."},
        {0, "Last import: No new hands were added."},
        {1, "Last import: Added 1 hand."},
        {2, "Last import: Added 2 hands."},
        {2500, "Last import: Added 2,500 hands."},
        {1234567, "Last import: Added 1,234,567 hands."},
    };
    for (const auto& [count, text] : cases) EXPECT_EQ(ImportSetupCopy::lastImportSummary(count), text) << count;
}

TEST(ImportWorkflowPresenter, FeedbackValues) {
    struct Case {
        const char* label;
        ImportFeedback actual;
        ImportFeedback expected;
    };
    // Scanning and importing a folder set the progress flag; importing a single file is also an
    // info message but leaves it false. The flag passed to saveFailedFeedback chooses between
    // advice to import the file again and advice to choose the folder again.
    const std::vector<Case> cases = {
        {"scanning", P::scanningFeedback(),
         fb(Tone::info, "Reading hand histories\u2026", "Detecting the poker site and the screen names in this folder.", true)},
        {"importing", P::importingFeedback(), fb(Tone::info, "Importing hands\u2026", "Looking for new hands to add.", true)},
        {"importing file", P::importingFileFeedback(),
         fb(Tone::info, "Importing file", "Looking for supported hands in the selected file.")},
        {"hero mismatch", P::heroMismatchFeedback(),
         fb(Tone::error, "Screen name does not match",
            "These files do not match the selected poker account. Select the account that owns these hands.")},
        {"no screen names", P::noScreenNamesFeedback(),
         fb(Tone::error, "No screen names found",
            "Choose PokerStars hand-history files containing Dealt to lines and your hole cards. Tournament summaries "
            "and observed hands cannot identify your screen name.")},
        {"failure", P::failureFeedback("T", "M"), fb(Tone::error, "T", "M")},
        {"save failed, file", P::saveFailedFeedback(true),
         fb(Tone::error, "Import could not be saved",
            "OXAPoker could not save your poker account selection. Import the file again to try again.")},
        {"save failed, folder", P::saveFailedFeedback(false),
         fb(Tone::error, "Import could not be saved",
            "OXAPoker could not save this folder for your poker account. Choose the folder again to try again.")},
        {"folder required", P::folderRequiredFeedback(),
         fb(Tone::error, "Folder required",
            "Choose a PokerStars, GGPoker, or CoinPoker hand-history folder before scanning.")},
        {"different site", P::differentSiteFeedback(PokerSiteID::coinPoker),
         fb(Tone::error, "Different poker site", "These are CoinPoker hands. Add another source to import them.")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.label;
    EXPECT_EQ(P::detectedHeroMessage("Bob", "Alice"), "Detected screen name: Bob. OXAPoker is set to Alice.");
}

// A match returns the name as the files spell it, so "alice" gives "ALICE". Without a match or a
// preference the first detected name is taken, which makes the order of the list matter, and an
// empty list gives nothing even when a name is preferred.
TEST(ImportWorkflowPresenter, PreferredHero) {
    struct Case {
        const char* label;
        std::vector<std::string> detected;
        std::optional<std::string> preferred;
        std::optional<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"other letter case, written as detected", {"Bob", "ALICE"}, "alice", "ALICE"},
        {"no preferred name", {"Bob", "Alice"}, std::nullopt, "Bob"},
        {"no match", {"Bob", "Carol"}, "alice", "Bob"},
        {"nothing detected", {}, "alice", std::nullopt},
        {"accents are not ignored", {"Bob", "Zoë"}, "zoe", "Bob"},
    };
    // Accents count here, so "zoe" does not find "Zoë" and the result falls back to Bob. The
    // folder preflight treats those two spellings as one name, so the two comparisons cannot stand
    // in for each other.
    for (const Case& c : cases) EXPECT_EQ(P::preferredHero(c.detected, c.preferred), c.expected) << c.label;
}

// The last two expected fields are the validation message and the normalized name. A usable name
// fills only the second and a duplicate only the first.
TEST(AddPokerAccountPresentation, SheetTextsAndValidation) {
    const std::string ggExplanation = "GGPoker exports call you Hero, so OXAPoker cannot read your nickname from the "
                                      "files. This name only tells your accounts apart in OXAPoker.";
    struct Case {
        const char* label;
        PokerSiteID site;
        std::string name;
        std::vector<std::string> labels;
        AddPokerAccountPresentation expected;
    };
    // Blank input fills neither field, so it yields no name and no complaint. A duplicate is found
    // regardless of letter case, and its message repeats what was typed: "main" is reported as
    // main, although the existing account is spelled MAIN.
    const std::vector<Case> cases = {
        {"usable GGPoker name, trimmed", PokerSiteID::ggPoker, "  Main \n", {"Other"},
         {"Add GGPoker account", "Your GGPoker nickname", ggExplanation, std::nullopt, "Main"}},
        {"duplicate in other letter case", PokerSiteID::ggPoker, "main", {"Other", "MAIN"},
         {"Add GGPoker account", "Your GGPoker nickname", ggExplanation,
          "You already have a GGPoker account named main. Select it in the list to change its folder.", std::nullopt}},
        {"only spaces", PokerSiteID::ggPoker, "   ", {"Main"},
         {"Add GGPoker account", "Your GGPoker nickname", ggExplanation, std::nullopt, std::nullopt}},
        {"CoinPoker", PokerSiteID::coinPoker, "Grinder", {},
         {"Add CoinPoker account", "Your CoinPoker nickname",
          "CoinPoker exports call you Hero, so OXAPoker cannot read your nickname from the files. This name only tells "
          "your accounts apart in OXAPoker.",
          std::nullopt, "Grinder"}},
        {"PokerStars explains the screen name", PokerSiteID::pokerStars, "Alice", {},
         {"Add PokerStars account", "Your PokerStars screen name",
          "Enter the screen name exactly as it appears in your hand histories.", std::nullopt, "Alice"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddPokerAccountPresentation::make(c.site, c.name, c.labels), c.expected) << c.label;

    // "x" collides with "X", so the name is empty. In the JSON an empty optional is left out
    // rather than written as null, and a reader must test for the key.
    const Json json = AddPokerAccountPresentation::make(PokerSiteID::ggPoker, "x", {"X"});
    EXPECT_EQ(json.at("title"), "Add GGPoker account");
    EXPECT_TRUE(json.contains("validationMessage"));
    EXPECT_FALSE(json.contains("normalizedName"));
}

// The name is trimmed before it is compared as well as before it is shown: " Main " collides with
// "main" and is reported as Main.
TEST(PokerAccountLabel, DuplicateMessageUsesTheTrimmedName) {
    EXPECT_EQ(PokerAccountLabel::duplicateMessage(" Main ", PokerSiteID::coinPoker, {"main"}),
              "You already have a CoinPoker account named Main. Select it in the list to change its folder.");
    // Whole names are compared, so Main does not collide with Mains, of which it is only a prefix.
    EXPECT_EQ(PokerAccountLabel::duplicateMessage("Main", PokerSiteID::coinPoker, {"Mains"}), std::nullopt);
    // Tabs and line breaks are trimmed like spaces, and a name with nothing left becomes empty
    // instead of an empty string.
    EXPECT_EQ(PokerAccountLabel::normalized("\t\n"), std::nullopt);
}

// The conditions are tried in the order scanning, error, site. The first row sets both flags and
// still reports the import.
TEST(ImportFolderStatusPresenter, FirstMatchWins) {
    struct Case {
        bool scanning;
        bool error;
        PokerSiteID site;
        const char* expected;
    };
    // The site matters only when both flags are false: PokerStars speaks of new hands, while
    // GGPoker and CoinPoker share the sentence about downloaded exports.
    const std::vector<Case> cases = {
        {true, true, PokerSiteID::pokerStars, "Importing hands\u2026"},
        {false, true, PokerSiteID::pokerStars, "Review the import message below."},
        {false, false, PokerSiteID::pokerStars, "Watching for new hands while OXAPoker is open."},
        {false, false, PokerSiteID::ggPoker, "Watching for newly downloaded exports while OXAPoker is open."},
        {false, false, PokerSiteID::coinPoker, "Watching for newly downloaded exports while OXAPoker is open."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportFolderStatusPresenter::statusMessage(c.scanning, c.error, c.site), c.expected);
}

} // namespace
} // namespace oxa
