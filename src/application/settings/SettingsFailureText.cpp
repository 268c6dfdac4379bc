/*
 * Picks the sentence shown for a failed settings operation.
 */
#include "application/settings/SettingsFailureText.h"

#include "support/Text.h"
#include "support/UserFacingError.h"

namespace oxa {

std::string settingsFailureText(const std::exception& error) {
    static constexpr const char* generic = "Something went wrong. Please try again.";
    const auto* typed = dynamic_cast<const UserFacingError*>(&error);
    const std::string text = text::trimWhitespaceNewlines(typed ? typed->description() : std::string(error.what()));
    // Compared after trimming and character by character, so the placeholder matches only with its
    // typographic apostrophe.
    if (text.empty() || text == "The operation couldn’t be completed.") return generic;
    return text;
}

} // namespace oxa
