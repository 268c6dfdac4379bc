#pragma once

#include "application/leakanalysis/LeakFocusRanking.h"
#include "application/practice/PlayPersona.h"
#include "application/profile/PrioritizedLeak.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oxa {

class LeakCatalogService;

// The leak a practice session trains and its opponent; `topLeakID` is the player's top leak,
// which may be another leak when that one cannot be practised.
struct PlayLeakFocusResolution {
    std::string trainableLeakID;
    PlayPersona persona = PlayPersona::callingStation;
    std::string topLeakID;

    friend bool operator==(const PlayLeakFocusResolution&, const PlayLeakFocusResolution&) = default;
};

// Which leaks practice play can train, against which persona, and which one to offer.
namespace PlayLeakFocusPolicy {

// The persona that exercises a leak, by prefix or exact identifier (case-sensitive); none
// for a leak practice cannot train.
std::optional<PlayPersona> personaForLeak(std::string_view leakID);

// The first trainable identifier of the list, with the top leak (the first identifier when none
// is given). None for an empty list or a list without a trainable leak.
std::optional<PlayLeakFocusResolution> resolve(const std::vector<std::string>& orderedLeakIDs,
                                               const std::optional<std::string>& topLeakID);

// The same from the player's prioritised leaks: the focus ranking's ranked leaks in order, and
// its primary focus leak as the top leak.
std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakFocusRanking::SpecLookup& specFor);
std::optional<PlayLeakFocusResolution> resolve(const std::vector<PrioritizedLeak>& prioritizedLeaks,
                                               const LeakCatalogService& catalog);

} // namespace PlayLeakFocusPolicy

} // namespace oxa
