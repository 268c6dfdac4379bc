/*
 * Checks which leak the dashboard's progress card speaks of and how its title, body, tone and
 * counters follow from the stored checks. Helpers give a leak one or two episodes of checks and
 * put the leaks into a snapshot's plan, which is then presented against a given day. Getting worse
 * is headlined before improving, and so is a leak that came back. Percentages are shares of the
 * gap between the baseline value and the edge of the target band, so the literal texts below can
 * be worked out by hand from the numbers passed to the helpers.
 */
#include "../leakanalysis/LeakCatalogTestSupport.h"
#include "../leakdeepdive/LeakDeepDiveTestSupport.h"
#include "application/dashboard/DashboardProgressPresenter.h"
#include "application/leakanalysis/LeakSpecRegistry.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

using testing::civilNoon;
using testing::today;
using testing::deepDiveLeak;
using testing::deepDiveSpec;
using testing::progressCheck;
using testing::progressEpisode;

// The usual baseline date. It appears in the bodies as "Mar 4", so changing it breaks the literal
// texts.
const Date march4 = civilNoon(2026, 3, 4);

// These three ids are the ones the catalogue can name, as "Name limp", "Name fold" and "Name
// call". A test that headlines another id would not get such a name.
DashboardProgressPresenter presenter() {
    return DashboardProgressPresenter{
        LeakCatalogService(LeakSpecRegistry::build({deepDiveSpec("limp"), deepDiveSpec("fold"), deepDiveSpec("call")},
                                                   testing::validRulebook()),
                           LeakCopyRegistry{})};
}

// A leak whose latest check has the verdict; the band is 0...30, so a baseline of 40 lies 10 away.
Leak leakWithVerdict(const std::string& id, LeakProgressVerdict verdict, double current = 35,
                     Date baselineDate = march4, std::optional<Date> fixedAt = std::nullopt) {
    Leak leak = deepDiveLeak(id);
    // The third argument of the check is the number of hands still missing before a verdict. It
    // shows up in the texts only for the too-early verdict, so the other verdicts can carry any
    // number here.
    leak.progress = LeakProgress{{progressEpisode(baselineDate, 40, {progressCheck(verdict, current, 30)}, fixedAt)}};
    return leak;
}

// Too early after coming back: two episodes, the second without usable checks.
Leak cameBack(const std::string& id, Date returnedOn, int64_t remaining = 30) {
    Leak leak = deepDiveLeak(id);
    // The order of the episodes matters: the earlier one ends in a fix, and the later one opens on
    // the day the leak returned. It is the earlier episode that makes this a return and not just a
    // new leak that is too early to judge.
    leak.progress =
        LeakProgress{{progressEpisode(civilNoon(2026, 1, 5), 40, {progressCheck(LeakProgressVerdict::fixed, 20)}),
                      progressEpisode(returnedOn, 40, {progressCheck(LeakProgressVerdict::tooEarly, 35, remaining)})}};
    return leak;
}

// hasAnyData is set apart from the leaks because an empty plan has two meanings: nothing urgent
// when hands exist, and nothing to show yet when they do not.
DashboardSnapshot progressPlanOf(std::vector<Leak> leaks, bool hasAnyData = true) {
    DashboardSnapshot snapshot;
    snapshot.hasAnyData = hasAnyData;
    double score = 10;
    // The vector is this function's own copy, so its leaks can be moved into the plan. The falling
    // scores keep the plan in the order given.
    for (Leak& leak : leaks) snapshot.focusPlan.prioritizedLeaks.emplace_back(std::move(leak), score--);
    return snapshot;
}

// Joining id and value lets one comparison cover which counters are shown, their order and their
// numbers.
std::vector<std::string> statIDs(const DashboardProgressModel& model) {
    std::vector<std::string> ids;
    for (const auto& stat : model.stats) ids.push_back(stat.id + "=" + stat.valueText);
    return ids;
}

TEST(DashboardProgressPresenter, WithoutPairs) {
    // Fixed and improving are shown even at zero. Counters such as getting_worse and holding join
    // them only when at least one leak has that verdict, as the later tests show.
    const std::vector<DashboardProgressStatModel> zeroStats{
        {"fixed", "fixed", "0", DashboardProgressTone::neutral},
        {"improving", "improving", "0", DashboardProgressTone::neutral}};

    // The leak is in the plan but carries no progress, so the card explains when checks happen
    // instead of claiming that nothing is wrong.
    const DashboardProgressModel planned = presenter().present(progressPlanOf({deepDiveLeak("limp")}), today);
    EXPECT_EQ(planned.title, "Progress");
    EXPECT_EQ(planned.headline, "No Progress Yet");
    EXPECT_EQ(planned.body, "OXAPoker checks your leaks against the hands you play after each import.");
    EXPECT_EQ(planned.tone, DashboardProgressTone::neutral);
    EXPECT_EQ(planned.stats, zeroStats);

    const DashboardProgressModel quiet = presenter().present(progressPlanOf({}, true), today);
    EXPECT_EQ(quiet.title, "No active leak");
    EXPECT_EQ(quiet.headline, "Nothing urgent right now");
    EXPECT_EQ(quiet.tone, DashboardProgressTone::positive);

    const DashboardProgressModel nothing = presenter().present(progressPlanOf({}, false), today);
    EXPECT_EQ(nothing.headline, "No progress yet");
    EXPECT_EQ(nothing.body, "Once hands are imported, progress shows whether each leak is improving, holding, getting "
                            "worse, or fixed.");
    EXPECT_EQ(nothing.helpContent, std::nullopt);
}

TEST(DashboardProgressPresenter, GettingWorseWinsOverImproving) {
    // Baseline gap 10, current gap 13.04: share -0.304.
    const DashboardProgressModel model =
        presenter().present(progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::improving, 35),
                                    leakWithVerdict("fold", LeakProgressVerdict::gettingWorse, 43.04)}), today);
    // "limp" comes first in the plan and has closed half its gap (10 to 5), a larger share than
    // the 0.304 by which "fold" widened. The worse leak still takes the headline, so the verdict
    // goes before both size and plan order.
    EXPECT_EQ(model.title, "Needs Attention");
    EXPECT_EQ(model.headline, "Getting Worse");
    EXPECT_EQ(model.body, "Name fold widened 30% since Mar 4, judged on 80 new hands.");
    EXPECT_EQ(model.tone, DashboardProgressTone::negative);
    EXPECT_EQ(statIDs(model), (std::vector<std::string>{"fixed=0", "improving=1", "getting_worse=1"}));
}

// A gap of 0.3 grown to 1.3 is told by the points it moved, not as "widened 333%", and a date of
// hands that run from 2023 to 2025 carries its year.
TEST(DashboardProgressPresenter, AGapNearZeroWidensByItsPointsSinceADateWithItsYear) {
    Leak leak = deepDiveLeak("fold");
    LeakProgressCheck check = progressCheck(LeakProgressVerdict::gettingWorse, 31.3, 30);
    // The check has to reach into another year than the baseline for the year to be printed; the
    // date of the baseline alone then reads "Jan 10, 2023".
    check.throughHandAt = civilNoon(2025, 8, 2);
    leak.progress = LeakProgress{{progressEpisode(civilNoon(2023, 1, 10), 30.3, {check})}};
    const DashboardProgressModel model = presenter().present(progressPlanOf({leak}), today);
    EXPECT_EQ(model.headline, "Getting Worse");
    // The points are the movement of the value itself, 31.3 - 30.3 = 1.0, which is the same as the
    // growth of the gap from 0.3 to 1.3.
    EXPECT_EQ(model.body, "Name fold widened 1.0 pts since Jan 10, 2023, judged on 80 new hands.");
}

// The card names the spots its verdict rests on: every new one, or the newest of them; a change
// the newest hands went back on is held at holding and told beside them, never as no change.
TEST(DashboardProgressPresenter, NamesTheSpotsTheVerdictRestsOn) {
    struct Row {
        const char* reason;
        LeakProgressVerdict verdict;
        double value;
        // judged is how many hands the verdict rests on, since is how many came after the
        // baseline. Equal numbers read "3,000 new hands"; fewer judged than since reads "the
        // latest 2,000 hands".
        int64_t judged, since;
        // The measurement of the newest hands alone, given when they went back on the change. 48
        // of 120 is 40, the baseline value, while the check as a whole still stands at 35 or 45.
        std::optional<LeakProgressMeasurement> recentWindow;
        const char* title;
        const char* body;
    };
    using V = LeakProgressVerdict;
    // Against the upper edge of 30 the baseline gap is 10. A value of 35 leaves 5, so 50% is
    // closed; 45 makes it 15, so it widened by 50%. The last two rows have the holding verdict,
    // yet the recent window makes the body tell the change instead of "No clear change".
    const Row rows[] = {
        {"every new spot", V::improving, 35, 3000, 3000, std::nullopt, "You're improving",
         "Gap closed 50% since Mar 4, judged on 3,000 new hands. Keep going until it is inside the target."},
        {"the newest of them", V::improving, 35, 2000, 3000, std::nullopt, "You're improving",
         "Gap closed 50% since Mar 4, judged on the latest 2,000 hands. Keep going until it is inside the target."},
        {"no sure change", V::holding, 39, 3000, 3000, std::nullopt, "Holding",
         "No clear change since Mar 4, judged on 3,000 new hands."},
        {"better, the newest hands back", V::holding, 35, 2200, 2200, LeakProgressMeasurement{40, 120, 48}, "Holding",
         "Gap closed 50% since Mar 4, but the latest 120 hands are back near the old rate."},
        {"worse, the newest hands back", V::holding, 45, 2200, 2200, LeakProgressMeasurement{40, 120, 48}, "Holding",
         "Name limp widened 50% since Mar 4, but the latest 120 hands are back near the old rate."},
    };
    for (const Row& row : rows) {
        Leak leak = deepDiveLeak("limp");
        LeakProgressCheck check = progressCheck(row.verdict, row.value, 0, row.since);
        // The number of hands since the baseline went in through the helper; the judged number is
        // overwritten afterwards so that the two can differ.
        check.measurement.sampleSize = row.judged;
        check.recentWindow = row.recentWindow;
        leak.progress = LeakProgress{{progressEpisode(march4, 40, {check})}};
        const DashboardProgressModel model = presenter().present(progressPlanOf({leak}), today);
        EXPECT_EQ(model.title, row.title) << row.reason;
        EXPECT_EQ(model.body, row.body) << row.reason;
    }
}

TEST(DashboardProgressPresenter, LargestImprovementIsHeadlined) {
    // Shares 0.25 (gap 10 to 7.5) and 0.6 (gap 10 to 4).
    const DashboardProgressModel model =
        presenter().present(progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::improving, 37.5),
                                    leakWithVerdict("fold", LeakProgressVerdict::improving, 34)}), today);
    EXPECT_EQ(model.title, "You're improving");
    // "fold" stands second in the plan, so it is the larger share that wins the headline here and
    // not the position.
    EXPECT_EQ(model.headline, "Name fold");
    EXPECT_EQ(model.body, "Gap closed 60% since Mar 4, judged on 80 new hands. Keep going until it is inside the target.");
    EXPECT_EQ(model.tone, DashboardProgressTone::positive);
}

TEST(DashboardProgressPresenter, ImprovingInsideTheTargetPromisesConfirmation) {
    // 25 lies inside the band, so no gap is left and 100% is closed. The verdict is still
    // improving and not fixed, so the body must not call the leak fixed and says that new hands
    // will confirm it.
    const DashboardProgressModel model =
        presenter().present(progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::improving, 25)}), today);
    EXPECT_EQ(model.body,
              "Gap closed 100% since Mar 4, judged on 80 new hands. Your recent hands are inside the target; new hands "
              "will confirm it.");
}

TEST(DashboardProgressPresenter, LaterFixIsHeadlined) {
    const DashboardProgressModel model = presenter().present(
        progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::fixed, 20, march4, civilNoon(2026, 4, 1)),
                leakWithVerdict("fold", LeakProgressVerdict::fixed, 20, march4, civilNoon(2026, 5, 9))}), today);
    EXPECT_EQ(model.title, "Recently fixed");
    // Both leaks are fixed with equal values; only the day of the fix differs, and May 9 is later
    // than April 1. The body's "since" date is that day and not the baseline's March 4.
    EXPECT_EQ(model.headline, "Name fold");
    EXPECT_EQ(model.body, "Inside the target since May 9, judged on 80 new hands. OXAPoker keeps checking it on new hands.");
    EXPECT_EQ(statIDs(model), (std::vector<std::string>{"fixed=2", "improving=0"}));
    EXPECT_EQ(model.stats[0].tone, DashboardProgressTone::positive);
}

TEST(DashboardProgressPresenter, HoldingAndTooEarly) {
    const DashboardProgressModel holding =
        presenter().present(progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::holding)}), today);
    EXPECT_EQ(holding.title, "Holding");
    // The value of 35 is closer to the target than the baseline of 40, but the verdict is holding
    // and there is no recent window, so the body does not claim progress.
    EXPECT_EQ(holding.body, "No clear change since Mar 4, judged on 80 new hands.");

    // One missing hand needs the singular and two need the plural, so both sides of that choice
    // are covered.
    for (const auto& [remaining, text] : std::vector<std::pair<int64_t, std::string>>{
             {1, "OXAPoker needs 1 more new hand before it can judge this leak."},
             {2, "OXAPoker needs 2 more new hands before it can judge this leak."}}) {
        Leak leak = deepDiveLeak("limp");
        leak.progress =
            LeakProgress{{progressEpisode(march4, 40, {progressCheck(LeakProgressVerdict::tooEarly, 35, remaining)})}};
        const DashboardProgressModel early = presenter().present(progressPlanOf({leak}), today);
        EXPECT_EQ(early.title, "Too early to judge");
        EXPECT_EQ(early.tone, DashboardProgressTone::information);
        EXPECT_EQ(early.body, text);
    }
}

TEST(DashboardProgressPresenter, CameBackIsHeadlinedBeforeImproving) {
    const DashboardProgressModel model = presenter().present(
        progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::improving), cameBack("fold", civilNoon(2026, 6, 2), 1)}), today);
    // The improving leak stands first in the plan, so the return outranks it by its kind. With one
    // hand missing the body names the number and uses the singular.
    EXPECT_EQ(model.title, "Came back");
    EXPECT_EQ(model.headline, "Name fold");
    EXPECT_EQ(model.body, "Name fold came back on Jun 2. OXAPoker needs 1 more new hand before it can judge it.");
    EXPECT_EQ(model.tone, DashboardProgressTone::warning);
}

TEST(DashboardProgressPresenter, CameBackLinesFollowTheHeadline) {
    const DashboardProgressModel model =
        presenter().present(progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::gettingWorse, 45),
                                    cameBack("fold", civilNoon(2026, 6, 2)), cameBack("call", civilNoon(2026, 6, 9))}), today);
    // The leak that got worse holds the headline, and each returned leak then adds one sentence
    // after the main one, "fold" before "call". These sentences leave out how many hands are
    // missing, unlike the body of a returned leak that is headlined itself.
    EXPECT_EQ(model.body, "Name limp widened 50% since Mar 4, judged on 80 new hands. Name fold came back on Jun 2 and is "
                          "too early to judge. Name call came back on Jun 9 and is too early to judge.");
}

TEST(DashboardProgressPresenter, ReturnedImprovingSinceText) {
    Leak leak = deepDiveLeak("limp");
    // The share and the date both come from the second episode: its gap went from 10 to 5 since
    // March 4. The January episode only turns "since" into "since it came back on".
    leak.progress =
        LeakProgress{{progressEpisode(civilNoon(2026, 1, 5), 40, {progressCheck(LeakProgressVerdict::fixed, 20)}),
                      progressEpisode(march4, 40, {progressCheck(LeakProgressVerdict::improving, 35)})}};
    EXPECT_EQ(presenter().present(progressPlanOf({leak}), today).body,
              "Gap closed 50% since it came back on Mar 4, judged on 80 new hands. Keep going until it is inside the "
              "target.");
}

TEST(DashboardProgressPresenter, ConsidersPlanLeaksOnceAndSkipsRetiredOnes) {
    DashboardSnapshot snapshot = progressPlanOf({leakWithVerdict("limp", LeakProgressVerdict::holding)});
    // The same leak is now in the plan and in the full list. It must be counted once, so the
    // holding counter below is 1 and not 2.
    snapshot.allLeaks.push_back(snapshot.focusPlan.prioritizedLeaks[0].leak);
    Leak retired = leakWithVerdict("fold", LeakProgressVerdict::gettingWorse, 45);
    // Unless it were skipped, this leak would take the headline, since getting worse outranks a
    // fix, and a getting_worse counter would appear.
    retired.isRetired = true;
    snapshot.allLeaks.push_back(retired);
    // This leak is in the full list only. It still takes the headline, so leaks outside the plan
    // are considered as well.
    snapshot.allLeaks.push_back(leakWithVerdict("call", LeakProgressVerdict::fixed, 20));

    const DashboardProgressModel model = presenter().present(snapshot, today);
    EXPECT_EQ(model.title, "Recently fixed");
    EXPECT_EQ(statIDs(model), (std::vector<std::string>{"fixed=1", "improving=0", "holding=1"}));
}

TEST(DashboardProgressPresenter, OffPlanLeaksAreOrderedByLeakID) {
    DashboardSnapshot snapshot = progressPlanOf({});
    // The verdicts and numbers are equal and the list has "limp" first, so only sorting by id can
    // put "fold" in the headline. Without that rule the card would depend on the order in which
    // the leaks were read.
    snapshot.allLeaks = {leakWithVerdict("limp", LeakProgressVerdict::holding),
                         leakWithVerdict("fold", LeakProgressVerdict::holding)};
    EXPECT_EQ(presenter().present(snapshot, today).headline, "Name fold");
}

TEST(DashboardProgressPresenter, JSONForm) {
    const Json json = presenter().present(progressPlanOf({}, false), today);
    EXPECT_EQ(json["tone"], "neutral");
    EXPECT_EQ(json["stats"][0], Json::parse(R"({"id":"fixed","label":"fixed","valueText":"0","tone":"neutral"})"));
    // A missing help text leaves its key out of the JSON altogether instead of writing null, so a
    // reader has to test for the key.
    EXPECT_FALSE(json.contains("helpContent"));
}

} // namespace
} // namespace oxa
