/*
 * Fixes the JSON text of lesson progress, academy ranks, help tooltips and stored observations.
 * Two builders supply the larger filled values, the small ones are written in place, and all of
 * them go to expectForms under the name learning.
 */
#include "domain/academy/AcademyLessonProgress.h"
#include "domain/academy/AcademyRankDefinition.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/memory/OxaObservation.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// The check names are given out of alphabetical order, so the expected text shows which order the
// form uses. The counts 4, 6 and 5 differ so that swapping two of them would be noticed.
AcademyLessonProgress fullLessonProgress() {
    return AcademyLessonProgress{"lesson-3", "v2",       json_forms::uuid(1),      AcademyLessonPhase::done, 4, 6, 5,
                                 {"check-b", "check-a"}, Date{100.5}, Date{200},                 Date{300}};
}

// Positional, with several neighbouring strings and two dates of the same type. Distinct values
// make an exchange visible where the compiler would accept it.
OxaObservation fullObservation() {
    return OxaObservation{json_forms::uuid(2),
                          PokerIdentityID{json_forms::uuid(3)},
                          "Hero",
                          GameFormat::tournament,
                          OxaObservation::Kind::leakImprovement,
                          OxaObservation::SubjectType::leak,
                          "preflop.limping",
                          "Limping less",
                          "Down to 8%.",
                          {"e1", "e2"},
                          0.75,
                          OxaObservation::Source::drillAggregate,
                          Date{1000.5},
                          Date{2000}};
}

TEST(LearningJsonForms, WriteTheTextsTheyAlwaysWrote) {
    // The tooltip with a topic goes through written instead of coded: reading its text back would
    // give a value without the topic, unequal to the one that went in. The tooltip without a topic
    // can make the full round trip.
    json_forms::expectForms("learning", {
                                            json_forms::coded("AcademyLessonProgress", fullLessonProgress()),
                                            json_forms::coded("AcademyLessonProgress empty", AcademyLessonProgress{}),
                                            json_forms::coded("AcademyRankDefinition", AcademyRankDefinition{"rank-2", "Regular", 12}),
                                            json_forms::coded("HelpTooltipContent", HelpTooltipContent{"Short overview.", std::nullopt}),
                                            // The topic is not part of the catalogue's form.
                                            json_forms::written("HelpTooltipContent with a topic",
                                                                HelpTooltipContent{"Short overview.", HelpTopicID("leak.x")}),
                                            json_forms::coded("OxaObservation", fullObservation()),
                                            json_forms::coded("OxaObservation empty", OxaObservation{}),
                                        });
}

} // namespace
} // namespace oxa
