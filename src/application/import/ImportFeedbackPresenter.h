#pragma once

#include "application/import/ImportFeedback.h"
#include "application/import/ImportModel.h"
#include "domain/identity/PokerSiteID.h"
#include "domain/session/ImportedFileStatus.h"

#include <string>
#include <vector>

namespace oxa::ImportFeedbackPresenter {

// The report of a finished import. `dashboardRefreshed` says whether the caller holds a fresh
// dashboard snapshot after it.
ImportFeedback feedback(const DirectoryScanSummary& summary, ImportOperation operation, bool dashboardRefreshed);

// The report after an import into an account made for it: when every error says the hands
// belong to another account, the account is not added.
ImportFeedback newAccountFeedback(const DirectoryScanSummary& summary, PokerSiteID site, ImportOperation operation);

// "1 file could not be imported.", "1,204 files could not be imported.": wherever an import is
// told, the files it refused are counted beside it, so a refusal never reads as a success.
std::string failedFilesSentence(int count);

// The line a file that could not be imported is listed by, as a scan lists it: its name, then
// why ("table.txt: This PokerStars hand-history format … is older than OXAPoker reads.").
std::string failedFileLine(const ImportedFileStatus& file);
std::vector<std::string> failedFileLines(const std::vector<ImportedFileStatus>& files);

} // namespace oxa::ImportFeedbackPresenter
