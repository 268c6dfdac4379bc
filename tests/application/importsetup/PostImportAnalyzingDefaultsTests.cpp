/*
 * Checks the rebuildScope that FakeAnalyzer inherits: a scope made from an identity is refused,
 * while one made from a hero name ends in recalculateLeaks.
 */
#include "application/importsetup/WorkflowFakes.h"
#include "application/leakanalysis/TaskRunner.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(PostImportAnalyzingDefaults, ScopeRebuildRunsOnlyForHeroNameScopes) {
    testing::FakeAnalyzer analyzer;
    const PokerIdentity identity{PokerIdentityID::generate(), PokerSiteID::pokerStars, "Main", "alice"};
    try {
        testing::runTask(analyzer.rebuildScope(AnalysisScope::forIdentity(identity, GameFormat::cash)));
        FAIL() << "expected missingIdentity";
    } catch (const PokerIdentityScopeError& error) {
        EXPECT_EQ(error.kind(), PokerIdentityScopeError::Kind::missingIdentity);
    }
    // The empty log shows that the refusal comes before recalculateLeaks is reached.
    EXPECT_TRUE(analyzer.recalculated.empty());

    const PostImportAnalysisResult result =
        testing::runTask(analyzer.rebuildScope(AnalysisScope("alice", GameFormat::tournament)));
    // One entry and the fake's own message show that the name and the result pass through
    // unchanged.
    EXPECT_EQ(analyzer.recalculated, std::vector<std::string>{"alice"});
    EXPECT_EQ(result.message, "Recalculated.");
}

} // namespace
} // namespace oxa
