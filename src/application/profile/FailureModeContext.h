#pragma once

#include "application/analysis/SpotContextSummary.h"
#include "domain/profile/PlayerProfileContext.h"
#include "domain/profile/PlayerProfileVocabulary.h"

#include <optional>
#include <string>

namespace oxa {

// What the profile says about the weakness behind one leak. Which failure mode a leak stands
// for is fixed by the catalogue; the profile only confirms it or not.
struct FailureModeContext {
    PlayerProfileFailureModeID id = PlayerProfileFailureModeID::passiveEntry;
    PlayerProfileDimensionID dimensionID = PlayerProfileDimensionID::aggression;
    // The title of the linked dimension in the profile context; none when it is not carried.
    std::optional<std::string> dimensionTitle;
    PlayerProfileGapDirection gapDirection = PlayerProfileGapDirection::aboveTarget;
    bool isProfileAligned = false;
    std::optional<SpotContextSummary> spotSummary;

    // None without a link or when the link names no failure mode.
    static std::optional<FailureModeContext> make(const std::optional<PlayerProfileLeakLink>& link,
                                                  const std::optional<PlayerProfileContext>& profileContext,
                                                  const std::optional<SpotContextSummary>& spotSummary);

    friend bool operator==(const FailureModeContext&, const FailureModeContext&) = default;
};

} // namespace oxa
