#pragma once

#include "domain/identity/PokerSiteID.h"

#include <string>

namespace oxa::ImportFolderStatusPresenter {

// The one-line status under a watched folder: an import running, else a failed step (the
// setup's feedback has the error tone), else what is being watched for on the site.
std::string statusMessage(bool isScanning, bool hasError, PokerSiteID site);

} // namespace oxa::ImportFolderStatusPresenter
