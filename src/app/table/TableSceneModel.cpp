#include "app/table/TableSceneModel.h"

#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/coach/perception/TableSceneOxaElements.h"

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

// Puts an element's id, label and facts on the view's entry under `prefix` ("oxa" gives oxaID,
// oxaLabel and oxaFacts); an id the scene offers no element for leaves the entry undescribed.
void describeElement(Json& entry, const TableElementsJson& elements, const std::string& id,
                     const std::string& prefix = "oxa") {
    const auto found = elements.find(id);
    if (found == elements.end()) return;
    entry[prefix + "ID"] = id;
    entry[prefix + "Label"] = found->second.at("label");
    entry[prefix + "Facts"] = found->second.at("facts");
}

// A seat for the view, with the coach elements of the seat, its stack and the hero's cards.
Json tableSeatElementsJson(const TableSeatScene& seat, const TableElementsJson& elements) {
    const TableSeatPresentation& presentation = seat.presentation;
    Json json = presentation;
    json["center"] = seat.center;
    describeElement(json, elements, TableOxaElementID::seat(presentation.seat));
    describeElement(json, elements, TableOxaElementID::stack(presentation.seat), "stackOxa");

    Json cards = Json::array();
    if (presentation.holeCards) {
        for (std::size_t index = 0; index < presentation.holeCards->size(); ++index) {
            Json entry = tableCardJson((*presentation.holeCards)[index]);
            if (presentation.isHero)
                describeElement(entry, elements, TableOxaElementID::heroCard(static_cast<int64_t>(index + 1)));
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

TableElementsJson tableElementsJson(const TableScene& scene) { return tableElementsJson(TableSceneOxaElements::elements(scene)); }

TableElementsJson tableElementsJson(const std::vector<OxaElement>& listed) {
    TableElementsJson elements;
    for (const OxaElement& element : listed) {
        Json facts = element.facts ? Json(OxaJSONValue(element.facts())) : Json::object();
        elements.emplace(element.id, Json{{"label", element.label}, {"facts", std::move(facts)}});
    }
    return elements;
}

Json tableSceneJson(const TableScene& scene, const TableElementsJson& elements) {
    Json json = Json::object();
    json["canvas"] = scene.canvas;
    json["profile"] = scene.profile;
    json["felt"] = scene.felt;
    json["chrome"] = scene.chrome;
    json["markerMetrics"] = scene.markerMetrics;
    Json pot = scene.pot;
    describeElement(pot, elements, std::string(TableOxaElementID::pot));
    json["pot"] = std::move(pot);
    Json board = Json::object();
    board["isShown"] = scene.board.isShown;
    Json cards = Json::array();
    for (std::size_t index = 0; index < scene.board.cards.size(); ++index) {
        Json entry = tableCardJson(scene.board.cards[index]);
        describeElement(entry, elements, TableOxaElementID::boardCard(static_cast<int64_t>(index + 1)));
        cards.push_back(std::move(entry));
    }
    board["cards"] = std::move(cards);
    json["board"] = std::move(board);
    return json;
}

Json tableLayoutJson(const TableSceneLayout& layout, const TableSceneState& state, const TableElementsJson& elements) {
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
    for (const TableSeatScene& seat : layout.variant.seats) seats.push_back(tableSeatElementsJson(seat, elements));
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
    const std::vector<OxaElement> listed = TableSceneOxaElements::elements(*tableScene_);
    elements_ = tableElementsJson(listed);
    elementIDs_.clear();
    for (const OxaElement& element : listed) elementIDs_.append(QString::fromStdString(element.id));
    scene_ = variantFromJson(tableSceneJson(*tableScene_, elements_));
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
    Json layout = tableLayoutJson(tableScene_->fitLayout(width_, height_), sceneState_, elements_);
    if (layoutJson_ == layout) return;
    layout_ = variantFromJson(layout);
    layoutJson_ = std::move(layout);
    Q_EMIT layoutChanged();
}

} // namespace oxa
