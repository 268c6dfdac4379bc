/*
 * Checks the step from table state to a drawable scene. The tests make a TableSceneState, pick a
 * TablePresentation and call buildTableScene, which places seats, bet markers and the dealer
 * button on a 1120 by 700 canvas. A scene holds several variants with falling minimum scales, and
 * fitLayout chooses one for a container and works out its scale and offset. Expected coordinates
 * are worked out from the ellipse geometry, so changes to canvas size, radii or pull factors reach
 * many of the numbers below.
 */
#include "application/table/TableSceneBuilder.h"
#include "support/JsonKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace oxa {
namespace {

// A bet left out stays absent, which is different from a bet of zero; tests below use both.
Player scenePlayer(int64_t seat, std::optional<double> bet = std::nullopt,
                   std::optional<ActionType> lastAction = std::nullopt) {
    Player player;
    player.seat = seat;
    player.username = "P" + std::to_string(seat);
    player.stack = 100;
    player.currentBet = bet;
    player.lastAction = lastAction;
    return player;
}

// Seats are keyed by number, so the order of the list does not matter, and emplace keeps the first
// player of a repeated number. Every seat starts out fresh, not stale.
TableSceneState sceneState(int64_t tableSize, std::vector<Player> players) {
    TableSceneState state;
    state.tableSize = tableSize;
    for (Player& player : players) state.seats.emplace(player.seat, TableSceneState::Seat{player, false});
    return state;
}

TEST(TableSceneBuilderTests, VisualGeometryPullsPointsBeyondTheRim) {
    const TableVisualGeometry geometry = TableVisualGeometry::make(1120, 700);
    // The base ellipse's box is inset by 12% of the width and 20% of the height: 0.12 × 1120 =
    // 134.4 and 0.2 × 700 = 140. The drawn felt is as wide but reaches 20 points further up and
    // down, so its vertical radius is 230 against 210.
    EXPECT_EQ(geometry.baseRect, (TableRect{134.4, 140, 851.2, 420}));
    EXPECT_EQ(geometry.visualRect, (TableRect{134.4, 120, 851.2, 460}));
    // The centre has no direction to be pulled along, so it must come back unmoved and finite.
    const TablePoint center = geometry.pulledVisualPoint({560, 350}, TableDensity::balanced);
    EXPECT_NEAR(center.x, 560, 1e-9);
    EXPECT_NEAR(center.y, 350, 1e-9);
    // On the rim (right end of the base ellipse): the drawn rim, not pulled.
    const TablePoint rim = geometry.pulledVisualPoint({985.6, 350}, TableDensity::compact);
    EXPECT_NEAR(rim.x, 985.6, 1e-9);
    // Twice as far out as the rim: 1 + k rim distances from the centre.
    for (const auto& [density, factor] : std::vector<std::pair<TableDensity, double>>{
             {TableDensity::spacious, 1.86}, {TableDensity::balanced, 1.82}, {TableDensity::compact, 1.78}}) {
        // 2 × 210 below the centre is two base radii out. One radius is kept, the excess is
        // multiplied by the density's factor, and the sum is measured in drawn radii: balanced
        // gives 350 + 1.82 × 230 = 768.6.
        const TablePoint far = geometry.pulledVisualPoint({560, 350 + 2 * 210}, density);
        EXPECT_NEAR(far.y, 350 + factor * 230, 1e-9) << rawValue(density);
        EXPECT_NEAR(far.x, 560, 1e-9);
    }
}

TEST(TableSceneBuilderTests, BetMarkerAndDealerButtonAtWorkedPoints) {
    // Only seat 1 has bet, so there is one marker. With both players at x = 560, vertical
    // distances can be worked out without angles.
    TableSceneState state = sceneState(2, {scenePlayer(1, 4.0, ActionType::call), scenePlayer(2)});
    state.dealerSeat = 1;
    TablePresentation presentation = TableStageEmphasis::neutral();
    // Set explicitly because the worked numbers use the balanced factor 0.82; the neutral preset
    // is placed with the spacious one.
    presentation.density = TableDensity::balanced;
    const TableScene scene = buildTableScene(state, presentation);
    const TableSceneVariant& first = scene.variants.front();
    // Seat 1 sits at (560, 608.29): 1.15 rim radii down, pulled to 1 + 0.82 × 0.15.
    ASSERT_EQ(first.seats.size(), 2u);
    EXPECT_NEAR(first.seats[0].center.y, 608.29, 1e-9);
    // The marker: (26 + 188) / 2 + 9 = 116 points toward the centre.
    ASSERT_EQ(first.betMarkers.size(), 1u);
    EXPECT_NEAR(first.betMarkers[0].point.x, 560, 1e-9);
    EXPECT_NEAR(first.betMarkers[0].point.y, 492.29, 1e-9);
    EXPECT_EQ(first.betMarkers[0].text, "$4.00");
    EXPECT_EQ(first.betMarkers[0].stacks,
              (std::vector<TableChipStack>{{TableChipColor::railGreen, 15, 4}, {TableChipColor::orange, 26, 7}}));
    // The button: a fifth of 258.29 toward the centre, then 80 to the side; both sides are as
    // clear, so the first candidate wins.
    ASSERT_TRUE(first.dealerButton);
    // The position follows from the seat's y: 608.29 - 258.29 / 5 = 556.632, and 560 + 80 = 640
    // across.
    EXPECT_NEAR(first.dealerButton->x, 640, 1e-9);
    EXPECT_NEAR(first.dealerButton->y, 556.632, 1e-9);
}

TEST(TableSceneBuilderTests, VariantPickedAtEachThreshold) {
    const TableSceneState state = sceneState(6, {scenePlayer(1), scenePlayer(2), scenePlayer(4)});
    const TableScene scene = buildTableScene(state, TableStageEmphasis::neutral());
    ASSERT_EQ(scene.variants.size(), 4u);
    // Container widths are stated as multiples of the preliminary bounds, so each case's scale is
    // the ratio itself. The height of 100000 is large enough that width decides.
    const double bw = scene.preliminaryBounds.width;
    struct Case {
        double scale;
        double minimumScale;
    };
    // Each minimum is inclusive: exactly 0.74 still gets the first variant and 0.7399 falls to the
    // next. The last minimum is 0, so some variant fits at any scale.
    for (const Case row : std::vector<Case>{{1.2, 0.74}, {0.74, 0.74}, {0.7399, 0.65}, {0.65, 0.65},
                                            {0.6499, 0.5}, {0.5, 0.5}, {0.4999, 0}}) {
        const TableSceneLayout layout = scene.fitLayout(bw * row.scale, 100000);
        EXPECT_EQ(layout.variant.minimumScale, row.minimumScale) << row.scale;
    }
    // The variant for the smallest scales draws seat 2 with minimal detail.
    EXPECT_EQ(scene.variants[3].seats[1].presentation.detail, TableSeatDetailLevel::minimal);
}

TEST(TableSceneBuilderTests, ZeroSizedContainerStillFits) {
    const TableScene scene = buildTableScene(sceneState(9, {scenePlayer(1)}), TableStageEmphasis::neutral());
    // A container with no size must not give a zero or infinite scale, since later drawing
    // multiplies by it. The scene is still centred, so its origin is minus half the fitted width.
    const TableSceneLayout layout = scene.fitLayout(0, 0);
    EXPECT_EQ(layout.variant.minimumScale, 0);
    EXPECT_GT(layout.scale, 0);
    EXPECT_TRUE(std::isfinite(layout.scale));
    EXPECT_NEAR(layout.sceneOrigin.width, -layout.fittedSceneSize.width / 2, 1e-12);
    // A nine-seat table is dense, and at this tiny scale its board takes the smaller card.
    EXPECT_EQ(layout.boardCardSize, PlayingCardSize::tableDenseSeat);
}

TEST(TableSceneBuilderTests, EmptyStateKeepsTheFeltAndTheButton) {
    TableSceneState state = sceneState(6, {});
    state.dealerSeat = 3;
    const TableScene scene = buildTableScene(state, TableStageEmphasis::neutral());
    for (const TableSceneVariant& variant : scene.variants) {
        EXPECT_TRUE(variant.seats.empty());
        // With no seats the bounds are the drawn felt plus 14 points on each side: 134.4 - 14 =
        // 120.4, and 851.2 + 28 = 879.2.
        EXPECT_EQ(variant.bounds, (TableRect{120.4, 106, 879.2, 488}));
        // The button needs a place in the layout, not a player, so seat 3 shows it while empty.
        // Seat 8 has no place at a six-seat table, and there the button disappears.
        EXPECT_TRUE(variant.dealerButton.has_value());
    }
    state.dealerSeat = 8;
    EXPECT_FALSE(buildTableScene(state, TableStageEmphasis::neutral()).variants[0].dealerButton);
}

TEST(TableSceneBuilderTests, PotShownAsReportedOrCollected) {
    // Seat 9 lies beyond the six-seat table, yet its bet still counts when bets are taken off the
    // pot.
    TableSceneState state = sceneState(6, {scenePlayer(1, 4.0), scenePlayer(2, 0.0), scenePlayer(9, 3.0)});
    state.pot = 10;
    TablePresentation presentation = TableStageEmphasis::neutral();
    EXPECT_EQ(buildTableScene(state, presentation).pot.text, "$10.00");
    presentation.potDisplay = TablePotDisplay::collectedOnly;
    const TableScene collected = buildTableScene(state, presentation);
    // The collected pot is the reported pot less the bets still in front of players: 10 - (4 + 3)
    // = 3.
    EXPECT_EQ(collected.pot.amount, 3) << "every bet but the zero one counts";
    EXPECT_EQ(collected.pot.accessibilityLabel(), "Pot $3.00");
    // 5 - 7 would be negative, so the collected pot stops at zero.
    state.pot = 5;
    EXPECT_EQ(buildTableScene(state, presentation).pot.amount, 0);
    state.currencyCode = "EUR";
    // The currency changes the symbol; the amount keeps two decimals, 12.50.
    state.pot = 12.5;
    EXPECT_EQ(buildTableScene(state, TableStageEmphasis::neutral()).pot.text, "€12.50");
}

TEST(TableSceneBuilderTests, StageSeatsAndBoard) {
    TableSceneState state = sceneState(6, {scenePlayer(1, 2.0), scenePlayer(2, 0.0), scenePlayer(3), scenePlayer(5)});
    // An empty hand that is present still puts seat 3 on stage, so presence is what counts and not
    // the number of cards.
    state.seats[3].player.holeCards = std::vector<Card>{};
    state.seats[5].player.isActive = true;
    // Nobody sits at the reported seat 4, and the player flagged active at seat 5 is the one used.
    state.reportedActiveSeat = 4;
    EXPECT_EQ(state.activeSeat(), 5);
    // Seat 1 is on stage for its bet, 3 for its cards and 5 for being active. Seat 2 is left out,
    // since a bet of zero does not count.
    EXPECT_EQ(TableStageEmphasis::stageSeats(state), (std::set<int64_t>{1, 3, 5}));
    EXPECT_EQ(TableStageEmphasis::practice(1, 6).emphasizedSeats, (std::set<int64_t>{1, 6}));

    TableScene scene = buildTableScene(state, TableStageEmphasis::replay(state));
    EXPECT_FALSE(scene.board.isShown);
    EXPECT_EQ(scene.board.cardSize, PlayingCardSize::tableBoard);
    // The switch is strict: at exactly 0.7 the board keeps its size, and at 0.69 it drops to the
    // smaller card.
    EXPECT_EQ(scene.board.displayCardSize(0.7), PlayingCardSize::tableBoard);
    EXPECT_EQ(scene.board.displayCardSize(0.69), PlayingCardSize::tableSeat);
    // An unknown street shows the board even with no cards on it.
    state.street = Street::unknown;
    EXPECT_TRUE(buildTableScene(state, TableStageEmphasis::replay(state)).board.isShown);
    scene = buildTableScene(state, TableStageEmphasis::drill(state));
    EXPECT_EQ(scene.board.cardSize, PlayingCardSize::tableBoard);
    // Without a reduced size the drill board has no smaller card to switch to.
    EXPECT_FALSE(scene.board.reducedCardSize);
}

using testing::jsonKeys;

// The scene's own form: each value an object of its keys, nested as the scene is; the placement
// inputs left out, an absent dealer button or reduced card size too.
TEST(TableSceneBuilderTests, TheSceneWrittenAsJson) {
    // Seat 3 is the dealer and has a place on the six-seat layout, so the optional button is
    // present in this first scene.
    TableSceneState state = sceneState(6, {scenePlayer(1, 4.0), scenePlayer(3)});
    state.board = {{Rank::ace, Suit::spades}, {Rank::ten, Suit::hearts}, {Rank::two, Suit::clubs}};
    state.street = Street::flop;
    state.pot = 10;
    state.dealerSeat = 3;
    const TableScene scene = buildTableScene(state, TableStageEmphasis::neutral());
    const Json json = scene;

    EXPECT_EQ(jsonKeys(json), (std::vector<std::string>{"board", "canvas", "chrome", "felt", "markerMetrics", "pot",
                                                        "preliminaryBounds", "profile", "seatMetrics", "variants"}));
    EXPECT_EQ(json["canvas"], (Json{{"width", 1120}, {"height", 700}}));
    EXPECT_EQ(json["profile"], "roomy");
    EXPECT_EQ(json["felt"], (Json{{"rect", {{"x", 134.4}, {"y", 120}, {"width", 851.2}, {"height", 460}}},
                                  {"center", {{"x", 560}, {"y", 350}}}}));
    EXPECT_EQ(json["pot"], (Json{{"label", "POT"}, {"text", "$10.00"}, {"amount", 10}, {"accessibilityLabel", "Pot $10.00"}}));
    // Cards are written as rank and suit symbol, and a list of three strings makes a JSON array.
    EXPECT_EQ(json["board"]["cards"], (Json{"A\u2660", "T\u2665", "2\u2663"}));
    EXPECT_EQ(jsonKeys(json["board"]),
              (std::vector<std::string>{"cardSize", "cards", "isShown", "reducedBelowScale", "reducedCardSize"}));
    // The preliminary bounds are the first variant's, the one for the largest scales, and
    // fitLayout's scale is measured against them.
    EXPECT_EQ(json["preliminaryBounds"], json["variants"][0]["bounds"]);
    EXPECT_EQ(jsonKeys(json["preliminaryBounds"]), (std::vector<std::string>{"height", "width", "x", "y"}));
    EXPECT_EQ(json["seatMetrics"]["infoPanelHeight"], scene.seatMetrics.infoPanelHeight());
    EXPECT_EQ(json["markerMetrics"]["betMarkerReservedSize"], (Json{{"width", 120}, {"height", 26}}));
    EXPECT_EQ(json["chrome"]["innerRailDash"], Json::array({5, 7}));

    ASSERT_EQ(json["variants"].size(), 4u);
    const Json& variant = json["variants"][0];
    EXPECT_EQ(jsonKeys(variant),
              (std::vector<std::string>{"betMarkers", "bounds", "dealerButton", "minimumScale", "seats"}));
    // The null on the right would make the check fail if a missing button were written as null,
    // since absent values are to be left out.
    EXPECT_EQ(variant["dealerButton"], scene.variants[0].dealerButton ? Json(*scene.variants[0].dealerButton) : Json());
    // A seat: its presentation's keys and its centre.
    ASSERT_EQ(variant["seats"].size(), 2u);
    // A seat is written flat: the presentation's keys and center are side by side with no nested
    // presentation object. A presentation field called center would therefore clash.
    Json presentation = scene.variants[0].seats[0].presentation;
    std::vector<std::string> seatKeys = jsonKeys(presentation);
    seatKeys.push_back("center");
    std::sort(seatKeys.begin(), seatKeys.end());
    EXPECT_EQ(jsonKeys(variant["seats"][0]), seatKeys);
    EXPECT_EQ(variant["seats"][0]["seat"], 1);
    EXPECT_EQ(variant["seats"][0]["center"], Json(scene.variants[0].seats[0].center));
    ASSERT_EQ(variant["betMarkers"].size(), 1u);
    EXPECT_EQ(jsonKeys(variant["betMarkers"][0]), (std::vector<std::string>{"opacity", "point", "seat", "stacks", "text"}));
    EXPECT_EQ(jsonKeys(variant["betMarkers"][0]["stacks"][0]), (std::vector<std::string>{"chipCount", "color", "height"}));

    // No dealer on the table, a board without a reduced size: neither is written.
    state.dealerSeat.reset();
    TablePresentation compact = TableStageEmphasis::neutral();
    // Compact density is chosen because its board has no reduced size, so both the size and the
    // scale it applies below must be missing from the keys.
    compact.density = TableDensity::compact;
    const Json plain = buildTableScene(state, compact);
    EXPECT_FALSE(plain["variants"][0].contains("dealerButton"));
    EXPECT_EQ(jsonKeys(plain["board"]), (std::vector<std::string>{"cardSize", "cards", "isShown"}));
}

TEST(TableSceneBuilderTests, StaleSeatMarkerFades) {
    TableSceneState state = sceneState(6, {scenePlayer(2, 5.0, ActionType::allIn)});
    // Staleness belongs to the seat entry and not to the player, so it is set after the state is
    // made. It has to reach both the marker's opacity and the seat's presentation.
    state.seats[2].isStale = true;
    const TableScene scene = buildTableScene(state, TableStageEmphasis::neutral());
    ASSERT_EQ(scene.variants[0].betMarkers.size(), 1u);
    EXPECT_EQ(scene.variants[0].betMarkers[0].opacity, 0.45);
    EXPECT_TRUE(scene.variants[0].seats[0].presentation.isStale);
}

// Seat numbers in the order the variant holds them, so a comparison checks order as well as
// presence.
std::vector<int64_t> drawnSeatNumbers(const TableSceneVariant& variant) {
    std::vector<int64_t> seats;
    for (const TableSeatScene& seat : variant.seats) seats.push_back(seat.presentation.seat);
    return seats;
}

TEST(TableSceneBuilderTests, EverySeatTakenIsDrawnOnALayoutThatHoldsIt) {
    struct Case {
        const char* name;
        int64_t tableSize;
        std::vector<int64_t> seats;
        // The template places the seats take, in seat order.
        int64_t layoutSize;
        // A place is a position on the template and can differ from the player's seat number. In
        // the last case seats 1, 4 and 12 take places 1, 2 and 3 but keep their own numbers.
        std::vector<int64_t> places;
    };
    // A table size that is too small must not drop a player. Seats 1 and 3 at a two-seat table
    // move to the six-seat layout, and 1 and 9 to the nine-seat one. When a number exceeds even
    // the ten-seat layout, players are placed in seat order instead.
    const std::vector<Case> cases{
        {"heads-up at 1 and 2", 2, {1, 2}, 2, {1, 2}},
        {"heads-up at 1 and 3", 2, {1, 3}, 6, {1, 3}},
        {"heads-up at 1 and 6", 2, {1, 6}, 6, {1, 6}},
        {"heads-up at 1 and 9", 2, {1, 9}, 9, {1, 9}},
        {"three at a six-seat table", 6, {2, 4, 6}, 6, {2, 4, 6}},
        {"ten at a ten-seat table", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"a seat beyond every layout", 6, {1, 4, 12}, 10, {1, 2, 3}},
    };
    for (const Case& row : cases) {
        std::vector<Player> players;
        for (const int64_t seat : row.seats) players.push_back(scenePlayer(seat));
        const TableSceneState state = sceneState(row.tableSize, players);
        const TableScene scene = buildTableScene(state, TableStageEmphasis::neutral());
        const TableVisualGeometry geometry = TableVisualGeometry::make(1120, 700);
        for (const TableSceneVariant& variant : scene.variants) {
            ASSERT_EQ(drawnSeatNumbers(variant), row.seats) << row.name;
            for (std::size_t index = 0; index < row.places.size(); ++index) {
                const auto place = LayoutTemplates::seatPosition(row.places[index], row.layoutSize);
                ASSERT_TRUE(place) << row.name;
                // The expected point is rebuilt along the same path: template fraction, canvas
                // point, then the pull. Spacious matches the neutral preset, and another density
                // would move the seats.
                const TablePoint expected = geometry.pulledVisualPoint({place->x * 1120, place->y * 700}, TableDensity::spacious);
                EXPECT_NEAR(variant.seats[index].center.x, expected.x, 1e-9) << row.name << " seat " << row.seats[index];
                EXPECT_NEAR(variant.seats[index].center.y, expected.y, 1e-9) << row.name << " seat " << row.seats[index];
            }
        }
    }
}

TEST(TableSceneBuilderTests, SeatBoxesNeverOverlapFromTwoToTenSeats) {
    using Presets = std::vector<std::pair<const char*, TablePresentation (*)(const TableSceneState&)>>;
    // Lambdas without captures convert to plain function pointers, so presets that ignore the
    // state can share a table with those that read it.
    const Presets presets{
        {"replay", [](const TableSceneState& state) { return TableStageEmphasis::replay(state); }},
        {"drill", [](const TableSceneState& state) { return TableStageEmphasis::drill(state); }},
        {"lesson", [](const TableSceneState&) { return TableStageEmphasis::lesson({1}); }},
        {"neutral", [](const TableSceneState&) { return TableStageEmphasis::neutral(); }},
    };
    const std::vector<Card> cards{{Rank::ace, Suit::spades}, {Rank::king, Suit::diamonds}};
    for (int64_t size = 2; size <= 10; ++size) {
        for (const bool cardsShown : {true, false}) {
            std::vector<Player> players;
            for (int64_t seat = 1; seat <= size; ++seat) {
                Player player = scenePlayer(seat, 2.0, ActionType::call);
                // With cards hidden, seat 1, the hero, still has them, so boxes with and without
                // cards meet at one table.
                if (cardsShown || seat == 1) player.holeCards = cards;
                players.push_back(player);
            }
            TableSceneState state = sceneState(size, players);
            state.heroSeat = 1;
            // The dealer is the highest seat, next to seat 1 round the table.
            state.dealerSeat = size;
            for (const auto& [name, preset] : presets) {
                const TableScene scene = buildTableScene(state, preset(state));
                for (const TableSceneVariant& variant : scene.variants) {
                    const std::string where = std::string(name) + " at " + std::to_string(size) + " seats, variant " +
                                              std::to_string(variant.minimumScale) +
                                              (cardsShown ? ", cards shown" : "");
                    ASSERT_EQ(variant.seats.size(), static_cast<std::size_t>(size)) << where;
                    for (const TableSeatScene& seat : variant.seats) {
                        // The box is what the overlap check below relies on, so the cards' width
                        // and the panel's lower edge must first be shown to stay within it.
                        const TableSeatPresentation& drawn = seat.presentation;
                        // What the seat draws stays inside its box.
                        EXPECT_LE(drawn.holeCardsWidth(), drawn.seatWidth()) << where << " seat " << drawn.seat;
                        EXPECT_LE(drawn.panelOffsetY() + drawn.metrics().statusPanelHeight(), drawn.seatHeight())
                            << where << " seat " << drawn.seat;
                    }
                    for (std::size_t a = 0; a < variant.seats.size(); ++a) {
                        // Starting at a + 1 visits each pair once and keeps a seat from being
                        // compared with itself.
                        for (std::size_t b = a + 1; b < variant.seats.size(); ++b) {
                            const TableSeatScene& first = variant.seats[a];
                            const TableSeatScene& second = variant.seats[b];
                            // The gap is the distance between centres less half of both widths.
                            // Centres 120 apart with boxes 100 wide leave 20, and a negative value
                            // means they overlap on this axis.
                            const double gapX = std::abs(first.center.x - second.center.x) -
                                                (first.presentation.seatWidth() + second.presentation.seatWidth()) / 2;
                            const double gapY = std::abs(first.center.y - second.center.y) -
                                                (first.presentation.seatHeight() + second.presentation.seatHeight()) / 2;
                            // Boxes are apart if one axis has a gap; both need not. Touching edges
                            // give zero and pass.
                            EXPECT_TRUE(gapX >= 0 || gapY >= 0)
                                << where << ": seat " << first.presentation.seat << " meets seat "
                                << second.presentation.seat;
                        }
                    }
                }
            }
        }
    }
}

TEST(TableSceneBuilderTests, HeadsUpSitsInTheMiddleOfItsView) {
    TableSceneState state = sceneState(2, {scenePlayer(1), scenePlayer(2)});
    state.heroSeat = 1;
    for (const TablePresentation& presentation : {TableStageEmphasis::lesson({1}), TableStageEmphasis::drill(state)}) {
        const TableScene scene = buildTableScene(state, presentation);
        // One container is wide and one is tall, so width limits the fit in one and height can in
        // the other.
        for (const auto& [width, height] : std::vector<std::pair<double, double>>{{900, 500}, {500, 700}}) {
            const TableSceneLayout layout = scene.fitLayout(width, height);
            // This is the mapping a view applies: shift the scene point by the canvas origin,
            // scale it, then add the scene origin. Scaling before the shift would give a different
            // point.
            const auto drawnX = [&](double x) { return layout.sceneOrigin.width + (x + layout.canvasOrigin.width) * layout.scale; };
            const auto drawnY = [&](double y) { return layout.sceneOrigin.height + (y + layout.canvasOrigin.height) * layout.scale; };
            EXPECT_NEAR(drawnX(scene.felt.center.x), width / 2, 1e-9) << width << "×" << height;
            EXPECT_NEAR(drawnY(scene.felt.center.y), height / 2, 1e-9) << width << "×" << height;
            // Both heads-up seats lie on the vertical axis, so they must land on the middle of the
            // view like the felt's centre.
            for (const TableSeatScene& seat : layout.variant.seats) EXPECT_NEAR(drawnX(seat.center.x), width / 2, 1e-9);
        }
    }
}

TEST(TableSceneBuilderTests, ChipCountsAndRects) {
    // The count depends on the stack's height and the profile: 15 in roomy gives 4 chips, and the
    // roomy 26 and the dense 24 both give 7.
    EXPECT_EQ(TableSceneMetrics::chipCount(15, TableLayoutProfile::roomy), 4);
    EXPECT_EQ(TableSceneMetrics::chipCount(14, TableLayoutProfile::dense), 3);
    EXPECT_EQ(TableSceneMetrics::chipCount(26, TableLayoutProfile::roomy), 7);
    EXPECT_EQ(TableSceneMetrics::chipCount(24, TableLayoutProfile::dense), 7);
    EXPECT_EQ(TableSceneMetrics::chipCount(6, TableLayoutProfile::roomy), 2);
    // A rectangle with no size still counts by its position: the point (20, 30) stretches the 10
    // by 10 square to 20 by 30.
    EXPECT_EQ((TableRect{0, 0, 10, 10}.united({20, 30, 0, 0})), (TableRect{0, 0, 20, 30}));
}

} // namespace
} // namespace oxa
