#pragma once

#include "application/dashboard/DashboardSnapshot.h"
#include "application/leakanalysis/LeakCatalogService.h"
#include "domain/profile/StatedPlayerProfile.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace oxa {

// Compares the weakness the player named in onboarding with the leak the analysis puts first.
namespace StatedProfileComparison {

struct Match {
    std::string leakID;
    std::string leakDisplayName;

    friend bool operator==(const Match&, const Match&) = default;
};

struct Mismatch {
    // The stated answer's label, worded for the player's stated experience level.
    std::string statedWeakness;
    std::string actualLeakID;
    std::string actualLeakDisplayName;

    friend bool operator==(const Mismatch&, const Mismatch&) = default;
};

struct InsufficientData {
    friend bool operator==(const InsufficientData&, const InsufficientData&) = default;
};

using Result = std::variant<Match, Mismatch, InsufficientData>;

// The leak ids that count as agreeing with a stated weakness; empty for tilt, bankroll and
// unsure, which no leak measures.
const std::vector<std::string_view>& leakIDs(StatedWeakness weakness);

// Insufficient data without a stated weakness that a leak can measure, without a snapshot
// (nothing imported yet), or when the primary focus leak is missing or weakly sampled.
Result compare(const StatedPlayerProfile& statedProfile, const std::optional<DashboardSnapshot>& snapshot,
               const LeakCatalogService& leakCatalog);

} // namespace StatedProfileComparison

} // namespace oxa
