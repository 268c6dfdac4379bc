#pragma once

#include "application/profile/PrioritizedLeak.h"
#include "domain/leak/Leak.h"
#include "domain/leak/LeakSpec.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Which leaks deserve the player's focus. An awareness leak with a weak sample (or without a
// definition) is held back; leaks awaiting a retest and well-sampled leaks come first.
// Lists come in priority order and each group keeps that order. Callers that hold the
// catalogue pass its definition look-up.
namespace LeakFocusRanking {

using SpecLookup = std::function<std::optional<LeakSpec>(const std::string& leakId)>;

// Never for a leak awaiting a retest; for an awareness leak, a missing leak definition or a low band.
bool hasLowSample(const Leak& leak, const std::optional<LeakSpec>& spec);
// Retests and well-sampled awareness leaks, then the weakly sampled ones.
std::vector<PrioritizedLeak> focusCandidates(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor);
// The first candidate, unless even it has a low sample.
std::optional<Leak> primaryFocusLeak(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor);
// The awareness leaks with a leak definition and a medium or high band.
std::vector<Leak> rankedLeaks(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor);
// The first awareness leak without a leak definition or with a low band.
std::optional<Leak> firstLowSampleLeak(const std::vector<PrioritizedLeak>& leaks, const SpecLookup& specFor);

} // namespace LeakFocusRanking

} // namespace oxa
