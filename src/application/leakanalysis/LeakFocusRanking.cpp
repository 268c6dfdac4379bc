/*
 * Orders prioritized leaks for the player's attention by whether their sample is strong enough.
 * hasLowSample decides this for focusCandidates, whose result primaryFocusLeak builds on;
 * rankedLeaks and firstLowSampleLeak ask the sample presenter directly, after dropping leaks that
 * are not in the awareness state. Nothing is sorted here, so the order of the input carries
 * through.
 */
#include "application/leakanalysis/LeakFocusRanking.h"

#include "application/leakanalysis/LeakSampleStrength.h"

namespace oxa::LeakFocusRanking {

bool hasLowSample(const Leak& leak, const std::optional<LeakSpec>& spec) {
    // Decided before the spec is looked at, so a retest is kept in front even without a
    // definition.
    if (leak.fixState == LeakFixState::awaitingRetest) return false;
    return !LeakSamplePresenter::hasSufficientSample(leak, spec);
}

std::vector<PrioritizedLeak> focusCandidates(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor) {
    std::vector<PrioritizedLeak> first;
    std::vector<PrioritizedLeak> second;
    for (const auto& prioritized : leaks) {
        const bool heldBack = hasLowSample(prioritized.leak, specFor(prioritized.leak.leakId));
        (heldBack ? second : first).push_back(prioritized);
    }
    // With A and C weak, B and D strong, the input A, B, C, D comes out as B, D, A, C.
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

std::optional<Leak> primaryFocusLeak(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor) {
    const auto candidates = focusCandidates(leaks, specFor);
    if (candidates.empty()) return std::nullopt;
    const Leak& leak = candidates.front().leak;
    // Weak leaks come last, so a weak one in front means that every candidate is weak.
    if (hasLowSample(leak, specFor(leak.leakId))) return std::nullopt;
    return leak;
}

std::vector<Leak> rankedLeaks(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor) {
    std::vector<Leak> ranked;
    for (const auto& prioritized : leaks) {
        const Leak& leak = prioritized.leak;
        if (leak.fixState != LeakFixState::awareness) continue;
        if (LeakSamplePresenter::hasSufficientSample(leak, specFor(leak.leakId))) ranked.push_back(leak);
    }
    return ranked;
}

std::optional<Leak> firstLowSampleLeak(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor) {
    for (const auto& prioritized : leaks) {
        const Leak& leak = prioritized.leak;
        if (leak.fixState != LeakFixState::awareness) continue;
        if (!LeakSamplePresenter::hasSufficientSample(leak, specFor(leak.leakId))) return leak;
    }
    return std::nullopt;
}

} // namespace oxa::LeakFocusRanking
