/*
 * Feeds picked responses to select, which either returns an Answer to be graded at once or a
 * Collected message while it updates the caller's selection vector. The check kind decides which:
 * the single-answer kinds leave the vector alone, a multiple selection toggles the id in it, and a
 * sequence appends the id once. The vector is the sole state carried from one pick to the next.
 */
#include "application/academy/AcademyChoiceSelection.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using namespace AcademyChoiceSelection;

TEST(AcademyChoiceSelection, SingleAnswerKindsAnswerAtOnceAndKeepTheSelection) {
    for (const auto kind : {AcademyCheckKind::singleChoice, AcademyCheckKind::identifyAnchor, AcademyCheckKind::pokerDecision}) {
        // Starts with unrelated ids to show that they neither leak into the returned answer nor
        // get cleared by the pick.
        std::vector<std::string> selection{"left", "over"};
        EXPECT_EQ(select("raise", "Raise", kind, selection), Outcome(Answer{{"raise"}})) << rawValue(kind);
        EXPECT_EQ(selection, (std::vector<std::string>{"left", "over"}));
    }
}

TEST(AcademyChoiceSelection, MultipleSelectionTogglesInPickOrder) {
    struct Pick {
        const char* id;
        const char* label;
        std::vector<std::string> after;
        const char* text;
    };
    const std::vector<Pick> picks{
        {"a", "Top pair", {"a"}, "Selected Top pair. Submit when the set is complete."},
        {"b", "Kicker", {"a", "b"}, "Selected Kicker. Submit when the set is complete."},
        {"c", "c", {"a", "b", "c"}, "Selected c. Submit when the set is complete."},
        {"b", "Kicker", {"a", "c"}, "Deselected Kicker. Submit when the set is complete."},
        {"b", "Kicker", {"a", "c", "b"}, "Selected Kicker. Submit when the set is complete."},
    };
    // One vector lives through all the rows, so their order matters. The fourth pick takes b out
    // of the middle, a, b, c becoming a, c, and the fifth puts it back at the end as a, c, b
    // instead of in its old place.
    std::vector<std::string> selection;
    for (const auto& pick : picks) {
        EXPECT_EQ(select(pick.id, pick.label, AcademyCheckKind::multipleSelection, selection),
                  Outcome(Collected{CommandResult::completed(pick.text)}));
        EXPECT_EQ(selection, pick.after) << pick.text;
    }
}

TEST(AcademyChoiceSelection, ASequencePlacesEachResponseOnce) {
    std::vector<std::string> order;
    EXPECT_EQ(select("flop", "Flop", AcademyCheckKind::sequence, order),
              Outcome(Collected{CommandResult::completed("Placed Flop at position 1.")}));
    EXPECT_EQ(select("turn", "Turn", AcademyCheckKind::sequence, order),
              Outcome(Collected{CommandResult::completed("Placed Turn at position 2.")}));
    // Unlike a multiple selection, a second pick does not remove the id: it reports a failure and
    // leaves the order as it was.
    EXPECT_EQ(select("flop", "Flop", AcademyCheckKind::sequence, order),
              Outcome(Collected{CommandResult::failed("Flop is already in the order.")}));
    EXPECT_EQ(order, (std::vector<std::string>{"flop", "turn"}));
}

} // namespace
} // namespace oxa
