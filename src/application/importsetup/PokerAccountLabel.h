#pragma once

#include "domain/identity/PokerSiteID.h"

#include <optional>
#include <string>
#include <vector>

namespace oxa::PokerAccountLabel {

// The typed account name trimmed of white space and line breaks; absent when nothing is left.
std::optional<std::string> normalized(const std::string& name);

// Why the name cannot be used: an existing label of the site equals it ignoring letter case.
// Absent for a usable or blank name.
std::optional<std::string> duplicateMessage(const std::string& name, PokerSiteID site,
                                            const std::vector<std::string>& existingLabels);

} // namespace oxa::PokerAccountLabel
