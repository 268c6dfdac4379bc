#include "domain/leak/LeakEvidencePresentation.h"

#include "support/NumberText.h"
#include "support/Text.h"

#include <fmt/format.h>

namespace oxa::LeakEvidencePresentation {

std::string situationSummary(const LeakEvidenceSpot& spot) {
    std::string cards;
    for (const Card& card : spot.heroCards) cards += card.displayText();
    if (spot.heroCards.empty()) cards = "??";
    const std::string pot = spot.potBeforeDecisionBB ? number::fixed(*spot.potBeforeDecisionBB, 0) : "?";
    return "You are " + text::uppercased(std::string(rawValue(spot.heroPosition))) + " with " + cards + ". Pot is " + pot +
           "bb.";
}

std::string pressureSummary(Street street, const std::optional<LeakVillainPressure>& pressure) {
    const std::string streetWord = text::lowercased(std::string(displayName(street)));
    if (!pressure) return "No prior pressure on the " + streetWord + ".";
    const std::string amount = pressure->amountBB ? number::fixed(*pressure->amountBB, 1) + "bb" : "pressure";
    return pressure->playerName + " " + std::string(displayLabel(pressure->actionType)) + " " + amount + " on the " +
           streetWord + ".";
}

std::string pressureSummary(const LeakEvidenceSpot& spot) { return pressureSummary(spot.street, spot.villainPressure); }

} // namespace oxa::LeakEvidencePresentation
