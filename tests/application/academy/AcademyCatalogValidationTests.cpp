// The authoring rules from one valid curriculum: each row changes one line of it and names the
// exact sentence the first failing rule reports, including the order cases (a schema version
// before a version mismatch, uniqueness before non-blank, a whole chapter before the chapter
// copy's orphans).

#include "application/academy/AcademyCurriculumFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa::testing {
namespace {

using Mutation = std::function<void(Json& structure, Json& copy)>;

// "" when the catalogue builds; the error's sentence otherwise.
std::string catalogOutcome(const Json& structure, const Json& copy) {
    // Only AcademyCatalogError is turned into text. Any other exception passes through and fails
    // the running test, so a crash in the decoding or in the fixture can't pass for a rule's
    // sentence.
    try {
        // The constructor does the whole validation and throws at the first broken rule, so the
        // object itself is not needed afterwards. That is also why one call yields one sentence at
        // most, and why a row with two faults shows which rule runs first.
        AcademyCatalog catalog(FixtureAcademyResources(structure, copy));
        return "";
    } catch (const AcademyCatalogError& error) {
        return error.description();
    }
}

// Returns a reference into the structure, so a caller's assignment edits the document itself.
// Don't keep the reference across a push_back on "lessons", which may move the elements.
Json& lessonNamed(Json& structure, const std::string& id) {
    // The first match wins. A mutation that renames a lesson has to finish with it in the same
    // expression, because the old id no longer finds it.
    for (Json& lesson : structure["lessons"])
        if (lesson["id"] == id) return lesson;
    // Mutations run outside the try block of catalogOutcome, so a misspelt id in a row ends the
    // test with this message instead of being compared with the expected sentence.
    throw std::logic_error("no lesson " + id);
}

Json& stepNamed(Json& structure, const std::string& lesson, const std::string& id) {
    // Step ids are looked up within one lesson, and a wrong lesson id already throws in
    // lessonNamed. The result points into the structure, as there.
    for (Json& step : lessonNamed(structure, lesson)["steps"])
        if (step["id"] == id) return step;
    throw std::logic_error("no step " + id);
}

Json& preflopState(Json& structure) { return structure["scenarios"][0]["state"]; }
// Rows that break this state expect step 'streets' in the sentence. Its players[1] is also the
// dealer: the seat 9 row has to move dealerPosition along with the seat, or the dealer would be
// left on an empty seat.
Json& flopState(Json& structure) { return structure["scenarios"][1]["state"]; }
// Unlike the structure, where lessons and steps are arrays searched by id, the copy is keyed by
// id.
Json& stepCopy(Json& copy, const std::string& lesson, const std::string& step) {
    // Indexing adds a key that is not there yet. The orphan row and the outro row rely on this to
    // create a step's copy, but it also means a misspelt id makes an orphan entry here instead of
    // throwing as lessonNamed and stepNamed do.
    return copy["lessons"][lesson]["steps"][step];
}

// Starts the sentences about the curriculum's content. The unsupported schema and version mismatch
// sentences come without it, so those rows spell out their whole text.
const std::string prefix = "Invalid Academy curriculum: ";

// The baseline for the table below: each row's outcome can be put down to its mutation only while
// the untouched fixture builds. If this test fails, look here before reading the failures of the
// rows.
TEST(AcademyCatalogValidation, TheFixturePassesEveryRule) {
    EXPECT_EQ(catalogOutcome(academyFixtureStructure(), academyFixtureCopy()), "");
}

// The rows with an empty expected sentence matter as much as the failing ones, since they fix
// where a limit lies. Sixty minutes pass and 61 fail; a threshold of 3 equals the lesson count and
// passes, 4 fails; seat 9 passes, 0 and 10 fail. An amount to call of 0.5000001 against a gap of
// 0.5 passes because amounts are compared with a small tolerance, while 0.4 fails. A sequence
// check accepts its responses in any authored order, but not with one left out.
TEST(AcademyCatalogValidation, EachRuleReportsItsOwnSentence) {
    // To add a rule, add a row whose mutation breaks that rule and keeps the earlier ones
    // satisfied; otherwise an earlier sentence is reported. The one-player row, for example, also
    // sets playerCount to 1, so that the count still agrees with the list and the number of
    // players is what fails.
    struct Case {
        const char* label;
        // Gets both documents by reference and edits them in place. A row that leaves one of them
        // alone leaves that parameter unnamed.
        Mutation mutate;
        // Owns its text, because prefix + "..." makes a temporary string that a plain pointer
        // would outlive. Empty means the catalogue must build.
        std::string expected;
    };
    // Several rows break two rules on purpose, or can't avoid it, and so pin the order. Thresholds
    // 0, 2, -1 are also out of order, but the negative value is reported. Emptying the ranks, the
    // chapters or the lessons gives the same sentence about the first rank. A chapter that
    // requires itself is invalid before the question of what comes earlier arises. The blank
    // version is set in both documents so that they still match. In the braces, pairs of name and
    // value become an object and a plain list of strings an array.
    const std::vector<Case> cases = {
        // File rules.
        {"structure schema", [](Json& s, Json&) { s["schemaVersion"] = 2; },
         "Academy resource 'curriculum.v1.json' uses unsupported schema version 2."},
        {"copy schema before the version mismatch",
         [](Json&, Json& c) { c["schemaVersion"] = 2; c["curriculumVersion"] = "other"; },
         "Academy resource 'curriculum_copy.en.v1.json' uses unsupported schema version 2."},
        {"structure schema reported before the copy's", [](Json& s, Json& c) { s["schemaVersion"] = 2; c["schemaVersion"] = 3; },
         "Academy resource 'curriculum.v1.json' uses unsupported schema version 2."},
        {"negative schema", [](Json& s, Json&) { s["schemaVersion"] = -1; },
         "Academy resource 'curriculum.v1.json' uses unsupported schema version -1."},
        {"versions differ by a trailing space", [](Json&, Json& c) { c["curriculumVersion"] = "2026.1 "; },
         "Academy structure version '2026.1' does not match copy version '2026.1 '."},
        {"blank version", [](Json& s, Json& c) { s["curriculumVersion"] = " \n"; c["curriculumVersion"] = " \n"; },
         prefix + "curriculumVersion must not be empty."},
        // Identifiers: uniqueness first, then non-blank.
        {"rank ids repeated and a blank title",
         [](Json& s, Json&) { s["ranks"][1]["id"] = "rank.newcomer"; s["ranks"][0]["title"] = " "; },
         prefix + "rank IDs must be unique."},
        {"rank thresholds 0, 2, 2",
         [](Json& s, Json&) { s["ranks"].push_back({{"id", "rank.x"}, {"title", "X"}, {"minimumCompletedLessons", 2}}); },
         prefix + "rank thresholds must be unique."},
        {"chapter ids", [](Json& s, Json&) { s["chapters"][1]["id"] = "basics"; }, prefix + "chapter IDs must be unique."},
        {"chapter orders", [](Json& s, Json&) { s["chapters"][1]["order"] = 1; },
         prefix + "chapter order values must be unique."},
        {"scenario ids", [](Json& s, Json&) { s["scenarios"][1]["id"] = "preflop"; },
         prefix + "scenario IDs must be unique."},
        {"lesson ids", [](Json& s, Json&) { lessonNamed(s, "basics.board")["id"] = "basics.seats"; },
         prefix + "lesson IDs must be unique."},
        {"blank rank id", [](Json& s, Json&) { s["ranks"][1]["id"] = "\t"; }, prefix + "rank IDs must not contain empty values."},
        {"blank rank title", [](Json& s, Json&) { s["ranks"][1]["title"] = ""; },
         prefix + "rank titles must not contain empty values."},
        {"blank chapter id", [](Json& s, Json&) { s["chapters"][1]["id"] = " "; },
         prefix + "chapter IDs must not contain empty values."},
        {"blank scenario id", [](Json& s, Json&) { s["scenarios"][1]["id"] = ""; },
         prefix + "scenario IDs must not contain empty values."},
        {"blank lesson id", [](Json& s, Json&) { lessonNamed(s, "basics.board")["id"] = "\n"; },
         prefix + "lesson IDs must not contain empty values."},
        // Ranks.
        {"no ranks", [](Json& s, Json&) { s["ranks"] = Json::array(); },
         prefix + "the first rank must start at zero completed lessons."},
        {"no chapters", [](Json& s, Json&) { s["chapters"] = Json::array(); },
         prefix + "the first rank must start at zero completed lessons."},
        {"no lessons", [](Json& s, Json&) { s["lessons"] = Json::array(); },
         prefix + "the first rank must start at zero completed lessons."},
        {"first rank at one", [](Json& s, Json&) { s["ranks"][0]["minimumCompletedLessons"] = 1; },
         prefix + "the first rank must start at zero completed lessons."},
        {"negative threshold",
         [](Json& s, Json&) { s["ranks"].push_back({{"id", "rank.x"}, {"title", "X"}, {"minimumCompletedLessons", -1}}); },
         prefix + "rank thresholds cannot be negative."},
        {"threshold one above the lesson count", [](Json& s, Json&) { s["ranks"][1]["minimumCompletedLessons"] = 4; },
         prefix + "rank thresholds cannot exceed the lesson count."},
        {"threshold equal to the lesson count passes", [](Json& s, Json&) { s["ranks"][1]["minimumCompletedLessons"] = 3; },
         ""},
        {"thresholds 0, 2, 1",
         [](Json& s, Json&) { s["ranks"].push_back({{"id", "rank.x"}, {"title", "X"}, {"minimumCompletedLessons", 1}}); },
         prefix + "rank thresholds must be authored in ascending order."},
        // Chapters.
        {"chapter orders 1, 3", [](Json& s, Json&) { s["chapters"][1]["order"] = 3; },
         prefix + "chapters must use contiguous ascending order values."},
        {"chapters listed 2, 1", [](Json& s, Json&) { std::swap(s["chapters"][0]["order"], s["chapters"][1]["order"]); },
         prefix + "chapters must use contiguous ascending order values."},
        {"chapter without lessons", [](Json& s, Json&) { s["chapters"][1]["lessonIDs"] = Json::array(); },
         prefix + "chapter 'decisions' has no lessons."},
        {"lesson listed twice in a chapter",
         [](Json& s, Json&) { s["chapters"][0]["lessonIDs"] = {"basics.seats", "basics.seats"}; },
         prefix + "lesson IDs in chapter 'basics' must be unique."},
        {"blank lesson id in a chapter", [](Json& s, Json&) { s["chapters"][0]["lessonIDs"][1] = " "; },
         prefix + "lesson IDs in chapter 'basics' must not contain empty values."},
        {"unknown prerequisite", [](Json& s, Json&) { s["chapters"][1]["prerequisiteChapterIDs"] = {"nowhere"}; },
         prefix + "chapter 'decisions' has an invalid prerequisite."},
        {"chapter is its own prerequisite", [](Json& s, Json&) { s["chapters"][1]["prerequisiteChapterIDs"] = {"decisions"}; },
         prefix + "chapter 'decisions' has an invalid prerequisite."},
        {"prerequisite later in the path", [](Json& s, Json&) { s["chapters"][0]["prerequisiteChapterIDs"] = {"decisions"}; },
         prefix + "chapter 'basics' prerequisites must come earlier in the path."},
        {"chapter lists a lesson of another chapter",
         [](Json& s, Json&) { s["chapters"][0]["lessonIDs"] = {"basics.seats", "decisions.open"}; },
         prefix + "chapter 'basics' lessonIDs do not match its lessons."},
        {"lessonIDs in the opposite order",
         [](Json& s, Json&) { s["chapters"][0]["lessonIDs"] = {"basics.board", "basics.seats"}; },
         prefix + "chapter 'basics' lessons must use contiguous order values matching lessonIDs."},
        {"lesson orders 2, 3",
         [](Json& s, Json&) { lessonNamed(s, "basics.seats")["order"] = 2; lessonNamed(s, "basics.board")["order"] = 3; },
         prefix + "chapter 'basics' lessons must use contiguous order values matching lessonIDs."},
        {"chapter copy missing", [](Json&, Json& c) { c["chapters"].erase("decisions"); },
         prefix + "chapter 'decisions' is missing localized copy."},
        {"blank chapter promise", [](Json&, Json& c) { c["chapters"]["basics"]["promise"] = " "; },
         prefix + "localized copy for chapter 'basics' must not contain empty values."},
        {"orphaned chapter copy after the chapters passed",
         [](Json& s, Json& c) { c["chapters"]["extra"] = {{"title", "X"}, {"promise", "Y"}}; s["chapters"][1]["lessonIDs"] = Json::array(); },
         prefix + "chapter 'decisions' has no lessons."},
        {"orphaned chapter copy", [](Json&, Json& c) { c["chapters"]["extra"] = {{"title", "X"}, {"promise", "Y"}}; },
         prefix + "chapter copy contains missing or orphaned IDs."},
        // Lessons.
        {"lesson of an unknown chapter, checked after the others",
         [](Json& s, Json&) {
             // A copy, not a reference: the push_back below may move the lessons while it adds
             // one, and the original 'decisions.open' has to stay as it is.
             Json stray = lessonNamed(s, "decisions.open");
             // Without a new id the row would stop at the rule that lesson IDs must be unique.
             stray["id"] = "stray";
             // Left at its old chapter, the stray lesson would belong to 'decisions' without being
             // in that chapter's lessonIDs, and the mismatch between the two would be reported
             // instead.
             stray["chapterID"] = "elsewhere";
             // The stray lesson has no copy either, yet the unknown chapter is what gets reported,
             // so that check comes before the one for missing lesson copy.
             s["lessons"].push_back(stray);
         },
         prefix + "lesson 'stray' references an unknown chapter."},
        {"sixty minutes pass", [](Json& s, Json&) { lessonNamed(s, "basics.seats")["estimatedMinutes"] = 60; }, ""},
        {"zero minutes", [](Json& s, Json&) { lessonNamed(s, "basics.seats")["estimatedMinutes"] = 0; },
         prefix + "lesson 'basics.seats' has an invalid duration."},
        {"sixty-one minutes", [](Json& s, Json&) { lessonNamed(s, "basics.seats")["estimatedMinutes"] = 61; },
         prefix + "lesson 'basics.seats' has an invalid duration."},
        {"no concepts", [](Json& s, Json&) { lessonNamed(s, "basics.seats")["conceptIDs"] = Json::array(); },
         prefix + "lesson 'basics.seats' must include concepts and finish with a mastery check."},
        {"last step only teaches",
         [](Json& s, Json& c) {
             // A step without a "check" only teaches. Appended last, it takes the place of the
             // check the lesson used to finish with; the lesson's concepts are untouched, so of
             // the two conditions in the sentence it is the ending that fails.
             lessonNamed(s, "basics.seats")["steps"].push_back(
                 {{"id", "outro"}, {"scenarioID", "preflop"}, {"anchorIDs", {"pot"}}});
             // Gives the new step its copy, so that the structure and the copy still list the same
             // step ids and the missing check is the fault that remains.
             stepCopy(c, "basics.seats", "outro") = academyFixtureStepCopy("Outro", false);
         },
         prefix + "lesson 'basics.seats' must include concepts and finish with a mastery check."},
        {"concept repeated", [](Json& s, Json&) { lessonNamed(s, "basics.seats")["conceptIDs"] = {"a", "a"}; },
         prefix + "concept IDs in lesson 'basics.seats' must be unique."},
        {"blank concept", [](Json& s, Json&) { lessonNamed(s, "basics.seats")["conceptIDs"] = {"a", ""}; },
         prefix + "concept IDs in lesson 'basics.seats' must not contain empty values."},
        {"step id repeated", [](Json& s, Json&) { stepNamed(s, "basics.seats", "find")["id"] = "blinds"; },
         prefix + "step IDs in lesson 'basics.seats' must be unique."},
        {"blank step id", [](Json& s, Json&) { stepNamed(s, "basics.seats", "find")["id"] = " "; },
         prefix + "step IDs in lesson 'basics.seats' must not contain empty values."},
        {"lesson copy missing", [](Json&, Json& c) { c["lessons"].erase("basics.board"); },
         prefix + "lesson 'basics.board' is missing localized copy."},
        {"blank objective", [](Json&, Json& c) { c["lessons"]["basics.board"]["objective"] = ""; },
         prefix + "localized copy for lesson 'basics.board' must not contain empty values."},
        {"no recap", [](Json&, Json& c) { c["lessons"]["basics.board"]["recap"] = Json::array(); },
         prefix + "lesson 'basics.board' has no completion recap."},
        {"blank recap line", [](Json&, Json& c) { c["lessons"]["basics.board"]["recap"].push_back("  "); },
         prefix + "completion recap for lesson 'basics.board' must not contain empty values."},
        {"step copy orphan", [](Json&, Json& c) { stepCopy(c, "basics.board", "extra") = academyFixtureStepCopy("X", false); },
         prefix + "lesson 'basics.board' step copy contains missing or orphaned IDs."},
        {"step copy missing", [](Json&, Json& c) { c["lessons"]["basics.board"]["steps"].erase("pairs"); },
         prefix + "lesson 'basics.board' step copy contains missing or orphaned IDs."},
        // Steps.
        {"unknown scenario", [](Json& s, Json&) { stepNamed(s, "basics.seats", "find")["scenarioID"] = "river"; },
         prefix + "step 'find' references an unknown scenario."},
        {"turn anchor on a flop", [](Json& s, Json&) { stepNamed(s, "basics.board", "streets")["anchorIDs"] = {"board.turn"}; },
         prefix + "step 'streets' references an unavailable table anchor."},
        {"blank step label", [](Json&, Json& c) { stepCopy(c, "basics.seats", "find")["label"] = " "; },
         prefix + "step 'find' is missing a label."},
        {"blank fact", [](Json&, Json& c) { stepCopy(c, "basics.seats", "find")["facts"].push_back(""); },
         prefix + "facts in step 'find' must not contain empty values."},
        {"blank misconception", [](Json&, Json& c) { stepCopy(c, "basics.seats", "find")["misconceptions"] = {"\n"}; },
         prefix + "misconceptions in step 'find' must not contain empty values."},
        {"teaching step with three anchors",
         [](Json& s, Json&) { stepNamed(s, "basics.seats", "button")["anchorIDs"] = {"pot", "hero_seat", "dealer_button"}; },
         prefix + "teaching step 'button' needs short narration, facts, and one or two anchors."},
        {"teaching step without anchors", [](Json& s, Json&) { stepNamed(s, "basics.seats", "button")["anchorIDs"] = Json::array(); },
         prefix + "teaching step 'button' needs short narration, facts, and one or two anchors."},
        {"teaching step without narration", [](Json&, Json& c) { stepCopy(c, "basics.seats", "button").erase("narration"); },
         prefix + "teaching step 'button' needs short narration, facts, and one or two anchors."},
        {"teaching step without facts", [](Json&, Json& c) { stepCopy(c, "basics.seats", "button")["facts"] = Json::array(); },
         prefix + "teaching step 'button' needs short narration, facts, and one or two anchors."},
        {"check step without anchors passes", [](Json& s, Json&) { stepNamed(s, "basics.seats", "blinds")["anchorIDs"] = Json::array(); },
         ""},
        // Checks.
        {"one response", [](Json& s, Json&) { stepNamed(s, "basics.seats", "blinds")["check"]["responses"].erase(0); },
         prefix + "check 'blinds' has inconsistent response truth."},
        {"no correct response", [](Json& s, Json&) { stepNamed(s, "basics.seats", "blinds")["check"]["correctResponseIDs"] = Json::array(); },
         prefix + "check 'blinds' has inconsistent response truth."},
        {"correct id that is no response",
         [](Json& s, Json&) { stepNamed(s, "basics.seats", "blinds")["check"]["correctResponseIDs"] = {"two"}; },
         prefix + "check 'blinds' has inconsistent response truth."},
        {"recommended response not correct",
         [](Json& s, Json&) { stepNamed(s, "decisions.open", "act")["check"]["recommendedResponseID"] = "fold"; },
         prefix + "check 'act' has inconsistent response truth."},
        {"response id repeated",
         [](Json& s, Json& c) {
             // Adds a third response under the id of an existing one. The correct response ids are
             // not touched, so the repeated id is the fault under test.
             stepNamed(s, "basics.seats", "blinds")["check"]["responses"].push_back({{"id", "one"}});
             // Labels are keyed by response id, so both responses named "one" share this single
             // entry and neither lacks a label.
             stepCopy(c, "basics.seats", "blinds")["responseLabels"]["one"] = "1";
         },
         prefix + "response IDs in check 'blinds' must be unique."},
        {"correct id repeated",
         [](Json& s, Json&) { stepNamed(s, "basics.board", "pairs")["check"]["correctResponseIDs"] = {"top_pair", "top_pair"}; },
         prefix + "correct responses in check 'pairs' must be unique."},
        {"blank response id",
         [](Json& s, Json& c) {
             // A single space counts as empty: the rules on blank values look for text other than
             // white space, as the rows with a tab or a line break show too.
             stepNamed(s, "basics.seats", "blinds")["check"]["responses"][0]["id"] = " ";
             // The label has to move to the blank id along with the response. With the old key
             // "one" left in place, the labels would no longer match the response ids, which is
             // the fault of the missing label row further down. The whole object is replaced, so
             // the second response's label is written out again.
             stepCopy(c, "basics.seats", "blinds")["responseLabels"] = {{" ", "1"}, {"one_and_a_half", "1.5"}};
         },
         prefix + "response IDs in check 'blinds' must not contain empty values."},
        {"response label missing", [](Json&, Json& c) { stepCopy(c, "basics.seats", "blinds")["responseLabels"].erase("one"); },
         prefix + "check 'blinds' is missing localized prompt, responses, or feedback."},
        {"no prompt", [](Json&, Json& c) { stepCopy(c, "basics.seats", "blinds")["prompt"] = nullptr; },
         prefix + "check 'blinds' is missing localized prompt, responses, or feedback."},
        {"blank wrong-answer feedback", [](Json&, Json& c) { stepCopy(c, "basics.seats", "blinds")["incorrectFeedback"] = " "; },
         prefix + "check 'blinds' is missing localized prompt, responses, or feedback."},
        {"blank response label", [](Json&, Json& c) { stepCopy(c, "basics.seats", "blinds")["responseLabels"]["one"] = ""; },
         prefix + "response labels in check 'blinds' must not contain empty values."},
        {"identify targets repeated",
         [](Json& s, Json&) { stepNamed(s, "basics.seats", "find")["check"]["responses"][1]["anchorID"] = "seat.2"; },
         prefix + "table targets in identify check 'find' must be unique."},
        {"identify response without a target",
         [](Json& s, Json&) { stepNamed(s, "basics.seats", "find")["check"]["responses"][1].erase("anchorID"); },
         prefix + "identify check 'find' has invalid table targets."},
        {"identify target not on the table",
         [](Json& s, Json&) { stepNamed(s, "basics.seats", "find")["check"]["responses"][1]["anchorID"] = "seat.7"; },
         prefix + "identify check 'find' has invalid table targets."},
        {"identify with two correct",
         [](Json& s, Json&) { stepNamed(s, "basics.seats", "find")["check"]["correctResponseIDs"] = {"bb", "btn"}; },
         prefix + "identify check 'find' has invalid table targets."},
        {"single choice with both correct",
         [](Json& s, Json&) { stepNamed(s, "basics.seats", "blinds")["check"]["correctResponseIDs"] = {"one", "one_and_a_half"}; },
         prefix + "single-choice check 'blinds' must have one correct response."},
        {"multi-select with one correct",
         [](Json& s, Json&) { stepNamed(s, "basics.board", "pairs")["check"]["correctResponseIDs"] = {"top_pair"}; },
         prefix + "multi-select check 'pairs' must have multiple correct responses."},
        {"sequence in another order passes",
         [](Json& s, Json&) { stepNamed(s, "basics.board", "streets")["check"]["correctResponseIDs"] = {"river", "turn", "flop"}; },
         ""},
        {"sequence leaving one out",
         [](Json& s, Json&) { stepNamed(s, "basics.board", "streets")["check"]["correctResponseIDs"] = {"flop", "turn"}; },
         prefix + "sequence check 'streets' must order every response exactly once."},
        {"decision with two calls",
         [](Json& s, Json&) { stepNamed(s, "decisions.open", "act")["check"]["responses"][0]["action"] = "Call"; },
         prefix + "poker-decision check 'act' has invalid action truth."},
        {"decision response without an action",
         [](Json& s, Json&) { stepNamed(s, "decisions.open", "act")["check"]["responses"][0].erase("action"); },
         prefix + "poker-decision check 'act' has invalid action truth."},
        // The final rule.
        {"orphaned lesson copy", [](Json&, Json& c) { c["lessons"]["extra"] = c["lessons"]["basics.board"]; },
         prefix + "lesson copy contains missing or orphaned IDs."},
        // Table layout.
        {"one player", [](Json& s, Json&) { preflopState(s)["players"].erase(1); preflopState(s)["playerCount"] = 1; },
         prefix + "step 'why' has an invalid table layout."},
        {"player count off", [](Json& s, Json&) { preflopState(s)["playerCount"] = 3; },
         prefix + "step 'why' has an invalid table layout."},
        {"shared seat", [](Json& s, Json&) { preflopState(s)["players"][1]["seat"] = 1; },
         prefix + "step 'why' has an invalid table layout."},
        {"seat 0", [](Json& s, Json&) { preflopState(s)["players"][1]["seat"] = 0; },
         prefix + "step 'why' has an invalid table layout."},
        {"seat 10", [](Json& s, Json&) { preflopState(s)["players"][1]["seat"] = 10; },
         prefix + "step 'why' has an invalid table layout."},
        {"seat 9 passes", [](Json& s, Json&) { flopState(s)["players"][1]["seat"] = 9; flopState(s)["dealerPosition"] = 9; }, ""},
        {"no hero seat", [](Json& s, Json&) { preflopState(s).erase("heroSeat"); },
         prefix + "step 'why' has an invalid table layout."},
        {"dealer on an empty seat", [](Json& s, Json&) { preflopState(s)["dealerPosition"] = 5; },
         prefix + "step 'why' has an invalid table layout."},
        {"active player is the villain", [](Json& s, Json&) { preflopState(s)["activePlayerSeat"] = 2; },
         prefix + "step 'why' has an invalid table layout."},
        {"six board cards",
         [](Json& s, Json&) {
             // Three cards on top of the flop's three make six, one more than a full board of
             // five. Their ranks and suits don't matter to the result, because the layout is
             // checked before the cards are compared for duplicates.
             for (const char* rank : {"3", "4", "5"}) flopState(s)["board"].push_back({{"rank", rank}, {"suit", "c"}});
         },
         prefix + "step 'streets' has an invalid table layout."},
        {"hero with one card", [](Json& s, Json&) { preflopState(s)["players"][0]["holeCards"].erase(1); },
         prefix + "step 'why' has an invalid table layout."},
        {"hero with three cards",
         [](Json& s, Json&) { preflopState(s)["players"][0]["holeCards"].push_back({{"rank", "2"}, {"suit", "c"}}); },
         prefix + "step 'why' has an invalid table layout."},
        {"layout reported before a duplicate card",
         [](Json& s, Json&) { preflopState(s)["playerCount"] = 3; preflopState(s)["players"][1]["holeCards"] = {{{"rank", "A"}, {"suit", "s"}}, {{"rank", "2"}, {"suit", "c"}}}; },
         prefix + "step 'why' has an invalid table layout."},
        // Amounts.
        {"pot below the bets", [](Json& s, Json&) { preflopState(s)["pot"] = 1.4; },
         prefix + "step 'why' has inconsistent pot or betting amounts."},
        {"negative stack", [](Json& s, Json&) { preflopState(s)["players"][1]["stack"] = -1; },
         prefix + "step 'why' has inconsistent pot or betting amounts."},
        {"negative pot", [](Json& s, Json&) { flopState(s)["pot"] = -1; },
         prefix + "step 'streets' has inconsistent pot or betting amounts."},
        {"amount to call short of the gap", [](Json& s, Json&) { preflopState(s)["currentBetToCall"] = 0.4; },
         prefix + "step 'why' has inconsistent pot or betting amounts."},
        {"amount to call a hair off", [](Json& s, Json&) { preflopState(s)["currentBetToCall"] = 0.5000001; }, ""},
        {"hero ahead: only zero to call",
         [](Json& s, Json&) { preflopState(s)["players"][0]["currentBet"] = 3; preflopState(s)["pot"] = 4; preflopState(s)["currentBetToCall"] = 0; },
         ""},
        {"hero ahead with something to call",
         [](Json& s, Json&) { preflopState(s)["players"][0]["currentBet"] = 3; preflopState(s)["pot"] = 4; preflopState(s)["currentBetToCall"] = 2; },
         prefix + "step 'why' has inconsistent pot or betting amounts."},
        // Cards.
        {"board card in a villain's hand",
         [](Json& s, Json&) { flopState(s)["players"][1]["holeCards"] = {{{"rank", "Q"}, {"suit", "h"}}, {{"rank", "3"}, {"suit", "c"}}}; },
         prefix + "step 'streets' contains unknown or duplicate cards."},
        {"board card of unknown suit", [](Json& s, Json&) { flopState(s)["board"][0]["suit"] = "x"; },
         prefix + "step 'streets' contains unknown or duplicate cards."},
    };
    // EXPECT_EQ doesn't stop the loop, so one run shows every row whose sentence differs, each
    // with its label. An exception from a mutation does stop it, and the rows after it are not
    // run.
    for (const Case& c : cases) {
        // Both documents are built anew for each row, so a mutation can't reach the next one and
        // the rows can be reordered or removed freely.
        Json structure = academyFixtureStructure();
        Json copy = academyFixtureCopy();
        c.mutate(structure, copy);
        // Compares the whole sentence, including the id it names, so rewording a message in the
        // catalogue means changing its rows here.
        EXPECT_EQ(catalogOutcome(structure, copy), c.expected) << c.label;
    }
}

// Calls the table check directly on a decoded scenario, with no curriculum around it, so no
// chapter, lesson or copy rule can fail first.
TEST(AcademyCatalogValidation, TheExactAmountGapFails) {
    // Bets 2.0 and 0.5: a call of 1.5 passes, 1.4 fails, and a gap of exactly 0.000001 fails.
    for (const auto& [toCall, passes] : std::vector<std::pair<double, bool>>{{1.5, true}, {1.4, false}}) {
        // Decoded afresh for each amount. The result is a typed value that no longer depends on
        // the temporary document, so the edits below set fields instead of JSON keys.
        AcademyTableScenarioDefinition scenario = json::decode<AcademyTableScenarioDefinition>(
            academyFixtureStructure()["scenarios"][0]);
        // Raises the villain's bet from 1 to 2. The hero's 0.5 stays, so the gap becomes 1.5.
        scenario.state.players[1].currentBet = 2.0;
        // The pot has to cover the bets, 2.0 + 0.5. Left at its old value it would fall below
        // them, and the call of 1.5 would fail for the wrong reason.
        scenario.state.pot = 2.5;
        scenario.state.currentBetToCall = toCall;
        // The failing case names the exception type, so any other exception counts as a failure
        // too. The message text is left to the table above; here only passing or throwing is
        // checked.
        if (passes)
            EXPECT_NO_THROW(AcademyCatalog::validateTableScenario(scenario, "s")) << toCall;
        else
            EXPECT_THROW(AcademyCatalog::validateTableScenario(scenario, "s"), AcademyCatalogError) << toCall;
    }
}

} // namespace
} // namespace oxa::testing
