/*
 * Builds the curriculum from constants as two JSON trees: structure() holds ids, order, the table
 * and the correct answer, and copy() holds the English text. The trees meet only through shared
 * keys: the version, the chapter and lesson ids, the step ids "seat" and "decision", and the
 * response ids "raise" and "fold". An id changed in one tree must change in the other, or its text
 * no longer belongs to anything.
 */
#include "StarterCurriculum.h"

#include <QJsonArray>

namespace devservice {
namespace {

// Goes into both trees as "curriculumVersion", so the two halves always carry the same value.
const QString version = QStringLiteral("starter-1");
const QString chapterID = QStringLiteral("starter.foundations");
const QString lessonID = QStringLiteral("starter.position_on_the_button");
// The scenario's own id, which both steps of the lesson refer to.
const QString scenarioID = QStringLiteral("starter.button_versus_big_blind");

QJsonObject card(const char* rank, const char* suit) { return QJsonObject{{"rank", rank}, {"suit", suit}}; }

// Heads-up, preflop, blinds 0.5/1: the hero on the button (seat 1, the small blind) to act
// against the big blind (seat 2), holding A♠ K♦.
QJsonObject scenario() {
    // Stacks are what remains after the blinds: 99.5 + 0.5 for the hero and 99 + 1 for the big
    // blind, so both started with 100.
    const QJsonObject hero{{"seat", 1},          {"username", "Hero"},    {"stack", 99.5},
                           {"position", "BTN"},  {"currentBet", 0.5},     {"isActive", true},
                           {"holeCards", QJsonArray{card("A", "s"), card("K", "d")}}};
    const QJsonObject bigBlind{{"seat", 2}, {"username", "Villain"}, {"stack", 99}, {"position", "BB"}, {"currentBet", 1}};
    // The amounts must agree with the players' bets: the pot is 0.5 + 1 = 1.5, and the hero has 1
    // - 0.5 = 0.5 left to call. The board is empty because no flop has been dealt.
    const QJsonObject state{{"dealerPosition", 1},     {"activePlayerSeat", 1}, {"heroSeat", 1},
                            {"playerCount", 2},        {"street", "preflop"},   {"pot", 1.5},
                            {"currentBetToCall", 0.5}, {"board", QJsonArray{}}, {"players", QJsonArray{hero, bigBlind}}};
    return QJsonObject{{"id", scenarioID}, {"state", state}};
}

QJsonObject structure() {
    const QJsonObject teaching{{"id", "seat"}, {"scenarioID", scenarioID}, {"anchorIDs", QJsonArray{"hero_position"}}};
    // Each correct id has to be one of the ids in "responses"; here "raise" is right and "fold" is
    // the other choice.
    const QJsonObject check{{"kind", "single_choice"},
                            {"responses", QJsonArray{QJsonObject{{"id", "raise"}}, QJsonObject{{"id", "fold"}}}},
                            {"correctResponseIDs", QJsonArray{"raise"}}};
    const QJsonObject decision{{"id", "decision"},
                               {"scenarioID", scenarioID},
                               {"anchorIDs", QJsonArray{"hero_hole_cards"}},
                               {"check", check}};
    // The order of the steps is set only here, by the array: teaching first, then the decision. In
    // copy() the steps are an object looked up by id, which carries no order.
    const QJsonObject lesson{{"id", lessonID},
                             {"chapterID", chapterID},
                             {"order", 1},
                             {"estimatedMinutes", 2},
                             {"conceptIDs", QJsonArray{"position.button"}},
                             {"personalization", "delivery_only"},
                             {"steps", QJsonArray{teaching, decision}}};
    // A minimum of 0 completed lessons lets a new account hold the rank at once, and the empty
    // prerequisite list leaves the only chapter waiting for no other.
    return QJsonObject{
        {"schemaVersion", 1},
        {"curriculumVersion", version},
        {"ranks", QJsonArray{QJsonObject{{"id", "starter.rank.newcomer"}, {"title", "Newcomer"}, {"minimumCompletedLessons", 0}}}},
        {"chapters", QJsonArray{QJsonObject{{"id", chapterID},
                                            {"order", 1},
                                            {"lessonIDs", QJsonArray{lessonID}},
                                            {"prerequisiteChapterIDs", QJsonArray{}}}}},
        {"scenarios", QJsonArray{scenario()}},
        {"lessons", QJsonArray{lesson}}};
}

QJsonObject copy() {
    // This step asks nothing, so it has no prompt, hint or feedback, and its response labels are
    // empty.
    const QJsonObject teaching{
        {"label", "Your seat"},
        {"narration", "You are on the button: the last to act on every street after the flop."},
        {"facts", QJsonArray{"Heads-up, the button posts the small blind and acts first before the flop.",
                             "After the flop the button acts last, which lets it see the other player's choice first."}},
        {"misconceptions", QJsonArray{}},
        {"responseLabels", QJsonObject{}}};
    // The keys of "responseLabels" are the response ids of the check in structure(). The
    // misconception is a mistaken belief on purpose, which the feedback for a wrong answer
    // contradicts.
    const QJsonObject decision{
        {"label", "Your decision"},
        {"facts", QJsonArray{"Ace-king is among the strongest starting hands heads-up."}},
        {"misconceptions", QJsonArray{"Folding the button heads-up is safe because it saves the small blind."}},
        {"prompt", "The big blind waits. What do you do with ace-king on the button?"},
        {"hint", "A strong hand in the best seat wants to build the pot."},
        {"correctFeedback", "Right: raise a strong hand from the button and keep the position for later streets."},
        {"incorrectFeedback", "Folding gives up a strong hand in the best seat; raise it."},
        {"responseLabels", QJsonObject{{"raise", "Raise"}, {"fold", "Fold"}}}};
    const QJsonObject lesson{
        {"title", "Position on the button"},
        {"objective", "See why the button is the best seat and play a strong hand from it."},
        {"steps", QJsonObject{{"seat", teaching}, {"decision", decision}}},
        {"completionTitle", "Lesson complete"},
        {"completionBody", "You know where the button sits and why it acts last after the flop."},
        {"recap", QJsonArray{"The button acts last after the flop.", "Raise strong hands from the button."}}};
    // Chapters and lessons are objects keyed by id here, where structure() has arrays of objects
    // with an "id" field.
    return QJsonObject{
        {"schemaVersion", 1},
        {"curriculumVersion", version},
        {"chapters", QJsonObject{{chapterID, QJsonObject{{"title", "Foundations"},
                                                         {"promise", "The seat you play from, and why it matters."}}}}},
        {"lessons", QJsonObject{{lessonID, lesson}}}};
}

} // namespace

QJsonObject starterCurriculum() { return QJsonObject{{"structure", structure()}, {"copy", copy()}}; }

} // namespace devservice
