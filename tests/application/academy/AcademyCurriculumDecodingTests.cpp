// Strict decoding of the two curriculum files: a missing key, a null, a wrong type and an
// unknown enumeration string are told apart and name the key's path; the catalogue passes the
// decoder's error on, and asks for the copy file only once the structure file decoded.

#include "application/academy/AcademyCurriculumFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa::testing {
namespace {

using Kind = JsonDecodingError::Kind;

// An unset kind with an empty path means that both files decoded.
struct DecodingOutcome {
    std::optional<Kind> kind;
    std::string path;
};

// Runs the decoding through the catalogue's constructor, as a caller would, and sorts the result
// by exception type. Any other exception escapes and fails the test that called it.
DecodingOutcome decodingOutcome(const Json& structure, const Json& copy) {
    try {
        AcademyCatalog catalog(FixtureAcademyResources(structure, copy));
        return {};
    } catch (const JsonDecodingError& error) {
        return {error.kind(), error.codingPath()};
    } catch (const AcademyCatalogError&) {
        return {}; // decoded; a rule refused it
    }
}

TEST(AcademyCurriculumDecoding, EachMalformedKeyIsToldApartAndNamed) {
    struct Case {
        const char* label;
        // Receives both documents by reference and spoils the one it is about, so a case can
        // target either file.
        std::function<void(Json& structure, Json& copy)> mutate;
        std::optional<Kind> kind;
        std::string path;
    };
    // The kinds separate a wrong JSON type from a value of the right type that does not fit. For
    // an order, the text "1" is a typeMismatch, 1.5 is dataCorrupted and 1.0 is accepted as 1. An
    // enumeration behaves alike: the number 4 is a typeMismatch, an unlisted string dataCorrupted.
    // A misspelt required key is reported as the correct key missing, whereas a misspelt optional
    // one passes as an unknown key. Paths join keys and zero-based indices with dots, and dots
    // inside an id such as basics.seats are not escaped.
    const std::vector<Case> cases = {
        {"missing scenarios, even without lessons",
         [](Json& s, Json&) { s.erase("scenarios"); s["lessons"] = Json::array(); }, Kind::keyNotFound, "scenarios"},
        {"misspelt required key", [](Json& s, Json&) { s["lessons"][0]["steps"][0].erase("scenarioID"); s["lessons"][0]["steps"][0]["scenarioId"] = "preflop"; },
         Kind::keyNotFound, "lessons.0.steps.0.scenarioID"},
        {"null required array", [](Json& s, Json&) { s["chapters"][1]["prerequisiteChapterIDs"] = nullptr; },
         Kind::valueNotFound, "chapters.1.prerequisiteChapterIDs"},
        {"order as text", [](Json& s, Json&) { s["chapters"][0]["order"] = "1"; }, Kind::typeMismatch, "chapters.0.order"},
        {"order with a fraction", [](Json& s, Json&) { s["chapters"][0]["order"] = 1.5; }, Kind::dataCorrupted, "chapters.0.order"},
        {"personalization with a hyphen", [](Json& s, Json&) { s["lessons"][1]["personalization"] = "delivery-only"; },
         Kind::dataCorrupted, "lessons.1.personalization"},
        {"check kind written as the case name",
         [](Json& s, Json&) { s["lessons"][0]["steps"][1]["check"]["kind"] = "singleChoice"; }, Kind::dataCorrupted,
         "lessons.0.steps.1.check.kind"},
        {"check kind not a string", [](Json& s, Json&) { s["lessons"][0]["steps"][1]["check"]["kind"] = 4; },
         Kind::typeMismatch, "lessons.0.steps.1.check.kind"},
        {"optional anchor of the wrong type",
         [](Json& s, Json&) { s["lessons"][1]["steps"][1]["check"]["responses"][0]["anchorID"] = 2; }, Kind::typeMismatch,
         "lessons.1.steps.1.check.responses.0.anchorID"},
        {"action that is not a string",
         [](Json& s, Json&) { s["lessons"][0]["steps"][1]["check"]["responses"][0]["action"] = true; },
         Kind::typeMismatch, "lessons.0.steps.1.check.responses.0.action"},
        {"scenario without its state", [](Json& s, Json&) { s["scenarios"][1].erase("state"); }, Kind::keyNotFound,
         "scenarios.1.state"},
        {"copy step without facts, on a check step", [](Json&, Json& c) { c["lessons"]["basics.seats"]["steps"]["find"].erase("facts"); },
         Kind::keyNotFound, "lessons.basics.seats.steps.find.facts"},
        {"teaching step without response labels",
         [](Json&, Json& c) { c["lessons"]["basics.seats"]["steps"]["button"].erase("responseLabels"); }, Kind::keyNotFound,
         "lessons.basics.seats.steps.button.responseLabels"},
        {"hint that is a number", [](Json&, Json& c) { c["lessons"]["basics.seats"]["steps"]["find"]["hint"] = 1; },
         Kind::typeMismatch, "lessons.basics.seats.steps.find.hint"},
        {"response label that is null",
         [](Json&, Json& c) { c["lessons"]["basics.seats"]["steps"]["find"]["responseLabels"]["bb"] = nullptr; },
         Kind::valueNotFound, "lessons.basics.seats.steps.find.responseLabels.bb"},
        // What decodes.
        {"null check: a teaching step", [](Json& s, Json&) { s["lessons"][0]["steps"][0]["check"] = nullptr; }, std::nullopt, ""},
        {"misspelt optional key is ignored",
         [](Json& s, Json&) { s["lessons"][0]["steps"][1]["check"]["recommendedResponseId"] = "fold"; }, std::nullopt, ""},
        {"unknown keys at every level", [](Json& s, Json& c) { s["extra"] = 1; s["lessons"][0]["extra"] = {1}; c["chapters"]["basics"]["extra"] = "x"; },
         std::nullopt, ""},
        {"empty scenarios decode", [](Json& s, Json&) { s["scenarios"] = Json::array(); s["lessons"] = Json::array(); s["chapters"] = Json::array(); },
         std::nullopt, ""},
        {"integral number as an integer", [](Json& s, Json&) { s["chapters"][0]["order"] = 1.0; }, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        // Both documents are made afresh for each case, since the mutation edits them in place and
        // must not carry over.
        Json structure = academyFixtureStructure();
        Json copy = academyFixtureCopy();
        c.mutate(structure, copy);
        const DecodingOutcome outcome = decodingOutcome(structure, copy);
        if (!c.kind) {
            // Decodes; validation may still refuse it, which is not a decoding error.
            EXPECT_FALSE(outcome.kind) << c.label << " failed at " << outcome.path;
            continue;
        }
        EXPECT_EQ(outcome.kind, c.kind) << c.label;
        // Checking the path as well makes sure the error comes from the key that was spoilt and
        // not from another one.
        EXPECT_EQ(outcome.path, c.path) << c.label;
    }
}

// Letter case, surrounding blanks, and a space or hyphen between words do not matter: " RAISE "
// reads as raise and "All-In" as allIn. Text that matches no action becomes ActionType::unknown,
// where the check kind and personalization would raise an error. The leniency covers strings
// alone; a boolean action is still a typeMismatch.
TEST(AcademyCurriculumDecoding, ResponseActionsAreReadLeniently) {
    for (const auto& [written, action] : std::vector<std::pair<std::string, ActionType>>{
             {"All-In", ActionType::allIn}, {"post big blind", ActionType::postBigBlind}, {" RAISE ", ActionType::raise},
             {"shove it", ActionType::unknown}}) {
        const auto response = json::decode<AcademyCheckResponseDefinition>(Json{{"id", "r"}, {"action", written}});
        EXPECT_EQ(response.action, action) << written;
    }
}

TEST(AcademyCurriculumDecoding, OptionalTextsKeepEmptyStringsAndMapsIgnoreOrder) {
    Json step = academyFixtureStepCopy("Find", true);
    // An empty text and a null one must stay distinct after decoding, because the evaluator shows
    // an empty feedback text as it is but replaces an unset one with a default sentence.
    step["hint"] = "";
    EXPECT_EQ(json::decode<AcademyLessonStepCopy>(step).hint, std::optional<std::string>(""));
    step["hint"] = nullptr;
    EXPECT_EQ(json::decode<AcademyLessonStepCopy>(step).hint, std::nullopt);

    const Json copy = academyFixtureCopy();
    // Writes the top-level keys in a different order around the same chapters and lessons. The
    // version and schema number are spelled out here, so they must match the fixture's or the
    // comparison fails for a reason unrelated to order.
    const Json reordered = Json::parse(R"({"lessons": )" + copy["lessons"].dump() + R"(, "chapters": )" +
                                       copy["chapters"].dump() + R"(, "curriculumVersion": "2026.1", "schemaVersion": 1})");
    EXPECT_EQ(json::decode<AcademyCurriculumCopyFile>(copy), json::decode<AcademyCurriculumCopyFile>(reordered));
}

TEST(AcademyCurriculumDecoding, TheCopyFileIsAskedForOnlyAfterTheStructureDecoded) {
    Json structure = academyFixtureStructure();
    structure["ranks"] = nullptr;
    // The resources object records the names it is asked for, which is how the test sees how far
    // the catalogue got before it threw.
    const FixtureAcademyResources resources(structure, academyFixtureCopy());
    // The braces matter: with parentheses the statement would declare a new variable called
    // resources and would not use the existing object.
    EXPECT_THROW(AcademyCatalog{resources}, JsonDecodingError);
    EXPECT_EQ(resources.requests, std::vector<std::string>{"curriculum.v1.json"});

    // Passes raw text in place of Json values, because an unclosed brace cannot be expressed as a
    // parsed document. Text that does not parse surfaces as the same JsonDecodingError as a
    // malformed key, and it too stops the catalogue after one request.
    const FixtureAcademyResources notJSON("{", academyFixtureCopy().dump());
    EXPECT_THROW(AcademyCatalog{notJSON}, JsonDecodingError);
    EXPECT_EQ(notJSON.requests.size(), 1u);

    const FixtureAcademyResources valid(academyFixtureStructure(), academyFixtureCopy());
    AcademyCatalog catalog(valid);
    // With a valid structure both files are requested, the structure first.
    EXPECT_EQ(valid.requests, (std::vector<std::string>{"curriculum.v1.json", "curriculum_copy.en.v1.json"}));
}

TEST(AcademyCurriculumDecoding, TheLoadersOwnErrorPassesUnchanged) {
    const FixtureAcademyResources resources(academyFixtureStructure(), academyFixtureCopy());
    try {
        // The second argument replaces the default structure file name, and the fixture loader has
        // no file of that name.
        AcademyCatalog catalog(resources, "other.json");
        FAIL() << "built";
    } catch (const AcademyCatalogError& error) {
        // Comparing the whole error shows that the requested name and the searched places reach
        // the caller without being wrapped or reworded.
        EXPECT_EQ(error, AcademyCatalogError::missingResource("other.json", {"fixture"}));
    }
}

TEST(AcademyLessonDurationTest, StepsGiveWholeMinutes) {
    struct Case {
        int64_t explain, check, minutes;
    };
    // An explain step counts 30 seconds and a check step 45; the sum is rounded up to whole
    // minutes, with one minute as the least. Three explain steps make 90 s and give 2, three with
    // one check make 135 s and give 3, and four checks make exactly 180 s and stay at 3. No steps
    // at all still give 1.
    for (const Case& c : std::vector<Case>{{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 2}, {2, 2, 3}, {0, 4, 3}, {3, 1, 3}, {0, 5, 4}})
        EXPECT_EQ(AcademyLessonDuration::minutes(c.explain, c.check), c.minutes) << c.explain << " + " << c.check;

    auto lesson = json::decode<AcademyLessonDefinition>(academyFixtureStructure()["lessons"][1]);
    EXPECT_EQ(lesson.explainStepCount(), 1);
    EXPECT_EQ(lesson.checkStepCount(), 2);
    EXPECT_EQ(lesson.estimatedDurationMinutes(), 2) << "30 + 45 + 45 = 120 s";
    // A deliberately absurd authored value, so that any use of it would show in the result.
    lesson.estimatedMinutes = 45;
    EXPECT_EQ(lesson.estimatedDurationMinutes(), 2) << "the authored minutes play no part";
    // A step's kind is not written in the file under a key of its own: a step with a check is a
    // check step, and one without is an explain step. The two counts above rest on the same
    // distinction.
    EXPECT_EQ(lesson.steps[0].kind(), AcademyLessonStepKind::explain);
    EXPECT_EQ(lesson.steps[1].kind(), AcademyLessonStepKind::check);
}

} // namespace
} // namespace oxa::testing
