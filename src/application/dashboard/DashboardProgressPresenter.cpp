/*
 * Builds the progress card from the leaks of one snapshot. Leaks are gathered with the focus plan
 * first, paired with their progress summary, and dropped when they have none. If no pair is left,
 * one of three fixed texts explains why; otherwise one pair is chosen as the headline and its
 * verdict decides title, tone and sentence. Other leaks that came back are then named after it,
 * and the counts are taken over the same pairs. The order of the pairs matters throughout, because
 * it settles ties and the order of the added sentences.
 */
#include "application/dashboard/DashboardProgressPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "application/analysis/LeakReading.h"
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace oxa {

namespace {

// Holds its own copy of the leak, because the list the pairs are built from is gone once they are
// complete.
struct Pair {
    Leak leak;
    LeakProgressSummary summary;
};

// The leaks the card looks at: the plan in its own order, then the remaining leaks that are not
// retired. The plan comes first so that its leaks win ties for the headline.
std::vector<Leak> consideredLeaks(const DashboardSnapshot& snapshot) {
    std::vector<Leak> leaks;
    // Remembers the plan's leaks by leakId, so that one which is also in the full list is not
    // counted twice.
    std::set<std::string, std::less<>> planIDs;
    for (const PrioritizedLeak& entry : snapshot.focusPlan.prioritizedLeaks) {
        leaks.push_back(entry.leak);
        planIDs.insert(entry.leak.leakId);
    }
    std::vector<Leak> others;
    for (const Leak& leak : snapshot.allLeaks)
        if (!leak.isRetired && !planIDs.contains(leak.leakId)) others.push_back(leak);
    // Sorting by leakId makes the order, and with it the outcome of ties, independent of how the
    // snapshot lists these leaks. The stable sort keeps entries with equal ids in their given
    // order.
    std::stable_sort(others.begin(), others.end(), [](const Leak& a, const Leak& b) { return a.leakId < b.leakId; });
    leaks.insert(leaks.end(), others.begin(), others.end());
    return leaks;
}

// The first pair with the verdict that `better` ranks highest; of equals the first.
template <typename Better>
const Pair* bestWith(const std::vector<Pair>& pairs, LeakProgressVerdict verdict, Better better,
                     bool onlyReturned = false) {
    // Stays null when no pair has the verdict, which lets the caller try the next one. The result
    // points into the caller's vector.
    const Pair* best = nullptr;
    for (const Pair& pair : pairs) {
        // With onlyReturned set, a leak must also have come back after being away to be
        // considered.
        if (pair.summary.verdict != verdict || (onlyReturned && !pair.summary.hasReturned)) continue;
        // Replaced only by a strictly better pair, which is what keeps the first of equals.
        if (!best || better(pair, *best)) best = &pair;
    }
    return best;
}

// Tries the verdicts by urgency: getting worse, came back, improving, fixed, holding. A worsening
// leak thus leads even when others are fixed. The list must not be empty, as the last line takes
// its front.
const Pair& headlinePair(const std::vector<Pair>& pairs) {
    // A summary without a share counts as 0, that is, as a gap that has not moved.
    const auto share = [](const Pair& pair) { return pair.summary.gapClosedShare.value_or(0); };
    // A widened gap has a negative share, so the smallest is the worst: -0.4 leads over -0.1.
    // Among improving leaks the largest share leads instead.
    const auto smallerShare = [&](const Pair& a, const Pair& b) { return share(a) < share(b); };
    const auto largerShare = [&](const Pair& a, const Pair& b) { return share(a) > share(b); };
    const auto later = [](const Pair& a, const Pair& b) { return a.summary.sinceDate > b.summary.sinceDate; };
    // Ranks no pair above another, so the first holding leak in pair order is taken.
    const auto never = [](const Pair&, const Pair&) { return false; };

    if (const Pair* pair = bestWith(pairs, LeakProgressVerdict::gettingWorse, smallerShare)) return *pair;
    if (const Pair* pair = bestWith(pairs, LeakProgressVerdict::tooEarly, later, true)) return *pair;
    if (const Pair* pair = bestWith(pairs, LeakProgressVerdict::improving, largerShare)) return *pair;
    if (const Pair* pair = bestWith(pairs, LeakProgressVerdict::fixed, later)) return *pair;
    if (const Pair* pair = bestWith(pairs, LeakProgressVerdict::holding, never)) return *pair;
    // What remains are leaks that are too early to judge and have not come back; the first one
    // leads.
    return pairs.front();
}

// A date of the leak's progress, with its year when that progress runs across years.
std::string dateText(const LeakProgressSummary& summary, Date date) {
    return LeakProgressSummaryPresenter::shortDateText(date, summary.datesCarryYear);
}

// Worded to follow a change, as in "Gap closed ... since" with the date; a leak that returned says
// that the date is its return.
std::string sinceText(const LeakProgressSummary& summary) {
    return (summary.hasReturned ? "since it came back on " : "since ") + dateText(summary, summary.sinceDate);
}

// ", judged on 3,000 new spots": what the verdict rests on, after the change and its date.
std::string judgedText(const LeakProgressSummary& summary) {
    // Brings its own comma, so a summary without this text leaves no stray punctuation in the
    // sentence.
    return summary.judgedText.empty() ? "" : ", " + summary.judgedText;
}

// Drops the last letter of the unit for a single one: with the unit "spots", 1 gives "1 more new
// spot" and 1,200 gives "1,200 more new spots".
std::string remainingText(const LeakProgressSummary& summary) {
    const std::string& unit = summary.sampleUnit;
    const std::string noun = summary.remainingSample == 1 && !unit.empty() ? unit.substr(0, unit.size() - 1) : unit;
    return fmt::format("{} more new {}", IntegerFormatter::format(summary.remainingSample), noun);
}

// The fixed and improving counts are shown even at zero, the other three only when a leak has that
// verdict. With no pairs the card therefore still shows two neutral zeros.
std::vector<DashboardProgressStatModel> stats(const std::vector<Pair>& pairs) {
    const auto count = [&](LeakProgressVerdict verdict) {
        return std::count_if(pairs.begin(), pairs.end(),
                             [&](const Pair& pair) { return pair.summary.verdict == verdict; });
    };
    const auto stat = [](std::string_view id, std::string_view label, int64_t value, DashboardProgressTone tone) {
        return DashboardProgressStatModel{std::string(id), std::string(label), fmt::format("{}", value), tone};
    };
    const auto fixedCount = count(LeakProgressVerdict::fixed);
    const auto improvingCount = count(LeakProgressVerdict::improving);
    const auto worseCount = count(LeakProgressVerdict::gettingWorse);
    const auto holdingCount = count(LeakProgressVerdict::holding);
    const auto earlyCount = count(LeakProgressVerdict::tooEarly);

    std::vector<DashboardProgressStatModel> result;
    // Zero is toned neutral, so the positive tone appears only once there is a leak to show for
    // it.
    result.push_back(stat("fixed", "fixed", fixedCount,
                          fixedCount >= 1 ? DashboardProgressTone::positive : DashboardProgressTone::neutral));
    result.push_back(stat("improving", "improving", improvingCount,
                          improvingCount >= 1 ? DashboardProgressTone::positive : DashboardProgressTone::neutral));
    if (worseCount > 0)
        result.push_back(stat("getting_worse", "getting worse", worseCount, DashboardProgressTone::negative));
    if (holdingCount > 0) result.push_back(stat("holding", "holding", holdingCount, DashboardProgressTone::neutral));
    if (earlyCount > 0)
        result.push_back(stat("too_early", "too early", earlyCount, DashboardProgressTone::information));
    return result;
}

} // namespace

// Chooses the headline, writes its sentence by verdict and adds the counts. The date passed in is
// handed to the summaries.
DashboardProgressModel DashboardProgressPresenter::present(const DashboardSnapshot& snapshot, Date now) const {
    std::vector<Pair> pairs;
    for (const Leak& leak : consideredLeaks(snapshot)) {
        const std::optional<LeakSpec> spec = leakCatalog.spec(leak.leakId);
        // A leak without a summary takes no part in the headline or the counts. One the catalogue
        // does not know is still asked for, with an additional retest sample of 0.
        if (auto summary = LeakProgressSummaryPresenter::summary(leak, spec ? spec->retestMinAdditionalSample : 0, now))
            pairs.push_back({leak, std::move(*summary)});
    }

    if (pairs.empty()) {
        // The order matters: a plan with leaks but no checks yet must not be told that nothing is
        // urgent. That text needs an empty plan and imported data; without either, the last one
        // explains what the card will show.
        if (!snapshot.focusPlan.prioritizedLeaks.empty())
            return {"Progress",
                    "No Progress Yet",
                    "OXAPoker checks your leaks against the hands you play after each import.",
                    DashboardProgressTone::neutral,
                    stats(pairs),
                    std::nullopt};
        if (snapshot.hasAnyData)
            return {"No active leak",
                    "Nothing urgent right now",
                    "OXAPoker did not find an active priority leak in this track. Keep importing hands so the "
                    "signal stays current.",
                    DashboardProgressTone::positive,
                    stats(pairs),
                    std::nullopt};
        return {"Progress",
                "No progress yet",
                "Once hands are imported, progress shows whether each leak is improving, holding, getting worse, or "
                "fixed.",
                DashboardProgressTone::neutral,
                stats(pairs),
                std::nullopt};
    }

    // Refers into the pairs, so that vector must not change until the card is complete.
    const Pair& headline = headlinePair(pairs);
    const LeakProgressSummary& summary = headline.summary;
    const std::string name = leakCatalog.displayName(headline.leak.leakId);

    // Each case below assigns the whole model with an empty body and no counts. The sentence is
    // therefore built apart, and both are filled in after the switch; set earlier, they would be
    // overwritten.
    DashboardProgressModel model;
    std::string body;
    switch (summary.verdict) {
    case LeakProgressVerdict::improving: {
        const LeakReading reading(headline.leak);
        // An improving leak may already be within its bounds without being judged fixed. The
        // closing sentence then speaks of confirmation instead of asking the player to keep going.
        const bool inside = reading.targetBounds.contains(reading.value);
        model = {"You're improving", name, "", DashboardProgressTone::positive, {}, std::nullopt};
        body = fmt::format("Gap closed {} {}{}", summary.gapChangeAmount, sinceText(summary), judgedText(summary)) +
               (inside ? ". Your recent hands are inside the target; new hands will confirm it."
                       : ". Keep going until it is inside the target.");
        break;
    }
    case LeakProgressVerdict::gettingWorse:
        model = {"Needs Attention", "Getting Worse", "", DashboardProgressTone::negative, {}, std::nullopt};
        body = fmt::format("{} widened {} {}{}.", name, summary.gapChangeAmount, sinceText(summary), judgedText(summary));
        break;
    case LeakProgressVerdict::holding:
        // Three wordings share this title. Without the newest-hands hold the text reports no clear
        // change; with it, a share of 0.2 reads "Gap closed" and one of -0.2 reads "widened".
        model = {"Holding", name, "", DashboardProgressTone::neutral, {}, std::nullopt};
        // Held back by the newest hands: the change the new spots show, and why it is not told.
        if (!summary.heldByNewestHands)
            body = "No clear change " + sinceText(summary) + judgedText(summary) + ".";
        else if (summary.gapClosedShare.value_or(0) > 0)
            body = fmt::format("Gap closed {} {}{}.", summary.gapChangeAmount, sinceText(summary), judgedText(summary));
        else
            body = fmt::format("{} widened {} {}{}.", name, summary.gapChangeAmount, sinceText(summary),
                               judgedText(summary));
        break;
    case LeakProgressVerdict::fixed:
        model = {"Recently fixed", name, "", DashboardProgressTone::positive, {}, std::nullopt};
        body = "Inside the target since " + dateText(summary, summary.sinceDate) + judgedText(summary) +
               ". OXAPoker keeps checking it on new hands.";
        break;
    case LeakProgressVerdict::tooEarly:
        // The same verdict gets two cards: a leak that came back warns and gives its return date,
        // a leak not yet judged is merely informative. Both say how much more sample is needed.
        if (summary.hasReturned) {
            model = {"Came back", name, "", DashboardProgressTone::warning, {}, std::nullopt};
            body = name + " came back on " + dateText(summary, summary.sinceDate) + ". OXAPoker needs " +
                   remainingText(summary) + " before it can judge it.";
        } else {
            model = {"Too early to judge", name, "", DashboardProgressTone::information, {}, std::nullopt};
            body = "OXAPoker needs " + remainingText(summary) + " before it can judge this leak.";
        }
        break;
    }

    // Adds a sentence for other leaks that came back, whatever the headline is. If A is getting
    // worse and B came back, the card leads with A and ends with B's return.
    for (const Pair& pair : pairs) {
        // Without this, a headline that itself came back would be told twice.
        if (pair.leak.leakId == headline.leak.leakId) continue;
        if (pair.summary.verdict != LeakProgressVerdict::tooEarly || !pair.summary.hasReturned) continue;
        body += " " + leakCatalog.displayName(pair.leak.leakId) + " came back on " +
                dateText(pair.summary, pair.summary.sinceDate) +
                " and is too early to judge.";
    }
    model.body = std::move(body);
    // Counts the headline's leak too: one fixed and two improving leaks give 1 and 2, whichever of
    // them leads.
    model.stats = stats(pairs);
    return model;
}

} // namespace oxa
