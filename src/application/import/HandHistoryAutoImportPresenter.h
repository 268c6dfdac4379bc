#pragma once

#include "application/import/HandHistoryAutoImportNotice.h"
#include "application/import/ImportModel.h"

#include <optional>
#include <string>
#include <string_view>

namespace oxa::HandHistoryAutoImportPresenter {

// Shown whenever the saved hand-history folder cannot be read.
inline constexpr std::string_view unreadableFolderMessage =
    "OXAPoker couldn't read the saved hand-history folder. Choose it again in Settings \u2192 Hands & Imports.";

// After a completed scan; none when there is nothing to say.
std::optional<HandHistoryAutoImportNotice> notice(const DirectoryScanSummary& summary,
                                                  HandHistoryAutoImportTrigger trigger,
                                                  std::string_view heroUsername);
// When the folder's preflight stopped the scan.
HandHistoryAutoImportNotice blockedNotice(const HandHistoryAutoImportBlock& block, HandHistoryAutoImportTrigger trigger);
// When the scan itself failed; `errorText` is the error's user-facing sentence.
HandHistoryAutoImportNotice failureNotice(std::string_view errorText, HandHistoryAutoImportTrigger trigger);
// When the folder cannot be watched.
HandHistoryAutoImportNotice unavailableNotice(std::string_view errorText);

} // namespace oxa::HandHistoryAutoImportPresenter
