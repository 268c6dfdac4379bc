#pragma once

#include "application/drill/DrillVerdictCache.h"
#include "application/leakanalysis/LeakEvidenceService.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Counts the evidence spots of leaks whose decision would make a drill question (`Grade`, one
// spot's verdict, is the count's whole definition). Counting reads the evidence hands, so a count
// is kept for as long as the counter (and its copies) live, and with the derived facts
// (DrillVerdictCache), each beside the mark of the evidence it was made from: a count of the same
// evidence is taken, one of evidence that new hands added to grades only the added spots, and a
// kept count never changes an answer. Any thread.
class DrillableSpotCounter {
public:
    // Whether a question can be made of the spot's decision in its hand. Called on the threads that
    // read the hands, several at once.
    using Grade = std::function<bool(const ParsedHand& hand, const LeakEvidenceSpot& spot, const std::string& leakId,
                                     const std::optional<LeakSpec>& spec)>;
    struct CountedLeak {
        const Leak* leak = nullptr;
        std::optional<LeakSpec> spec; // the catalogue's
    };

    DrillableSpotCounter(LeakEvidenceService evidence, std::shared_ptr<HandFactsSource> handFacts);

    // The counts of the leaks, in their order, their hands read once; a count already known for
    // the same leak, scope and evidence is not counted again. Throws what reading the hands throws.
    std::vector<int> counts(const std::vector<CountedLeak>& leaks, const Grade& grade) const;
    // The same, where one leak's failed count must not hide the others: when counting them
    // together fails, each is counted again on its own, and one that fails again has no count
    // (logged).
    std::vector<std::optional<int>> countsOfEach(const std::vector<CountedLeak>& leaks, const Grade& grade) const;

    // The newest of the leak's evidence spots (the last stored first) whose decision would make
    // a question: the verdicts kept with the derived facts are taken as they are, the other spots
    // graded from their hands a few at a time. None when no spot would. Throws what reading the
    // hands throws.
    std::optional<LeakEvidenceSpot> newestDrillable(const CountedLeak& leak, const Grade& grade) const;
    // The same of several leaks, by leak id; one whose spots cannot be read has no entry (logged).
    std::map<std::string, std::optional<LeakEvidenceSpot>> newestDrillableOfEach(const std::vector<CountedLeak>& leaks,
                                                                                 const Grade& grade) const;

private:
    struct Count {
        EvidenceSpotsMark mark; // of the evidence counted
        int count = 0;
    };
    struct Counts {
        std::mutex mutex;
        std::map<std::string, Count> byLeak; // by leak and scope
    };

    LeakEvidenceService evidence_;
    DrillVerdictCache kept_;
    std::shared_ptr<Counts> counts_ = std::make_shared<Counts>();
};

} // namespace oxa
