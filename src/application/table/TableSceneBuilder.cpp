/*
 * Turns a table state and a presentation into a scene in canvas units, and later fits that scene
 * into a window. The seat points are worked out once; four variants then share them and differ in
 * seat detail, which in turn moves their bet markers, dealer button and bounds. The variants must
 * stay in order of falling minimum scale, because the fitting step takes the first one that its
 * scale reaches and measures that scale with the bounds of the front one.
 */
#include "application/table/TableSceneBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace oxa {

namespace {

// Bet markers and the dealer button are shifted from their seat toward this point. It is a fixed
// number, not derived from TableVisualLayout::canvasSize, so changing the canvas size does not
// move it.
constexpr TablePoint sceneCanvasCenter{560, 350};
constexpr double sceneBoundsMargin = 14;

// minimumScale is the smallest preliminary scale at which fitLayout may pick the variant;
// detailScale is the scale handed to the detail policy when the variant's seat styles are chosen.
struct SceneVariantSpec {
    double minimumScale;
    double detailScale;
};

// For a roomy table the pairs are {0.74, 1.0}, {0.65, 0.65}, {0.5, 0.5} and {0, 0}. The first
// variant is styled as if drawn at full scale although it serves everything from 0.74 up, and the
// closing 0 catches every smaller scale.
std::array<SceneVariantSpec, 4> sceneVariantSpecs(TableLayoutProfile profile) {
    const double first = TableSceneDetailPolicy::secondaryCompactScale(profile);
    const double second = TableSceneDetailPolicy::primaryCompactScale(profile);
    const double third = TableSceneDetailPolicy::secondaryMinimalScale(profile);
    return {{{first, 1.0}, {second, second}, {third, third}, {0, 0}}};
}

// The unit direction from a point toward the canvas centre and the distance to it.
struct SceneDirection {
    double ux;
    double uy;
    double distance;
};

SceneDirection directionToSceneCenter(TablePoint point) {
    const double dx = sceneCanvasCenter.x - point.x;
    const double dy = sceneCanvasCenter.y - point.y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A point on the centre would divide 0 by 0; with a divisor of at least 1 it gets the
    // direction {0, 0}. Closer than one unit the direction is therefore shorter than 1. The
    // distance is returned unclamped, so callers apply their own lower limit.
    const double divisor = std::max(1.0, distance);
    return {dx / divisor, dy / divisor, distance};
}

// The seat count whose layout holds every seat the state uses: the table size, or more when a
// seat's number or the number of seats goes beyond it.
int64_t layoutSeatCount(const TableSceneState& state) {
    // The last line reads the highest key through rbegin, which is undefined on an empty map, so
    // this case has to leave first. With a table size of 6 and seats 2, 5 and 9 the result is
    // max(6, 3, 9) = 9.
    if (state.seats.empty()) return state.tableSize;
    return std::max({state.tableSize, static_cast<int64_t>(state.seats.size()), state.seats.rbegin()->first});
}

// Every seat of the state gets a point. When the layout has no place for one of them (a number
// beyond the largest layout), the seats take the layout's places in seat order instead.
std::map<int64_t, TablePoint> layoutSeatPoints(const TableSceneState& state, TableDensity density) {
    const TableVisualGeometry geometry =
        TableVisualGeometry::make(TableVisualLayout::canvasSize.width, TableVisualLayout::canvasSize.height);
    const std::vector<LayoutTemplates::SeatPosition> positions = LayoutTemplates::seatPositions(layoutSeatCount(state));
    // Layout positions are fractions of the canvas, so they are scaled to canvas units before the
    // density pulls them.
    auto pointOf = [&](const LayoutTemplates::SeatPosition& position) {
        return geometry.pulledVisualPoint(
            {position.x * TableVisualLayout::canvasSize.width, position.y * TableVisualLayout::canvasSize.height},
            density);
    };
    // Also true when nobody is seated. In this branch the map holds every place of the layout,
    // empty ones included, so a dealer button can stand at a seat without a player.
    const bool holdsEverySeat = std::ranges::all_of(state.seats, [&](const auto& entry) {
        return std::ranges::any_of(positions, [&](const auto& position) { return position.seat == entry.first; });
    });
    std::map<int64_t, TablePoint> points;
    if (holdsEverySeat) {
        for (const LayoutTemplates::SeatPosition& position : positions) points.emplace(position.seat, pointOf(position));
        return points;
    }
    auto place = positions.begin();
    // Stops when either side runs out. A seat left without a place has no entry, and the code that
    // builds seats, markers and bounds skips it.
    for (auto seat = state.seats.begin(); seat != state.seats.end() && place != positions.end(); ++seat, ++place)
        points.emplace(seat->first, pointOf(*place));
    return points;
}

std::vector<TableChipStack> chipStacks(std::optional<ActionType> lastAction, TableLayoutProfile profile) {
    const TableSceneMetrics::MarkerValues values = TableSceneMetrics::markerValues(profile);
    std::vector<TableChipStack> stacks;
    const std::vector<TableChipColor> colors = palette(lastAction);
    // The first colour gets the short stack and any later one the tall stack: a call draws a short
    // railGreen stack and a tall orange one.
    for (std::size_t index = 0; index < colors.size(); ++index) {
        const double stackHeight = index == 0 ? values.shortChipStackHeight : values.tallChipStackHeight;
        stacks.push_back({colors[index], stackHeight, TableSceneMetrics::chipCount(stackHeight, profile)});
    }
    return stacks;
}

// Starts from the felt, so a table without players still has bounds, and grows by each styled
// seat. A seat at x = 100 with a footprint 120 wide reaches from 100 - 60 - 14 = 26 over a width
// of 148. Bet markers and the dealer button are not measured.
TableRect sceneBounds(const TableSceneGeometry& geometry, const TableRect& felt) {
    TableRect bounds = felt.insetBy(-sceneBoundsMargin, -sceneBoundsMargin);
    for (const auto& [seat, style] : geometry.seatStyles) {
        const auto point = geometry.seatPoints.find(seat);
        if (point == geometry.seatPoints.end()) continue;
        const TableSize footprint = tableSeatFootprint(geometry.layoutProfile, style.detail);
        bounds = bounds.united({point->second.x - footprint.width / 2 - sceneBoundsMargin,
                                point->second.y - footprint.height / 2 - sceneBoundsMargin,
                                footprint.width + 2 * sceneBoundsMargin, footprint.height + 2 * sceneBoundsMargin});
    }
    return bounds;
}

double displayedPotAmount(const TableSceneState& state, TablePotDisplay display) {
    if (display == TablePotDisplay::asReported) return state.pot;
    double bets = 0;
    for (const auto& [seat, entry] : state.seats)
        if (entry.player.currentBet && *entry.player.currentBet > 0) bets += *entry.player.currentBet;
    // Reported pots can lag behind the bets: with a pot of 25 and bets of 10 and 20 the difference
    // is -5, shown as 0.
    return std::max(state.pot - bets, 0.0);
}

// Past preflop the board shows even while no card is known.
bool boardIsShown(const TableSceneState& state) { return !state.board.empty() || state.street != Street::preflop; }

TableSceneVariant buildSceneVariant(const std::map<int64_t, TablePoint>& points,
                                    std::map<int64_t, TableSeatStyle> styles, TableLayoutProfile profile,
                                    const TableSceneState& state, double minimumScale, const TableRect& felt) {
    TableSceneVariant variant;
    variant.minimumScale = minimumScale;
    // The geometry has to be filled before the loops below, since betMarkerPoint reads the seat's
    // detail from it. The styles are moved here, so from now on they are reached only through the
    // geometry.
    variant.geometry = {points, std::move(styles), profile};
    const TableSceneGeometry& geometry = variant.geometry;
    for (const auto& [number, seat] : state.seats) {
        const auto point = points.find(number);
        const auto style = geometry.seatStyles.find(number);
        if (point == points.end() || style == geometry.seatStyles.end()) continue;
        const bool isHero = state.heroSeat && *state.heroSeat == number;
        variant.seats.push_back({point->second,
                                 TableSeatPresentation::make(seat.player, isHero, state.isTournament, seat.isStale,
                                                             style->second.detail, style->second.emphasis, profile,
                                                             state.currencyCode)});
    }
    for (const auto& [number, seat] : state.seats) {
        const Player& player = seat.player;
        if (!player.currentBet || *player.currentBet <= 0) continue;
        const std::optional<TablePoint> point = geometry.betMarkerPoint(number);
        if (!point) continue;
        variant.betMarkers.push_back({number, *point,
                                      TableAmountText::text(*player.currentBet, state.isTournament, state.currencyCode),
                                      chipStacks(player.lastAction, profile), seat.isStale ? 0.45 : 1.0});
    }
    variant.bounds = sceneBounds(geometry, felt);
    // A dealer seat that has no point yields no button.
    if (state.dealerSeat) variant.dealerButton = geometry.dealerButtonPoint(*state.dealerSeat);
    return variant;
}

} // namespace

TableSize tableSeatFootprint(TableLayoutProfile profile, TableSeatDetailLevel detail) {
    const SeatLayoutMetrics::Layout layout = SeatLayoutMetrics::layout(detail, profile);
    return {layout.seatWidth, layout.seatHeight};
}

// Moves from the seat toward the centre until the marker's box clears the seat's box. Say the half
// sizes plus spacing add up to 110 across and 60 down, and the direction is (0.6, 0.8): tx =
// 183.3, ty = 75. For a seat 400 from the centre the quarter-way minimum of 100 wins, so the
// marker lands at (p.x + 60, p.y + 80).
std::optional<TablePoint> TableSceneGeometry::betMarkerPoint(int64_t seat) const {
    const auto found = seatPoints.find(seat);
    if (found == seatPoints.end()) return std::nullopt;
    const TablePoint p = found->second;
    const SceneDirection u = directionToSceneCenter(p);
    const auto style = seatStyles.find(seat);
    // Places without a player have no style; dealerButtonPoint asks for their markers too, and
    // they count as full seats.
    const TableSeatDetailLevel detail = style == seatStyles.end() ? TableSeatDetailLevel::full : style->second.detail;
    const TableSize footprint = tableSeatFootprint(layoutProfile, detail);
    const TableSceneMetrics::MarkerValues values = TableSceneMetrics::markerValues(layoutProfile);
    const double unbounded = std::numeric_limits<double>::infinity();
    // An axis with almost no movement can never separate the boxes, so it is set to infinity and
    // the other axis decides.
    const double tx = std::abs(u.ux) > 0.001
                          ? ((values.betMarkerReservedSize.width + footprint.width) / 2 + values.betMarkerSpacing) /
                                std::abs(u.ux)
                          : unbounded;
    const double ty = std::abs(u.uy) > 0.001
                          ? ((values.betMarkerReservedSize.height + footprint.height) / 2 + values.betMarkerSpacing) /
                                std::abs(u.uy)
                          : unbounded;
    // Two upright boxes stop overlapping as soon as one axis separates them, hence the smaller
    // value.
    double t = std::min(tx, ty);
    // For a seat exactly on the centre both axes are infinite, and infinity times a direction of 0
    // would be NaN. The largest finite number times 0 stays 0, which leaves the marker on the
    // seat.
    if (std::isinf(t)) t = std::numeric_limits<double>::max();
    const double distance = std::max(t, 0.25 * std::max(1.0, u.distance));
    return TablePoint{p.x + u.ux * distance, p.y + u.uy * distance};
}

// Goes a fifth of the way to the centre, then steps sideways to whichever side is freer. From
// (560, 50) the base is (560, 110); an offset of 20 gives the candidates (540, 110) and (580,
// 110).
std::optional<TablePoint> TableSceneGeometry::dealerButtonPoint(int64_t seat) const {
    const auto found = seatPoints.find(seat);
    if (found == seatPoints.end()) return std::nullopt;
    const TablePoint p = found->second;
    const SceneDirection u = directionToSceneCenter(p);
    const double toward = std::max(1.0, u.distance) * 0.2;
    const TablePoint base{p.x + u.ux * toward, p.y + u.uy * toward};
    const double offset = TableSceneMetrics::markerValues(layoutProfile).dealerButtonOffset;
    const TablePoint first{base.x + offset * -u.uy, base.y + offset * u.ux};
    const TablePoint second{base.x + offset * u.uy, base.y + offset * -u.ux};

    std::vector<TablePoint> obstacles;
    for (const auto& [number, point] : seatPoints) {
        if (number == seat) continue;
        obstacles.push_back(point);
        // Counts a marker spot for every other place, whether or not a bet lies there, so the
        // button does not change sides when bets come and go.
        if (const auto marker = betMarkerPoint(number)) obstacles.push_back(*marker);
    }
    auto clearance = [&](TablePoint candidate) {
        double smallest = std::numeric_limits<double>::max();
        for (const TablePoint& obstacle : obstacles)
            smallest = std::min(smallest, std::hypot(candidate.x - obstacle.x, candidate.y - obstacle.y));
        return smallest;
    };
    // On a tie, as when no other place exists, the first side is kept.
    return clearance(second) > clearance(first) ? second : first;
}

TableScene buildTableScene(const TableSceneState& state, const TablePresentation& presentation) {
    TableScene scene;
    // Uses the same seat count as the seat points, so a seat number beyond the table size also
    // affects the profile.
    const TableLayoutProfile profile = presentation.layoutProfile.value_or(forTableSize(layoutSeatCount(state)));
    const TableVisualGeometry visual =
        TableVisualGeometry::make(TableVisualLayout::canvasSize.width, TableVisualLayout::canvasSize.height);
    scene.profile = profile;
    scene.felt = {visual.visualRect, visual.visualCenter()};

    const std::map<int64_t, TablePoint> points = layoutSeatPoints(state, presentation.density);
    for (const SceneVariantSpec& spec : sceneVariantSpecs(profile)) {
        std::map<int64_t, TableSeatStyle> styles;
        for (const auto& entry : state.seats) {
            const int64_t seat = entry.first;
            // The hero is primary even when the presentation does not list that seat.
            const bool isPrimary =
                (state.heroSeat && *state.heroSeat == seat) || presentation.emphasizedSeats.contains(seat);
            const TableSeatDetailLevel requested =
                isPrimary ? presentation.primarySeatDetail : presentation.secondarySeatDetail;
            styles.emplace(seat, TableSeatStyle{TableSceneDetailPolicy::seatDetail(requested, isPrimary, profile,
                                                                                    spec.detailScale),
                                                isPrimary ? TableSeatEmphasis::primary : TableSeatEmphasis::standard});
        }
        scene.variants.push_back(
            buildSceneVariant(points, std::move(styles), profile, state, spec.minimumScale, scene.felt.rect));
    }

    const double potAmount = displayedPotAmount(state, presentation.potDisplay);
    scene.pot = {"POT", TableAmountText::text(potAmount, state.isTournament, state.currencyCode), potAmount};

    scene.board.cards = state.board;
    scene.board.isShown = boardIsShown(state);
    if (presentation.boardCardSize) {
        // An explicit size, like the compact one below, is set without a reduced size or
        // threshold; only the last branch fills those in.
        scene.board.cardSize = *presentation.boardCardSize;
    } else if (presentation.density == TableDensity::compact) {
        scene.board.cardSize = seatCardSize(profile);
    } else {
        scene.board.cardSize = boardCardSize(profile);
        scene.board.reducedCardSize = seatCardSize(profile);
        scene.board.reducedBelowScale = TableSceneDetailPolicy::boardReduceScale(profile);
    }

    scene.preliminaryBounds = scene.variants.front().bounds;
    scene.seatMetrics = TableSeatMetrics::values(profile);
    scene.markerMetrics = TableSceneMetrics::markerValues(profile);
    scene.chrome = TableSceneMetrics::defaultChrome();
    return scene;
}

// Works in two passes, because the variant must be known before its own bounds can be fitted.
// Front bounds of 1000 x 600 in an 800 x 600 window give a preliminary scale of 0.8, the first
// roomy variant; a 600 x 600 window gives 0.6, the third. The scene must hold at least one
// variant, as buildTableScene ensures.
TableSceneLayout TableScene::fitLayout(double width, double height) const {
    const double W = std::max(1.0, width);
    const double H = std::max(1.0, height);
    const double bw = preliminaryBounds.width;
    const double bh = preliminaryBounds.height;
    double preliminaryScale = 1;
    if (bw > 0 && bh <= 0) {
        preliminaryScale = 0;
    } else if (bw > 0) {
        // This is the smaller of W / bw and H / bh: bounds narrower in shape than the window are
        // limited by its height, others by its width.
        preliminaryScale = bw / bh < W / H ? (H * (bw / bh)) / bw : W / bw;
    }

    const TableSceneVariant* chosen = &variants.back();
    for (const TableSceneVariant& variant : variants) {
        if (variant.minimumScale <= preliminaryScale) {
            chosen = &variant;
            break;
        }
    }

    TableSceneLayout layout;
    layout.variant = *chosen;
    const TableRect& bounds = chosen->bounds;
    // Degenerate bounds get the same scales as in the preliminary pass: 1 without a width, 0
    // without a height.
    if (bounds.width <= 0) {
        layout.fittedSceneSize = {0, 0};
        layout.scale = 1;
    } else if (bounds.height <= 0) {
        layout.fittedSceneSize = {0, 0};
        layout.scale = 0;
    } else {
        layout.fittedSceneSize = W / H > bounds.width / bounds.height
                                     ? TableSize{H * bounds.width / bounds.height, H}
                                     : TableSize{W, W * bounds.height / bounds.width};
        // The fitted size keeps the proportions of the bounds, so the width alone gives the scale:
        // 1000 x 600 in 800 x 600 becomes 800 x 480 at 0.8, and the scene origin is (0, 60).
        layout.scale = layout.fittedSceneSize.width / bounds.width;
    }
    // Canvas units: shifts the corner of the bounds to zero. The scene origin below is in window
    // units instead.
    layout.canvasOrigin = {-bounds.x, -bounds.y};
    layout.sceneOrigin = {(width - layout.fittedSceneSize.width) / 2, (height - layout.fittedSceneSize.height) / 2};
    layout.boardCardSize = board.displayCardSize(layout.scale);
    layout.layoutProfile = profile;
    return layout;
}

} // namespace oxa
