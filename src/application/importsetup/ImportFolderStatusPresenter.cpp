/*
 * Picks the first status that applies, so the order of the checks is the precedence: while
 * scanning, an error is not mentioned.
 */
#include "application/importsetup/ImportFolderStatusPresenter.h"

namespace oxa::ImportFolderStatusPresenter {

std::string statusMessage(bool isScanning, bool hasError, PokerSiteID site) {
    if (isScanning) return "Importing hands…";
    if (hasError) return "Review the import message below.";
    if (site == PokerSiteID::pokerStars) return "Watching for new hands while OXAPoker is open.";
    return "Watching for newly downloaded exports while OXAPoker is open.";
}

} // namespace oxa::ImportFolderStatusPresenter
