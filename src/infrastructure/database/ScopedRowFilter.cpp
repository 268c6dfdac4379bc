#include "infrastructure/database/ScopedRowFilter.h"

#include "infrastructure/database/DatabaseConnection.h"
#include "infrastructure/database/PokerIdentityScopeGuard.h"

namespace oxa {

std::optional<std::pair<std::string, DatabaseArguments>> ScopedRowFilter::sqlCondition(
    DatabaseConnection& connection, std::string_view columnPrefix) const {
    if (pokerIdentityID)
        return std::pair{std::string(columnPrefix) + "pokerIdentityID = ?",
                         DatabaseArguments{DatabaseValue(pokerIdentityID->rawValue)}};
    PokerIdentityScopeGuard::validateLegacyScope(heroUsername, connection);
    if (heroUsername && !heroUsername->empty())
        return std::pair{std::string(columnPrefix) + "heroUsername = ?", DatabaseArguments{DatabaseValue(*heroUsername)}};
    return std::nullopt;
}

std::optional<std::string> ScopedRowFilter::handCountKey(const AnalysisScope& scope) {
    if (!scope.pokerIdentityID) return std::nullopt;
    return "scope hands " + scope.pokerIdentityID->rawValue.string() + " " + std::string(rawValue(scope.gameFormat));
}

void ScopedRowFilter::validate(DatabaseConnection& connection) const {
    if (!pokerIdentityID) PokerIdentityScopeGuard::validateLegacyScope(heroUsername, connection);
}

} // namespace oxa
