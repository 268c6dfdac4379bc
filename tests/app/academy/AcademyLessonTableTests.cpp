// The lesson tables of the curriculum we author, drawn as the lesson screen draws them: the
// envelope the local service publishes, each scenario's table state and presentation through the
// table's scene model, fitted to the lesson's table frame.

#include "app/table/TableSceneModel.h"
#include "application/academy/AcademyLessonTable.h"
#include "application/academy/AuthoredCurriculumEnvelope.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/academy/ShippedLeakCatalog.h"

#include <gtest/gtest.h>

#include <QVariantMap>

#include <map>

namespace oxa {
namespace {

// What a drawn seat shows: its name and the face-up cards' texts.
struct DrawnSeat {
    std::string name;
    std::vector<std::string> cards;
    friend bool operator==(const DrawnSeat&, const DrawnSeat&) = default;
};

std::map<int64_t, DrawnSeat> drawnSeats(const TableSceneModel& model) {
    std::map<int64_t, DrawnSeat> seats;
    for (const QVariant& entry : model.layout().toMap().value("seats").toList()) {
        const QVariantMap seat = entry.toMap();
        DrawnSeat drawn{seat.value("displayName").toString().toStdString(), {}};
        for (const QVariant& card : seat.value("cards").toList())
            drawn.cards.push_back(card.toMap().value("text").toString().toStdString());
        seats.emplace(seat.value("seat").toLongLong(), std::move(drawn));
    }
    return seats;
}

std::map<int64_t, DrawnSeat> scenarioSeats(const GameState& state) {
    std::map<int64_t, DrawnSeat> seats;
    for (const Player& player : state.players) {
        DrawnSeat expected{player.username.value_or("Seat " + std::to_string(player.seat)), {}};
        if (player.holeCards)
            for (const Card& card : *player.holeCards) expected.cards.push_back(card.displayText());
        seats.emplace(player.seat, std::move(expected));
    }
    return seats;
}

TEST(AcademyLessonTableTests, EveryScenarioDrawsEveryPlayer) {
    const PublishedCurriculum published =
        PublishedCurriculum::init(testing::authoredCurriculumEnvelope(), testing::shippedLeakRegistry());
    const auto& scenarios = published.catalog.curriculum().scenarios;
    ASSERT_FALSE(scenarios.empty());
    // The lesson's frame at its smallest (380 high) and on a roomy window.
    const std::vector<std::pair<double, double>> frames{{560, 380}, {1280, 760}};
    for (const AcademyTableScenarioDefinition& scenario : scenarios) {
        TableSceneModel model;
        model.show(AcademyLessonTable::lessonStableGameState(scenario, Date{820'000'000}),
                   AcademyLessonTable::lessonPresentation(scenario));
        for (const auto& [width, height] : frames) {
            model.resize(width, height);
            EXPECT_EQ(drawnSeats(model), scenarioSeats(scenario.state)) << scenario.id << " at " << width << "×" << height;
        }
    }
}

// What a drawn table says of the chips in the middle: the pot's label and amount, and the bet
// marker of every seat with chips in front.
struct DrawnChips {
    std::string pot;
    std::map<int64_t, std::string> bets;
    friend bool operator==(const DrawnChips&, const DrawnChips&) = default;
    friend void PrintTo(const DrawnChips& chips, std::ostream* out) {
        *out << chips.pot;
        for (const auto& [seat, bet] : chips.bets) *out << ", seat " << seat << " " << bet;
    }
};

DrawnChips drawnChips(const TableSceneModel& model) {
    const QVariantMap pot = model.scene().toMap().value("pot").toMap();
    DrawnChips chips{pot.value("label").toString().toStdString() + " " + pot.value("text").toString().toStdString(), {}};
    for (const QVariant& entry : model.layout().toMap().value("betMarkers").toList()) {
        const QVariantMap marker = entry.toMap();
        chips.bets.emplace(marker.value("seat").toLongLong(), marker.value("text").toString().toStdString());
    }
    return chips;
}

// A lesson table counts the bets in front of the seats in its pot, as a drill's does and as the
// lessons' words do: lesson 3's flop, where the pot was 6 and the big blind bets 4, reads 10, the
// pot its check asks for.
TEST(AcademyLessonTableTests, ThePotCountsTheBetsInFrontOfTheSeats) {
    const PublishedCurriculum published =
        PublishedCurriculum::init(testing::authoredCurriculumEnvelope(), testing::shippedLeakRegistry());
    const AcademyCurriculum& curriculum = published.catalog.curriculum();
    struct Row {
        const char* scenario;
        DrawnChips drawn;
    };
    const std::vector<Row> rows{
        {"heads_up.flop.facing_four_into_six", {"POT $10.00", {{2, "$4.00"}}}},
        {"six_max.btn_first_in.kh_qh", {"POT $1.50", {{2, "$0.50"}, {3, "$1.00"}}}},
        {"six_max.co_faces_button_three_bet.as_kd", {"POT $12.00", {{1, "$8.00"}, {2, "$0.50"}, {3, "$1.00"}, {6, "$2.50"}}}},
        {"heads_up.river.facing_pot_bet.jd_9d", {"POT $40.00", {{1, "$20.00"}}}},
        {"heads_up.flop.k72_rainbow.ah_qh", {"POT $5.50", {}}},
        // The big blind's ante is in the pot, never in front of a seat.
        {"tournament.bb_faces_button_open_12bb.ad_9h", {"POT 4.50K", {{1, "2.00K"}, {2, "500"}, {3, "1.00K"}}}},
        {"tournament.flop.set_facing_small_bet.7c_7d", {"POT 8.50K", {{1, "2.00K"}}}},
    };
    for (const Row& row : rows) {
        const auto scenario = curriculum.scenario(row.scenario);
        ASSERT_TRUE(scenario) << row.scenario;
        TableSceneModel model;
        model.show(AcademyLessonTable::lessonStableGameState(*scenario, Date{820'000'000}),
                   AcademyLessonTable::lessonPresentation(*scenario));
        model.resize(1280, 760);
        EXPECT_EQ(drawnChips(model), row.drawn) << row.scenario;
    }
    // Every lesson table draws the whole pot its scenario holds.
    for (const AcademyTableScenarioDefinition& scenario : curriculum.scenarios) {
        TableSceneModel model;
        model.show(AcademyLessonTable::lessonStableGameState(scenario, Date{820'000'000}),
                   AcademyLessonTable::lessonPresentation(scenario));
        EXPECT_DOUBLE_EQ(model.scene().toMap().value("pot").toMap().value("amount").toDouble(), scenario.state.pot)
            << scenario.id;
    }
}

} // namespace
} // namespace oxa
