#pragma once

#include "application/leakanalysis/LeakMeasurer.h"
#include "application/leakanalysis/LeakValueBelief.h"
#include "application/leakanalysis/LeakValueBeliefSampling.h"
#include "application/leakmetric/LeakMetricResult.h"
#include "domain/grading/GradingPolicy.h"
#include "domain/hand/ParsedHand.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakProgress.h"
#include "domain/leak/LeakSpec.h"
#include "domain/leak/LeakTargetBounds.h"
#include "support/Date.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Keeps a detected leak's progress record up to date: measures the leak's metric on the
// hands played since the current episode started (or since the leak was judged fixed), weighs
// that against the episode's baseline and the target with a belief about the true value, and
// appends a check with one of five verdicts. An episode ends as fixed once the true value is
// judged inside the target; a leak that comes back after a fix opens a new episode.
//
// An open episode is judged on every spot since its baseline, so the verdict grows surer as
// hands come in; the recent window then only guards the direction: a change the new spots show
// stands while the newest hands are still on its side of the baseline. A fixed episode's return
// is judged on the recent window. A baseline is compared only with measurements of the leak's
// definition it was measured under; under another, it is measured again first.
class LeakProgressTracker {
public:
    // What the tracker needs of the leak measurer, the catalogue's rulebook and the metric
    // table.
    class Measuring {
    public:
        virtual ~Measuring() = default;
        // One definition over the hands, with its own grading tally and snapshot.
        virtual LeakMeasurer::Measurement measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                                  const std::string& heroUsername) const = 0;
        // The same over the hands at `picked`, ascending indices into `hands`. By default a
        // copy of those hands is measured (no copy when every hand is picked).
        virtual LeakMeasurer::Measurement measurePicked(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                                        const std::vector<size_t>& picked,
                                                        const std::string& heroUsername) const;
        // The progress tuning group of the grading rulebook.
        virtual GradingPolicy::Progress progressPolicy() const = 0;
        // True for a metric the table does not know.
        virtual bool valueIsShareOfSample(const LeakSpec& spec) const = 0;
        // A short digest of what the leak's measured value and target mean: the metric and its
        // configuration, the target and the graded range one end follows, and what else grades
        // the spots. By default the definition's own fields; the production measuring adds the
        // rulebook's bands and the strategy rows that grade the leak.
        virtual std::string definitionOf(const LeakSpec& spec) const;
    };

    // One measurement of the leak.
    struct Measured {
        LeakMetricResult result;          // on the measured hands (possibly the recent window)
        LeakTargetBounds target;          // of the definition as measured
        LeakValueBelief belief;           // about the true value
        std::optional<Date> throughHandAt; // the latest measured hand
        int64_t sampleSinceStart = 0;     // sample of all hands given, before the window
    };

    struct Verdict {
        LeakProgressVerdict verdict = LeakProgressVerdict::tooEarly;
        double towardProbability = 0;
        double awayProbability = 0;
        double insideProbability = 0;
        int64_t remainingSample = 0;

        friend bool operator==(const Verdict&, const Verdict&) = default;
    };

    // The hands an update measures, in ascending time: their times and keys, and the leak
    // measured over any of them (ascending indices), as a batch of the one leak over those hands
    // measures it.
    class HandList {
    public:
        virtual ~HandList() = default;
        virtual size_t size() const = 0;
        virtual Date timestamp(size_t index) const = 0;
        // "site|handNumber".
        virtual std::string siteAndNumber(size_t index) const = 0;
        virtual LeakMeasurer::Measurement measure(const LeakSpec& spec, const std::vector<size_t>& picked,
                                                  const std::string& heroUsername) const = 0;
        // The leak measured over each list of picks, as `measure` measures each one. A resampled
        // belief measures sixty halves of one span: a list may count the span's hands once and add
        // each half up from those counts. By default each list is measured on its own.
        virtual std::vector<LeakMeasurer::Measurement> measureEach(const LeakSpec& spec,
                                                                   const std::vector<std::vector<size_t>>& picks,
                                                                   const std::string& heroUsername) const;
    };

    using Now = std::function<Date()>;

    // A metric that is no share of its sample is judged on at most the newest hands worth this
    // many spots: its belief counts every hand of the judged span on its own (the resampled
    // halves are added up from those counts), and on all of a large account's new hands that
    // would cost more than an import's analysis may take.
    static constexpr int64_t resampledSampleBound = 2000;

    // `now` stamps each check and must be safe to call from any thread.
    LeakProgressTracker(LeakMeasurer measurer, Now now);
    // Measurements of the batch's whole hand list reuse its tally and snapshots.
    LeakProgressTracker(LeakMeasurer measurer, Now now, std::shared_ptr<LeakMeasurer::HandListBatch> batch);
    LeakProgressTracker(std::shared_ptr<const Measuring> measuring, Now now);

    // The leak with its progress brought up to date; hands in ascending time order. Errors
    // come only from measurements; the caller then keeps its leak as it was.
    Leak update(Leak leak, const LeakSpec& spec, const std::vector<ParsedHand>& hands) const;
    // The same over a list that measures its hands itself; the tracker's progress policy and
    // metric table still come from its measuring.
    Leak update(Leak leak, const LeakSpec& spec, const HandList& hands) const;

    // The first episode of a leak, measured on the hands up to its detection; none without
    // hands or sample.
    std::optional<LeakProgressEpisode> baselineEpisode(const LeakSpec& spec, const std::vector<ParsedHand>& hands,
                                                       const std::string& heroUsername) const;
    // The hands measured in full, then on the recent window when their sample exceeds it; none
    // without hands or sample.
    std::optional<Measured> measure(const LeakSpec& spec, const std::vector<ParsedHand>& hands, int64_t minimumSample,
                                    const std::string& heroUsername) const;
    Verdict verdict(const Measured& measured, const LeakProgressEpisode& episode, int64_t minimumSample,
                    double targetLow, double targetHigh) const;
    // A check equal to the episode's last one (ignoring when it was made, its probabilities
    // and remaining sample) is not appended.
    static void appendCheck(const LeakProgressCheck& check, LeakProgressEpisode& episode);

    // The belief about the true value behind one measurement of the hands.
    LeakValueBelief belief(const LeakSpec& spec, const std::vector<ParsedHand>& hands, const LeakMetricResult& result,
                           int64_t minimumSample, const std::string& heroUsername) const;
    // The metric on a seeded random half of the hands, kept in time order.
    double subsampleValue(const std::vector<ParsedHand>& hands, SplitMix64Generator& generator, const LeakSpec& spec,
                          const std::string& heroUsername) const;

private:
    // A judged open episode: the measurement judged (every spot since the baseline, or the
    // newest of them for a resampled belief), its verdict, and the recent window when it held a
    // change back.
    struct Judged {
        Measured measured;
        Verdict verdict;
        std::optional<LeakProgressMeasurement> heldBy;
    };
    std::optional<Judged> judge(const LeakSpec& spec, const HandList& hands, const std::vector<size_t>& picked,
                                const LeakProgressEpisode& episode, int64_t minimumSample,
                                const std::string& heroUsername) const;
    // Measures the current episode's baseline again under `definition`, on the hands it was
    // measured on, and judges its fix again on the hands up to it; without a spot left there, the
    // episode starts again from the hands there are.
    void rebaseline(const LeakSpec& spec, const HandList& hands, const std::vector<LeakProgressEpisode>& earlier,
                    LeakProgressEpisode& current, int64_t minimumSample, const std::string& heroUsername,
                    const std::string& definition) const;

    // The operations above over the hands at `picked` (ascending indices into the list): the
    // windows of one update are picked from its hand list instead of copied out of it.
    std::optional<LeakProgressEpisode> baselineEpisode(const LeakSpec& spec, const HandList& hands,
                                                       const std::vector<size_t>& picked,
                                                       const std::string& heroUsername) const;
    std::optional<Measured> measure(const LeakSpec& spec, const HandList& hands, const std::vector<size_t>& picked,
                                    int64_t minimumSample, const std::string& heroUsername) const;
    LeakValueBelief belief(const LeakSpec& spec, const HandList& hands, const std::vector<size_t>& picked,
                           const LeakMetricResult& result, int64_t minimumSample,
                           const std::string& heroUsername) const;
    // A seeded random half of the picks, in time order.
    static std::vector<size_t> subsamplePicks(const std::vector<size_t>& picked, SplitMix64Generator& generator);

    std::shared_ptr<const Measuring> measuring_;
    Now now_;
};

} // namespace oxa
