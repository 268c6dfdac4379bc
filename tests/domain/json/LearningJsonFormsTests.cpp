#include "domain/academy/AcademyLessonProgress.h"
#include "domain/academy/AcademyRankDefinition.h"
#include "domain/help/HelpTooltipContent.h"
#include "domain/memory/OxaObservation.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {

using json_forms::coded;
using json_forms::uuid;

AcademyLessonProgress fullLessonProgress() {
    return AcademyLessonProgress{"lesson-3", "v2",       uuid(1),      AcademyLessonPhase::done, 4, 6, 5,
                                 {"check-b", "check-a"}, Date{100.5}, Date{200},                 Date{300}};
}

OxaObservation fullObservation() {
    return OxaObservation{uuid(2),
                          PokerIdentityID{uuid(3)},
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
    json_forms::expectForms("learning", {
                                            coded("AcademyLessonProgress", fullLessonProgress()),
                                            coded("AcademyLessonProgress empty", AcademyLessonProgress{}),
                                            coded("AcademyRankDefinition", AcademyRankDefinition{"rank-2", "Regular", 12}),
                                            coded("HelpTooltipContent", HelpTooltipContent{"Short overview.", std::nullopt}),
                                            // The topic is not part of the catalogue's form.
                                            json_forms::written("HelpTooltipContent with a topic",
                                                                HelpTooltipContent{"Short overview.", HelpTopicID("leak.x")}),
                                            coded("OxaObservation", fullObservation()),
                                            coded("OxaObservation empty", OxaObservation{}),
                                        });
}

} // namespace
} // namespace oxa
