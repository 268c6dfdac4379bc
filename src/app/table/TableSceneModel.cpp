/*
 * Turns a game state and its presentation into the two values a QML table reads: a scene that does
 * not depend on the view's size and a layout that does. show() builds the scene, indexes its coach
 * elements by id and then fits it, while resize() only fits. The structs in the anonymous
 * namespace are the JSON shapes in between, and each drawn thing is joined there with the keys of
 * its coach element. The last state, scene, elements and size are kept, so fit() can run from
 * either entry point.
 */
#include "app/table/TableSceneModel.h"

#include "app/screenmodel/ScreenModelFields.h"
#include "app/screenmodel/ScreenModelVariant.h"
#include "application/coach/contract/OxaElementJson.h"
#include "application/coach/contract/OxaScreenElementIDs.h"
#include "application/coach/perception/TableSceneOxaElements.h"

#include <string>

namespace oxa {

namespace {

// An unknown suit gives an empty word, and so does a value outside the enumerators, which falls
// through to the last return.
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

// The coach element of a drawn thing (a card, the pot, a seat, its stack) as the view registers
// it (`OxaElementJson`): an empty object where the scene offers no element for the thing.
Json elementOf(const TableElementsJson& elements, const std::string& id) {
    const auto found = elements.find(id);
    return found == elements.end() ? Json::object() : found->second;
}

// A card as the table draws it, with its element's keys.
struct TableCardView {
    Json element = Json::object();
    std::string rank;
    std::string suit;
    std::string text;

    // An unknown rank becomes an empty string here instead of its display text. In the initializer
    // `element` means the parameter, which is moved into the member of the same name.
    TableCardView(const Card& card, Json element = Json::object())
        : element(std::move(element)),
          rank(card.rank == Rank::unknown ? std::string() : std::string(displayText(card.rank))),
          suit(tableSuitWord(card.suit)), text(card.displayText()) {}
};
// The first name is the object being extended: its keys stand beside rank, suit and text, not
// under a key of their own.
OXA_SCREEN_MODEL_EXTENDING(TableCardView, element, rank, suit, text)

std::vector<TableCardView> tableCardViews(const std::vector<Card>& cards, const TableElementsJson& elements,
                                          std::string (*elementID)(int64_t)) {
    std::vector<TableCardView> views;
    // Element ids count from 1, so cards[0] takes the element of elementID(1). A null elementID
    // leaves every card without element keys.
    for (std::size_t index = 0; index < cards.size(); ++index)
        views.emplace_back(cards[index], elementID ? elementOf(elements, elementID(static_cast<int64_t>(index + 1)))
                                                   : Json::object());
    return views;
}

// The pot with its element's keys.
struct TablePotView {
    Json element = Json::object();
    std::string label;
    std::string text;
    double amount = 0;
    std::string accessibilityLabel;
};
OXA_SCREEN_MODEL_EXTENDING(TablePotView, element, label, text, amount, accessibilityLabel)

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

// A seat for the view: its presentation's keys with its element's keys, then its centre, the
// element of its stack, the hero's cards and the sizes the seat view places them by.
struct TableSeatView {
    Json seat;
    TablePoint center;
    std::optional<Json> stackElement;
    std::vector<TableCardView> cards;
    double visibleCardWidth = 0;
    double visibleCardHeight = 0;
    double panelOffset = 0;
    double cardsRowWidth = 0;
    TableLayoutProfile profile = TableLayoutProfile::roomy;
};
OXA_SCREEN_MODEL_EXTENDING(TableSeatView, seat, center, stackElement, cards, visibleCardWidth, visibleCardHeight,
                           panelOffset, cardsRowWidth, profile)

std::string heroCardID(int64_t index) { return TableOxaElementID::heroCard(index); }
// Like heroCardID, a wrapper whose address fits the function pointer that tableCardViews() takes.
std::string boardCardID(int64_t index) { return TableOxaElementID::boardCard(index); }

TableSeatView tableSeatView(const TableSeatScene& seat, const TableElementsJson& elements) {
    const TableSeatPresentation& presentation = seat.presentation;
    Json described = presentation;
    // Laid over the presentation's keys, so the element's value wins where both use the same name.
    described.update(elementOf(elements, TableOxaElementID::seat(presentation.seat)));
    Json stack = elementOf(elements, TableOxaElementID::stack(presentation.seat));
    // The values must follow the field order of TableSeatView: several neighbours are plain
    // doubles, so a swap would still compile. Only the hero's cards look up coach elements;
    // another seat's visible cards pass a null function and are drawn without them, and a seat
    // without hole cards gets an empty list. An empty stack element becomes no value at all.
    return TableSeatView{std::move(described),
                         seat.center,
                         stack.empty() ? std::nullopt : std::optional(std::move(stack)),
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

// No element is passed, so the result holds only the card's own keys.
Json tableCardJson(const Card& card) { return TableCardView(card); }

TableElementsJson tableElementsJson(const TableScene& scene, const TableSceneState& state) {
    return tableElementsJson(TableSceneOxaElements::elements(scene, state));
}

TableElementsJson tableElementsJson(const std::vector<OxaElement>& listed) {
    TableElementsJson elements;
    for (const OxaElement& element : listed) {
        // The table's elements only show: none carries a command.
        Json facts = element.facts ? Json(OxaJSONValue(element.facts())) : Json::object();
        // emplace() keeps the first entry if two elements share an id. The facts have just been
        // evaluated, so the stored JSON is a snapshot and does not follow later changes.
        elements.emplace(element.id, OxaElementJson{element.id, element.label, element.role, std::nullopt, element.policy,
                                                    element.isAvailable, std::move(facts)}
                                         .json());
    }
    return elements;
}

// The elements should belong to the same scene: an id that the map lacks raises no error, its
// thing is just written without element keys.
Json tableSceneJson(const TableScene& scene, const TableElementsJson& elements) {
    return TableSceneView{scene.canvas,
                          scene.profile,
                          scene.felt,
                          scene.chrome,
                          scene.markerMetrics,
                          TablePotView{elementOf(elements, std::string(TableOxaElementID::pot)), scene.pot.label,
                                       scene.pot.text, scene.pot.amount, scene.pot.accessibilityLabel()},
                          TableBoardView{scene.board.isShown, tableCardViews(scene.board.cards, elements, &boardCardID)}};
}

// The state is read only for the dealer's seat; the rest comes from the fitted layout and the
// element map.
Json tableLayoutJson(const TableSceneLayout& layout, const TableSceneState& state, const TableElementsJson& elements) {
    std::vector<TableSeatView> seats;
    for (const TableSeatScene& seat : layout.variant.seats) seats.push_back(tableSeatView(seat, elements));
    // The table draws the button at the point of its own dealer seat.
    std::optional<TablePoint> dealer;
    // Without a dealer seat the point stays empty and no button position is passed on.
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
    // Listed once for two uses: the map sorts its entries by id, so the order in which the coach
    // reads them has to be kept apart in elementIDs_.
    const std::vector<OxaElement> listed = TableSceneOxaElements::elements(*tableScene_, sceneState_);
    elements_ = tableElementsJson(listed);
    elementIDs_.clear();
    for (const OxaElement& element : listed) elementIDs_.append(QString::fromStdString(element.id));
    scene_ = variantFromJson(tableSceneJson(*tableScene_, elements_));
    // Both scene_ and elementIDs_ notify through this signal, so it waits until both are set. A
    // handler that reads the layout now still gets the previous fit.
    Q_EMIT sceneChanged();
    // Forgets the last layout, so that fit() publishes one for the new scene even when its JSON
    // comes out equal to the old.
    layoutJson_.reset();
    fit();
}

void TableSceneModel::resize(double width, double height) {
    if (width == width_ && height == height_) return;
    // Stored even before the first show(): fit() then returns at once, and show() later fits the
    // scene to this size.
    width_ = width;
    height_ = height;
    fit();
}

void TableSceneModel::fit() {
    if (!tableScene_) return;
    Json layout = tableLayoutJson(tableScene_->fitLayout(width_, height_), sceneState_, elements_);
    // Compares the complete JSON, so a resize that ends in the same placement leaves layout_ alone
    // and wakes no QML binding.
    if (layoutJson_ == layout) return;
    // Converted before the JSON is moved into layoutJson_, which would leave nothing to convert.
    layout_ = variantFromJson(layout);
    layoutJson_ = std::move(layout);
    Q_EMIT layoutChanged();
}

} // namespace oxa
