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

void ScopedRowFilter::validate(DatabaseConnection& connection) const {
    if (!pokerIdentityID) PokerIdentityScopeGuard::validateLegacyScope(heroUsername, connection);
}

} // namespace oxa
