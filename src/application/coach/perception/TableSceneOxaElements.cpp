/*
 * Flattens a table scene into a list of elements that can be queried for facts. The elements
 * function walks the seats, the board and the pot in that order, and appendSceneSeat joins each
 * seat's drawn presentation with the matching player from the state. Every element is built by
 * sceneTableElement, which stores its facts inside the element, so later changes to the scene or
 * state do not reach a list already returned.
 */
#include "application/coach/perception/TableSceneOxaElements.h"

#include "application/coach/contract/OxaScreenElementIDs.h"

#include <fmt/format.h>

#include <algorithm>

namespace oxa::TableSceneOxaElements {

namespace {
// A table element: looked at and asked about, never pressed.
OxaElement sceneTableElement(std::string id, OxaElementRole role, std::string label, OxaJSONValue::Object facts) {
    // The closure owns the facts and returns a copy, so an element can be asked repeatedly and
    // outlive the scene it came from.
    return {std::move(id),
            role,
            std::move(label),
            std::nullopt,
            OxaElementPolicy::oxaAllowed,
            true,
            [facts = std::move(facts)] { return facts; }};
}

OxaElement sceneCardElement(std::string id, std::string label, const Card& card, int64_t position) {
    return sceneTableElement(std::move(id), OxaElementRole::tableCard, std::move(label),
                        {{"card", card.displayText()}, {"position", position}});
}

// The player may be null when the state has no entry for the seat; the facts then come from the
// presentation alone.
void appendSceneSeat(std::vector<OxaElement>& elements, const TableSeatPresentation& seat, const Player* player) {
    OxaJSONValue::Object facts{{"seat", seat.seat},       {"name", seat.displayName}, {"isHero", seat.isHero},
                               {"isActing", seat.isActive}, {"folded", seat.isFolded}, {"allIn", seat.isAllIn}};
    // Values that are not known are left out of the map rather than added as null.
    if (seat.position) facts.emplace("position", rawValue(*seat.position));
    if (player && player->lastAction) facts.emplace("lastAction", rawValue(*player->lastAction));
    if (player && player->currentBet) facts.emplace("currentBet", *player->currentBet);
    const std::string label = seat.isHero ? fmt::format("Your seat ({})", seat.displayName)
                                          : fmt::format("Seat {}: {}", seat.seat, seat.displayName);
    elements.push_back(sceneTableElement(TableOxaElementID::seat(seat.seat), OxaElementRole::seat, label, std::move(facts)));
    OxaJSONValue::Object stackFacts{{"seat", seat.seat}, {"text", seat.stackText}};
    if (player && player->stack) stackFacts.emplace("amount", *player->stack);
    elements.push_back(sceneTableElement(TableOxaElementID::stack(seat.seat), OxaElementRole::stack,
                                    fmt::format("{} stack {}", seat.displayName, seat.stackText),
                                    std::move(stackFacts)));
    // Hole cards become elements for the hero only, even if another seat's presentation carries
    // some.
    if (!seat.isHero || !seat.holeCards) return;
    int64_t position = 0;
    for (const Card& card : *seat.holeCards) {
        // Incremented before use, so card positions count from 1 in the ID, the label and the
        // facts.
        ++position;
        elements.push_back(sceneCardElement(TableOxaElementID::heroCard(position),
                                       fmt::format("Your card {}: {}", position, card.displayText()), card, position));
    }
}
} // namespace

std::vector<OxaElement> elements(const TableScene& scene, const TableSceneState& state) {
    std::vector<OxaElement> elements;
    // This check guards front(), and a scene without variants simply yields no seats. Only the
    // first variant is read.
    if (!scene.variants.empty()) {
        std::vector<const TableSeatPresentation*> seats;
        for (const TableSeatScene& seat : scene.variants.front().seats) seats.push_back(&seat.presentation);
        // Sorting pointers leaves the const scene untouched: seats drawn as 5, 2, 3 are listed as
        // 2, 3, 5. Equal seat numbers keep their drawn order.
        std::stable_sort(seats.begin(), seats.end(), [](const auto* a, const auto* b) { return a->seat < b->seat; });
        for (const TableSeatPresentation* seat : seats) {
            const auto found = state.seats.find(seat->seat);
            appendSceneSeat(elements, *seat, found == state.seats.end() ? nullptr : &found->second.player);
        }
    }
    // A board that is not shown adds nothing, even if the scene already holds its cards.
    if (scene.board.isShown) {
        int64_t position = 0;
        for (const Card& card : scene.board.cards) {
            ++position;
            elements.push_back(sceneCardElement(TableOxaElementID::boardCard(position),
                                           fmt::format("Board card {}: {}", position, card.displayText()), card,
                                           position));
        }
    }
    // Added unconditionally, so the list has at least this element. The amount and text come from
    // the scene, the street from the state.
    elements.push_back(sceneTableElement(std::string(TableOxaElementID::pot), OxaElementRole::pot,
                                    fmt::format("Pot {}", scene.pot.text),
                                    {{"amount", scene.pot.amount},
                                     {"text", scene.pot.text},
                                     {"street", std::string(displayName(state.street))}}));
    return elements;
}

} // namespace oxa::TableSceneOxaElements
