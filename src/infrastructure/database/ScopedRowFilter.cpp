/*
 * Turns a scope into an SQL condition with bound arguments, and counts the hands of an identity
 * scope. A poker identity takes precedence over the hero name, and only without one is the legacy
 * guard asked, before the name is used. The count either steps through the scope's own index
 * entries or subtracts the other hands from the total; within one snapshot both give the same
 * number.
 */
#include "infrastructure/database/ScopedRowFilter.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/PokerIdentityScopeGuard.h"

namespace oxa {

std::optional<std::pair<std::string, DatabaseArguments>> ScopedRowFilter::sqlCondition(
    DatabaseConnection& connection, std::string_view columnPrefix) const {
    if (pokerIdentityID)
        return std::pair{std::string(columnPrefix) + "pokerIdentityID = ?",
                         DatabaseArguments{DatabaseValue(pokerIdentityID->rawValue)}};
    // The guard runs even when there is no name, so a filter that would select every row passes it
    // too before nothing is returned.
    PokerIdentityScopeGuard::validateLegacyScope(heroUsername, connection);
    if (heroUsername && !heroUsername->empty())
        return std::pair{std::string(columnPrefix) + "heroUsername = ?", DatabaseArguments{DatabaseValue(*heroUsername)}};
    return std::nullopt;
}

std::optional<std::string> ScopedRowFilter::handCountKey(const AnalysisScope& scope) {
    if (!scope.pokerIdentityID) return std::nullopt;
    // The key holds the game format because the count is taken per identity and format, although
    // the row condition leaves the format out.
    return "scope hands " + scope.pokerIdentityID->rawValue.string() + " " + std::string(rawValue(scope.gameFormat));
}

int64_t ScopedRowFilter::identityHandCount(DatabaseConnection& connection, const AnalysisScope& scope,
                                           std::optional<int64_t> earlier) {
    const DatabaseArguments arguments{DatabaseValue(scope.pokerIdentityID.value().rawValue),
                                      DatabaseValue(std::string(rawValue(scope.gameFormat)))};
    const auto scopeCount = [&] {
        return connection.fetchInt64("SELECT COUNT(*) FROM hand WHERE pokerIdentityID = ? AND gameFormat = ?", arguments)
            .value_or(0);
    };
    if (!earlier) return scopeCount();
    const int64_t all = connection.fetchInt64("SELECT COUNT(*) FROM hand").value_or(0);
    // The earlier count only picks the method, so a stale one costs time and not correctness. With
    // 100 hands, an earlier 50 counts the scope directly and 51 tries the others.
    if (2 * *earlier <= all) return scopeCount();
    // Every other hand lies in one of these ranges of the (identity, format) index, whatever
    // the values' types: SQLite orders all values of a column. They are counted up to half of
    // all hands, past which the scope's own entries are the fewer to step through.
    const int64_t bound = all / 2 + 1;
    // The bound must come third: the query reads the identity as ?1, the format as ?2 and the
    // limit as ?3.
    DatabaseArguments bounded = arguments;
    bounded.emplace_back(bound);
    const int64_t others =
        connection
            .fetchInt64("SELECT COUNT(*) FROM (SELECT 1 FROM hand WHERE pokerIdentityID IS NULL"
                        " UNION ALL SELECT 1 FROM hand WHERE pokerIdentityID < ?1"
                        " UNION ALL SELECT 1 FROM hand WHERE pokerIdentityID > ?1"
                        " UNION ALL SELECT 1 FROM hand WHERE pokerIdentityID = ?1 AND gameFormat IS NULL"
                        " UNION ALL SELECT 1 FROM hand WHERE pokerIdentityID = ?1 AND gameFormat < ?2"
                        " UNION ALL SELECT 1 FROM hand WHERE pokerIdentityID = ?1 AND gameFormat > ?2 LIMIT ?3)",
                        bounded)
            .value_or(0);
    // With 100 hands the bound is 51, so 10 others give 90. At 51 the LIMIT may have cut the count
    // short, so it cannot be subtracted and the scope is counted itself.
    return others < bound ? all - others : scopeCount();
}

void ScopedRowFilter::validate(DatabaseConnection& connection) const {
    if (!pokerIdentityID) PokerIdentityScopeGuard::validateLegacyScope(heroUsername, connection);
}

} // namespace oxa
