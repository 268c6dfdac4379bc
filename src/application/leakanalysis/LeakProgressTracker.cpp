#include "application/leakanalysis/LeakProgressTracker.h"

#include "support/Json.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <numeric>

namespace oxa {
namespace {

// What of a leak definition its measured value and target depend on: the metric and its
// configuration, the target and the graded range one end follows, and the answers its drill
// configuration gives the static strategy. Names and words are left out.
Json ownDefinition(const LeakSpec& spec) {
    Json definition = Json::object();
    definition["metricId"] = spec.metricId;
    definition["gameFormat"] = Json(spec.gameFormat);
    definition["trainingMode"] = Json(spec.trainingMode);
    // A threshold the catalogue left to the rulebook and the rulebook did not give has no bounds.
    if (!spec.threshold.isMissing()) {
        definition["minExpected"] = spec.threshold.minExpected;
        definition["maxExpected"] = spec.threshold.maxExpected;
    }
    if (spec.followsGradedRange) definition["followsGradedRange"] = Json(*spec.followsGradedRange);
    if (spec.metricConfig) definition["metricConfig"] = Json(*spec.metricConfig);
    if (spec.drill) {
        json::putOptional(definition, "policyId", spec.drill->policyId);
        json::putOptional(definition, "correctActions", spec.drill->correctActions);
    }
    return definition;
}

// Sixteen hex digits of the definition's text: small enough to keep on every episode.
std::string digestOf(const Json& definition) {
    return fmt::format("{:016x}", fnv1a64(fnv1a64OffsetBasis, json::dump(definition)));
}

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
    std::string definitionOf(const LeakSpec& spec) const override {
        Json definition = ownDefinition(spec);
        // The graded range's bands decide both the hands it takes and the target it gives.
        if (spec.followsGradedRange) {
            Json bands = Json::array();
            for (const GradingBand& band : measurer_.registry().rulebook().bands) {
                const auto& stats = spec.followsGradedRange->stats;
                if (std::find(stats.begin(), stats.end(), band.stat) == stats.end()) continue;
                Json entry = band;
                for (const char* words : {"sources", "notes", "confidence"}) entry.erase(words);
                bands.push_back(std::move(entry));
            }
            definition["gradedBands"] = std::move(bands);
        }
        const std::string rows = measurer_.metricEngine().registry.gradingRows(spec);
        if (!rows.empty()) definition["gradingRows"] = rows;
        return digestOf(definition);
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

// The newest of the picked hands that hold about `samples` spots, the sample per hand of all
// of them scaling the spots into hands (at least one hand).
std::vector<size_t> newestWorth(const std::vector<size_t>& picked, double samples, int64_t pickedSample) {
    const double handCount =
        std::ceil(samples * static_cast<double>(picked.size()) / static_cast<double>(std::max<int64_t>(pickedSample, 1)));
    const auto kept = std::clamp<int64_t>(static_cast<int64_t>(handCount), 1, static_cast<int64_t>(picked.size()));
    return std::vector<size_t>(picked.end() - kept, picked.end());
}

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

std::vector<LeakMeasurer::Measurement>
LeakProgressTracker::HandList::measureEach(const LeakSpec& spec, const std::vector<std::vector<size_t>>& picks,
                                           const std::string& heroUsername) const {
    std::vector<LeakMeasurer::Measurement> measured;
    measured.reserve(picks.size());
    for (const std::vector<size_t>& picked : picks) measured.push_back(measure(spec, picked, heroUsername));
    return measured;
}

std::string LeakProgressTracker::Measuring::definitionOf(const LeakSpec& spec) const {
    return digestOf(ownDefinition(spec));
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
    const std::string definition = measuring_->definitionOf(spec);

    std::vector<LeakProgressEpisode> episodes;
    if (!leak.progress) {
        const Date detectedDate = leak.detectedDate;
        const auto atDetection = picksBetween(0, firstHandAfter(hands, detectedDate));
        auto first = baselineEpisode(spec, hands, atDetection, leak.heroUsername);
        if (!first) return leak;
        first->baselineDefinition = definition;
        episodes.push_back(std::move(*first));
    } else if (leak.progress->episodes.empty()) {
        return leak;
    } else {
        episodes = leak.progress->episodes;
    }

    LeakProgressEpisode current = std::move(episodes.back());
    episodes.pop_back();
    // A baseline of another definition (another target, metric or grading rows, or one stored
    // before the definition was kept) says nothing about this one's rate.
    if (current.baselineDefinition != definition)
        rebaseline(spec, hands, episodes, current, minimumSample, leak.heroUsername, definition);

    if (!current.fixedAt) {
        const auto judged =
            judge(spec, hands, picksAfter(hands, current.baselineDate), current, minimumSample, leak.heroUsername);
        const Verdict verdict = judged ? judged->verdict : Verdict{LeakProgressVerdict::tooEarly, 0, 0, 0, minimumSample};
        if (verdict.verdict == LeakProgressVerdict::fixed) current.fixedAt = judged->measured.throughHandAt;
        const LeakProgressCheck check{
            now_(),
            judged ? judged->measured.throughHandAt : std::nullopt,
            verdict.verdict,
            judged ? measurementOf(judged->measured.result) : LeakProgressMeasurement{},
            judged ? judged->measured.target : leak.targetBounds,
            verdict.towardProbability,
            verdict.awayProbability,
            verdict.insideProbability,
            verdict.remainingSample,
            judged ? judged->measured.sampleSinceStart : 0,
            judged ? judged->heldBy : std::nullopt,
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

            LeakProgressEpisode reopened{returnedAt, measurementOf(measured->result), std::nullopt, std::nullopt, {},
                                         definition};
            appendCheck(LeakProgressCheck{now_(), returnedAt, LeakProgressVerdict::tooEarly,
                                          measurementOf(measured->result), measured->target, 0, 0, 0, minimumSample,
                                          measured->sampleSinceStart, std::nullopt},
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
                std::nullopt,
            };
            appendCheck(check, current);
            episodes.push_back(std::move(current));
        }
    }

    leak.progress = LeakProgress{std::move(episodes)};
    return leak;
}

std::optional<LeakProgressTracker::Judged> LeakProgressTracker::judge(const LeakSpec& spec, const HandList& hands,
                                                                      const std::vector<size_t>& picked,
                                                                      const LeakProgressEpisode& episode,
                                                                      int64_t minimumSample,
                                                                      const std::string& heroUsername) const {
    if (picked.empty()) return std::nullopt;
    const auto all = hands.measure(spec, picked, heroUsername);
    if (all.result.sampleSize < 1) return std::nullopt;

    // Every new spot, so that a real change is told as surely as its hands show it; a resampled
    // belief measures its metric once a draw, so it takes the newest spots up to its bound.
    std::optional<std::vector<size_t>> newest;
    std::optional<LeakMeasurer::Measurement> bounded;
    if (all.result.sampleSize > resampledSampleBound && !measuring_->valueIsShareOfSample(spec)) {
        newest = newestWorth(picked, static_cast<double>(resampledSampleBound), all.result.sampleSize);
        bounded = hands.measure(spec, *newest, heroUsername);
    }
    const LeakMeasurer::Measurement& standing = bounded ? *bounded : all;
    const std::vector<size_t>& judgedPicks = newest ? *newest : picked;
    if (standing.result.sampleSize < 1) return std::nullopt;
    Judged judged{Measured{standing.result, targetOf(standing.spec),
                           belief(spec, hands, judgedPicks, standing.result, minimumSample, heroUsername),
                           hands.timestamp(judgedPicks.back()), all.result.sampleSize},
                  {},
                  std::nullopt};
    judged.verdict = verdict(judged.measured, episode, minimumSample, judged.measured.target.minExpected,
                             judged.measured.target.maxExpected);

    // The recent window guards the direction: a change stands only while the newest hands are
    // nearer the rate the new spots show than the old one, so a player whose newest hands went
    // back is not told he improved (nor one whose newest hands came back that he got worse).
    // Nearer, not merely on that side of the baseline: hands back at the old rate fall on either
    // side of it by chance alone.
    const LeakProgressVerdict said = judged.verdict.verdict;
    if (said == LeakProgressVerdict::tooEarly || said == LeakProgressVerdict::holding) return judged;
    const double window = measuring_->progressPolicy().recentWindowMinimums * static_cast<double>(minimumSample);
    if (!(static_cast<double>(all.result.sampleSize) > window)) return judged;
    const auto recent = hands.measure(spec, newestWorth(picked, window, all.result.sampleSize), heroUsername);
    if (recent.result.sampleSize < 1) return judged;
    const double rate = recent.result.frequency;
    if (!(std::fabs(rate - judged.measured.result.frequency) < std::fabs(rate - episode.baseline.value))) {
        judged.verdict.verdict = LeakProgressVerdict::holding;
        judged.heldBy = measurementOf(recent.result);
    }
    return judged;
}

void LeakProgressTracker::rebaseline(const LeakSpec& spec, const HandList& hands,
                                     const std::vector<LeakProgressEpisode>& earlier, LeakProgressEpisode& current,
                                     int64_t minimumSample, const std::string& heroUsername,
                                     const std::string& definition) const {
    // The hands the baseline stands for: those up to its date, or after a return those since the
    // fix it came back from, measured as the return test measured them.
    const size_t end = firstHandAfter(hands, current.baselineDate);
    std::optional<LeakProgressMeasurement> baseline;
    if (earlier.empty()) {
        const auto picked = picksBetween(0, end);
        if (!picked.empty()) {
            const auto measurement = hands.measure(spec, picked, heroUsername);
            if (measurement.result.sampleSize >= 1) baseline = measurementOf(measurement.result);
        }
    } else if (earlier.back().fixedAt) {
        const auto picked = picksBetween(firstHandAfter(hands, *earlier.back().fixedAt), end);
        if (const auto measured = measure(spec, hands, picked, minimumSample, heroUsername))
            baseline = measurementOf(measured->result);
    }
    if (!baseline) {
        // Nothing the baseline stood for is left to measure: the episode starts again here.
        auto fresh = baselineEpisode(spec, hands, everyHand(hands.size()), heroUsername);
        if (!fresh) return;
        current.baselineDate = fresh->baselineDate;
        current.baseline = fresh->baseline;
        current.fixedAt.reset();
        current.baselineDefinition = definition;
        return;
    }
    current.baseline = *baseline;
    current.baselineDefinition = definition;
    if (!current.fixedAt) return;
    // A fix judged under the old definition stands only if the hands up to it show it under this one.
    const auto refixed = judge(spec, hands, picksBetween(end, firstHandAfter(hands, *current.fixedAt)), current,
                               minimumSample, heroUsername);
    if (!refixed || refixed->verdict.verdict != LeakProgressVerdict::fixed) current.fixedAt.reset();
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
                               std::nullopt, {}, std::nullopt};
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
        windowPicks = newestWorth(picked, window, full.result.sampleSize);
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
    // A baseline already inside the target leaves nothing to fix: "fixed" would only say the rate
    // is where it was (the target moved, or a graded target of other hands took it in).
    if (!(baseline > targetHigh || baseline < targetLow))
        return Verdict{LeakProgressVerdict::holding, 0, 0, inside, 0};
    // Too often: toward is below the baseline; too rarely, above it.
    const bool tooOften = baseline > targetHigh;
    double toward = tooOften ? belief.probabilityBelow(baseline) : belief.probabilityAbove(baseline);
    double away = tooOften ? belief.probabilityAbove(baseline) : belief.probabilityBelow(baseline);
    // Taken alone, the belief's tails on either side of the baseline split evenly on a leak that
    // has not changed: one unchanged leak in five would pass a bar of 0.8 each way. So a leak
    // found outside its target moves, or lands inside, only as far as the hands show that its
    // rate changed at all; while it has not, its true value is the baseline's, outside the target.
    const double changed = belief.probabilityOfChange(baseline, episode.baseline.sampleSize, measured.result.sampleSize);
    toward *= changed;
    away *= changed;
    inside *= changed;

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
    std::vector<std::vector<size_t>> halves;
    halves.reserve(static_cast<size_t>(draws));
    for (int64_t draw = 0; draw < draws; ++draw) halves.push_back(subsamplePicks(picked, generator));
    std::vector<double> values;
    values.reserve(halves.size());
    for (const LeakMeasurer::Measurement& half : hands.measureEach(spec, halves, heroUsername))
        values.push_back(half.result.frequency);
    return LeakValueBelief::resampled(std::move(values));
}

double LeakProgressTracker::subsampleValue(const std::vector<ParsedHand>& hands, SplitMix64Generator& generator,
                                           const LeakSpec& spec, const std::string& heroUsername) const {
    const std::vector<size_t> half = subsamplePicks(everyHand(hands.size()), generator);
    return ParsedHandList(hands, *measuring_).measure(spec, half, heroUsername).result.frequency;
}

std::vector<size_t> LeakProgressTracker::subsamplePicks(const std::vector<size_t>& picked,
                                                        SplitMix64Generator& generator) {
    // The front half of a shuffle of the picks, in their order: a belief draws dozens of halves
    // of thousands of picks each, so only the half kept is moved into place.
    const size_t kept = picked.size() < 2 ? 1 : picked.size() / 2;
    const std::vector<size_t> indices = shuffledFront(picked.size(), kept, generator);
    std::vector<size_t> subsample;
    subsample.reserve(indices.size());
    for (const size_t index : indices) subsample.push_back(picked[index]);
    return subsample;
}

} // namespace oxa
