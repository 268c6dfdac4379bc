#pragma once

#include "application/importsetup/ImportWorkflowResult.h"
#include "application/leakanalysis/AnalysisSelection.h"
#include "domain/identity/PokerIdentity.h"

#include <filesystem>
#include <optional>

namespace oxa {

// What a successful import asks the screens to store: the account, the folder to remember
// (none after a single file) and what the dashboard shows next.
struct ImportCommit {
    PokerIdentity identity;
    std::optional<std::filesystem::path> directory;
    AnalysisSelection selection;

    // None when every file failed or no account received the hands. The selection always names
    // the imported account; its format is the preferred one, else the dashboard's.
    static std::optional<ImportCommit> make(const ImportWorkflowResult& result, const AnalysisSelection& preferred);

    friend bool operator==(const ImportCommit&, const ImportCommit&) = default;
};

} // namespace oxa
