/*
 * Pins how a preflight status becomes the prompt put before an import. A table pairs statuses with
 * the exact prompt expected, or with no prompt when the import can go ahead, and each result is
 * compared as a whole, so a changed word, tone or identifier fails its row. A second test checks
 * that two ways of building a hero switch prompt agree.
 */
#include "application/import/ImportPreflightPrompt.h"
#include "application/importsetup/ImportWorkflowPresenter.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using Tone = ImportFeedback::Tone;

// Fills the two fields these prompts leave unused, an empty fourth one and a false progress flag,
// so that the table states only tone and texts.
ImportFeedback promptFeedback(Tone tone, std::string title, std::string message) {
    return ImportFeedback{tone, std::move(title), std::move(message), {}, false};
}

TEST(ImportPreflightPrompt, EachVerdictGivesItsPrompt) {
    using S = ImportPreflightStatus;
    struct Case {
        const char* label;
        ImportPreflightStatus status;
        std::optional<ImportPreflightPrompt> expected;
    };
    // When no hands match, a suggested name decides the outcome: with Alicx the prompt is a
    // warning that carries the name and a short switch message, without one it is an error and
    // both of those are empty. Found names are joined in the order given, as in "Alicx, Bob".
    const std::vector<Case> cases = {
        {"ready imports", S::ready(), std::nullopt},
        {"missing configuration", S::missingHeroConfiguration(),
         ImportPreflightPrompt{promptFeedback(Tone::error, "PokerStars screen name required",
                                  "Choose a hand-history folder or file, then select your screen name to import hands."),
                               std::nullopt, std::nullopt, "", "missing_hero_configuration"}},
        {"different hero", S::detectedDifferentHero("Bob", "Alice"),
         ImportPreflightPrompt{promptFeedback(Tone::warning, "Selected hands use a different screen name",
                                  "The selected hand histories are for Bob, but OXAPoker is set to Alice. Switch screen "
                                  "names to import these hands."),
                               "Bob", "These hand histories are for Bob, but OXAPoker is set to Alice.", "Alice",
                               "detected_different_hero"}},
        {"no matching hero with a suggestion", S::noMatchingHero({"Alicx", "Bob"}, "Alice", "Alicx"),
         ImportPreflightPrompt{promptFeedback(Tone::warning, "Screen name not found",
                                  "OXAPoker could not find hands for Alice. It found Alicx, Bob. Use Alicx if that is "
                                  "your PokerStars screen name."),
                               "Alicx", "OXAPoker could not find hands for Alice. It found Alicx, Bob.", "Alice",
                               "no_matching_hero"}},
        {"no matching hero without a suggestion", S::noMatchingHero({"Bob", "Carol"}, "Alice", std::nullopt),
         ImportPreflightPrompt{promptFeedback(Tone::error, "Screen name not found",
                                  "OXAPoker could not find hands for Alice. It found Bob, Carol. Check the spelling or "
                                  "choose a different PokerStars folder."),
                               std::nullopt, std::nullopt, "Alice", "no_matching_hero"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(prompt(c.status), c.expected) << c.label;
        // A copied status must give an equal prompt, so the result may not depend on which object
        // holds the verdict.
        EXPECT_EQ(prompt(c.status), prompt(ImportPreflightStatus(c.status))) << c.label;
    }
}

TEST(ImportPreflightPrompt, HeroSwitchConstructorsMatchTheBuilders) {
    namespace P = ImportWorkflowPresenter;
    EXPECT_EQ(P::HeroSwitchPrompt::detectedDifferentHero("Bob", "Alice"), P::detectedDifferentHeroPrompt("Bob", "Alice"));
    EXPECT_EQ(P::HeroSwitchPrompt::noMatchingHero({"A", "B"}, "C", "A"), P::noMatchingHeroPrompt({"A", "B"}, "C", "A"));
    // Equal addresses require a reference to one shared object; a function returning by value
    // would not compile here.
    EXPECT_EQ(&P::missingHeroFeedback(), &P::missingHeroFeedback());
}

} // namespace
} // namespace oxa
