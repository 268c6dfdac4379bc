/*
 * Builds the notices that answer a start-drill request when no drill can be started, and converts
 * a notice's tone to and from its text. The two fixed notices word the toast and the command's
 * reason separately, while the notice of a leak that is not ready uses one chosen sentence for
 * both.
 */
#include "application/drill/DrillReadinessPresenter.h"

#include <fmt/format.h>

namespace oxa {

std::string_view rawValue(DrillReadinessNotice::Tone tone) {
    return tone == DrillReadinessNotice::Tone::info ? "info" : "error";
}

std::optional<DrillReadinessNotice::Tone> drillReadinessToneFromRaw(std::string_view raw) {
    if (raw == "info") return DrillReadinessNotice::Tone::info;
    if (raw == "error") return DrillReadinessNotice::Tone::error;
    return std::nullopt;
}

namespace DrillReadinessPresenter {

DrillReadinessNotice leakUnavailableNotice() {
    // The braces fill the fields by position: tone, title, message, reason. The last three are all
    // strings, so reordering them in the struct would still compile and swap the texts.
    return {DrillReadinessNotice::Tone::info, std::string(unavailableTitle),
            "That leak is no longer available in the latest analysis.",
            "That drill is no longer available in the latest analysis."};
}

DrillReadinessNotice preparationFailedNotice() {
    return {DrillReadinessNotice::Tone::error, std::string(notReadyTitle),
            "OXAPoker could not prepare that drill. Review the evidence for now.",
            "OXAPoker could not prepare that drill."};
}

std::string notReadyMessage(const Leak& leak, const DrillAvailability& availability) {
    if (leak.fixState == LeakFixState::awaitingRetest) {
        const std::optional<int64_t> remaining = leak.remainingRetestSample();
        // A missing, zero or negative remainder gives no count to show, so the wording without a
        // number is used; a remainder of 12 gives "Import 12 more spots like this".
        if (!remaining || *remaining <= 0)
            return "You already trained this spot. Import your next batch of hands before drilling it again.";
        return fmt::format("You already trained this spot. Import {} more spots like this before drilling it again.",
                           *remaining);
    }
    if (availability.unavailableReason) return *availability.unavailableReason;
    return "Review the evidence for now. OXAPoker does not have a drill ready for this leak.";
}

DrillReadinessNotice notReadyNotice(const Leak& leak, const DrillAvailability& availability) {
    std::string message = notReadyMessage(leak, availability);
    return {DrillReadinessNotice::Tone::info, std::string(notReadyTitle), message, message};
}

} // namespace DrillReadinessPresenter

} // namespace oxa
