// Assembly into path order, the lookups, a running lesson's current step, and the anchors a
// table scenario offers.

#include "application/academy/AcademyCurriculumFixture.h"

#include <gtest/gtest.h>

namespace oxa::testing {
namespace {

// Takes the structure by value so that a test can pass an edited one; the copy file is the stock
// fixture throughout. Assembly accepts structures that break the links between items, such as a
// lesson in an unknown chapter.
AcademyCurriculum fixtureCurriculum(Json structure = academyFixtureStructure()) {
    return AcademyCurriculum::assemble(json::decode<AcademyCurriculumFile>(structure),
                                       json::decode<AcademyCurriculumCopyFile>(academyFixtureCopy()));
}

// Reduces ranks, chapters, lessons or scenarios to their ids, so that one comparison covers both
// order and membership.
template <class Items>
std::vector<std::string> idsOf(const Items& items) {
    std::vector<std::string> ids;
    for (const auto& item : items) ids.push_back(item.id);
    return ids;
}

TEST(AcademyCurriculumAssembly, RanksChaptersAndLessonsComeInPathOrder) {
    Json structure = academyFixtureStructure();
    // Chapters authored 2, 1; ranks authored with the zero threshold last and two equal ones.
    std::swap(structure["chapters"][0], structure["chapters"][1]);
    // Sorting by threshold gives 0, 2, 2. The two ranks at 2 must come out as b, c, the order in
    // which they are written here.
    structure["ranks"] = Json::parse(R"([{"id": "b", "title": "B", "minimumCompletedLessons": 2},
                                         {"id": "c", "title": "C", "minimumCompletedLessons": 2},
                                         {"id": "a", "title": "A", "minimumCompletedLessons": 0}])");
    // Within a chapter, lessons authored 2, 1; and one lesson of an unknown chapter, first in the file.
    Json stray = structure["lessons"][0];
    // The copy keeps the other fields of the first lesson, so the new id and the chapter are what
    // set it apart.
    stray["id"] = "stray";
    stray["chapterID"] = "nowhere";
    // Inserting at the front moves the fixture's lessons up by one, so indices 2 and 3 in the swap
    // below are its second and third lessons.
    structure["lessons"].insert(structure["lessons"].begin(), stray);
    std::swap(structure["lessons"][2], structure["lessons"][3]);

    const AcademyCurriculum curriculum = fixtureCurriculum(structure);
    EXPECT_EQ(idsOf(curriculum.ranks), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(idsOf(curriculum.chapters), (std::vector<std::string>{"basics", "decisions"}));
    // The stray lesson is kept, not dropped, and goes after the lessons of known chapters even
    // though it came first in the file.
    EXPECT_EQ(idsOf(curriculum.lessons),
              (std::vector<std::string>{"basics.seats", "basics.board", "decisions.open", "stray"}));
    EXPECT_EQ(idsOf(curriculum.scenarios), (std::vector<std::string>{"preflop", "flop"}));
    EXPECT_EQ(curriculum.version, "2026.1");
}

TEST(AcademyCurriculumAssembly, LookupsAreExact) {
    const AcademyCurriculum curriculum = fixtureCurriculum();
    EXPECT_EQ(curriculum.lesson("basics.board")->order, 2);
    // Differs from an existing id in letter case alone, and must not be found.
    EXPECT_EQ(curriculum.lesson("Basics.Board"), std::nullopt);
    EXPECT_EQ(curriculum.chapter("decisions")->prerequisiteChapterIDs, std::vector<std::string>{"basics"});
    EXPECT_EQ(curriculum.scenario("flop")->state.board.size(), 3u);
    EXPECT_EQ(curriculum.scenario("turn"), std::nullopt);
    EXPECT_EQ(curriculum.copyForChapter("basics")->title, "Basics");
    EXPECT_EQ(curriculum.copyForLesson("decisions.open")->title, "Open");
    // "decisions" is a chapter id and also the start of a lesson id; neither makes it match a
    // lesson.
    EXPECT_EQ(curriculum.copyForLesson("decisions"), std::nullopt);

    AcademyCurriculumCopyFile copy = json::decode<AcademyCurriculumCopyFile>(academyFixtureCopy());
    // The two files now disagree on the version. Assembly does not refuse that, and it takes the
    // version from the structure file.
    copy.curriculumVersion = "other";
    EXPECT_EQ(AcademyCurriculum::assemble(json::decode<AcademyCurriculumFile>(academyFixtureStructure()), copy).version,
              "2026.1");
}

TEST(AcademyLessonSessionTest, TheCurrentStepFollowsPhaseAndIndex) {
    const AcademyCurriculum curriculum = fixtureCurriculum();
    // The session owns its own lesson and copy, so the test can later erase a text from it without
    // touching the curriculum.
    AcademyLessonSession session{*curriculum.lesson("basics.seats"), *curriculum.copyForLesson("basics.seats"), {}};
    struct Case {
        const char* label;
        AcademyLessonPhase phase;
        int64_t index;
        std::optional<std::string> step;
    };
    // The lesson has three steps, so in the teach phase indices 0 to 2 give a step, while 3 and -1
    // give none instead of reading out of bounds. The last case pairs an index that would be valid
    // with the done phase: the phase is decisive, and a finished lesson has no current step.
    for (const Case& c : std::vector<Case>{{"first", AcademyLessonPhase::teach, 0, "button"},
                                           {"last", AcademyLessonPhase::teach, 2, "blinds"},
                                           {"one past the end", AcademyLessonPhase::teach, 3, std::nullopt},
                                           {"negative", AcademyLessonPhase::teach, -1, std::nullopt},
                                           {"done", AcademyLessonPhase::done, 0, std::nullopt}}) {
        session.progress.phase = c.phase;
        session.progress.phaseIndex = c.index;
        const auto step = session.currentStep();
        EXPECT_EQ(step ? std::optional(step->id) : std::nullopt, c.step) << c.label;
        const auto stepCopy = session.currentStepCopy();
        EXPECT_EQ(stepCopy.has_value(), c.step.has_value()) << c.label;
    }
    // Default progress has to start in the teach phase, since setting the index alone is enough to
    // reach the second step.
    session.progress = {};
    session.progress.phaseIndex = 1;
    EXPECT_EQ(session.currentStepCopy()->label, "Find");
    // The text is looked up separately by the step's id. Removing it leaves the step available and
    // makes its copy nullopt, so callers must handle a step without copy.
    session.copy.steps.erase("find");
    EXPECT_TRUE(session.currentStep());
    EXPECT_EQ(session.currentStepCopy(), std::nullopt);
}

TEST(AcademyTableAnchors, EachTableOffersItsAnchors) {
    // Wraps a bare table state in the smallest scenario that decodes, so the cases below differ in
    // their state alone.
    const auto anchorsOf = [](const Json& state) {
        return json::decode<AcademyTableScenarioDefinition>(Json{{"id", "s"}, {"state", state}}).availableAnchorIDs();
    };
    const Json flop = academyFixtureStructure()["scenarios"][1]["state"];
    // Compared as a whole set, so an extra anchor fails as surely as a missing one. Seat 1 is the
    // hero in the big blind and seat 2 a villain on the button. The hero's cards are offered
    // twice, by seat number and as hero cards.
    EXPECT_EQ(anchorsOf(flop),
              (std::set<std::string>{"pot", "visible_pot", "dealer_button", "visible_board", "board.flop", "board_card.1",
                                     "board_card.2", "board_card.3", "seat.1", "seat_position.1", "hero_seat",
                                     "hero_position", "hero_hole_cards", "position.bb", "hole_cards.1", "hole_card.1.1",
                                     "hole_card.1.2", "hero_hole_card.1", "hero_hole_card.2", "seat.2", "seat_position.2",
                                     "villain_seat.2", "position.btn"}));

    struct Case {
        const char* label;
        Json state;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    };
    // Two cards still count as the flop for board.flop, but each card anchor needs its card, so
    // board_card.3 disappears.
    Json twoCards = flop;
    twoCards["board"].erase(2);
    Json turn = flop;
    turn["board"].push_back({{"rank", "9"}, {"suit", "s"}});
    // Built on top of the turn, so this board has five cards. The street anchor follows the card
    // count and replaces the earlier one: board.flop for two or three cards, board.turn for four,
    // board.river for five.
    Json river = turn;
    river["board"].push_back({{"rank", "3"}, {"suit", "s"}});
    Json empty = flop;
    // An empty board removes every board anchor checked below, and erasing the dealer position
    // removes dealer_button; the pot stays.
    empty["board"] = Json::array();
    empty.erase("dealerPosition");
    Json utg1 = flop;
    utg1["players"][1]["seat"] = 4;
    // The position is lower-cased in its anchor but keeps the plus sign, giving position.utg+1.
    utg1["players"][1]["position"] = "UTG+1";
    // An empty hand is still a hand: hole_cards.4 is offered for the seat, but there is no card
    // for hole_card.4.1 to point at.
    utg1["players"][1]["holeCards"] = Json::array();
    Json noHero = flop;
    // With no hero seat, both players count as villains. Their cards stay reachable by seat
    // number, while the hero anchors go away.
    noHero.erase("heroSeat");
    Json unknownPosition = flop;
    // An unknown position gives no position anchor, not even one called position.unknown, but the
    // seat keeps seat_position.2.
    unknownPosition["players"][1]["position"] = "unknown";
    for (const Case& c : std::vector<Case>{
             {"two board cards", twoCards, {"board.flop", "board_card.2"}, {"board_card.3", "board.turn"}},
             {"turn", turn, {"board.turn", "board_card.4"}, {"board.flop", "board.river"}},
             {"river", river, {"board.river", "board_card.5"}, {"board.turn"}},
             {"no board, no dealer", empty, {"pot"}, {"visible_board", "board.flop", "board_card.1", "dealer_button"}},
             {"villain at UTG+1 with an empty hand", utg1, {"villain_seat.4", "position.utg+1", "hole_cards.4"}, {"hole_card.4.1"}},
             {"no hero", noHero, {"villain_seat.1", "villain_seat.2", "hole_card.1.1"}, {"hero_seat", "hero_hole_card.1"}},
             {"unknown position", unknownPosition, {"seat_position.2"}, {"position.btn", "position.unknown"}},
         }) {
        const auto anchors = anchorsOf(c.state);
        for (const auto& anchor : c.present) EXPECT_TRUE(anchors.contains(anchor)) << c.label << ": " << anchor;
        for (const auto& anchor : c.absent) EXPECT_FALSE(anchors.contains(anchor)) << c.label << ": " << anchor;
    }
}

} // namespace
} // namespace oxa::testing
