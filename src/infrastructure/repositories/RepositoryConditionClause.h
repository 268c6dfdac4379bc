#pragma once

#include "domain/identity/PokerIdentity.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa {

// Appends " WHERE " and the conditions joined by " AND " to a statement whose text ends with
// its FROM or JOIN part; an empty list leaves the text exactly as it was. The conditions are
// the code's own texts with "?" placeholders; the caller binds their values in the same order.
void appendWhereClause(std::string& sql, const std::vector<std::string>& conditions);

// "?,?,?" for a list of `count` bound values.
std::string placeholders(size_t count);

// What a row's identity column is bound to: the identity's text, or null for none.
std::optional<std::string> identityText(const std::optional<PokerIdentityID>& identity);

} // namespace oxa
