#include "app/table/TableSceneModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/OxaScreenElementIDs.h"

#include <fmt/format.h>

#include <string>

namespace oxa {

namespace {

std::string tableSuitWord(Suit suit) {
    switch (suit) {
    case Suit::spades: return "spades";
    case Suit::hearts: return "hearts";
    case Suit::diamonds: return "diamonds";
    case Suit::clubs: return "clubs";
    case Suit::unknown: return "";
    }
    return "";
}

// The coach element of a seat, its stack and the hero's cards, the table's way.
Json tableSeatElementsJson(const TableSeatScene& seat, const TableSceneState& state) {
    const TableSeatPresentation& presentation = seat.presentation;
    const auto found = state.seats.find(presentation.seat);
    const Player player = found == state.seats.end() ? Player{} : found->second.player;
    Json json = presentation;
    json["center"] = seat.center;
    json["oxaID"] = TableOxaElementID::seat(presentation.seat);
    json["oxaLabel"] = presentation.isHero ? "Your seat (" + presentation.displayName + ")"
                                           : fmt::format("Seat {}: {}", presentation.seat, presentation.displayName);
    Json facts = Json::object();
    facts["seat"] = presentation.seat;
    facts["name"] = presentation.displayName;
    facts["isHero"] = presentation.isHero;
    facts["isActing"] = player.isActive;
    facts["folded"] = player.isFolded;
    facts["allIn"] = player.isAllIn;
    if (player.position) facts["position"] = std::string(rawValue(*player.position));
    if (player.lastAction) facts["lastAction"] = std::string(rawValue(*player.lastAction));
    if (player.currentBet) facts["currentBet"] = *player.currentBet;
    json["oxaFacts"] = std::move(facts);

    json["stackOxaID"] = TableOxaElementID::stack(presentation.seat);
    json["stackOxaLabel"] = presentation.displayName + " stack " + presentation.stackText;
    Json stackFacts = Json::object();
    stackFacts["seat"] = presentation.seat;
    stackFacts["text"] = presentation.stackText;
    if (player.stack) stackFacts["amount"] = *player.stack;
    json["stackOxaFacts"] = std::move(stackFacts);

    Json cards = Json::array();
    if (presentation.holeCards) {
        for (std::size_t index = 0; index < presentation.holeCards->size(); ++index) {
            const Card& card = (*presentation.holeCards)[index];
            Json entry = tableCardJson(card);
            if (presentation.isHero) {
                const auto position = static_cast<int64_t>(index + 1);
                entry["oxaID"] = TableOxaElementID::heroCard(position);
                entry["oxaLabel"] = fmt::format("Your card {}: {}", position, card.displayText());
                entry["oxaFacts"] = Json{{"card", card.displayText()}, {"position", position}};
            }
            cards.push_back(std::move(entry));
        }
    }
    json["cards"] = std::move(cards);
    json["visibleCardWidth"] = width(presentation.visibleCardSize);
    json["visibleCardHeight"] = height(presentation.visibleCardSize);
    json["panelOffset"] = presentation.panelOffsetY();
    json["cardsRowWidth"] = presentation.holeCardsWidth();
    json["profile"] = presentation.profile;
    return json;
}

} // namespace

Json tableCardJson(const Card& card) {
    Json json = Json::object();
    json["rank"] = card.rank == Rank::unknown ? std::string() : std::string(displayText(card.rank));
    json["suit"] = tableSuitWord(card.suit);
    json["text"] = card.displayText();
    return json;
}

Json tableSceneJson(const TableScene& scene, const TableSceneState& state) {
    Json json = Json::object();
    json["canvas"] = scene.canvas;
    json["profile"] = scene.profile;
    json["felt"] = scene.felt;
    json["chrome"] = scene.chrome;
    json["markerMetrics"] = scene.markerMetrics;
    Json pot = scene.pot;
    pot["oxaID"] = std::string(TableOxaElementID::pot);
    pot["oxaFacts"] = Json{{"amount", scene.pot.amount},
                           {"text", scene.pot.text},
                           {"street", std::string(displayName(state.street))}};
    json["pot"] = std::move(pot);
    Json board = Json::object();
    board["isShown"] = scene.board.isShown;
    Json cards = Json::array();
    for (std::size_t index = 0; index < scene.board.cards.size(); ++index) {
        const Card& card = scene.board.cards[index];
        const auto position = static_cast<int64_t>(index + 1);
        Json entry = tableCardJson(card);
        entry["oxaID"] = TableOxaElementID::boardCard(position);
        entry["oxaLabel"] = fmt::format("Board card {}: {}", position, card.displayText());
        entry["oxaFacts"] = Json{{"card", card.displayText()}, {"position", position}};
        cards.push_back(std::move(entry));
    }
    board["cards"] = std::move(cards);
    json["board"] = std::move(board);
    return json;
}

Json tableLayoutJson(const TableSceneLayout& layout, const TableSceneState& state) {
    Json json = Json::object();
    json["canvasOrigin"] = layout.canvasOrigin;
    json["fittedSceneSize"] = layout.fittedSceneSize;
    json["sceneOrigin"] = layout.sceneOrigin;
    json["scale"] = layout.scale;
    json["minimumScale"] = layout.variant.minimumScale;
    json["layoutProfile"] = layout.layoutProfile;
    json["boardCardSize"] = layout.boardCardSize;
    json["boardCardWidth"] = width(layout.boardCardSize);
    json["boardCardHeight"] = height(layout.boardCardSize);
    Json seats = Json::array();
    for (const TableSeatScene& seat : layout.variant.seats) seats.push_back(tableSeatElementsJson(seat, state));
    json["seats"] = std::move(seats);
    json["betMarkers"] = layout.variant.betMarkers;
    // The table draws the button at the point of its own dealer seat.
    std::optional<TablePoint> dealer;
    if (state.dealerSeat) dealer = layout.variant.geometry.dealerButtonPoint(*state.dealerSeat);
    json["dealerButton"] = dealer ? Json(*dealer) : Json(nullptr);
    return json;
}

TableSceneModel::TableSceneModel(QObject* parent) : QObject(parent) {}

void TableSceneModel::show(const StableGameState& state, const TablePresentation& presentation) {
    sceneState_ = tableSceneState(state);
    tableScene_ = buildTableScene(sceneState_, presentation);
    ++buildCount_;
    scene_ = variantFromJson(tableSceneJson(*tableScene_, sceneState_));
    Q_EMIT sceneChanged();
    layoutJson_.reset();
    fit();
}

void TableSceneModel::resize(double width, double height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    fit();
}

void TableSceneModel::fit() {
    if (!tableScene_) return;
    Json layout = tableLayoutJson(tableScene_->fitLayout(width_, height_), sceneState_);
    if (layoutJson_ == layout) return;
    layout_ = variantFromJson(layout);
    layoutJson_ = std::move(layout);
    Q_EMIT layoutChanged();
}

} // namespace oxa
