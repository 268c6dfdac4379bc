/*
 * Counts the distinct identities and hand owners behind a hero name, or behind the whole database
 * when no name is given, and throws as soon as either count reaches two. A named scope must also
 * pass a probe of the migration ledger, table by table. It only reads, so a normal return is the
 * sole sign of acceptance.
 */
#include "infrastructure/database/PokerIdentityScopeGuard.h"

#include "domain/identity/PokerIdentity.h"
#include "domain/identity/PokerIdentityScopeError.h"
#include "infrastructure/database/DatabaseConnection.h"
#include "support/Text.h"

#include <array>

namespace oxa {
namespace {

// Every table that holds rows of the legacy hero-name scope, in the order they are probed.
constexpr std::array<std::string_view, 7> legacyScopedTables{
    "hand", "leak", "drill_session", "player_profile_snapshot", "oxa_observation", "user_memory", "oxa_chat_thread",
};

// No value counts as no conflict, as do 0 and 1, so a name without stored rows passes.
bool atLeastTwo(const std::optional<int64_t>& count) { return count && *count >= 2; }

[[noreturn]] void refuse() { throw PokerIdentityScopeError(PokerIdentityScopeError::Kind::ambiguousLegacyOwner); }

} // namespace

void PokerIdentityScopeGuard::validateLegacyScope(const std::optional<std::string>& heroUsername,
                                                  DatabaseConnection& connection) {
    if (heroUsername && !heroUsername->empty()) {
        const std::string& name = *heroUsername;
        const auto identities = connection.fetchInt64(
            "SELECT COUNT(DISTINCT id) FROM poker_identity WHERE knownExportedNickname = ? OR legacyHeroUsername = ?",
            {name, name});
        // Hands without an identity count as one owner per site: one hand owned by identity A plus
        // one unassigned ggpoker hand gives 2 and is refused.
        const auto owners = connection.fetchInt64(
            "SELECT COUNT(DISTINCT COALESCE(pokerIdentityID, site)) FROM hand WHERE heroUsername = ?", {name});
        if (atLeastTwo(identities) || atLeastTwo(owners)) refuse();

        // One unassigned row listed in the ledger refuses the name even when both counts are below
        // two.
        for (const auto table : legacyScopedTables) {
            // The table name comes from the constant list above, never from outside.
            const std::string sql = "SELECT EXISTS(SELECT 1 FROM " + std::string(table) +
                                    " WHERE heroUsername = ? AND pokerIdentityID IS NULL AND id IN (SELECT recordID "
                                    "FROM poker_identity_migration_issue WHERE tableName = ?))";
            const auto listed = connection.fetchInt64(sql, {name, table});
            if (listed && *listed != 0) refuse();
        }
        return;
    }

    // An empty name lands here too; the ledger is not consulted.
    const auto identities = connection.fetchInt64("SELECT COUNT(*) FROM poker_identity");
    const auto owners = connection.fetchInt64("SELECT COUNT(DISTINCT COALESCE(pokerIdentityID, site)) FROM hand");
    if (atLeastTwo(identities) || atLeastTwo(owners)) refuse();
}

bool isSitePlaceholderHeroName(std::string_view name, PokerSiteID site) {
    if (site == PokerSiteID::pokerStars) return false;
    return text::lowercased(text::trimWhitespaceNewlines(name)) == text::lowercased(defaultHeroUsername);
}

} // namespace oxa
