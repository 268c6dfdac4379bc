/*
 * Runs appendWhereClause over a table of condition lists and compares the complete SQL text.
 */
#include "infrastructure/repositories/RepositoryConditionClause.h"

#include <gtest/gtest.h>

namespace oxa {
namespace {

TEST(RepositoryConditionClauseTest, AppendsABlankWhereAndTheConditionsJoinedByAnd) {
    // An empty list leaves the SQL as it was, while a list holding one empty string still gets "
    // WHERE ". Conditions keep the order given, so callers must bind their arguments in that
    // order.
    const struct {
        std::vector<std::string> conditions;
        std::string expected;
    } cases[] = {
        {{}, "SELECT * FROM hand"},
        {{"heroUsername = ?"}, "SELECT * FROM hand WHERE heroUsername = ?"},
        {{"a = ?", "b = ?"}, "SELECT * FROM hand WHERE a = ? AND b = ?"},
        {{"b = ?", "a = ?"}, "SELECT * FROM hand WHERE b = ? AND a = ?"},
        {{"a = ?", "b = ?", "c = ?"}, "SELECT * FROM hand WHERE a = ? AND b = ? AND c = ?"},
        {{""}, "SELECT * FROM hand WHERE "},
    };
    for (const auto& entry : cases) {
        std::string sql = "SELECT * FROM hand";
        appendWhereClause(sql, entry.conditions);
        EXPECT_EQ(sql, entry.expected);
    }
}

} // namespace
} // namespace oxa
