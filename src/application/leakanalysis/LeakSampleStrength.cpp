/*
 * Rates a leak's sample against the minimum in its definition and words the outcome for display.
 * The comparison is made in one place, band, and the sufficiency check and both labels go through
 * it, so they cannot disagree. sampleDetail words the counts stored on the leak, while
 * eventShareText words those of the current reading, which may come from a progress check. No
 * state is kept between calls.
 */
#include "application/leakanalysis/LeakSampleStrength.h"

#include "application/analysis/LeakReading.h"
#include "application/leakanalysis/LeakMetricPresenter.h"
#include "support/NumberText.h"
#include "support/RawValues.h"

#include <cmath>
#include <fmt/format.h>

namespace oxa {
namespace {

// The raw texts and the JSON coders share this table, so a value written by one can be read back
// by the other.
constexpr raw::Table<LeakSampleStrengthBand, 3> bandTable{{
    {LeakSampleStrengthBand::high, "high"},
    {LeakSampleStrengthBand::medium, "medium"},
    {LeakSampleStrengthBand::low, "low"},
}};

// A count as the app writes counts everywhere: "1,311".
std::string count(int64_t value) { return number::grouped(static_cast<double>(value), 0, 0); }

} // namespace

std::string_view rawValue(LeakSampleStrengthBand band) { return raw::valueOf(bandTable, band); }
std::optional<LeakSampleStrengthBand> leakSampleStrengthBandFromRaw(std::string_view text) {
    return raw::caseOf(bandTable, text);
}
OXA_RAW_VALUE_CODERS(LeakSampleStrengthBand, bandTable, "LeakSampleStrengthBand")

std::string_view label(LeakSampleStrengthBand band) {
    switch (band) {
    case LeakSampleStrengthBand::high: return "High sample";
    case LeakSampleStrengthBand::medium: return "Medium sample";
    case LeakSampleStrengthBand::low: break;
    }
    return "Low sample";
}

namespace LeakSamplePresenter {

LeakSampleStrengthBand band(const Leak& leak, const std::optional<LeakSpec>& spec) {
    if (!spec || spec->threshold.minSample <= 0) return LeakSampleStrengthBand::low;
    // With a minimum of 100, a sample of 399 gives 3.99 and stays medium, while 400 gives 4 and is
    // high. The guard above keeps the divisor positive.
    const double ratio = static_cast<double>(leak.sampleSize) / static_cast<double>(spec->threshold.minSample);
    if (ratio >= 4) return LeakSampleStrengthBand::high;
    if (ratio >= 2) return LeakSampleStrengthBand::medium;
    return LeakSampleStrengthBand::low;
}

bool hasSufficientSample(const Leak& leak, const std::optional<LeakSpec>& spec) {
    return band(leak, spec) != LeakSampleStrengthBand::low;
}

std::string label(const Leak& leak, const std::optional<LeakSpec>& spec) {
    return std::string(oxa::label(band(leak, spec)));
}

std::string labelWithDetail(const Leak& leak, const std::optional<LeakSpec>& spec) {
    return label(leak, spec) + " (" + sampleDetail(leak, spec) + ")";
}

std::string sampleDetail(const Leak& leak, const std::optional<LeakSpec>& spec) {
    if (leak.sampleKind == LeakSampleKind::opportunities)
        return fmt::format("{} spots analyzed", count(leak.sampleSize));
    return fmt::format("{} hands, {} {}", count(leak.sampleSize), count(leak.eventCount), eventLabel(spec));
}

std::string eventLabel(const std::optional<LeakSpec>& spec) {
    if (!spec) return "events";
    const auto definition = LeakMetricPresenter::definition(*spec);
    return definition ? definition->presentation.eventLabel : "events";
}

std::optional<std::string> eventShareText(const Leak& leak, const std::optional<LeakSpec>& spec) {
    if (leak.sampleKind != LeakSampleKind::opportunities) return std::nullopt;
    // Sample and value must come from the same reading, or the count worked out below would mix
    // two measurements.
    const LeakReading reading(leak);
    const int64_t sample = reading.sampleSize;
    const double value = reading.value;
    // NaN passes both range comparisons, so it needs its own test before the rounding. The range 0
    // to 100 keeps the count between zero and the sample.
    if (sample <= 0 || !std::isfinite(value) || value < 0 || value > 100) return std::nullopt;
    if (!spec) return std::nullopt;
    const auto definition = LeakMetricPresenter::definition(*spec);
    if (!definition || !definition->presentation.valueIsShareOfSample) return std::nullopt;
    // The count is recovered from the percentage: 40 spots at 30 percent give 12. Rounding, not
    // truncating, absorbs the floating-point error of a value such as 42.857 percent of 7, which
    // is 3.
    const long long events = std::llround(static_cast<double>(sample) * value / 100.0);
    const std::string_view noun = sample == 1 ? "spot" : "spots";
    if (!reading.isFromProgressCheck) return fmt::format("{} of {} {}", count(events), count(sample), noun);
    // A progress check's verdict rests on the spots since its baseline (or its fix), not on the
    // leak's whole sample beside it ("2,455 spots analyzed"): every new one, or, where only the
    // newest were judged, those; the text names the ones it counts.
    const std::optional<LeakProgressCheck> check = leak.progress->latestCheck();
    // Without a recorded sampleSinceStart the sample is compared with itself, so the text falls
    // through to the "new" wording.
    if (sample < check->sampleSinceStart.value_or(sample))
        return fmt::format("{} of the latest {} {}", count(events), count(sample), noun);
    return fmt::format("{} of {} new {}", count(events), count(sample), noun);
}

// The factor repeats the medium limit in band, so the two must change together: a minimum of 120
// gives 240.
int64_t mediumSampleSize(const LeakSpec& spec) { return 2 * spec.threshold.minSample; }

} // namespace LeakSamplePresenter

} // namespace oxa
