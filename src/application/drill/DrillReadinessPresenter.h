#pragma once

#include "application/drill/DrillAvailability.h"
#include "domain/leak/Leak.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa {

// A short notice answering a start-drill request: a toast for the player and the reason the
// command reports.
struct DrillReadinessNotice {
    enum class Tone { info, error };

    Tone tone = Tone::info;
    std::string title;
    std::string message;
    std::string reason;

    friend bool operator==(const DrillReadinessNotice&, const DrillReadinessNotice&) = default;
};

// "info", "error".
std::string_view rawValue(DrillReadinessNotice::Tone tone);
// Exactly "info" or "error"; anything else gives none.
std::optional<DrillReadinessNotice::Tone> drillReadinessToneFromRaw(std::string_view raw);

// The words of drill readiness: three titles, two fixed notices and the notice of a leak that
// cannot be drilled yet.
namespace DrillReadinessPresenter {

inline constexpr std::string_view notReadyTitle = "Drill not ready";
inline constexpr std::string_view unavailableTitle = "Drill unavailable";
inline constexpr std::string_view startedTitle = "Drill started";

DrillReadinessNotice leakUnavailableNotice();
DrillReadinessNotice preparationFailedNotice();
// The retest wording for a leak awaiting its retest (the availability is not consulted), else
// the availability's reason, else the plain review advice.
std::string notReadyMessage(const Leak& leak, const DrillAvailability& availability);
DrillReadinessNotice notReadyNotice(const Leak& leak, const DrillAvailability& availability);

} // namespace DrillReadinessPresenter

} // namespace oxa
