/*
 * Builds one-line English sentences from an evidence spot, filling in a placeholder where a value
 * is absent, so a spot with no cards, pot or pressure still gives whole sentences.
 */
#include "domain/leak/LeakEvidencePresentation.h"

#include "domain/hand/BigBlindText.h"
#include "domain/hand/HoleCards.h"
#include "support/Text.h"

#include <fmt/format.h>

namespace oxa::LeakEvidencePresentation {

std::string situationSummary(const LeakEvidenceSpot& spot) {
    const std::string cards = spot.heroCards.empty() ? std::string("??") : holeCardsText(spot.heroCards);
    const std::string pot = spot.potBeforeDecisionBB ? bigBlindText(*spot.potBeforeDecisionBB) : "?bb";
    return "You are " + text::uppercased(std::string(rawValue(spot.heroPosition))) + " with " + cards + ". Pot is " + pot +
           ".";
}

std::string pressureSummary(Street street, const std::optional<LeakVillainPressure>& pressure) {
    const std::string streetWord = text::lowercased(std::string(displayName(street)));
    // Returning here keeps the lines below free to dereference the pressure.
    if (!pressure) return "No prior pressure on the " + streetWord + ".";
    // Without an amount this word fills its place: a raise by Villain on the turn reads "Villain
    // RAISE pressure on the turn."
    const std::string amount = pressure->amountBB ? bigBlindText(*pressure->amountBB) : "pressure";
    return pressure->playerName + " " + std::string(displayLabel(pressure->actionType)) + " " + amount + " on the " +
           streetWord + ".";
}

std::string pressureSummary(const LeakEvidenceSpot& spot) { return pressureSummary(spot.street, spot.villainPressure); }

} // namespace oxa::LeakEvidencePresentation
