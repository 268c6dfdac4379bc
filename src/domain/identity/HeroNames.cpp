/*
 * Trims text and turns both absent and blank input into nullopt, so callers test one condition.
 */
#include "domain/identity/HeroNames.h"

#include "support/Text.h"

namespace oxa {

std::optional<std::string> nonEmptyTrimmed(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    std::string trimmed = text::trimWhitespaceNewlines(*text);
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

} // namespace oxa
