// The coach's read tools over a real account: authored hands in which the hero folds strong big
// blinds are stored and analysed, then each tool's answer is compared with its checked-in
// canonical JSON text.

#include "app/coach/OxaReadToolsAccount.h"

namespace oxa {
namespace {

TEST_F(OxaReadToolsAccountTest, EachToolAnswersAsItsFixtureSays) {
    // Before the dashboard has loaded: the leaks come from the store, the focus cannot be read.
    EXPECT_EQ(answerText("get_priority_focus"), "failed: The analysis has not loaded yet. Open Dashboard first.");
    EXPECT_EQ(answerText("read_leaks"), readToolsFixtureText("read_leaks_without_dashboard"));

    loadDashboard();
    const std::vector<std::pair<std::string, OxaJSONValue::Object>> reads{
        {"read_stats", {}},
        {"read_leaks", {}},
        {"read_practice_catalog", {}},
        {"get_priority_focus", {}},
        {"read_profile", {}},
        {"search_help", {{"query", "How do I defend the big blind?"}}},
    };
    for (const auto& [name, arguments] : reads)
        EXPECT_EQ(answerText(name, arguments), readToolsFixtureText(name)) << name;

    EXPECT_EQ(answerText("read_stats", {{"format", "Tournament"}}),
              "failed: There are no imported tournament hands for Nick yet.");
    // A learner who has not started: the first lesson is next, and nothing is resumed.
    const Json learning = Json::parse(answerText("read_learning"));
    EXPECT_EQ(learning["completedLessons"], 0);
    EXPECT_EQ(learning["nextLesson"], (Json{{"id", "basics.seats"}, {"title", "Seats"}, {"chapter", "Basics"}}));
    EXPECT_EQ(learning["recentCompletedLessonIDs"], Json::array());

    // A hand's identifier is made when it is parsed: the fixture holds a placeholder for it.
    const ParsedHand& stored = hands.front();
    std::string expected = readToolsFixtureText("read_evidence_hand");
    const std::string placeholder = "HAND-ID";
    if (const auto at = expected.find(placeholder); at != std::string::npos)
        expected.replace(at, placeholder.size(), stored.id.string());
    EXPECT_EQ(answerText("read_evidence_hand", {{"handID", stored.id.string()}}), expected);
}

TEST_F(OxaReadToolsAccountTest, TheStatisticsOfTheStoredFactsEqualThoseOfTheParsedHands) {
    OxaReadToolSources withoutFacts = makeAppReadToolSources(
        container, [this] { return scope; }, [this] { return dashboard; });
    ASSERT_TRUE(withoutFacts.handFacts) << "the account keeps its per-hand facts";
    withoutFacts.handFacts.reset();
    const OxaAppReadTools parsed(withoutFacts);
    const OxaToolReadResult fromHands = testing::runTask(parsed.dispatchReadTool("read_stats", {}, nullptr));
    const OxaToolReadResult fromFacts = testing::runTask(tools().dispatchReadTool("read_stats", {}, nullptr));
    EXPECT_EQ(fromFacts, fromHands);
}

} // namespace
} // namespace oxa
