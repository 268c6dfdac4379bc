/*
 * Checks which facts about a player are turned into rows, text lines and JSON, and when they are
 * withheld. Two in-memory repositories feed a fixture that wires them into the sources object,
 * together with callbacks for the scope, the permission and the academy. Tests change the
 * fixture's fields after construction, then call the sources and see the change, because the
 * callbacks read those fields at call time. The profile, leak and learning summaries are also
 * tested directly as static functions, with hand-built reports and a fake academy.
 */
#include "application/coach/perception/OxaAppScopeSources.h"

#include "../profile/PlayerFocusPlanTestSupport.h"

#include "application/coach/perception/OxaAppSummaries.h"
#include "application/coach/contract/OxaCanonicalJSON.h"
#include "application/repositories/OxaObservationRepository.h"
#include "application/repositories/UserMemoryRepository.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace oxa {
namespace {

// The name must equal the heroUsername set in scopeMemory: the fake repository filters on it, so a
// different name here would leave the memory tests with no rows.
const AnalysisScope scopeOfHero("Hero", GameFormat::cash);

// The hero's memories as stored, newest first; `failing` makes every read throw.
class ScopeMemoryRepository final : public UserMemoryRepository {
public:
    std::vector<UserMemory> stored;
    bool failing = false;

    // The one read that checks `failing`, and the one that filters by hero. The category argument
    // is ignored, so rows of any category come back in stored order.
    std::vector<UserMemory> fetchActiveMemoriesForHero(const std::string& hero, std::optional<MemoryCategory>) override {
        if (failing) throw std::runtime_error("memory read failed");
        std::vector<UserMemory> rows;
        for (const UserMemory& row : stored)
            if (row.heroUsername == hero) rows.push_back(row);
        return rows;
    }
    std::vector<UserMemory> fetchActiveMemories() override { return stored; }
    void deleteMemoriesInScope(const std::optional<AnalysisScope>&) override {}
    std::vector<UserMemory> fetchActiveMemoriesInScope(const std::optional<AnalysisScope>&, MemoryCategory) override {
        return {};
    }
    std::vector<UserMemory> fetchDismissedMemoriesInScope(const std::optional<AnalysisScope>&, int64_t) override {
        return {};
    }
    void insertMemory(const UserMemory&) override {}
    void upsertMemoryByKey(const UserMemory&) override {}
    void updateMemory(const UserMemory&) override {}
    void updateMemoryStatus(const Uuid&, MemoryStatus, Date) override {}
    void supersedeMemory(const Uuid&, const std::optional<UserMemory>&, Date) override {}
    std::vector<UserMemory> fetchDismissedMemoriesForHero(const std::string&, int64_t) override { return {}; }
    std::optional<UserMemory> fetchActiveMemoryForKey(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    void deleteMemoriesForHero(const std::string&) override {}
};

// Observations newest first; records the limit it was asked for.
class ScopeObservationRepository final : public OxaObservationRepository {
public:
    std::vector<OxaObservation> stored;
    // Stays empty until a fetch happens, so a test can tell "never asked" from "asked and got
    // nothing".
    std::optional<int64_t> askedLimit;

    std::vector<OxaObservation> fetchObservations(int64_t limit, const AnalysisScope&,
                                                  std::optional<OxaObservation::SubjectType>,
                                                  const std::optional<std::string>&) override {
        askedLimit = limit;
        // Caps the end iterator at the stored size, since going past it would be undefined
        // behaviour: limit 6 gives 6 rows of 8 stored, but 1 row of 1. The limit must not be
        // negative.
        std::vector<OxaObservation> rows(stored.begin(),
                                         stored.begin() + std::min<std::ptrdiff_t>(limit, std::ssize(stored)));
        return rows;
    }
    void saveObservation(const OxaObservation&) override {}
    void saveObservationUnlessDismissed(const OxaObservation&) override {}
    void deleteObservation(const Uuid&) override {}
    void deleteObservationsByIDs(const std::vector<Uuid>&) override {}
    void dismissObservation(const Uuid&, Date) override {}
    void deleteObservationsInScope(const AnalysisScope&) override {}
    void clearDismissals(const std::optional<std::string>&) override {}
    std::vector<OxaObservation> fetchObservationsForHero(int64_t, const std::optional<std::string>&,
                                                         std::optional<GameFormat>,
                                                         std::optional<OxaObservation::SubjectType>,
                                                         const std::optional<std::string>&) override {
        return {};
    }
    void deleteExpiredObservations(Date) override {}
};

// Builds a valid row for the hero; tests vary the content, confidence and key. The fixed category
// and source are what the row test expects back as "skill_level" and "user_stated".
UserMemory scopeMemory(std::string content, double confidence, std::optional<std::string> key = std::nullopt) {
    UserMemory value;
    value.id = Uuid::random();
    value.ownership = MemoryOwnership::account;
    value.heroUsername = "Hero";
    value.category = MemoryCategory::skillLevel;
    value.key = std::move(key);
    value.content = std::move(content);
    value.confidence = confidence;
    value.provenance.source = MemoryProvenance::Source::userStated;
    return value;
}

OxaObservation scopeObservation(std::string title, std::string body) {
    OxaObservation value;
    value.title = std::move(title);
    value.body = std::move(body);
    return value;
}

// The callbacks capture `this`, so a copied or moved fixture would hold sources that still read
// the old object's fields. `sources` is declared last and therefore released first, before the
// fields its callbacks refer to.
struct ScopeSourcesFixture {
    std::shared_ptr<ScopeMemoryRepository> memories = std::make_shared<ScopeMemoryRepository>();
    std::shared_ptr<ScopeObservationRepository> observations = std::make_shared<ScopeObservationRepository>();
    std::optional<AnalysisScope> scope = scopeOfHero;
    bool allowed = true;
    std::shared_ptr<OxaAcademyReading> academy;
    std::shared_ptr<OxaAppScopeSources> sources;

    ScopeSourcesFixture() {
        OxaReadToolSources read;
        read.memories = memories;
        read.observations = observations;
        // Returns the scope as it is at the moment of the call, which lets a test reset it after
        // the sources have been built.
        read.activeScope = [this] { return scope; };
        read.academy = [this] { return academy; };
        sources = std::make_shared<OxaAppScopeSources>(
            read, [] { return OxaScopePreferences{}; }, [this] { return allowed; });
    }
};

TEST(OxaAppScopeSourcesTests, MemoriesAreSentCutAndClamped) {
    ScopeSourcesFixture fixture;
    // Each value lies just outside its range: 401 characters against a cut at 400, confidence 1.7
    // which becomes 1, and -0.2 which becomes 0. The second row has no key, and must come back
    // without one.
    fixture.memories->stored = {scopeMemory(std::string(401, 'm'), 1.7, "experience_level"), scopeMemory("Plays 6-max", -0.2)};
    const auto rows = fixture.sources->memoryRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].content(), std::string(400, 'm')) << "a 401-character scopeMemory keeps its first 400";
    EXPECT_EQ(rows[0].confidence(), 1);
    EXPECT_EQ(rows[0].category(), "skill_level");
    EXPECT_EQ(rows[0].key(), "experience_level");
    EXPECT_EQ(rows[0].provenance(), "user_stated");
    EXPECT_EQ(rows[1].confidence(), 0);
    EXPECT_FALSE(rows[1].key());

    // The same stored rows gave two results a moment ago, so an empty list now can come only from
    // the exception, which must be caught inside memoryRows and not reach the caller.
    fixture.memories->failing = true;
    EXPECT_TRUE(fixture.sources->memoryRows().empty()) << "a failed read is no scopeMemory";
}

TEST(OxaAppScopeSourcesTests, ObservationLinesJoinTheirTrimmedTitleAndBody) {
    // The ". " separator appears only when both parts still have text after trimming. Line breaks
    // count as white space, so a title of "  \n" is empty and the body stands alone; two empty
    // parts give an empty line.
    const struct {
        std::string title, body, line;
    } cases[] = {
        {"Tilt check", "You stopped after two buy-ins.", "Tilt check. You stopped after two buy-ins."},
        {"  \n", " Only the body\n", "Only the body"},
        {"Only the title \n", "   ", "Only the title"},
        {"", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OxaAppScopeSources::observationLine(scopeObservation(c.title, c.body)), c.line) << c.title;

    ScopeSourcesFixture fixture;
    // Eight notes are two more than are sent. With an empty body each line is just its title,
    // which makes the order easy to compare.
    for (int i = 0; i < 8; ++i) fixture.observations->stored.push_back(scopeObservation("Note " + std::to_string(i), ""));
    const auto lines = fixture.sources->observations();
    // The limit reaches the repository itself, so the cut to six is part of the read and not made
    // after loading everything.
    EXPECT_EQ(fixture.observations->askedLimit, 6);
    EXPECT_EQ(lines, (std::vector<std::string>{"Note 0", "Note 1", "Note 2", "Note 3", "Note 4", "Note 5"}));
}

TEST(OxaAppScopeSourcesTests, PersonalContextAndTheScopeDecideWhatIsSent) {
    ScopeSourcesFixture refused;
    refused.allowed = false;
    // Data is stored on purpose: an empty result then shows that permission was refused, not that
    // there was nothing to send.
    refused.memories->stored = {scopeMemory("Plays 6-max", 0.5)};
    refused.observations->stored = {scopeObservation("Note", "")};
    EXPECT_TRUE(refused.sources->memoryRows().empty());
    EXPECT_TRUE(refused.sources->observations().empty());
    EXPECT_FALSE(refused.sources->profileSummary());
    EXPECT_FALSE(refused.sources->learning());
    EXPECT_TRUE(refused.sources->preferences()) << "preferences are not personal context";

    ScopeSourcesFixture noScope;
    // Permission stays granted here, so the missing scope alone accounts for the empty results.
    noScope.scope.reset();
    noScope.memories->stored = {scopeMemory("Plays 6-max", 0.5)};
    noScope.observations->stored = {scopeObservation("Note", "")};
    EXPECT_TRUE(noScope.sources->memoryRows().empty());
    EXPECT_TRUE(noScope.sources->observations().empty());
    // Stronger than the empty list above: the observation repository was not even called.
    EXPECT_FALSE(noScope.observations->askedLimit) << "nothing is read without a scope";

    const OxaScopeStartSources ports = noScope.sources->scopeStartSources();
    // Compares addresses to show that the port is the sources object itself, not a wrapper or
    // copy. The cast picks the matching interface first, because a base class pointer can differ
    // from the address of the whole object.
    EXPECT_EQ(ports.memories.get(), static_cast<OxaMemoryRowsProviding*>(noScope.sources.get()));
    EXPECT_EQ(ports.preferences.get(), static_cast<OxaPreferencesProviding*>(noScope.sources.get()));
}

// A dimension counts as graded when `grade` holds a value, even a default one. The title is the
// raw id, which is why both read "aggression" in the expected JSON.
PlayerProfileDimension summaryDimension(PlayerProfileDimensionID id, bool graded, double target = 60) {
    PlayerProfileDimension dimension;
    dimension.id = id;
    dimension.title = std::string(rawValue(id));
    dimension.currentScore = 52.5;
    dimension.targetScore = target;
    dimension.confidence = 0.8;
    if (graded) dimension.grade = PlayerProfileAreaGrade{};
    return dimension;
}

TEST(OxaAppScopeSourcesTests, TheProfileSummaryKeepsSixGradedDimensions) {
    PlayerProfileReport report;
    report.current.handsAnalyzed = 640;
    report.current.maturity = PlayerProfileMaturity::mature;
    report.current.statusText = "Mature read";
    report.current.style.title = "TAG";
    report.current.style.summary = "Solid";
    report.current.style.currentAdvice = "Keep pressing";
    using ID = PlayerProfileDimensionID;
    // Two of the eight have no grade and drop out. Aggression and rangeWidth each appear twice
    // among the other six, so reaching six also requires that repeated ids are not merged.
    report.current.dimensions = {
        summaryDimension(ID::aggression, true, std::numeric_limits<double>::quiet_NaN()),
        summaryDimension(ID::initiative, false),
        summaryDimension(ID::rangeWidth, true),
        summaryDimension(ID::positionalLeverage, true),
        summaryDimension(ID::defenseDiscipline, false),
        summaryDimension(ID::showdownStickiness, true),
        summaryDimension(ID::aggression, true),
        summaryDimension(ID::rangeWidth, true),
    };
    report.improved = {{"", "Wider steals", "", "", {}}};
    // The format in the summary follows the scope passed here, tournament, and not the cash scope
    // used by the fixture.
    const OxaJSONValue summary = OxaAppSummaries::profileSummaryOfReport(AnalysisScope("Hero", GameFormat::tournament), report);
    EXPECT_EQ(*summary.member("format"), OxaJSONValue("tournament"));
    EXPECT_EQ(*summary.member("maturity"), OxaJSONValue("mature"));
    const auto& dimensions = *summary.member("dimensions")->arrayValue();
    ASSERT_EQ(dimensions.size(), 6u) << "8 dimensions of which 6 graded: all 6";
    // The first aggression entry has a NaN target, which JSON cannot express, so it is written as
    // null; the later one has 60, so this also pins the order. Keys appear alphabetically.
    EXPECT_EQ(OxaCanonicalJSON::string(dimensions[0]),
              R"({"confidence":0.8,"id":"aggression","score":52.5,"target":null,"title":"aggression"})");
    EXPECT_EQ(*summary.member("improved"), OxaJSONValue::array({"Wider steals"}));
    EXPECT_EQ(*summary.member("style"),
              OxaJSONValue::object({{"title", "TAG"}, {"summary", "Solid"}, {"advice", "Keep pressing"}}));
}

TEST(OxaAppScopeSourcesTests, ALeakItemRoundsHalfAwayFromZero) {
    // Built from empty registries, so no leak can be found in it and the item's name has to fall
    // back to the leak's id.
    const LeakCatalogService catalog(LeakSpecRegistry::build({}, GradingRulebook{}), LeakCopyRegistry{});
    Leak leak = testing::focusLeak("unknown_leak");
    leak.frequency = 12.345;
    leak.sampleSize = 80;
    // An exact tie at one decimal: -2.25 must become -2.3, where rounding half to even would give
    // -2.2. The other values are no ties: 12.345 becomes 12.3, and 0.666 becomes 66.6 percent,
    // then the whole number 67.
    leak.estimatedCostBBPer100 = -2.25;
    leak.trainingAccuracy = 0.666;
    const OxaJSONValue item = OxaAppSummaries::leakItem(leak, catalog, DrillAvailability{3, 3, true, std::nullopt});
    EXPECT_EQ(*item.member("name"), OxaJSONValue("unknown_leak")) << "a leak the catalogue does not know";
    EXPECT_EQ(*item.member("frequencyPercent"), OxaJSONValue(12.3));
    EXPECT_EQ(*item.member("pressureBBPer100"), OxaJSONValue(-2.3));
    EXPECT_EQ(*item.member("trainingAccuracyPercent"), OxaJSONValue(int64_t{67}));
    EXPECT_EQ(*item.member("drillReady"), OxaJSONValue(true));

    // An accuracy that is not a number leaves the member out altogether, unlike the dimension
    // target, which stays as null. A missing drill availability is likewise left out and not
    // reported as false.
    leak.trainingAccuracy = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(OxaAppSummaries::leakItem(leak, catalog, std::nullopt).member("trainingAccuracyPercent"));
    EXPECT_FALSE(OxaAppSummaries::leakItem(leak, catalog, std::nullopt).member("drillReady"));
}

// An Academy of three chapters; the learning summary read may fail.
class ScopeAcademy final : public OxaAcademyReading {
public:
    // Decides whether the overview names a lesson to continue; while it is empty, the overview has
    // no current chapter.
    std::optional<std::string> continueLessonID;
    bool learningFails = false;
    std::optional<AcademyLessonAccess> askedAccess;

    AcademyOverview overview(const AcademyLessonAccess& access) override {
        askedAccess = access;
        AcademyOverview overview;
        overview.completedLessonCount = 4;
        overview.currentRank.title = "Grinder";
        overview.lessonsToNextRank = 3;
        overview.continuationState = AcademyContinuationState::resumeSuspended;
        // Ids and titles count from 0 but `order` from 1. The first two chapters are unlocked, and
        // the third is locked with a reason. Ten lessons each exceed the eight that the summary
        // may list.
        for (int c = 0; c < 3; ++c) {
            AcademyChapterSummary chapter;
            chapter.id = "chapter" + std::to_string(c);
            chapter.title = "Chapter " + std::to_string(c);
            chapter.order = c + 1;
            chapter.lessonCount = 10;
            chapter.isUnlocked = c < 2;
            if (c == 2) chapter.lockedReason = "Finish Chapter 1 first.";
            for (int l = 0; l < 10; ++l)
                chapter.lessons.push_back({chapter.id + ".lesson" + std::to_string(l), "Lesson", 5, 0,
                                           l == 0 ? AcademyLessonListState::done : AcademyLessonListState::available});
            overview.chapters.push_back(chapter);
        }
        if (continueLessonID) {
            overview.continueLesson = AcademyLessonSummary{*continueLessonID, "Next one", 5, 0};
            // Must match the title of the chapter that holds the lesson: the tests use
            // "chapter1.lesson3", which lies in the chapter titled "Chapter 1".
            overview.continueChapterTitle = "Chapter 1";
        }
        return overview;
    }
    AcademyLearningSummary learningSummary() override {
        // Fails apart from overview(), so a test can lose the learning details while the chapters
        // stay readable.
        if (learningFails) throw std::runtime_error("no learning summary");
        AcademyLearningSummary summary;
        summary.recentCompletedLessonIDs = {"chapter0.lesson0"};
        summary.activeLessonID = "chapter1.lesson3";
        summary.recentIncorrectConceptIDs = {"pot_odds"};
        return summary;
    }
};

TEST(OxaAppScopeSourcesTests, TheLearningSummaryOpensOnlyTheCurrentChapter) {
    ScopeAcademy academy;
    const OxaJSONValue plain = *OxaAppSummaries::learningSummary(academy, AcademyLessonAccess::admin, true);
    EXPECT_EQ(academy.askedAccess, AcademyLessonAccess::admin);
    EXPECT_FALSE(plain.member("nextLesson"));
    // With no lesson to continue, no chapter is opened, so each is sent without its lessons.
    for (const OxaJSONValue& chapter : *plain.member("chapters")->arrayValue()) EXPECT_FALSE(chapter.member("lessons"));
    EXPECT_EQ(*plain.member("resuming"), OxaJSONValue(true));
    EXPECT_EQ(*plain.member("rank"), OxaJSONValue("Grinder"));
    EXPECT_EQ(*plain.member("recentMissedConcepts"), OxaJSONValue::array({"pot_odds"}));
    EXPECT_EQ(*plain.member("activeLessonID"), OxaJSONValue("chapter1.lesson3"));
    EXPECT_EQ(*plain.member("chapters")->arrayValue()->at(2).member("lockedReason"), OxaJSONValue("Finish Chapter 1 first."));

    academy.continueLessonID = "chapter1.lesson3";
    const OxaJSONValue continuing = *OxaAppSummaries::learningSummary(academy, AcademyLessonAccess::standard, false);
    const auto& chapters = *continuing.member("chapters")->arrayValue();
    EXPECT_FALSE(chapters[0].member("lessons"));
    ASSERT_TRUE(chapters[1].member("lessons"));
    EXPECT_EQ(chapters[1].member("lessons")->arrayValue()->size(), 8u) << "at most 8 lessons";
    // The list starts at the chapter's first lesson, not at the one to continue, so lesson0 comes
    // first with its state "done".
    EXPECT_EQ(OxaCanonicalJSON::string(chapters[1].member("lessons")->arrayValue()->front()),
              R"({"id":"chapter1.lesson0","minutes":5,"state":"done","title":"Lesson"})");
    EXPECT_FALSE(chapters[2].member("lessons"));
    EXPECT_EQ(*continuing.member("nextLesson"),
              OxaJSONValue::object({{"id", "chapter1.lesson3"}, {"title", "Next one"}, {"chapter", "Chapter 1"}}));
    EXPECT_FALSE(continuing.member("recentMissedConcepts")) << "left out when not asked for";

    academy.learningFails = true;
    // Missed concepts are requested this time, so their absence comes from the failed read and not
    // from the flag. The chapters come from the overview and must survive that failure.
    const OxaJSONValue partial = *OxaAppSummaries::learningSummary(academy, AcademyLessonAccess::standard, true);
    EXPECT_FALSE(partial.member("recentCompletedLessonIDs") || partial.member("activeLessonID") ||
                 partial.member("recentMissedConcepts"));
    EXPECT_TRUE(partial.member("chapters"));

    ScopeSourcesFixture fixture;
    fixture.scope.reset();
    EXPECT_FALSE(fixture.sources->learning()) << "no Academy service";
    // Set after the sources were built; the academy callback picks it up on the next call. The
    // scope is still empty, and permission is withdrawn only afterwards, so each result has a
    // single cause.
    fixture.academy = std::make_shared<ScopeAcademy>();
    EXPECT_TRUE(fixture.sources->learning()) << "built without a scope too";
    fixture.allowed = false;
    EXPECT_FALSE(fixture.sources->learning());
}

} // namespace
} // namespace oxa
