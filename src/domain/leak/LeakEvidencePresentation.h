#pragma once

#include "domain/hand/Card.h"
#include "domain/leak/LeakEvidenceSpot.h"

#include <optional>
#include <string>

namespace oxa::LeakEvidencePresentation {

// The one-line English texts that describe an evidence spot; built fresh on every call,
// numbers without locale.

// "You are BTN with A♠K♦. Pot is 12.5bb.", the cards high card first; "??" without cards and
// "?" without a pot.
std::string situationSummary(const LeakEvidenceSpot& spot);

// "No prior pressure on the flop." or "Villain RAISE 3.5bb on the turn."
std::string pressureSummary(Street street, const std::optional<LeakVillainPressure>& pressure);
std::string pressureSummary(const LeakEvidenceSpot& spot);

} // namespace oxa::LeakEvidencePresentation
