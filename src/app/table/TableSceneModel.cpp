#include "app/table/TableSceneModel.h"

#include "app/screenmodel/ScreenModelFields.h"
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

// The coach element of a drawn thing (a card, the pot, a seat's stack) as the view registers it:
// absent where the scene offers no element for the thing.
struct TableElementView {
    std::optional<std::string> id;
    std::optional<Json> label;
    std::optional<Json> facts;

    static TableElementView of(const TableElementsJson& elements, const std::string& id) {
        const auto found = elements.find(id);
        if (found == elements.end()) return {};
        return {id, found->second.at("label"), found->second.at("facts")};
    }
};

// A card as the table draws it, with its element.
struct TableCardView {
    std::string rank;
    std::string suit;
    std::string text;
    std::optional<std::string> oxaID;
    std::optional<Json> oxaLabel;
    std::optional<Json> oxaFacts;

    TableCardView(const Card& card, const TableElementView& element = {})
        : rank(card.rank == Rank::unknown ? std::string() : std::string(displayText(card.rank))),
          suit(tableSuitWord(card.suit)), text(card.displayText()), oxaID(element.id), oxaLabel(element.label),
          oxaFacts(element.facts) {}
};
OXA_JSON_ENCODER(TableCardView, rank, suit, text, oxaID, oxaLabel, oxaFacts)

std::vector<TableCardView> tableCardViews(const std::vector<Card>& cards, const TableElementsJson& elements,
                                          std::string (*elementID)(int64_t)) {
    std::vector<TableCardView> views;
    for (std::size_t index = 0; index < cards.size(); ++index)
        views.emplace_back(cards[index], elementID ? TableElementView::of(elements, elementID(static_cast<int64_t>(index + 1)))
                                                   : TableElementView{});
    return views;
}

struct TablePotView {
    std::string label;
    std::string text;
    double amount = 0;
    std::string accessibilityLabel;
    std::optional<std::string> oxaID;
    std::optional<Json> oxaLabel;
    std::optional<Json> oxaFacts;
};
OXA_JSON_ENCODER(TablePotView, label, text, amount, accessibilityLabel, oxaID, oxaLabel, oxaFacts)

struct TableBoardView {
    bool isShown = false;
    std::vector<TableCardView> cards;
};
OXA_JSON_ENCODER(TableBoardView, isShown, cards)

// What the table draws whatever its size.
struct TableSceneView {
    TableSize canvas;
    TableLayoutProfile profile = TableLayoutProfile::roomy;
    TableScene::Felt felt;
    TableSceneMetrics::Chrome chrome;
    TableSceneMetrics::MarkerValues markerMetrics;
    TablePotView pot;
    TableBoardView board;
};
OXA_JSON_ENCODER(TableSceneView, canvas, profile, felt, chrome, markerMetrics, pot, board)

// A seat for the view: its presentation's keys, then its centre, the coach elements of the seat
// and its stack, the hero's cards and the sizes the seat view places them by.
struct TableSeatView {
    TableSeatPresentation presentation;
    TablePoint center;
    std::optional<std::string> oxaID;
    std::optional<Json> oxaLabel;
    std::optional<Json> oxaFacts;
    std::optional<std::string> stackOxaID;
    std::optional<Json> stackOxaLabel;
    std::optional<Json> stackOxaFacts;
    std::vector<TableCardView> cards;
    double visibleCardWidth = 0;
    double visibleCardHeight = 0;
    double panelOffset = 0;
    double cardsRowWidth = 0;
    TableLayoutProfile profile = TableLayoutProfile::roomy;
};
OXA_SCREEN_MODEL_EXTENDING(TableSeatView, presentation, center, oxaID, oxaLabel, oxaFacts, stackOxaID, stackOxaLabel, stackOxaFacts, cards,
                 visibleCardWidth, visibleCardHeight, panelOffset, cardsRowWidth, profile)

std::string heroCardID(int64_t index) { return TableOxaElementID::heroCard(index); }
std::string boardCardID(int64_t index) { return TableOxaElementID::boardCard(index); }

TableSeatView tableSeatView(const TableSeatScene& seat, const TableElementsJson& elements) {
    const TableSeatPresentation& presentation = seat.presentation;
    const TableElementView element = TableElementView::of(elements, TableOxaElementID::seat(presentation.seat));
    const TableElementView stack = TableElementView::of(elements, TableOxaElementID::stack(presentation.seat));
    return TableSeatView{presentation,
                         seat.center,
                         element.id,
                         element.label,
                         element.facts,
                         stack.id,
                         stack.label,
                         stack.facts,
                         presentation.holeCards ? tableCardViews(*presentation.holeCards, elements,
                                                                 presentation.isHero ? &heroCardID : nullptr)
                                                : std::vector<TableCardView>{},
                         width(presentation.visibleCardSize),
                         height(presentation.visibleCardSize),
                         presentation.panelOffsetY(),
                         presentation.holeCardsWidth(),
                         presentation.profile};
}

// The variant chosen for the view's size with its placement.
struct TableLayoutView {
    TableSize canvasOrigin;
    TableSize fittedSceneSize;
    TableSize sceneOrigin;
    double scale = 1;
    double minimumScale = 0;
    TableLayoutProfile layoutProfile = TableLayoutProfile::roomy;
    PlayingCardSize boardCardSize = PlayingCardSize::tableBoard;
    double boardCardWidth = 0;
    double boardCardHeight = 0;
    std::vector<TableSeatView> seats;
    std::vector<TableBetMarker> betMarkers;
    Nullable<TablePoint> dealerButton;
};
OXA_JSON_ENCODER(TableLayoutView, canvasOrigin, fittedSceneSize, sceneOrigin, scale, minimumScale, layoutProfile,
                 boardCardSize, boardCardWidth, boardCardHeight, seats, betMarkers, dealerButton)

} // namespace

Json tableCardJson(const Card& card) { return TableCardView(card); }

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
    const TableElementView pot = TableElementView::of(elements, std::string(TableOxaElementID::pot));
    return TableSceneView{scene.canvas,
                          scene.profile,
                          scene.felt,
                          scene.chrome,
                          scene.markerMetrics,
                          TablePotView{scene.pot.label, scene.pot.text, scene.pot.amount, scene.pot.accessibilityLabel(),
                                       pot.id, pot.label, pot.facts},
                          TableBoardView{scene.board.isShown, tableCardViews(scene.board.cards, elements, &boardCardID)}};
}

Json tableLayoutJson(const TableSceneLayout& layout, const TableSceneState& state, const TableElementsJson& elements) {
    std::vector<TableSeatView> seats;
    for (const TableSeatScene& seat : layout.variant.seats) seats.push_back(tableSeatView(seat, elements));
    // The table draws the button at the point of its own dealer seat.
    std::optional<TablePoint> dealer;
    if (state.dealerSeat) dealer = layout.variant.geometry.dealerButtonPoint(*state.dealerSeat);
    return TableLayoutView{layout.canvasOrigin,
                           layout.fittedSceneSize,
                           layout.sceneOrigin,
                           layout.scale,
                           layout.variant.minimumScale,
                           layout.layoutProfile,
                           layout.boardCardSize,
                           width(layout.boardCardSize),
                           height(layout.boardCardSize),
                           std::move(seats),
                           layout.variant.betMarkers,
                           dealer};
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
