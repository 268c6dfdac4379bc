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

} // namespace
} // namespace oxa
