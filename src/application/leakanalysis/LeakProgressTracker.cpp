#include "application/leakanalysis/LeakProgressTracker.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numeric>

namespace oxa {
namespace {

// The production measuring: the leak measurer, its catalogue's rulebook and its engine's
// metric table. With a batch, a measurement of the batch's whole hand list reuses its tally
// and snapshots, and one of a part of it reuses the hands' shared analysis: the same hands give
// the same tally and opportunities, so the result is the one a fresh measurement would give.
class MeasurerMeasuring final : public LeakProgressTracker::Measuring {
public:
    MeasurerMeasuring(LeakMeasurer measurer, std::shared_ptr<LeakMeasurer::HandListBatch> batch)
        : measurer_(std::move(measurer)), batch_(std::move(batch)) {}

    LeakMeasurer::Measurement measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                      const std::string& heroUsername) const override {
        return measurer_.measure(std::vector<LeakSpec>{spec}, hands, heroUsername).front();
    }
    LeakMeasurer::Measurement measurePicked(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                            const std::vector<size_t>& picked,
                                            const std::string& heroUsername) const override {
        if (!batch_ || &hands != &batch_->hands || heroUsername != batch_->heroUsername)
            return Measuring::measurePicked(spec, hands, picked, heroUsername);
        if (picked.size() == hands.size()) return measurer_.measure(spec, *batch_);
        return measurer_.measurePicked(spec, *batch_, picked);
    }
    GradingPolicy::Progress progressPolicy() const override { return measurer_.registry().rulebook().policy.progress; }
    bool valueIsShareOfSample(const LeakSpec& spec) const override {
        return measurer_.metricEngine().registry.valueIsShareOfSample(spec);
    }

private:
    LeakMeasurer measurer_;
    std::shared_ptr<LeakMeasurer::HandListBatch> batch_;
};

// A list of parsed hands measured through a measuring.
class ParsedHandList final : public LeakProgressTracker::HandList {
public:
    ParsedHandList(const std::vector<ParsedHand>& hands, const LeakProgressTracker::Measuring& measuring)
        : hands_(hands), measuring_(measuring) {}

    size_t size() const override { return hands_.size(); }
    Date timestamp(size_t index) const override { return hands_[index].timestamp; }
    std::string siteAndNumber(size_t index) const override {
        return hands_[index].site + "|" + hands_[index].handNumber;
    }
    LeakMeasurer::Measurement measure(const LeakSpec& spec, const std::vector<size_t>& picked,
                                      const std::string& heroUsername) const override {
        return measuring_.measurePicked(spec, hands_, picked, heroUsername);
    }

private:
    const std::vector<ParsedHand>& hands_;
    const LeakProgressTracker::Measuring& measuring_;
};

LeakProgressMeasurement measurementOf(const LeakMetricResult& result) {
    return {result.frequency, result.sampleSize, result.eventCount};
}

LeakTargetBounds targetOf(const LeakSpec& spec) { return {spec.threshold.minExpected, spec.threshold.maxExpected}; }

// The position of the first hand later than `date`. The hands are in ascending time order, so
// those after a date are the list's end: found by halving, not by looking at every hand (a large
// account's million, for every leak).
size_t firstHandAfter(const LeakProgressTracker::HandList& hands, Date date) {
    size_t low = 0;
    size_t high = hands.size();
    while (low < high) {
        const size_t middle = low + (high - low) / 2;
        if (hands.timestamp(middle) > date) high = middle;
        else low = middle + 1;
    }
    return low;
}

// The indices [begin, end), ascending.
std::vector<size_t> picksBetween(size_t begin, size_t end) {
    std::vector<size_t> picked(end - begin);
    std::iota(picked.begin(), picked.end(), begin);
    return picked;
}

std::vector<size_t> picksAfter(const LeakProgressTracker::HandList& hands, Date date) {
    return picksBetween(firstHandAfter(hands, date), hands.size());
}

std::vector<size_t> everyHand(size_t count) { return picksBetween(0, count); }

// The actions the frequency counts as taken. The result's event count is no stand-in: on a
// floor-only target it counts the distinct missed actions, and elsewhere duplicates are
// removed from it, so a belief built on it would describe another rate than the one measured.
int64_t eventsOfFrequency(const LeakMetricResult& result) {
    const double events = result.frequency * static_cast<double>(result.sampleSize) / 100.0;
    if (!std::isfinite(events)) return result.eventCount;
    return std::clamp<int64_t>(std::llround(events), 0, std::max<int64_t>(result.sampleSize, 0));
}

} // namespace

LeakMeasurer::Measurement LeakProgressTracker::Measuring::measurePicked(const LeakSpec& spec,
                                                                        const std::vector<ParsedHand>& hands,
                                                                        const std::vector<size_t>& picked,
                                                                        const std::string& heroUsername) const {
    if (picked.size() == hands.size()) return measure(spec, hands, heroUsername);
    std::vector<ParsedHand> chosen;
    chosen.reserve(picked.size());
    for (const size_t index : picked) chosen.push_back(hands[index]);
    return measure(spec, chosen, heroUsername);
}

LeakProgressTracker::LeakProgressTracker(LeakMeasurer measurer, Now now)
    : LeakProgressTracker(std::make_shared<MeasurerMeasuring>(std::move(measurer), nullptr), std::move(now)) {}

LeakProgressTracker::LeakProgressTracker(LeakMeasurer measurer, Now now,
                                         std::shared_ptr<LeakMeasurer::HandListBatch> batch)
    : LeakProgressTracker(std::make_shared<MeasurerMeasuring>(std::move(measurer), std::move(batch)),
                          std::move(now)) {}

LeakProgressTracker::LeakProgressTracker(std::shared_ptr<const Measuring> measuring, Now now)
    : measuring_(std::move(measuring)), now_(std::move(now)) {}

Leak LeakProgressTracker::update(Leak leak, const LeakSpec& spec, const std::vector<ParsedHand>& hands) const {
    return update(std::move(leak), spec, ParsedHandList(hands, *measuring_));
}

Leak LeakProgressTracker::update(Leak leak, const LeakSpec& spec, const HandList& hands) const {
    const int64_t minimumSample = std::max<int64_t>(1, spec.retestMinAdditionalSample);

    std::vector<LeakProgressEpisode> episodes;
    if (!leak.progress) {
        const Date detectedDate = leak.detectedDate;
        const auto atDetection = picksBetween(0, firstHandAfter(hands, detectedDate));
        auto first = baselineEpisode(spec, hands, atDetection, leak.heroUsername);
        if (!first) return leak;
        episodes.push_back(std::move(*first));
    } else if (leak.progress->episodes.empty()) {
        return leak;
    } else {
        episodes = leak.progress->episodes;
    }

    LeakProgressEpisode current = std::move(episodes.back());
    episodes.pop_back();

    if (!current.fixedAt) {
        const auto measured = measure(spec, hands, picksAfter(hands, current.baselineDate), minimumSample, leak.heroUsername);
        const Verdict judged = measured ? verdict(*measured, current, minimumSample, measured->target.minExpected,
                                                  measured->target.maxExpected)
                                        : Verdict{LeakProgressVerdict::tooEarly, 0, 0, 0, minimumSample};
        if (judged.verdict == LeakProgressVerdict::fixed) current.fixedAt = measured->throughHandAt;
        const LeakProgressCheck check{
            now_(),
            measured ? measured->throughHandAt : std::nullopt,
            judged.verdict,
            measured ? measurementOf(measured->result) : LeakProgressMeasurement{},
            measured ? measured->target : leak.targetBounds,
            judged.towardProbability,
            judged.awayProbability,
            judged.insideProbability,
            judged.remainingSample,
            measured ? measured->sampleSinceStart : 0,
        };
        appendCheck(check, current);
        episodes.push_back(std::move(current));
    } else {
        const auto measured = measure(spec, hands, picksAfter(hands, *current.fixedAt), minimumSample, leak.heroUsername);
        const bool returned =
            measured && measured->result.sampleSize >= minimumSample &&
            1.0 - measured->belief.probabilityInside(measured->target.minExpected, measured->target.maxExpected) >=
                measuring_->progressPolicy().returnProbability &&
            measured->throughHandAt.has_value();
        if (returned) {
            const Date returnedAt = *measured->throughHandAt;
            current.returnedAt = returnedAt;
            episodes.push_back(std::move(current));

            LeakProgressEpisode reopened{returnedAt, measurementOf(measured->result), std::nullopt, std::nullopt, {}};
            appendCheck(LeakProgressCheck{now_(), returnedAt, LeakProgressVerdict::tooEarly,
                                          measurementOf(measured->result), measured->target, 0, 0, 0, minimumSample,
                                          measured->sampleSinceStart},
                        reopened);
            episodes.push_back(std::move(reopened));
        } else {
            const LeakProgressCheck check{
                now_(),
                measured ? measured->throughHandAt : std::nullopt,
                LeakProgressVerdict::fixed,
                measured ? measurementOf(measured->result) : LeakProgressMeasurement{},
                measured ? measured->target : leak.targetBounds,
                0,
                0,
                measured ? measured->belief.probabilityInside(measured->target.minExpected,
                                                              measured->target.maxExpected)
                         : 1.0,
                0,
                measured ? measured->sampleSinceStart : 0,
            };
            appendCheck(check, current);
            episodes.push_back(std::move(current));
        }
    }

    leak.progress = LeakProgress{std::move(episodes)};
    return leak;
}

std::optional<LeakProgressEpisode> LeakProgressTracker::baselineEpisode(const LeakSpec& spec,
                                                                        const std::vector<ParsedHand>& hands,
                                                                        const std::string& heroUsername) const {
    return baselineEpisode(spec, ParsedHandList(hands, *measuring_), everyHand(hands.size()), heroUsername);
}

std::optional<LeakProgressEpisode> LeakProgressTracker::baselineEpisode(const LeakSpec& spec, const HandList& hands,
                                                                        const std::vector<size_t>& picked,
                                                                        const std::string& heroUsername) const {
    if (picked.empty()) return std::nullopt;
    const auto measurement = hands.measure(spec, picked, heroUsername);
    if (measurement.result.sampleSize < 1) return std::nullopt;
    return LeakProgressEpisode{hands.timestamp(picked.back()), measurementOf(measurement.result), std::nullopt,
                               std::nullopt, {}};
}

std::optional<LeakProgressTracker::Measured> LeakProgressTracker::measure(const LeakSpec& spec,
                                                                          const std::vector<ParsedHand>& hands,
                                                                          int64_t minimumSample,
                                                                          const std::string& heroUsername) const {
    return measure(spec, ParsedHandList(hands, *measuring_), everyHand(hands.size()), minimumSample, heroUsername);
}

std::optional<LeakProgressTracker::Measured> LeakProgressTracker::measure(const LeakSpec& spec, const HandList& hands,
                                                                          const std::vector<size_t>& picked,
                                                                          int64_t minimumSample,
                                                                          const std::string& heroUsername) const {
    if (picked.empty()) return std::nullopt;
    const auto full = hands.measure(spec, picked, heroUsername);

    // The recent window, w samples, turned into hands by the sample per hand of the whole list.
    const double window = measuring_->progressPolicy().recentWindowMinimums * static_cast<double>(minimumSample);
    std::vector<size_t> windowPicks;
    std::optional<LeakMeasurer::Measurement> recent;
    if (static_cast<double>(full.result.sampleSize) > window) {
        const double handCount = std::ceil(window * static_cast<double>(picked.size()) /
                                           static_cast<double>(full.result.sampleSize));
        const auto kept = std::clamp<int64_t>(static_cast<int64_t>(handCount), 1, static_cast<int64_t>(picked.size()));
        windowPicks.assign(picked.end() - kept, picked.end());
        recent = hands.measure(spec, windowPicks, heroUsername);
    }
    const LeakMeasurer::Measurement& standing = recent ? *recent : full;
    const std::vector<size_t>& measuredPicks = recent ? windowPicks : picked;
    if (standing.result.sampleSize < 1) return std::nullopt;

    return Measured{
        standing.result,
        targetOf(standing.spec),
        belief(spec, hands, measuredPicks, standing.result, minimumSample, heroUsername),
        hands.timestamp(measuredPicks.back()),
        full.result.sampleSize,
    };
}

LeakProgressTracker::Verdict LeakProgressTracker::verdict(const Measured& measured,
                                                          const LeakProgressEpisode& episode,
                                                          int64_t minimumSample, double targetLow,
                                                          double targetHigh) const {
    const int64_t remaining = minimumSample - measured.result.sampleSize;
    if (remaining > 0) return Verdict{LeakProgressVerdict::tooEarly, 0, 0, 0, remaining};

    const LeakValueBelief& belief = measured.belief;
    const double baseline = episode.baseline.value;
    double inside = belief.probabilityInside(targetLow, targetHigh);
    double toward = 0;
    double away = 0;
    if (baseline > targetHigh) {
        toward = belief.probabilityBelow(baseline);
        away = belief.probabilityAbove(baseline);
    } else if (baseline < targetLow) {
        toward = belief.probabilityAbove(baseline);
        away = belief.probabilityBelow(baseline);
    }
    // Taken alone, the belief's tails on either side of the baseline split evenly on a leak that
    // has not changed: one unchanged leak in five would pass a bar of 0.8 each way. So a leak
    // found outside its target moves, or lands inside, only as far as the hands show that its
    // rate changed at all; while it has not, its true value is the baseline's, outside the target.
    if (baseline > targetHigh || baseline < targetLow) {
        const double changed =
            belief.probabilityOfChange(baseline, episode.baseline.sampleSize, measured.result.sampleSize);
        toward *= changed;
        away *= changed;
        inside *= changed;
    }

    const auto policy = measuring_->progressPolicy();
    LeakProgressVerdict result = LeakProgressVerdict::holding;
    if (inside >= policy.fixedProbability)
        result = LeakProgressVerdict::fixed;
    else if (toward >= policy.improvingProbability)
        result = LeakProgressVerdict::improving;
    else if (away >= policy.gettingWorseProbability)
        result = LeakProgressVerdict::gettingWorse;
    return Verdict{result, toward, away, inside, 0};
}

void LeakProgressTracker::appendCheck(const LeakProgressCheck& check, LeakProgressEpisode& episode) {
    if (!episode.checks.empty()) {
        const LeakProgressCheck& last = episode.checks.back();
        const bool same = last.verdict == check.verdict && last.measurement == check.measurement &&
                          last.targetBounds == check.targetBounds && last.throughHandAt == check.throughHandAt &&
                          last.sampleSinceStart == check.sampleSinceStart;
        if (same) return;
    }
    episode.checks.push_back(check);
}

LeakValueBelief LeakProgressTracker::belief(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                            const LeakMetricResult& result, int64_t minimumSample,
                                            const std::string& heroUsername) const {
    return belief(spec, ParsedHandList(hands, *measuring_), everyHand(hands.size()), result, minimumSample,
                  heroUsername);
}

LeakValueBelief LeakProgressTracker::belief(const LeakSpec& spec, const HandList& hands,
                                            const std::vector<size_t>& picked, const LeakMetricResult& result,
                                            int64_t minimumSample, const std::string& heroUsername) const {
    if (measuring_->valueIsShareOfSample(spec)) return LeakValueBelief::share(eventsOfFrequency(result), result.sampleSize);
    // The point value stands for the whole belief until enough sample exists.
    if (result.sampleSize < minimumSample) return LeakValueBelief::resampled({result.frequency});

    // Seeded by the leak definition and the measured hands, so the same hands always give the same values.
    const std::string latestHand = picked.empty() ? "" : hands.siteAndNumber(picked.back());
    const std::string seed = fmt::format("{}|{}|{}", spec.id, picked.size(), latestHand);
    SplitMix64Generator generator{fnv1a64(fnv1a64OffsetBasis, seed)};
    const int64_t draws = std::max<int64_t>(1, measuring_->progressPolicy().gapResamples);
    std::vector<double> values;
    values.reserve(static_cast<size_t>(draws));
    for (int64_t draw = 0; draw < draws; ++draw)
        values.push_back(subsampleValue(hands, picked, generator, spec, heroUsername));
    return LeakValueBelief::resampled(std::move(values));
}

double LeakProgressTracker::subsampleValue(const std::vector<ParsedHand>& hands, SplitMix64Generator& generator,
                                           const LeakSpec& spec, const std::string& heroUsername) const {
    return subsampleValue(ParsedHandList(hands, *measuring_), everyHand(hands.size()), generator, spec, heroUsername);
}

double LeakProgressTracker::subsampleValue(const HandList& hands, const std::vector<size_t>& picked,
                                           SplitMix64Generator& generator, const LeakSpec& spec,
                                           const std::string& heroUsername) const {
    std::vector<size_t> indices(picked.size());
    std::iota(indices.begin(), indices.end(), size_t{0});
    shuffle(indices, generator);
    const size_t kept = picked.size() < 2 ? 1 : picked.size() / 2;
    indices.resize(std::min(kept, indices.size()));
    std::sort(indices.begin(), indices.end());
    std::vector<size_t> subsample;
    subsample.reserve(indices.size());
    for (const size_t index : indices) subsample.push_back(picked[index]);
    return hands.measure(spec, subsample, heroUsername).result.frequency;
}

} // namespace oxa
