/*
 * Builds a structure file and a copy file as Json values and hands them to the code under test,
 * either through a resource loader or as one published envelope. The two are tied by ids: lesson,
 * step and response ids in the structure are the keys of the copy. The builders return a fresh
 * value on each call, so a test can edit its own before passing it on. The loader and the envelope
 * turn the values into text, so edits have to come first.
 */
#pragma once

// One small curriculum that passes every authoring rule, as the two files' JSON: two ranks,
// two chapters (the second needs the first), three lessons and every check kind, on a
// heads-up preflop table and a flop table. Tests change one line of it at a time.

#include "application/academy/AcademyCatalog.h"
#include "application/academy/AcademyResourceLoading.h"
#include "domain/academy/AcademyCatalogError.h"
#include "support/Json.h"

#include <string>
#include <string_view>
#include <vector>

namespace oxa::testing {

// Chapter positions matter as well as ids: academyServiceStructure replaces the ranks and appends
// a lesson to chapters[1], so "decisions" has to stay second. The chips add up. Preflop, 0.5 and 1
// in front make the pot of 1.5, which is also the right answer of the "blinds" check, and the hero
// owes 1 - 0.5 = 0.5. On the flop each player has 97 of 100 left, so the pot is 2 x 3 = 6.
inline Json academyFixtureStructure() {
    return Json::parse(R"({
  "schemaVersion": 1,
  "curriculumVersion": "2026.1",
  "ranks": [
    {"id": "rank.newcomer", "title": "Newcomer", "minimumCompletedLessons": 0},
    {"id": "rank.regular", "title": "Regular", "minimumCompletedLessons": 2}
  ],
  "chapters": [
    {"id": "basics", "order": 1, "lessonIDs": ["basics.seats", "basics.board"], "prerequisiteChapterIDs": []},
    {"id": "decisions", "order": 2, "lessonIDs": ["decisions.open"], "prerequisiteChapterIDs": ["basics"]}
  ],
  "scenarios": [
    {"id": "preflop", "state": {
      "dealerPosition": 1, "activePlayerSeat": 1, "heroSeat": 1, "playerCount": 2, "street": "preflop",
      "pot": 1.5, "currentBetToCall": 0.5, "board": [],
      "players": [
        {"seat": 1, "username": "Hero", "stack": 99.5, "position": "BTN", "currentBet": 0.5,
         "holeCards": [{"rank": "A", "suit": "s"}, {"rank": "K", "suit": "d"}]},
        {"seat": 2, "username": "Villain", "stack": 99, "position": "BB", "currentBet": 1}
      ]}},
    {"id": "flop", "state": {
      "dealerPosition": 2, "activePlayerSeat": 1, "heroSeat": 1, "playerCount": 2, "street": "flop",
      "pot": 6, "board": [{"rank": "Q", "suit": "h"}, {"rank": "7", "suit": "c"}, {"rank": "2", "suit": "d"}],
      "players": [
        {"seat": 1, "username": "Hero", "stack": 97, "position": "BB",
         "holeCards": [{"rank": "Q", "suit": "s"}, {"rank": "J", "suit": "s"}]},
        {"seat": 2, "username": "Villain", "stack": 97, "position": "BTN"}
      ]}}
  ],
  "lessons": [
    {"id": "decisions.open", "chapterID": "decisions", "order": 1, "estimatedMinutes": 3,
     "conceptIDs": ["open.raise"], "personalization": "player_connected",
     "steps": [
       {"id": "why", "scenarioID": "preflop", "anchorIDs": ["hero_hole_cards"]},
       {"id": "act", "scenarioID": "preflop", "anchorIDs": ["hero_hole_cards", "pot"],
        "check": {"kind": "poker_decision", "recommendedResponseID": "raise", "correctResponseIDs": ["raise", "call"],
                  "responses": [{"id": "fold", "action": "fold"}, {"id": "call", "action": "call"},
                                {"id": "raise", "action": "raise"}]}}
     ]},
    {"id": "basics.seats", "chapterID": "basics", "order": 1, "estimatedMinutes": 2,
     "conceptIDs": ["seats.button", "seats.blinds"], "personalization": "delivery_only",
     "steps": [
       {"id": "button", "scenarioID": "preflop", "anchorIDs": ["dealer_button", "hero_position"]},
       {"id": "find", "scenarioID": "preflop", "anchorIDs": [],
        "check": {"kind": "identify_anchor", "correctResponseIDs": ["bb"],
                  "responses": [{"id": "bb", "anchorID": "seat.2"}, {"id": "btn", "anchorID": "hero_seat"}]}},
       {"id": "blinds", "scenarioID": "preflop", "anchorIDs": ["pot"],
        "check": {"kind": "single_choice", "correctResponseIDs": ["one_and_a_half"],
                  "responses": [{"id": "one"}, {"id": "one_and_a_half"}]}}
     ]},
    {"id": "basics.board", "chapterID": "basics", "order": 2, "estimatedMinutes": 4,
     "conceptIDs": ["board.streets"], "personalization": "delivery_only",
     "steps": [
       {"id": "streets", "scenarioID": "flop", "anchorIDs": ["board.flop"],
        "check": {"kind": "sequence", "correctResponseIDs": ["flop", "turn", "river"],
                  "responses": [{"id": "river"}, {"id": "flop"}, {"id": "turn"}]}},
       {"id": "pairs", "scenarioID": "flop", "anchorIDs": ["visible_board"],
        "check": {"kind": "multiple_selection", "correctResponseIDs": ["top_pair", "queen_kicker_jack"],
                  "responses": [{"id": "top_pair"}, {"id": "queen_kicker_jack"}, {"id": "flush"}]}}
     ]}
  ]
})");
}

// Derives a step's words from its label: "Why" gives the fact "Why fact." and the narration
// "Why.", while "Act" as a check gives the prompt "Act?". The labels map response ids to the words
// shown and default to an empty object rather than null.
inline Json academyFixtureStepCopy(const std::string& label, bool isCheck, Json labels = Json::object()) {
    // Braces around a single string make a one-element array, so facts is a list of one. The empty
    // misconceptions list is spelled Json::array() because empty braces would give null.
    Json step = {{"label", label}, {"facts", {label + " fact."}}, {"misconceptions", Json::array()},
                 {"responseLabels", std::move(labels)}};
    // The two kinds of step share no field from here on: a check has no narration, and a teaching
    // step has no prompt, hint or feedback. The flag must therefore agree with whether the
    // structure gives that step a check.
    if (isCheck) {
        step["prompt"] = label + "?";
        step["hint"] = "Look at the table.";
        step["correctFeedback"] = "Right.";
        step["incorrectFeedback"] = "Not yet.";
    } else {
        step["narration"] = label + ".";
    }
    return step;
}

// The steps are an object keyed by step id, not a list, so the order of steps comes from the
// structure. The recap is a list of one line.
inline Json academyFixtureLessonCopy(const std::string& title, Json steps) {
    return {{"title", title},
            {"objective", title + " objective."},
            {"steps", std::move(steps)},
            {"completionTitle", "Done"},
            {"completionBody", title + " complete."},
            {"recap", {title + " recap."}}};
}

// A lesson, step or response added to the structure needs its words added here under the same id,
// as academyServiceCopy does for "decisions.fold".
inline Json academyFixtureCopy() {
    Json copy = {{"schemaVersion", 1}, {"curriculumVersion", "2026.1"}};
    copy["chapters"] = {{"basics", {{"title", "Basics"}, {"promise", "The table."}}},
                        {"decisions", {{"title", "Decisions"}, {"promise", "Your first choices."}}}};
    // Indexing a missing key creates it, so this first assignment also creates the "lessons"
    // object that the next two fill.
    copy["lessons"]["decisions.open"] = academyFixtureLessonCopy(
        "Open", {{"why", academyFixtureStepCopy("Why", false)},
                 {"act", academyFixtureStepCopy("Act", true, {{"fold", "Fold"}, {"call", "Call"}, {"raise", "Raise"}})}});
    copy["lessons"]["basics.seats"] = academyFixtureLessonCopy(
        "Seats", {{"button", academyFixtureStepCopy("Button", false)},
                  {"find", academyFixtureStepCopy("Find", true, {{"bb", "Big blind"}, {"btn", "Button"}})},
                  {"blinds", academyFixtureStepCopy("Blinds", true, {{"one", "1"}, {"one_and_a_half", "1.5"}})}});
    // These entries pair ids with words; the order a learner must find is the structure's
    // correctResponseIDs, and the order shown is its responses: river, flop, turn.
    copy["lessons"]["basics.board"] = academyFixtureLessonCopy(
        "Board", {{"streets", academyFixtureStepCopy("Streets", true, {{"flop", "Flop"}, {"turn", "Turn"}, {"river", "River"}})},
                  {"pairs", academyFixtureStepCopy("Pairs", true,
                                                   {{"top_pair", "Top pair"}, {"queen_kicker_jack", "Jack kicker"},
                                                    {"flush", "Flush"}})}});
    return copy;
}

// Serves the two files by their default names and records what was asked for.
class FixtureAcademyResources final : public AcademyResourceLoading {
public:
    // Takes raw text, so a test can also serve a file that is not valid JSON.
    FixtureAcademyResources(std::string structure, std::string copy)
        : structure_(std::move(structure)), copy_(std::move(copy)) {}
    // Serialises at construction; later changes to the Json values do not reach the fixture.
    FixtureAcademyResources(const Json& structure, const Json& copy)
        : FixtureAcademyResources(structure.dump(), copy.dump()) {}

    // The name is recorded before it is compared, so a request that ends in the exception is in
    // the list too.
    std::string loadAcademyResource(std::string_view fileName) const override {
        requests.emplace_back(fileName);
        if (fileName == AcademyCatalog::structureFileName) return structure_;
        if (fileName == AcademyCatalog::copyFileName) return copy_;
        throw AcademyCatalogError::missingResource(std::string(fileName), {"fixture"});
    }

    // Mutable because loading is const. Names stay in call order, repeats included.
    mutable std::vector<std::string> requests;

private:
    std::string structure_;
    std::string copy_;
};

// The envelope the service would publish for these two files.
inline std::string academyFixtureEnvelope(const Json& structure, const Json& copy,
                                          const std::string& checksum = "sha256:fixture") {
    // A structure without a version gives an empty curriculum_version instead of throwing, so a
    // test can remove that key. The checksum is a plain label, not computed from the content:
    // edited files keep the same one unless the caller passes another.
    return Json{{"structure", structure},
                {"copy", copy},
                {"curriculum_version", structure.value("curriculumVersion", "")},
                {"checksum", checksum}}
        .dump();
}

} // namespace oxa::testing
