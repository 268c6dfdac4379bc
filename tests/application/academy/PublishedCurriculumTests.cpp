// The published envelope into a curriculum, the member extraction the in-memory loader serves,
// and the join with the leak catalogue.

#include "application/academy/AcademyCurriculumFixture.h"
#include "application/academy/PublishedCurriculum.h"
#include "application/academy/ShippedLeakCatalog.h"

#include <gtest/gtest.h>

#include <functional>

namespace oxa::testing {
namespace {

// "" when the curriculum builds; the sentence of an AcademyCatalogError, or "json: " and the
// path of a decoding error.
std::string publishedOutcome(const std::string& envelope) {
    // Built on the first call and shared by all later ones, so the shipped files are read once.
    // The leaks carry no lesson here: the small fixture curriculum could not join the shipped
    // lesson names, and the valid case would then fail for a reason unrelated to the envelope.
    static const LeakSpecRegistry leaks = shippedLeakRegistry(false);
    try {
        PublishedCurriculum::init(envelope, leaks);
        return "";
    } catch (const AcademyCatalogError& error) {
        // Just these two error types are turned into text. An exception of another type leaves
        // this function and makes the test fail, so a wrong error type cannot pass as an expected
        // outcome.
        return error.description();
    } catch (const JsonDecodingError& error) {
        // The path is empty when the text itself cannot be parsed, which gives "json: " alone; a
        // structure without its ranks gives "json: ranks".
        return "json: " + error.codingPath();
    }
}

// Several cases carry two faults at once, and the reported one shows which check runs first. With
// the ranks erased and the copy gone, "json: ranks" proves that the structure is decoded before
// the copy is looked up.
TEST(PublishedCurriculumTest, TheEnvelopeIsCheckedInOrder) {
    const Json structure = academyFixtureStructure();
    const Json copy = academyFixtureCopy();
    const Json valid = Json::parse(academyFixtureEnvelope(structure, copy));
    const std::string missing = "Invalid Academy curriculum: Published curriculum metadata is missing.";
    struct Case {
        const char* label;
        std::function<std::string()> envelope;
        std::string expected;
    };
    // Wraps one edit of the valid envelope. The returned function copies both the envelope and the
    // edit, because the edit is a parameter that is gone once this call returns, and it edits a
    // fresh copy, so no case sees another's change.
    const auto changed = [&](std::function<void(Json&)> change) {
        return [=] {
            Json envelope = valid;
            change(envelope);
            return envelope.dump();
        };
    };
    // Wrong type, absence and blankness of the checksum or the version share a single sentence, as
    // does a document that is not an object. The 200000 nested arrays must end as a decoding error
    // with an empty path, like truncated text, instead of using up the stack.
    const std::vector<Case> cases = {
        {"valid", changed([](Json&) {}), ""},
        {"not JSON", [] { return std::string("{\"structure\":"); }, "json: "},
        {"nested past the limit", [] { return "{\"structure\":" + std::string(200000, '[') + std::string(200000, ']') + "}"; },
         "json: "},
        {"an array", [] { return std::string("[]"); }, missing},
        {"empty checksum", changed([](Json& e) { e["checksum"] = ""; }), missing},
        {"blank checksum", changed([](Json& e) { e["checksum"] = " \n\t"; }), missing},
        {"checksum a number", changed([](Json& e) { e["checksum"] = 7; }), missing},
        {"no version", changed([](Json& e) { e.erase("curriculum_version"); }), missing},
        {"version a number", changed([](Json& e) { e["curriculum_version"] = 2026; }), missing},
        {"no copy", changed([](Json& e) { e.erase("copy"); }),
         "Invalid Academy curriculum: Published curriculum envelope is missing 'copy'."},
        {"structure an array, copy missing", changed([](Json& e) { e["structure"] = Json::array(); e.erase("copy"); }),
         "Invalid Academy curriculum: Published curriculum envelope is missing 'structure'."},
        {"malformed structure before a missing copy", changed([](Json& e) { e["structure"].erase("ranks"); e.erase("copy"); }),
         "json: ranks"},
        {"envelope version differs", changed([](Json& e) { e["curriculum_version"] = "2026.2"; }),
         "Invalid Academy curriculum: Published curriculum metadata does not match its content."},
        {"the two files disagree",
         changed([](Json& e) { e["copy"]["curriculumVersion"] = "2026.2"; }),
         "Academy structure version '2026.1' does not match copy version '2026.2'."},
        {"a rule fails", changed([](Json& e) { e["structure"]["ranks"][0]["minimumCompletedLessons"] = 1; }),
         "Invalid Academy curriculum: the first rank must start at zero completed lessons."},
    };
    for (const Case& c : cases) EXPECT_EQ(publishedOutcome(c.envelope()), c.expected) << c.label;

    // The join comes last: the shipped leaks name lessons this small curriculum lacks.
    try {
        // The same envelope gave "" above with leaks that name no lesson, so the join is the only
        // step left that can fail here.
        PublishedCurriculum::init(valid.dump(), shippedLeakRegistry());
        ADD_FAILURE() << "joined";
    } catch (const AcademyCatalogError& error) {
        EXPECT_EQ(error.description(), "Invalid Academy curriculum: leak 'preflop.passive_preflop_gap' maps to "
                                       "unknown Academy lesson 'opening.raise_or_fold'.");
    }
}

// Blankness only decides whether a checksum counts as present. One with other characters in it
// passes and is stored untrimmed, here with two leading blanks and the trailing newline.
TEST(PublishedCurriculumTest, TheChecksumIsKeptAsReceived) {
    const auto published = PublishedCurriculum::init(
        academyFixtureEnvelope(academyFixtureStructure(), academyFixtureCopy(), "  abc \n"), shippedLeakRegistry(false));
    EXPECT_EQ(published.checksum, "  abc \n");
    EXPECT_EQ(published.catalog.curriculum().lessons.size(), 3u);
    EXPECT_TRUE(published.lessonIDByLeakID.empty()) << "no leak names a lesson, and the categories are capitalised";
}

// The members are compared as parsed JSON and not as text, so key order and spacing of the served
// text do not matter.
TEST(PublishedCurriculumTest, TheLoaderServesEachMemberAnew) {
    const Json structure = academyFixtureStructure();
    const InMemoryCurriculumResourceLoader loader(academyFixtureEnvelope(structure, academyFixtureCopy()));
    EXPECT_EQ(Json::parse(loader.loadAcademyResource("curriculum.v1.json")), structure);
    EXPECT_EQ(Json::parse(loader.loadAcademyResource("curriculum_copy.en.v1.json")), academyFixtureCopy());
    try {
        // A name other than the two curriculum files must raise the error. No place was searched,
        // so the list between "Searched: " and the full stop is empty.
        loader.loadAcademyResource("leaks.v1.json");
        FAIL() << "served";
    } catch (const AcademyCatalogError& error) {
        EXPECT_EQ(error.description(), "Missing Academy resource 'leaks.v1.json'. Searched: .");
    }
    // An array is well-formed JSON, so this must be refused by the check for an object, with a
    // catalogue error and not a decoding error.
    EXPECT_THROW(PublishedCurriculum::parse("curriculum.v1.json", "[1]"), AcademyCatalogError);
    try {
        PublishedCurriculum::parse("curriculum.v1.json", "\"text\"");
    } catch (const AcademyCatalogError& error) {
        EXPECT_EQ(error.description(), "Invalid Academy curriculum: Published curriculum envelope is not a JSON object.");
    }
}

// Sets the four fields these cases vary; the rest of the LeakSpec keeps its defaults.
LeakSpec leak(std::string id, std::string category, LeakStatus status, std::optional<std::string> lesson) {
    LeakSpec spec;
    spec.id = std::move(id);
    spec.category = std::move(category);
    spec.status = status;
    spec.academyLessonID = std::move(lesson);
    return spec;
}

// Planned leaks are passed over even when their lesson does not exist. An implemented leak needs a
// lesson if its category is exactly "preflop" or "position"; in the other categories shown it may
// lack one, but a lesson it does name must exist.
TEST(AcademyLeakLessonMap, ImplementedLeaksJoinTheirLessons) {
    // One catalogue serves all cases; it is const, and each case passes its own leaks.
    const AcademyCatalog catalog(FixtureAcademyResources(academyFixtureStructure(), academyFixtureCopy()));
    const auto implemented = LeakStatus::implemented;
    const auto planned = LeakStatus::planned;
    struct Case {
        const char* label;
        std::vector<LeakSpec> leaks;
        std::string expected; // the sentence, or the map as "leak=lesson;"
    };
    const std::string prefix = "Invalid Academy curriculum: ";
    // Lesson names are trimmed before use: "basics.seats " joins as basics.seats, "nowhere " is
    // reported as 'nowhere', and " \n" counts as no lesson. In the last case leak a has an unknown
    // lesson and leak b has none, yet b is reported, so missing mappings are looked for across the
    // whole list first.
    const std::vector<Case> cases = {
        {"planned preflop leak without a lesson", {leak("a", "preflop", planned, std::nullopt)}, ""},
        {"planned leak naming a missing lesson", {leak("a", "preflop", planned, "nowhere")}, ""},
        {"other category without a lesson", {leak("a", "postflop", implemented, std::nullopt)}, ""},
        {"capitalised category needs none", {leak("a", "Preflop", implemented, std::nullopt)}, ""},
        {"position leak with a blank lesson", {leak("a", "position", implemented, " \n")},
         prefix + "leak 'a' is missing its Academy lesson mapping."},
        {"preflop leak without a lesson", {leak("a", "preflop", implemented, std::nullopt)},
         prefix + "leak 'a' is missing its Academy lesson mapping."},
        {"lesson with a trailing blank", {leak("a", "preflop", implemented, "basics.seats ")}, "a=basics.seats;"},
        {"two leaks, one lesson",
         {leak("a", "preflop", implemented, "basics.seats"), leak("b", "Tournament", implemented, "basics.seats")},
         "a=basics.seats;b=basics.seats;"},
        {"unknown lesson in any category", {leak("a", "Postflop", implemented, "nowhere ")},
         prefix + "leak 'a' maps to unknown Academy lesson 'nowhere'."},
        {"a missing mapping is found before an unknown lesson",
         {leak("a", "Postflop", implemented, "nowhere"), leak("b", "preflop", implemented, std::nullopt)},
         prefix + "leak 'b' is missing its Academy lesson mapping."},
    };
    for (const Case& c : cases) {
        std::string outcome;
        try {
            // Entries are appended in the order the map yields them, so the two-leak case also
            // expects a before b. An empty map leaves the outcome "", which is what the cases
            // without a mapping expect.
            for (const auto& [leakID, lessonID] : catalog.leakLessonMap(c.leaks)) outcome += leakID + "=" + lessonID + ";";
        } catch (const AcademyCatalogError& error) {
            outcome = error.description();
        }
        EXPECT_EQ(outcome, c.expected) << c.label;
    }
}

} // namespace
} // namespace oxa::testing
