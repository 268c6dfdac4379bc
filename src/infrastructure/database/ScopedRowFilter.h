#pragma once

#include "domain/identity/AnalysisScope.h"
#include "domain/identity/PokerIdentity.h"
#include "infrastructure/database/DatabaseValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace oxa {

class DatabaseConnection;

// The condition that limits a query or a write to one scope: rows of one poker identity or,
// for rows stored before identities existed, rows of one hero name. The scope's game format
// is not part of it; callers add their own.
struct ScopedRowFilter {
    std::optional<PokerIdentityID> pokerIdentityID; // when present the name is ignored
    std::optional<std::string> heroUsername;        // the legacy owner name

    ScopedRowFilter(std::optional<PokerIdentityID> pokerIdentityID, std::optional<std::string> heroUsername)
        : pokerIdentityID(std::move(pokerIdentityID)), heroUsername(std::move(heroUsername)) {}
    // A legacy filter of one hero name.
    explicit ScopedRowFilter(std::string heroUsername) : heroUsername(std::move(heroUsername)) {}
    explicit ScopedRowFilter(const AnalysisScope& scope)
        : pokerIdentityID(scope.pokerIdentityID), heroUsername(scope.heroUsername) {}

    // The SQL condition and its arguments, or nothing when the filter selects every row (no
    // identity and no name). `columnPrefix` is the code's own table alias ("" or "h."); it is
    // placed before the column name as given. Without an identity the legacy-scope guard runs
    // first: throws PokerIdentityScopeError and database errors.
    std::optional<std::pair<std::string, DatabaseArguments>> sqlCondition(DatabaseConnection& connection,
                                                                           std::string_view columnPrefix) const;

    // The check before a scoped row is written: the legacy-scope guard when there is no
    // identity, nothing otherwise.
    void validate(DatabaseConnection& connection) const;

    // What the count of an identity scope's hands is kept under in its pool (`DatabasePool::keptCount`,
    // table "hand"), the same for every reader that counts them; none for a legacy name's scope.
    static std::optional<std::string> handCountKey(const AnalysisScope& scope);

    // The number of an identity scope's hands (`scope.pokerIdentityID` is present) in the
    // snapshot of `connection`'s read; `earlier` is a count of the scope taken before, if any
    // (`DatabasePool::lastKeptCount`). Counting the scope steps through every entry of its index
    // (a million entries take about 150 ms); SQLite counts a whole table from its pages without
    // stepping, so a scope that held most of the hands (a player's own identity) is counted as
    // all hands less the few of the index's other ranges. Throws database errors.
    static int64_t identityHandCount(DatabaseConnection& connection, const AnalysisScope& scope,
                                     std::optional<int64_t> earlier);

    friend bool operator==(const ScopedRowFilter&, const ScopedRowFilter&) = default;
};

} // namespace oxa
