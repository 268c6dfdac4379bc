/*
 * Checks a typed account name against the labels already used. Both functions share one trimming
 * rule, so a name is compared in the form normalized returns.
 */
#include "application/importsetup/PokerAccountLabel.h"

#include "domain/identity/HeroNames.h"
#include "support/Text.h"

namespace oxa::PokerAccountLabel {

std::optional<std::string> normalized(const std::string& name) {
    return nonEmptyTrimmed(name);
}

std::optional<std::string> duplicateMessage(const std::string& name, PokerSiteID site,
                                            const std::vector<std::string>& existingLabels) {
    const std::optional<std::string> label = normalized(name);
    // A blank name is no duplicate, so callers must test for blank separately through normalized.
    if (!label) return std::nullopt;
    for (const std::string& existing : existingLabels) {
        // With "Main" stored, typing " main " matches, and the message shows the trimmed "main".
        if (text::equalsIgnoringCase(existing, *label))
            return "You already have a " + std::string(displayName(site)) + " account named " + *label +
                   ". Select it in the list to change its folder.";
    }
    return std::nullopt;
}

} // namespace oxa::PokerAccountLabel
