/*
 * Puts together the sentences that depend on a value or on the list of sites.
 */
#include "application/importsetup/ImportSetupCopy.h"

#include "support/NumberText.h"

namespace oxa::ImportSetupCopy {

std::string folderExplanation() {
    return "The folder that holds your personal " + pokerSite::joinedDisplayNames("or") + " hand histories.";
}

std::string noAccountsExplanation() {
    // The site names come from joinedDisplayNames here too, so both explanations name the same
    // sites.
    return "Add the folder or file that holds your personal " + pokerSite::joinedDisplayNames("or") +
           " hand histories. OXAPoker detects the site and imports your hands, and keeps watching a folder for new ones.";
}

std::string selectAccountLabel(std::string_view accountLabel, PokerSiteID site) {
    return "Select " + std::string(accountLabel) + " (" + std::string(displayName(site)) + ")";
}

std::string lastImportSummary(int handsImported) {
    // Zero and negative counts leave here, so below only 1 takes the singular: 1 gives "Added 1
    // hand.", 2 gives "Added 2 hands."
    if (handsImported <= 0) return "Last import: No new hands were added.";
    return "Last import: Added " + number::grouped(handsImported, 0, 0) + (handsImported == 1 ? " hand." : " hands.");
}

} // namespace oxa::ImportSetupCopy
