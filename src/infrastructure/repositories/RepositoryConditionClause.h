#pragma once

#include <string>
#include <vector>

namespace oxa {

// Appends " WHERE " and the conditions joined by " AND " to a statement whose text ends with
// its FROM or JOIN part; an empty list leaves the text exactly as it was. The conditions are
// the code's own texts with "?" placeholders; the caller binds their values in the same order.
void appendWhereClause(std::string& sql, const std::vector<std::string>& conditions);

} // namespace oxa
