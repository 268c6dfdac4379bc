#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportModel.h"
#include "domain/identity/PokerSiteID.h"

namespace oxa::ImportFeedbackPresenter {

// The report of a finished import. `dashboardRefreshed` says whether the caller holds a fresh
// dashboard snapshot after it.
ImportFeedback feedback(const DirectoryScanSummary& summary, ImportOperation operation, bool dashboardRefreshed);

// The report after an import into an account made for it: when every error says the hands
// belong to another account, the account is not added.
ImportFeedback newAccountFeedback(const DirectoryScanSummary& summary, PokerSiteID site, ImportOperation operation);

} // namespace oxa::ImportFeedbackPresenter
