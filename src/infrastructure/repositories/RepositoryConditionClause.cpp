/*
 * Small helpers for assembling repository statements: the filter text, placeholder lists and the
 * value of an identity column.
 */
#include "infrastructure/repositories/RepositoryConditionClause.h"

namespace oxa {

// Conditions are joined without parentheses, so one containing OR must bring its own.
void appendWhereClause(std::string& sql, const std::vector<std::string>& conditions) {
    if (conditions.empty()) return;
    std::string clause = "WHERE ";
    for (size_t index = 0; index < conditions.size(); ++index) {
        if (index > 0) clause += " AND ";
        clause += conditions[index];
    }
    sql += " ";
    sql += clause;
}

// A count of 0 gives an empty text.
std::string placeholders(size_t count) {
    std::string text;
    for (size_t index = 0; index < count; ++index) text += index == 0 ? "?" : ",?";
    return text;
}

std::optional<std::string> identityText(const std::optional<PokerIdentityID>& identity) {
    if (!identity) return std::nullopt;
    return identity->rawValue.string();
}

} // namespace oxa
