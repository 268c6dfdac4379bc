/*
 * Turns the latest progress episode of a leak into the words, numbers and track positions of a
 * LeakProgressSummary. The last check of the episode sets the verdict, and the verdict decides
 * which texts are built; without a check the summary reads as too early. Gaps are distances to the
 * target band, and the share, the amount and the track all derive from the same two gaps. Dates go
 * through formatters kept per thread, which are brought to the device's current zone before each
 * use.
 */
#include "application/leakdeepdive/LeakProgressSummaryPresenter.h"

#include "application/text/IntegerFormatter.h"
#include "application/leakdeepdive/LeakProgressValueFormat.h"
#include "support/NumberText.h"
#include "support/Text.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <iterator>
#include <memory>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

namespace oxa {

namespace LeakProgressSummaryPresenter {

namespace {

// A percentage this large has no sensible text; it only arises from a vanishing baseline gap.
constexpr double largestPercent = 1e15;

// Drops the last character for a count of exactly 1, so the unit has to be a plural formed with a
// single closing letter: "new spots" becomes "new spot".
std::string singularWhenOne(int64_t count, const std::string& unit) {
    return count == 1 ? unit.substr(0, unit.size() - 1) : unit;
}

std::string countText(int64_t count, const std::string& unit) {
    return number::grouped(static_cast<double>(count), 0, 0) + " " + singularWhenOne(count, unit);
}

// The spots a check's verdict rests on: every new one since the baseline (or the fix), or the
// newest of them.
std::string judgedTextOf(const LeakProgressCheck& check, const std::string& unit) {
    // Without a sampleSinceStart the judged sample counts as the whole. 3,000 judged of 3,000
    // gives "judged on 3,000 new spots", 2,000 judged of 5,000 gives "judged on the latest 2,000
    // spots".
    const int64_t judged = check.measurement.sampleSize;
    if (judged < 1) return {};
    if (judged >= check.sampleSinceStart.value_or(judged)) return "judged on " + countText(judged, "new " + unit);
    return "judged on the latest " + countText(judged, unit);
}

// Making a formatter loads the locale's calendar data, which costs far more than formatting;
// one per pattern and thread, as a formatter must not be used from two threads at once.
icu::SimpleDateFormat* formatterOf(const char16_t* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto made = std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern), icu::Locale("en_US_POSIX"), status);
    // The caller takes ownership of the raw pointer. A null stays cached for the thread, and its
    // dates then take the UTC fallback.
    return U_FAILURE(status) ? nullptr : made.release();
}

// The date in the pattern in the device's zone: the default zone at the time of the call, as a
// new formatter takes (a formatter kept from before keeps the zone it was made in).
std::optional<std::string> formatted(icu::SimpleDateFormat* formatter, Date date) {
    if (!formatter) return std::nullopt;
    std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    // createDefault returns an object the caller owns and adoptTimeZone takes it over, hence the
    // release. When the zones match, the unique_ptr frees it instead.
    if (zone && *zone != formatter->getTimeZone()) formatter->adoptTimeZone(zone.release());
    icu::UnicodeString text;
    // ICU counts time in milliseconds since the epoch, so the seconds are multiplied by 1000.
    formatter->format(date.unixSeconds() * 1000.0, text);
    return text::toUTF8(text);
}

} // namespace

std::string shortDateText(Date date, bool withYear) {
    thread_local const std::unique_ptr<icu::SimpleDateFormat> day(formatterOf(u"MMM d"));
    thread_local const std::unique_ptr<icu::SimpleDateFormat> dayOfYear(formatterOf(u"MMM d, yyyy"));
    return formatted((withYear ? dayOfYear : day).get(), date).value_or(formatDayUTC(date));
}

bool needsYear(const std::vector<Date>& dates, Date now) {
    thread_local const std::unique_ptr<icu::SimpleDateFormat> year(formatterOf(u"yyyy"));
    // Both sides of the comparison go through this lambda, so `now` and the dates are read in the
    // same zone. Without a formatter the year is the first four characters of the UTC day.
    auto yearOf = [](Date date) { return formatted(year.get(), date).value_or(formatDayUTC(date).substr(0, 4)); };
    const std::string current = yearOf(now);
    return std::ranges::any_of(dates, [&](Date date) { return yearOf(date) != current; });
}

std::string_view badgeText(LeakProgressVerdict verdict) {
    switch (verdict) {
    case LeakProgressVerdict::tooEarly: return "Too early";
    case LeakProgressVerdict::improving: return "Improving";
    case LeakProgressVerdict::gettingWorse: return "Getting worse";
    case LeakProgressVerdict::holding: return "Holding";
    case LeakProgressVerdict::fixed: return "Fixed";
    }
    return "Too early";
}

LeakProgressTone tone(LeakProgressVerdict verdict) {
    switch (verdict) {
    case LeakProgressVerdict::tooEarly: return LeakProgressTone::early;
    case LeakProgressVerdict::improving: return LeakProgressTone::positive;
    case LeakProgressVerdict::gettingWorse: return LeakProgressTone::negative;
    case LeakProgressVerdict::holding: return LeakProgressTone::neutral;
    case LeakProgressVerdict::fixed: return LeakProgressTone::positive;
    }
    return LeakProgressTone::early;
}

LeakProgressTrack trackPositions(double baselineGap, std::optional<double> currentGap) {
    // Without a current gap only the start is placed: at the far end if there was a gap, on the
    // target if not.
    if (!currentGap) return {baselineGap > 0 ? 0.375 : 1.0, std::nullopt};
    const double scale = std::max(baselineGap, *currentGap);
    // Two gaps of 0 would divide 0 by 0 below, so both positions are put on the target here.
    if (!(scale > 0)) return {1.0, 1.0};
    // Gaps of 8 and then 4 give a scale of 8, a start of 1 - 0.625 = 0.375 and a now of 1 - 0.3125
    // = 0.6875. If the gap grew from 4 to 8, the two positions swap.
    return {1 - 0.625 * baselineGap / scale, 1 - 0.625 * *currentGap / scale};
}

int64_t percentOfShare(std::optional<double> share) {
    if (!share || !std::isfinite(*share)) return 0;
    const double percent = std::round(std::fabs(*share) * 100);
    // The cap comes before the cast, because converting a double beyond the int64_t range is
    // undefined.
    return static_cast<int64_t>(std::min(percent, largestPercent));
}

std::string gapChangeAmount(double baselineGap, std::optional<double> currentGap, std::optional<double> share) {
    const int64_t percent = percentOfShare(share);
    // Exactly 100 % is still written as a percent. A gap going from 0.5 to 1.5 has a share of -2,
    // so 200 %, and is written as "1.0 pts".
    if (percent <= 100 || !currentGap) return fmt::format("{}%", percent);
    return LeakProgressValueFormats::shortText(LeakProgressValueFormat::points, std::fabs(*currentGap - baselineGap));
}

std::optional<LeakProgressSummary> summary(const Leak& leak, int64_t minAdditionalRetestSample, Date now) {
    if (!leak.progress) return std::nullopt;
    const std::optional<LeakProgressEpisode> episode = leak.progress->latestEpisode();
    if (!episode) return std::nullopt;
    const LeakProgressCheck* check = episode->checks.empty() ? nullptr : &episode->checks.back();

    LeakProgressSummary result;
    result.verdict = check ? check->verdict : LeakProgressVerdict::tooEarly;
    // Both gaps are measured against this one band, the one stored with the check if there is one,
    // so a target that differs on the leak itself does not shift the comparison.
    const LeakTargetBounds band = check ? check->targetBounds : leak.targetBounds;
    const std::string unit = leak.sampleKind == LeakSampleKind::hands ? "hands" : "spots";
    // A fixed leak counts from its fix, every other verdict from the baseline.
    result.sinceDate = result.verdict == LeakProgressVerdict::fixed ? episode->fixedAt.value_or(episode->baselineDate)
                                                                    : episode->baselineDate;
    result.newSample = check ? check->sampleSinceStart.value_or(check->measurement.sampleSize) : 0;
    result.remainingSample = check ? check->remainingSample : std::max<int64_t>(minAdditionalRetestSample, 0);
    const double baselineGap = band.distance(episode->baseline.value);

    std::optional<double> currentGap;
    result.badgeText = badgeText(result.verdict);
    result.tone = tone(result.verdict);
    if (result.verdict == LeakProgressVerdict::tooEarly) {
        // The total is never below what remains, so the gathered count cannot turn negative. A
        // minimum of 500 with 380 remaining reads "120 of 500 new hands"; with 800 remaining it
        // reads "0 of 800 new hands".
        const int64_t total = std::max(minAdditionalRetestSample, result.remainingSample);
        const int64_t gathered = std::max<int64_t>(total - result.remainingSample, 0);
        result.changeText = fmt::format("{} of {} new {}", IntegerFormatter::format(gathered), IntegerFormatter::format(total), unit);
    } else {
        if (check) currentGap = band.distance(check->measurement.value);
        // A baseline already inside the band has no gap to divide by and leaves the share empty.
        // Gaps of 7 and then 4 give 3 / 7, written as "43%"; a gap that grew gives a negative
        // share, and the wording carries the direction.
        if (baselineGap > 0 && currentGap) result.gapClosedShare = (baselineGap - *currentGap) / baselineGap;
        result.gapChangeAmount = gapChangeAmount(baselineGap, currentGap, result.gapClosedShare);
        // A recentWindow counts only together with a holding verdict; with any other verdict the
        // texts ignore it.
        result.heldByNewestHands = check && check->recentWindow && result.verdict == LeakProgressVerdict::holding;
        // Held back by the newest hands, the change the new spots show is still named beside them,
        // never "Inside the noise".
        const bool closed = currentGap && *currentGap < baselineGap;
        switch (result.verdict) {
        case LeakProgressVerdict::improving: result.changeText = "Gap closed " + result.gapChangeAmount; break;
        case LeakProgressVerdict::gettingWorse: result.changeText = "Gap widened " + result.gapChangeAmount; break;
        case LeakProgressVerdict::holding:
            result.changeText = !result.heldByNewestHands ? "Inside the noise"
                                : closed                  ? "Gap closed " + result.gapChangeAmount
                                                          : "Gap widened " + result.gapChangeAmount;
            break;
        case LeakProgressVerdict::fixed: result.changeText = "Inside the target"; break;
        case LeakProgressVerdict::tooEarly: break;
        }
        if (result.heldByNewestHands)
            result.judgedText = "but the latest " + countText(check->recentWindow->sampleSize, unit) +
                                " are back near the old rate";
        else if (result.verdict == LeakProgressVerdict::fixed) {
            // Fixed rests on the check that found it inside, the first of the latest run of fixed
            // checks; the later ones only find that it has not come back.
            auto fixing = episode->checks.end();
            while (fixing != episode->checks.begin() && std::prev(fixing)->verdict == LeakProgressVerdict::fixed) --fixing;
            // Checks judged improving, fixed, fixed lead back to the second one, whose sample is
            // then named.
            if (fixing != episode->checks.end()) result.judgedText = judgedTextOf(*fixing, unit);
        } else if (check) {
            result.judgedText = judgedTextOf(*check, unit);
        }
    }

    // One date from another year gives all of them their year, so every date that may be shown has
    // to be in this list before needsYear is asked.
    std::vector<Date> shown{episode->baselineDate};
    if (episode->fixedAt) shown.push_back(*episode->fixedAt);
    if (check && check->throughHandAt) shown.push_back(*check->throughHandAt);
    result.datesCarryYear = needsYear(shown, now);
    result.readAt = now;
    result.sinceText = "since " + shortDateText(result.sinceDate, result.datesCarryYear);
    result.newSampleText =
        fmt::format("+{} new {}", IntegerFormatter::format(result.newSample), singularWhenOne(result.newSample, unit));
    result.hasReturned = leak.progress->episodes.size() >= 2;
    // While the verdict is too early currentGap is still empty, so the track carries a start and
    // no now.
    result.track = trackPositions(baselineGap, currentGap);
    result.sampleUnit = unit;
    // Built last, because it joins changeText, sinceText and judgedText, which must all be set by
    // now.
    result.verdictText = result.changeSinceText() + (result.judgedText.empty() ? "" : ", " + result.judgedText);
    return result;
}

} // namespace LeakProgressSummaryPresenter

} // namespace oxa
