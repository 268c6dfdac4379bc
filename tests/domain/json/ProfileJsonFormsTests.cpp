/*
 * Fixes the JSON text of a player's profile: the computed snapshot with its graded dimensions, and
 * the profile the player states. fullAreaGrade feeds the one dimension that fullSnapshot places in
 * its list. The snapshot is coded twice, the second time with ISO dates switched on, and all cases
 * go to expectForms under the name profile.
 */
#include "domain/profile/PlayerProfileReport.h"
#include "domain/profile/PlayerProfileSnapshot.h"
#include "domain/profile/StatedPlayerProfile.h"
#include "support/JsonFormFixtures.h"

namespace oxa {
namespace {


// The grade is a set of stored values, not a consistent verdict: strength and soft spot are both
// true, so each flag is written in its set form.
PlayerProfileAreaGrade fullAreaGrade() {
    PlayerProfileAreaGrade grade;
    grade.standing = GradingStanding::above;
    grade.gap = 4.5;
    grade.closeness = PlayerProfileCloseness::close;
    grade.isStrength = true;
    grade.isSoftSpot = true;
    grade.breakdownProgress = 0.25;
    grade.leakPriorityMultiplier = 1.2;
    grade.rangeLow = 20;
    grade.rangeHigh = 30.5;
    grade.confidence = GradingConfidence::high;
    // 18.5 lies between 15 and 22, yet the standing given is below. A reader that worked the
    // standing out again from the numbers would therefore return a different grade.
    grade.stats = {PlayerProfileStatGrade{GradingStat::pfr, 18.5, 15, 22, 640, GradingStanding::below,
                                          GradingConfidence::medium}};
    grade.gaugeScore = 61.5;
    return grade;
}

PlayerProfileSnapshot fullSnapshot() {
    // Built first and then copied into the snapshot's list. It carries one signal and the full
    // grade, so the deepest nesting is snapshot, dimension, grade, stat.
    PlayerProfileDimension dimension(PlayerProfileDimensionID::initiative, "Initiative", "Takes the lead.", 55.5, 50,
                                     120, 300, "Keep betting.",
                                     {PlayerProfileSignal{"pfr", "PFR", "18%", PlayerProfileTone::warning}},
                                     fullAreaGrade());
    // The dates are 86400.5 and 90000 seconds; the fraction in the first shows whether part
    // seconds are kept.
    return PlayerProfileSnapshot(
        json_forms::uuid(1), "Hero", GameFormat::tournament, Date{86400.5}, Date{90000}, 1234, 7,
        PlayerProfileMaturity::evolving, 0.5, "Evolving",
        PlayerStyleDescriptor(PlayerStyleReadKind::archetype(PlayerStyleArchetypeID::measuredGrinder), "Steady.",
                              "Open wider.", false),
        {dimension}, {PlayerProfileStrength{"s1", "Strength", "Detail", {"one", "two"}}},
        {PlayerProfileBreakdown{"b1", "Breakdown", "Detail", {"three"}}}, PlayerProfileReadConfidence::developing, 66);
}

TEST(ProfileJsonForms, WriteTheTextsTheyAlwaysWrote) {
    // Left non-const for the case appended below. StatedPlayerProfile carries a date too, but it
    // is coded here, before the ISO setting begins.
    std::vector<json_forms::Case> cases{
        json_forms::coded("PlayerProfileSnapshot", fullSnapshot()),
        // An empty style reads back with its kind's title, so the empty snapshot is only written.
        json_forms::written("PlayerProfileSnapshot empty", PlayerProfileSnapshot{}),
        json_forms::coded("PlayerProfileAreaGrade empty", PlayerProfileAreaGrade{}),
        json_forms::coded("PlayerProfileDimension empty", PlayerProfileDimension{}),
        json_forms::coded("PlayerProfileChange", PlayerProfileChange{"c1", "Title", "Detail", "+3", PlayerProfileTone::positive}),
        json_forms::coded("StatedPlayerProfile",
              StatedPlayerProfile{StatedExperienceLevel::intermediate, StatedPrimaryGoal::beatCurrentStakes,
                                  StatedWeakness::callingTooWide, StatedMotivation::sideIncome,
                                  StatedTiltProneness::sometimes, StatedCoachTone::encouraging, Date{86400.5},
                                  StatedPlayerProfile::Source::oxaFollowUp}),
        json_forms::coded("StatedPlayerProfile empty", StatedPlayerProfile{}),
    };
    {
        // The snapshot writes its dates as numbers whatever the encoder's date form.
        ScopedDateEncoding iso(DateEncodingStrategy::iso8601);
        // The same value as in the first case, so only the date setting differs between the two.
        cases.push_back(json_forms::coded("PlayerProfileSnapshot with ISO dates set", fullSnapshot()));
    }
    json_forms::expectForms("profile", cases);
}

} // namespace
} // namespace oxa
