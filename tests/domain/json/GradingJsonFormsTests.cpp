/*
 * Fixes the JSON text of the grading rulebook and of the context a grade is looked up with. Small
 * builders fill in a policy, a band and a leak threshold, and fullRulebook assembles them with
 * sources, stats, areas and archetypes into one value. The test pairs that filled rulebook with
 * default-constructed values of the rulebook and several of its parts, all handed to expectForms
 * under the name grading.
 */
#include "domain/grading/GradingRulebook.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// Each group is filled by position, so reordering the members of a policy struct would silently
// move these numbers to other keys. The policy has no case of its own and is covered through
// fullRulebook.
GradingPolicy fullPolicy() {
    GradingPolicy policy;
    policy.displayScale = {35, 65.5, 15, 2.25, 3};
    policy.standing = {2, 5.5, 8, 15};
    policy.leakShift = {2.5, 4, 6.75};
    policy.style = {3, 5};
    policy.status = {5, 12.5};
    policy.maturity = {500, 5000, 6000};
    policy.readConfidence = {300, 3000};
    policy.recentChange = {2.5, 30};
    policy.prioritizer = {1.1, 0.4, 10};
    policy.stakes = {1};
    policy.dashboard = {20.5};
    policy.sampling = {1.96};
    policy.populations = {2.5};
    policy.progress = {0.8, 0.85, 0.9, 0.95, 2, 50};
    return policy;
}

GradingBand fullBand() {
    GradingBand band;
    band.id = "band-1";
    band.stat = GradingStat::threeBet;
    band.format = GameFormat::tournament;
    band.players = GradingPlayers::shortHanded;
    band.stakes = GradingStakes::high;
    band.stack = GradingStack::pushFold;
    band.ante = true;
    band.position = Position::btn;
    // The later seat is listed first, so sorting the openers would change the text.
    band.opener = std::vector<Position>{Position::co, Position::utg1};
    band.low = 20;
    band.high = 30.5;
    band.reference = 25.25;
    band.sources = {"s1", "s2"};
    band.confidence = GradingConfidence::high;
    band.derived = false;
    band.notes = "Derived from the cash band.";
    return band;
}

GradingLeakThreshold fullThreshold() {
    GradingLeakThreshold threshold;
    threshold.leak = "preflop.limping";
    // The three parts are the stats, the positions and the bound. Naming std::vector<Position>
    // spells out the type of the middle one, which could not be told from the braces alone.
    threshold.baseline = GradingLeakThreshold::Baseline{
        {GradingStat::vpip, GradingStat::pfr}, std::vector<Position>{Position::sb}, GradingLeakThreshold::Baseline::Bound::lower};
    // Zero is a set value here; an encoder that skipped zeros would lose this bound.
    threshold.minExpected = 0;
    threshold.maxExpected = 12.5;
    threshold.minSample = 40;
    // Two steps with rising limits, 5 then 10.5, give the array more than one element, so its
    // order shows in the text.
    threshold.severityBands = {{5, LeakSeverity::low}, {10.5, LeakSeverity::high}};
    threshold.sources = {"s1"};
    threshold.confidence = GradingConfidence::medium;
    threshold.notes = "Ceiling only.";
    return threshold;
}

// Every list gets at least one element, so the forms of the nested types appear inside the
// rulebook's own text.
GradingRulebook fullRulebook() {
    GradingRulebook rulebook;
    rulebook.version = "1.2";
    rulebook.sources = {GradingSource{"s1", "Title", "Publisher", "https://example.org", "2024", "Online",
                                      GradingConfidence::medium}};
    rulebook.policy = fullPolicy();
    rulebook.stats = {{GradingStat::vpip, 100}, {GradingStat::flopCBet, 25}};
    rulebook.bands = {fullBand()};
    // The first component carries positions and a flag, the second has nullopt for both, so one
    // array shows the present and the absent form of the same type.
    rulebook.areas = {GradingAreaRule{
        PlayerProfileDimensionID::rangeWidth,
        GameFormat::tournament,
        {GradingAreaRule::Component{GradingStat::vpip, 0.5, std::vector<Position>{Position::bb, Position::btn}, true},
         GradingAreaRule::Component{GradingStat::pfr, 1, std::nullopt, std::nullopt}}}};
    rulebook.archetypes = {GradingArchetypeRule{
        PlayerStyleArchetypeID::measuredGrinder,
        GameFormat::cash,
        true,
        {{PlayerProfileDimensionID::aggression, GradingStandingRequirement::notBelow},
         {PlayerProfileDimensionID::initiative, GradingStandingRequirement::inside}}}};
    rulebook.leakThresholds = {fullThreshold()};
    return rulebook;
}

// Positional again: the hijack seat comes before the under-the-gun seat, and swapping the two
// would still compile because they share a type.
GradingContext fullContext() {
    return GradingContext{GameFormat::tournament, GradingPlayers::fullRing, GradingStakes::low, GradingStack::mid,
                          false,                  Position::hj,             Position::utg};
}

TEST(GradingJsonForms, WriteTheTextsTheyAlwaysWrote) {
    // The nested types get empty cases of their own because fullRulebook holds them mostly filled
    // in.
    json_forms::expectForms("grading", {
                                           json_forms::coded("GradingRulebook", fullRulebook()),
                                           json_forms::coded("GradingRulebook empty", GradingRulebook{}),
                                           json_forms::coded("GradingSource empty", GradingSource{}),
                                           json_forms::coded("GradingBand empty", GradingBand{}),
                                           json_forms::coded("GradingAreaRule.Component empty", GradingAreaRule::Component{}),
                                           json_forms::coded("GradingArchetypeRule empty", GradingArchetypeRule{}),
                                           json_forms::coded("GradingLeakThreshold empty", GradingLeakThreshold{}),
                                           json_forms::coded("GradingLeakThreshold.Baseline empty", GradingLeakThreshold::Baseline{}),
                                           json_forms::coded("GradingContext", fullContext()),
                                           json_forms::coded("GradingContext empty", GradingContext{}),
                                       });
}

} // namespace
} // namespace oxa
